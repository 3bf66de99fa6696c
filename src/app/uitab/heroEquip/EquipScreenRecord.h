#pragma once
// What the stand-alone equipment screen is opened with: the slot ratings of
// one hero with the slot to work on selected, and the strip button of that
// slot. The button belongs to the hero screen that shows it (held weakly: it
// may close first), or to the equipment screen itself when no such screen is
// open.
#include <memory>
#include <optional>

namespace orv::app {

class EquipLinkButton;
class EquipSelectorVO;

struct EquipScreenRecord {
  std::shared_ptr<EquipSelectorVO> vo;
  std::weak_ptr<EquipLinkButton> selector;
  std::optional<int> state;  // the slot's rating, 1 to 7
  int subKind = 1;           // 1 accessory, 2 weapon, 3 armour
  std::optional<int> marker;
};

}  // namespace orv::app
