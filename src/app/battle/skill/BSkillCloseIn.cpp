// Area skills that need someone in their area: a skill the unit would cast by
// itself while its area is empty is refused, and the unit closes in on its
// target along y, along x and y, or as it would anyway.
#include <optional>

#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/props/skilldataprop.h"

namespace orv::app::battle::BSkillFuncM {
namespace {

// The close-in mode of an area rule that needs a target; none for the others.
// The mode "none" approaches like a unit without a mode.
std::optional<CloseType> closeInMode(int aRangType) {
  switch (aRangType) {
    case 6: case 14: case 20: case 21: return CloseType::Y;
    case 7: return CloseType::XY;
    case 4: case 8: case 15: case 16: return CloseType::Unset;
    default: return std::nullopt;
  }
}

}  // namespace

bool mustHaveTargetButNo(BSkill& skill) {
  if (!closeInMode(skill.skillD().ARangType)) return false;
  const Area area = getTarget(skill);
  return area.units.begin() == area.units.end();
}

void autoClose2Target(BSkill& skill) {
  if (const auto mode = closeInMode(skill.skillD().ARangType)) skill.hero().setCloseType(*mode);
}

}  // namespace orv::app::battle::BSkillFuncM
