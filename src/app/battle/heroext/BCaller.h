#pragma once
// The rules of summons, over units and with no state of their own: the
// restrictions a summon's row gives it, its registration with its owner, its
// keep time and starting energy, its death with its owner, the cap an owner
// keeps of one model, the owner's target that same-model summons follow, and
// a summoning skill's births. A split copy obeys its keep time but is never
// registered, so its owner's death, the cap and target following pass it by.
#include <optional>
#include <utility>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::props {
struct SkillDataRow;
}

namespace orv::app::battle {

class BHero;
class BSkill;
struct BattleContext;

namespace BCaller {

// Summons never outlive this in practice: the restriction counts are raised
// by this much, more than a battle can take away.
constexpr int kRestrictionCount = 999;

// The restrictions of the summon row named by the unit's model id (a summon
// shown as a monster model finds none). Called at the end of its creation.
void init(BHero& summon);
// Registers a summon with its owner (split copies are not), starts its
// keep time and gives it its starting energy (none when 0 or less).
void setCallerMgr(BHero& summon, double keepTime, double energy);
// True when the unit is a summon whose time ran out: it has killed itself
// and left its owner's list; its frame ends there.
bool ckCallerTimeout(BHero& unit);
// A dying owner's registered summons kill themselves; the list is emptied.
void clrAllCaller(BHero& owner);
// The cap before a cast's births: the owner's registered summons of the
// row's model beyond `maxNum - newNum` kill themselves, oldest first
// (dead ones count and are removed too). A summon id without a row skips it.
void killCaller(BattleContext& battle, int summonId, BHero& owner, int maxNum, int newNum);
// Summons of the owner's own model take the owner's new target.
void ownerChangeTarget(BHero& owner, UnitHandle target, bool silent);

// A summoning skill's births at the start of its effect phase: the count
// per cast at the skill's level, the cap, then each summon built from its
// row, placed, brought in by the caster's side, stunning enemies around it
// when the row says so, and taking the caster's hate and target.
void summonBySkill(BSkill& skill);

// The summons a dying bearer of status effect 34 leaves for its living
// caster: `count` (1 when absent) of summon 1009 at the bearer's point,
// built at `level` (level 1 when absent) from the caster's colour, star and record, with the
// giving skill's level and row for the owner's shares; 20 s each, no energy,
// no cap, no hate, no target, no stun. Answers how many were born.
int summonForStatus(BattleContext& battle, UnitHandle caster, const BPos& at, std::optional<int> level,
                    std::optional<int> count, int skillLevel, const props::SkillDataRow* skillRow);

// The summon scatter around a previous birth point: an x sign, a y sign
// (unless one is given), then 10 to 29 along x and 30 to 59 along y, each a
// draw of the battle's combat sequence in that order. Answers the point and
// the y sign.
std::pair<BPos, int> scatterPos(BattleContext& battle, const BPos& previous, std::optional<int> ySign);

}  // namespace BCaller
}  // namespace orv::app::battle
