#pragma once
// The health a line-up shows for a hero in the modes that carry a fight's
// state over (the climb tower and the mine robbery): from the feature's
// record of the hero, a missing record reading as full health and no
// energy. Other modes carry none.
#include <cstdint>
#include <optional>

namespace orv::app {

struct LineupHealth {
  double hp = 1, maxHp = 1, mp = 0;
};

// Whether the mode's figures and icons carry bars.
bool lineupCarriesHealth(int mode);
// The hero's health in that mode, or nothing in a mode without bars.
// `hired` says the hero is another player's.
std::optional<LineupHealth> lineupHealthOf(int mode, int heroId, bool hired);

}  // namespace orv::app
