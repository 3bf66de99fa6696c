#pragma once
// What the roster and the catalogue read of the equipment screens and of
// the skill mechanics table, in its least form until those land: the six
// dress-position states of a hero, and a hero's damage type. No position
// can be improved unless a test says so.
#include <array>
#include <map>
#include <optional>

#include "app/models/Hero.h"

namespace orv::app {

// One dress position as the equipment selector rates it.
struct EquipSlotState {
  // 1 empty, 2 worn; 3 empty and a fitting item is in the bag, 4 worn and a
  // better item is in the bag, 5 a better item can be composed, 6 the worn
  // item is the best and can be strengthened, 7 worn and nothing to do.
  int state = 1;
};

// The equipment selector's view of one hero's six dress positions.
class EquipSelectorVO {
 public:
  explicit EquipSelectorVO(int heroId) { reset(heroId); }
  void reset(int heroId);
  // The six positions, or nothing for a hero without a record.
  const std::optional<std::array<EquipSlotState, 6>>& getState() const { return state_; }

  // The states every selector rating that hero answers from now on (none: back to plain).
  static void setStatesOf(int heroId, std::optional<std::array<int, 6>> states);
  static void clearStates();

 private:
  std::optional<std::array<EquipSlotState, 6>> state_;
};

// A unit's damage type, PMType of its normal attack (1 physical, 2 spell,
// 3 holy); nothing for an id without a normal-attack mechanics row (the hero
// table's MPType keeps holy heroes on the physical attack column).
std::optional<int> normalAttackPMType(int unitId);

}  // namespace orv::app
