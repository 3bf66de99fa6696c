#pragma once
// The one-key strengthening sheet: the stones and coins the whole
// strengthening list costs, and a preview button that opens the
// strengthening preview of the list.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/uitab/common/equip/EquipMaterialMsg.h"

namespace orv::app {

class Hero;

class OneKeyStrenEquipMateriaMsg : public EquipMaterialMsg {
 public:
  // `texts.strenEquipData` is the strengthening list.
  OneKeyStrenEquipMateriaMsg(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                             std::vector<MaterialButton> buttons, std::function<void()> closeFunc,
                             std::optional<ScreenRef> uiC, const Hero* hero);
  static std::shared_ptr<OneKeyStrenEquipMateriaMsg> create(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                                            std::vector<MaterialButton> buttons,
                                                            std::function<void()> closeFunc,
                                                            std::optional<ScreenRef> uiC, const Hero* hero);
  void onRuleBtnClick() override;

 private:
  const Hero* hero_;
};

}  // namespace orv::app
