#pragma once
// The six-slot equipment strip of the hero detail screen: the slot images
// (accessories 1 and 2, weapons 3 and 4, armour 5 and 6) bound to the hero's
// slot ratings by an EquipSelector; a tap opens the slot on the screen
// (onEquipBtnSel) and highlights it. Every bag change re-rates the hero, and a
// dressed item flies its attribute gains over the screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::app {

class EquipLinkButton;
class EquipSelector;

class equipPanel : public HeroEquipStripPart {
 public:
  static constexpr float kSlotSide = 80;
  // How far each gain text rises.
  static constexpr float kGainRise = 110;

  static std::shared_ptr<equipPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "equipPanel"; }

  void setHero(Hero& hero) override { setEquipData(hero); }
  void setEquipData(Hero& hero);
  // Flies the item's attribute gains, one text 0.4 s after the other, then
  // the hero plays its win motion (HERO_ANI_PLAYWIN).
  void changeAttr(int itemId) override;
  // The gain texts of an item's equipment row, in attribute order.
  static std::vector<std::string> gainTexts(int itemId);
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
  void onBagChange();
  std::weak_ptr<UIHeroAttrController> controller_;
  std::shared_ptr<EquipSelector> selector_;
};

}  // namespace orv::app
