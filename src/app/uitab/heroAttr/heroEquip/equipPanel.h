#pragma once
// The six-slot equipment strip of the hero detail screen in its least form,
// until the equipment screens bring the full one: the slot images
// (accessories 1 and 2, weapons 3 and 4, armour 5 and 6) bound to the hero's
// slot ratings by an EquipSelector; a tap opens the slot on the screen
// (onEquipBtnSel) and highlights it.
#include <array>
#include <memory>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::app {

class EquipLinkButton;
class EquipSelector;

class equipPanel : public HeroEquipStripPart {
 public:
  static constexpr float kSlotSide = 80;

  static std::shared_ptr<equipPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "equipPanel"; }

  void setHero(Hero& hero) override { setEquipData(hero); }
  void setEquipData(Hero& hero);
  void unSelectPrevBtn() override;
  EquipLinkButton* slotButton(int slot) const override;
  std::shared_ptr<EquipSelectorVO> slotVO() const override;
  EquipSelector* selector() const { return selector_.get(); }
  // The highlighted slot; 0 for none.
  int selected() const;
  // The tap on a slot.
  void onSlot(int slot);
  void onScreenExit() override;

 private:
  void build(UIHeroAttrController& controller);
  std::weak_ptr<UIHeroAttrController> controller_;
  std::shared_ptr<EquipSelector> selector_;
};

}  // namespace orv::app
