#pragma once
// The six-slot equipment strip of the hero detail screen in its least form,
// until the equipment screens bring the full one: one slot button per dress
// position (accessories 1 and 2, weapons 3 and 4, armour 5 and 6) showing
// the worn item and the slot view-model's state; a tap opens the slot on the
// screen (onEquipBtnSel) and highlights it.
#include <array>
#include <memory>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::app {

class EquipLinkButton;

class equipPanel : public HeroEquipStripPart {
 public:
  static constexpr float kSlotSide = 80;

  static std::shared_ptr<equipPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "equipPanel"; }

  void setHero(Hero& hero) override { setEquipData(hero); }
  void setEquipData(Hero& hero);
  void unSelectPrevBtn() override;
  EquipLinkButton* slotButton(int slot) const override;
  const std::shared_ptr<EquipSelectorVO>& vo() const { return vo_; }
  int selected() const { return selected_; }
  // The tap on a slot.
  void onSlot(int slot);

 private:
  void build(UIHeroAttrController& controller);
  std::weak_ptr<UIHeroAttrController> controller_;
  std::array<std::shared_ptr<EquipLinkButton>, 6> btns_;
  std::shared_ptr<EquipSelectorVO> vo_;
  int selected_ = 0;
};

}  // namespace orv::app
