/*
 * Looks a unit up in the skill-hero table and turns its frame counts into seconds by multiplying
 * them with SesPerFrame.
 */
#include "app/battle/BUnitBody.h"

#include "app/battle/BDefine.h"
#include "app/props/skillheroprop.h"

namespace orv::app::battle {

double getHurtIntTime(int unitId) {
  const auto* row = props::skillheroprop().getProp(unitId);
  return SesPerFrame * (row ? row->HurtIntTime : 24);
}

double getBTime(int unitId) {
  const auto* row = props::skillheroprop().getProp(unitId);
  return row ? SesPerFrame * row->BTime : 0.5;
}

}  // namespace orv::app::battle
