/*
 * Walks the line-up once, keeping each index's first holder, so 4, 4, 10 becomes 4, 10, 11.
 */
#include "app/battle/SidePlaces.h"

#include <set>

namespace orv::app::battle {

void renumberRepeatedPlaces(SideBattleData& side) {
  std::set<int> taken;
  int next = 9;
  for (UnitBattleData& u : side.HeroIf) {
    if (taken.count(u.FmtIdx)) {
      do ++next;
      while (taken.count(next));
      u.FmtIdx = next;
    }
    taken.insert(u.FmtIdx);
  }
}

}  // namespace orv::app::battle
