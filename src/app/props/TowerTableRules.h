#pragma once
// The climb tower's tables read together: the adventurer-team instance lies
// above the last floor's, every fight code the server deals on a floor has an
// instance row (sub id = the code), the floor table holds floors 1 to 15
// without a gap, resets a day never fall as VIP rises, and the sweep's price
// never rises and, once free at some VIP level, stays free above it.
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

// The fight codes the server deals on floors 1 to 14 and on the top floor.
inline constexpr int kTowerFloorFightCodes[] = {11, 12, 21, 31};
inline constexpr int kTowerTopFightCodes[] = {51};

std::vector<LoadError> checkTowerTables(TableSet& set);

}  // namespace orv::app::props
