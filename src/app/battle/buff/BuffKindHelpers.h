#pragma once
// Small reads the status-effect kinds share: the units of a side around the
// bearer, and the skill object behind an effect's cause.
#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/buff/BBuff.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"

namespace orv::app::battle::kinds {

// The units of `side` that its queries may pick within `radius` of the bearer.
inline UnitList unitsAround(const BPlayer* side, const BHero& bearer, double radius, UnitHandle excluded = kNoUnit) {
  UnitList out;
  if (side) side->getRangHero(out, bearer.getPos(), radius, excluded);
  return out;
}

// The skill that applied an effect, retired or not, or none.
inline BSkill* causeSkill(const BBuff& b, const BattleContext& battle) {
  return b.skill() ? skillOf(battle, b.skill()->skillHandle) : nullptr;
}

// An id or level a parameter names: whole, finite and within range, else 0.
inline int idOf(double v, int max = 999999) {
  if (!std::isfinite(v) || v < 1 || v > max) return 0;
  return static_cast<int>(v);
}

}  // namespace orv::app::battle::kinds
