#pragma once
// The equipment tab of one slot in its least form, until the equipment
// screens bring the full one: the card of the item worn in the chosen slot
// (its icon, name, strengthening level and power), or a line saying the
// slot is empty.
#include <memory>
#include <string>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class heroEquipSelector : public HeroEquipTabPart {
 public:
  static std::shared_ptr<heroEquipSelector> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "heroEquipSelector"; }

  void setHero(Hero& hero) override;
  void resetData(const EquipSlotSelection& selection) override;
  int slot() const { return slot_; }
  // The card's text: the name line and the level and power line.
  std::string cardText() const;
  engine::ui::Widget* icon() const { return icon_.get(); }

 private:
  void build(UIHeroAttrController& controller);
  void redraw();
  std::weak_ptr<UIHeroAttrController> controller_;
  int heroId_ = 0, slot_ = 0;
  std::shared_ptr<engine::ui::Text> name_, detail_;
  std::shared_ptr<engine::ui::Widget> icon_;
};

}  // namespace orv::app
