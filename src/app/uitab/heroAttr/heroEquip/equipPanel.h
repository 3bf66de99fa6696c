#pragma once
// The six-slot equipment strip of the hero detail screen: the slot images
// (accessories 1 and 2, weapons 3 and 4, armour 5 and 6) bound to the hero's
// slot ratings by an EquipSelector; a tap opens the slot on the screen
// (onEquipBtnSel) and highlights it. Every bag change re-rates the strip's
// hero; a dressed item flies its attribute gains over the screen.
#include <array>
#include <memory>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::app {

class EquipLinkButton;
class EquipSelector;

class equipPanel : public HeroEquipStripPart {
 public:
  static constexpr float kSlotSide = 80;
  static constexpr float kGainRise = 110;
  static constexpr int kGainZ = 999;

  static std::shared_ptr<equipPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "equipPanel"; }

  void setHero(Hero& hero) override { setEquipData(hero); }
  void setEquipData(Hero& hero);
  void unSelectPrevBtn() override;
  // One floating text per attribute of the item's row, 0.4 s apart, then
  // the hero's win motion (HERO_ANI_PLAYWIN); nothing for an id without a row.
  void changeAttr(int itemId) override;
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
