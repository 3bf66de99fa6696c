#pragma once
// The strengthening page: the worn item's card in strengthening view on the
// left, the strengthening panel in the work panel. The page sends through
// the worn item and waits for the outcome under listeners keyed by itself,
// so another page or screen never takes or drops them; the card shows the
// new level once the panel's success effect has ended.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipCultivateBase.h"
#include "app/uitab/heroEquip/EquipStrenPanel.h"
#include "app/uitab/heroEquip/WornItemRef.h"

namespace orv::app {

class EquipStrenMain : public EquipCultivateBase, public EquipStrenController {
 public:
  static constexpr const char* kSuccessKey = "EquipStrenPanel";
  static constexpr const char* kFailKey = "EquipStrenPanel_fail";

  EquipStrenMain(engine::ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner);
  static std::shared_ptr<EquipStrenMain> create(engine::ui::Widget* uiWidget,
                                                std::weak_ptr<EquipCultivateOwner> owner);
  const char* typeName() const override { return "EquipStrenMain"; }

  // The text a page that may not open yet shows instead ("开放装备强化的战队
  // 等级为" and the level); nothing once the player's level opens it.
  static std::optional<std::string> lockedText();

  void setData(const HeroEquip& wornItem);
  void bagChange();
  std::string do_stren(int isOneKey, EquipStrenPanel& panel, bool checkOnly) override;
  void onExit() override;

  EquipStrenPanel* strenPanel() const { return panel_.get(); }
  // The keys of this page's listeners.
  std::string successKey() const;
  std::string failKey() const;

 private:
  void dropListeners();
  WornItemRef equip_;
  std::shared_ptr<EquipStrenPanel> panel_;
};

}  // namespace orv::app
