// Dodging: at the start of an area skill's wind-up, the ranged units in its
// area step out of it sideways or vertically, each led by a special
// behaviour keyed by the skill until it stands on its dodge point, is
// ordered to move, or the skill ends.
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/pos/BFieldGeometry.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/common/ClientConstants.h"
#include "app/props/skilldataprop.h"

namespace orv::app::battle::BSkillFuncM {
namespace {

// Each value names the shape to leave, so the rule fixes both which coordinate changes and which
// stored position the dodge point is measured from.
enum class DodgeRule { None, Sideways, SidewaysOfTarget, HalfAhead, HalfBehind, Vertical };

DodgeRule dodgeRule(int aRangType) {
  switch (aRangType) {
    case 4: case 19: return DodgeRule::Sideways;
    case 5: case 17: return DodgeRule::SidewaysOfTarget;
    case 7: case 15: return DodgeRule::HalfAhead;
    case 8: case 16: return DodgeRule::HalfBehind;
    case 6: case 14: case 20: case 21: return DodgeRule::Vertical;
    default: return DodgeRule::None;
  }
}

constexpr double kSideMargin = 150, kVerticalMargin = 100;

// Whose skills make units dodge in this kind of battle.
bool makesDodge(const BattleContext& b, const BHero& caster) {
  // These kinds of battle have no dodging at all, so the check has to come before the split by
  // caster below.
  switch (b.pvpType) {
    case EPVP_Arean: case EPVP_Study: case EPVP_AreanOnly: case EPVP_Sky: return false;
    default: break;
  }
  if (!b.isPvpType() || b.pvpType == EPVP_DevilInvade) return caster.getPID() == 0;
  return true;
}

// The hasSpeBehavior test keeps a unit that already follows a special behaviour on it, so a second
// skill does not replace its dodge point.
bool staysPut(BHero& u) {
  if (u.aDisType() == ADisType_Close || u.beSelectFlag() || u.hasSpeBehavior()) return true;
  if (u.inState(HeroState::Move) || u.inState(HeroState::Forcea)) return true;
  if (u.inState(HeroState::Attack)) {
    BSkill* cur = u.curSkill();
    if (cur && cur->id() != 0 && !cur->ckIdle(true)) return true;
  }
  const BHeroBuff& b = u.buff();
  return u.stopRunFlag() || !b.canMove() || b.sheep() || b.beCharm() || b.haveStatus(HStatus_buff_2);
}

BPos dodgePosOf(DodgeRule rule, const BSkill& skill, const BHero& u) {
  const BPos at = u.getPos();
  // Vertical dodging is measured from the row of the caster's start, not from the unit's own row,
  // and the unit keeps its x. The upper half goes up and the lower half down, turning round where
  // that would leave the field.
  if (rule == DodgeRule::Vertical) {
    const double y = skill.heroStartPos.y;
    const double step = SceneGridHight + kVerticalMargin;
    double to = y > kFieldMiddleY ? y + step : y - step;
    if (y > kFieldMiddleY && to > kFieldHeight) to = y - step;
    if (y <= kFieldMiddleY && to < 0) to = y + step;
    return BPos{at.x, to};
  }
  const double range = skill.skillD().ARang;
  double c = rule == DodgeRule::SidewaysOfTarget ? skill.targetStartPos.x : skill.heroStartPos.x;
  double w = range;
  // Half areas are centred half a range from the caster's start. With start x 500, direction 1 and
  // range 400, HalfAhead gives centre 700 and half-width 200, so a unit at 650 goes to 700 - 200 -
  // 150 = 350.
  if (rule == DodgeRule::HalfAhead || rule == DodgeRule::HalfBehind) {
    const double ahead = skill.startDir == 1 ? range / 2 : -range / 2;
    c += rule == DodgeRule::HalfAhead ? ahead : -ahead;
    w = range / 2;
  }
  double x;
  // The side the unit already stands on is tried first; the other side is taken only when that
  // point is off the field.
  if (at.x < c) {
    x = c - w - kSideMargin;
    if (x < 0) x = c + w + kSideMargin;
  } else {
    x = c + w + kSideMargin;
    if (x > kFieldWidth) x = c - w - kSideMargin;
  }
  return BPos{x, at.y};
}

void dodgeStep(BHero& u, int key) {
  if (u.getPos() == u.dodgePos || u.inState(HeroState::Move) || u.inState(HeroState::Forcea)) {
    u.clrSpeBehavior(key);
    return;
  }
  // A unit that is held for now keeps its behaviour and tries again on a later call.
  if (!u.buff().canMove() || u.stopRunFlag()) return;
  const BPos next = u.battle().pathFinder.getNextPosByBar(u.getPos(), u.dodgePos, u.moveSpeed()).first;
  u.move(BFmtCfg::getValidMovePos1140(next));
}

}  // namespace

void doDodgeBehavior(BSkill& skill) {
  if (!makesDodge(skill.battle(), skill.hero())) return;
  const DodgeRule rule = dodgeRule(skill.skillD().ARangType);
  if (rule == DodgeRule::None) return;
  const Area area = getTarget(skill);
  for (UnitHandle h : area.units) {
    BHero* u = heroOf(skill.battle(), h);
    if (!u || staysPut(*u)) continue;
    u->dodgePos = dodgePosOf(rule, skill, *u);
    // The skill's handle is the key that dodgeStep later passes to clrSpeBehavior.
    u->addSpeBehavior(static_cast<int>(skill.handle()), &dodgeStep);
    skill.addDoDodgeHeroLst(h);
  }
}

}  // namespace orv::app::battle::BSkillFuncM
