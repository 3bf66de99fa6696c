#pragma once
// The automatic arrangement of a line-up: the heroes of each position type
// (front, middle, back line) take that type's pattern of slots for their
// number, highest starting hate first.
#include "app/models/FmtM.h"

namespace orv::app::lineupSortHero {

// The hero's position type (1 front, 2 middle, 3 back) and starting hate
// from the hero table; a hero without a row stands in front with hate 0.
struct HeroPlace {
  int posType = 1;
  int hate = 0;
};
HeroPlace placeOf(int heroId);

// Re-arranges `lineUp` in place and returns it.
LineUp& Fmt(LineUp& lineUp);

}  // namespace orv::app::lineupSortHero
