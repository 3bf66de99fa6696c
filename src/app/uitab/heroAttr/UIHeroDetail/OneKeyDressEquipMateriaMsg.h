#pragma once
// The one-key dress sheet: the gems that come back because a new item has
// fewer holes than the old one had gems (or "无需返还"), the composing coins
// of the whole plan, and a preview button that opens the replacement
// preview of the plan.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/uitab/common/equip/EquipMaterialMsg.h"

namespace orv::app {

class Hero;

class OneKeyDressEquipMateriaMsg : public EquipMaterialMsg {
 public:
  // `texts.dressEquipData` is the plan; the materials and coins are worked
  // out from it (the materials argument is not read).
  OneKeyDressEquipMateriaMsg(MaterialTexts texts, std::vector<MaterialButton> buttons, std::function<void()> closeFunc,
                             std::optional<ScreenRef> uiC, const Hero* hero);
  static std::shared_ptr<OneKeyDressEquipMateriaMsg> create(MaterialTexts texts, std::vector<MaterialButton> buttons,
                                                            std::function<void()> closeFunc,
                                                            std::optional<ScreenRef> uiC, const Hero* hero);
  void onRuleBtnClick() override;

  // The returned gems of every slot, and the composing coins of every slot.
  static std::map<int64_t, int64_t> _getBackGoodsLst(const ReplacePlan& plan);
  static int64_t composeCoins(const ReplacePlan& plan);

 private:
  const Hero* hero_;
};

}  // namespace orv::app
