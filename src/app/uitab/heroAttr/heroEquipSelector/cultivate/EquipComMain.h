#pragma once
// The compose page: the target's card on the left (its one button greyed,
// for show), the compose tree in the work panel. The tree composes through
// the bag model; the page passes the owner's worn item to it and answers
// its removal and comparison requests through the owner.
#include <cstdint>
#include <memory>

#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipCultivateBase.h"

namespace orv::app {

class EquipCompPanel;

class EquipComMain : public EquipCultivateBase {
 public:
  // `uiWidget` is the host screen's layout root (the page covers it).
  EquipComMain(engine::ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner);
  static std::shared_ptr<EquipComMain> create(engine::ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner);
  const char* typeName() const override { return "EquipComMain"; }

  // Shows the card and the compose tree of `targetId`.
  void setData(int64_t targetId);
  void bagChange();

  // ---- what the tree asks of its controller ----
  void reloadFromBag() override {}
  void refreshState() override;
  void rmvRuturnGoods(std::function<void()> next) override;
  void do_rmv(std::function<void()> next) override;
  bool offersCompare() const override;
  void doCompairEquip(engine::ui::TouchEventType phase, int64_t itemId) override;
  const HeroEquip* getCurEquip() const override;

  EquipCompPanel* compPanel() const { return compPanel_.get(); }
  int64_t productId() const { return comEquipID_; }
  int subKind() const { return subKind_; }

 private:
  int64_t comEquipID_ = 0;
  int subKind_ = 0;
  std::shared_ptr<EquipCompPanel> compPanel_;
};

}  // namespace orv::app
