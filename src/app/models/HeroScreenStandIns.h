#pragma once
// What the roster and the catalogue read of the skill mechanics table: a
// hero's damage type.
#include <optional>

namespace orv::app {

// A unit's damage type, PMType of its normal attack (1 physical, 2 spell,
// 3 holy); nothing for an id without a normal-attack mechanics row (the hero
// table's MPType keeps holy heroes on the physical attack column).
std::optional<int> normalAttackPMType(int unitId);

}  // namespace orv::app
