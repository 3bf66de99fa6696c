/*
 * Looks up a unit's skill data at index 0 and returns that row's PMType.
 */
#include "app/models/HeroScreenStandIns.h"

#include "app/props/skilldataprop.h"

namespace orv::app {

std::optional<int> normalAttackPMType(int unitId) {
  if (const props::SkillDataRow* attack = props::skilldataprop().getProp(unitId, 0)) return attack->PMType;
  return std::nullopt;
}

}  // namespace orv::app
