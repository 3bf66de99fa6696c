/*
 * Brings summoned units into a battle and takes them out again, with the owner's callerLst as the
 * shared record. summonBySkill and summonForStatus build a unit's data through
 * caller::getBattleData and pass it to the caster's side for the birth. setCallerMgr adds a unit
 * to the list; dropFromOwner, killCaller and clrAllCaller take units off it. Births and deaths can
 * change lists and units in mid-loop, so the code works from handles and indexes and looks units
 * up again instead of keeping iterators.
 */
#include "app/battle/heroext/BCaller.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/heroext/CallerBattleData.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"
#include "app/props/skilldataprop.h"
#include "base/Log.h"

namespace orv::app::battle::BCaller {
namespace {

// The reach of the stun around a new summon.
constexpr double kBirthStunRange = 150;
// More summons per cast than a side could ever hold are a fault of the row.
constexpr int kMostPerCast = MaxSideUnits;
// What status effect 34 leaves behind.
constexpr int kStatusSummon = 1009;
constexpr double kStatusSummonKeep = 20;

BSkill* skillOfHandle(BattleContext& battle, SkillHandle h) { return battle.skills.get(h); }

// Split copies were never listed, and an owner that is gone has no list to tidy, so both cases do
// nothing.
void dropFromOwner(BHero& summon) {
  if (summon.isSplitCaller()) return;
  BHero* owner = heroOf(summon.battle(), summon.owner());
  if (!owner) return;
  auto& list = owner->callerLst();
  list.erase(std::remove(list.begin(), list.end(), summon.handle()), list.end());
}

// The summons of a cast take the caster's hate of each enemy and its target.
void inheritHate(const BHero& caster, BHero& summon) {
  // Entries the summon already has are overwritten, the others are copied. Hate it holds for units
  // the caster does not know stays.
  for (const HateEntry& e : caster.hateHeroLst()) {
    if (HateEntry* mine = summon.hateEntry(e.unit)) {
      mine->AttackV = e.AttackV;
      mine->DefaultV = e.DefaultV;
    } else {
      summon.hateHeroLst().push_back(e);
    }
  }
  // As the forced target it goes before hate and distance when the summon picks its target.
  summon.setForceTarget(caster.getTarget());
}

void stunAround(BSkill& skill, const BHero& summon, double seconds) {
  BPlayer* foes = summon.enemy();
  if (!foes) return;
  UnitList caught;
  foes->getRangHero(caught, summon.getPos(), kBirthStunRange);
  const BHero& caster = skill.hero();
  // The stun is recorded as coming from the caster and its skill, not from the summon.
  const BuffSkill cause{caster.handle(), skill.id(), skill.skillD().IntType, skill.getPMType()};
  for (UnitHandle h : caught)
    if (BHero* u = heroOf(skill.battle(), h)) u->buff().addStatus(cause, HStatus_buff_1, seconds);
}

}  // namespace

void init(BHero& summon) {
  const BattleLookups& rows = summon.battle().lookups;
  if (!rows.summonRow) return;
  // The row of the unit's model: a summon shown as a monster has none.
  const std::optional<UnitRowInfo> row = rows.summonRow(summon.getHID());
  if (!row) return;
  BHeroBuff& buff = summon.buff();
  // The restrictions are counters: raising them by a large amount keeps them in force when other
  // effects lower the same counter.
  if (row->CannotMove == 1) buff.cMoveRef(kRestrictionCount);
  if (row->CannotAttack == 1) {
    // A summon that cannot attack is barred from both normal attacks and skills.
    buff.cNormalARef(kRestrictionCount);
    buff.cSkillARef(kRestrictionCount);
  }
  if (row->InvincibleFlag == 1) buff.cInvincibleRef(kRestrictionCount);
}

void setCallerMgr(BHero& summon, double keepTime, double energy) {
  if (!summon.isSplitCaller())
    if (BHero* owner = heroOf(summon.battle(), summon.owner())) owner->callerLst().push_back(summon.handle());
  summon.setCallerKeepTime(keepTime);
  if (energy > 0) summon.attr().addMP(energy, MP_CType_Attack);
}

// A missing, zero or negative keep time never runs out. With a start at 12 and a keep time of 20,
// the unit ends at time 32, since equality is enough.
bool ckCallerTimeout(BHero& unit) {
  const std::optional<double> keep = unit.callerKeepTime();
  if (!unit.isCaller() || !keep || !(*keep > 0)) return false;
  if (!(unit.battle().clocks.time - unit.callerStartTime() >= *keep)) return false;
  // Once: the unit is dead from now on and is not asked again.
  unit.clearCallerKeepTime();
  // A unit that is already dead is not killed twice, but it still leaves its owner's list below.
  if (!unit.isDead()) unit.attr().killMyself();
  dropFromOwner(unit);
  return true;
}

void clrAllCaller(BHero& owner) {
  // By index: a death may add to the list (a summon left by a status effect).
  auto& list = owner.callerLst();
  // The size is read on each turn, so summons added by a death are killed as well before the list
  // is cleared.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (BHero* c = heroOf(owner.battle(), list[i]); c && !c->isDead()) c->attr().killMyself();
  list.clear();
}

void killCaller(BattleContext& battle, int summonId, BHero& owner, int maxNum, int newNum) {
  const std::optional<UnitRowInfo> row = battle.lookups.summonRow ? battle.lookups.summonRow(summonId) : std::nullopt;
  if (!row) return;
  // The cap compares models, not summon ids, so two summon rows with the same model share it.
  const int model = row->ModelID;
  auto& list = owner.callerLst();
  int count = 0;
  for (UnitHandle h : list)
    if (const BHero* c = heroOf(battle, h); c && c->getHID() == model) ++count;
  // With 3 listed, a cap of 4 and 2 to come, the surplus is 1 and the oldest dies. A surplus
  // larger than the number listed simply ends with the list.
  int surplus = count + newNum - maxNum;
  // Oldest first: the list is in order of registration.
  for (std::size_t i = 0; surplus > 0 && i < list.size();) {
    BHero* c = heroOf(battle, list[i]);
    if (!c || c->getHID() != model) {
      ++i;
      continue;
    }
    // Taken off before the kill, because the death may change the list. The index stays, as the
    // next entry has moved into this place.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    --surplus;
    if (!c->isDead()) c->attr().killMyself();
  }
}

void ownerChangeTarget(BHero& owner, UnitHandle target, bool silent) {
  auto& list = owner.callerLst();
  // Fixed before the loop, so summons added meanwhile are not visited; the check against the
  // current size covers a list that shrinks.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count && i < list.size(); ++i)
    if (BHero* c = heroOf(owner.battle(), list[i]); c && c->getHID() == owner.getHID())
      c->changeTarget(target, silent, false);
}

std::pair<BPos, int> scatterPos(BattleContext& battle, const BPos& previous, std::optional<int> ySign) {
  // The draws come from the shared combat sequence, so their number and order affect every later
  // draw. A call without a y sign takes four, one with it three.
  Random& r = battle.combat;
  const int xSign = r.below(100) < 50 ? -1 : 1;
  const int y = ySign ? *ySign : (r.below(100) < 50 ? -1 : 1);
  // randomRang(10, 30), then randomRang(30, 60).
  const double dx = 10 + static_cast<double>(r.below(20));
  const double dy = 30 + static_cast<double>(r.below(30));
  // From (500, 300) with signs -1 and 1 and draws of 5 and 12, the offsets are 15 and 42 and the
  // point is (485, 342).
  return {BPos{previous.x + xSign * dx, previous.y + y * dy}, y};
}

void summonBySkill(BSkill& skill) {
  const props::SkillDataRow& d = skill.skillD();
  if (d.CallerID == 0) return;
  BattleContext& battle = skill.battle();
  const SkillHandle self = skill.handle();
  const UnitHandle casterHandle = skill.hero().handle();
  std::optional<double> perCast;
  {
    // The inner block ends this scope right after the formula, so the births below run outside it.
    auto scope = battle.formulaRandomScope();
    perCast = d.callerNumPerCall.run({skill.lvl()}).number();
  }
  if (!perCast || !std::isfinite(*perCast)) {
    if (battle.firstHookFault(&d.callerNumPerCall))
      logError("skill %d.%d callerNumPerCall gives no number: no summon", d.HeroID, d.SkillIdx);
    return;
  }
  // Rounded down and limited before the conversion to int: 2.9 gives 2, and a negative result
  // gives 0 and no summon.
  const int n = static_cast<int>(std::clamp(std::floor(*perCast), 0.0, static_cast<double>(kMostPerCast)));
  if (n <= 0) return;
  // Room is made for the whole cast at once, before the first birth.
  killCaller(battle, d.CallerID, skill.hero(), d.MaxCallerNum, n);

  caller::CallerTables tables = caller::CallerTables::shipped();
  tables.skillText = [&battle](int model, int idx) { return battle.skillTextRow(model, idx); };
  const int level = static_cast<int>(std::floor(skill.lvl()));
  std::optional<BPos> previous;
  std::optional<int> ySign;
  for (int i = 0; i < n; ++i) {
    // A birth may end the cast or the caster's part in it: each turn starts
    // from the handles.
    BSkill* s = skillOfHandle(battle, self);
    BHero* caster = heroOf(battle, casterHandle);
    if (!s || !caster) return;
    const UnitBattleData& own = caster->data();
    caller::OwnerShares shares{level, &d, own.Attr2};
    std::optional<UnitBattleData> data =
        caller::getBattleData(tables, d.CallerID, level, own.Color, own.Star, shares);
    if (!data) {
      logError("CallerID %d cfg is null", d.CallerID);
      return;
    }
    BPos at;
    if (!previous) {
      // Only the first summon uses the row's position type; later ones are placed from the
      // previous summon and pass the y sign along.
      at = s->getCallerBirthPos(*caster, d.CallerBirthPosType).first;
    } else {
      const auto [p, y] = s->getCallerBirthPos(*caster, *previous, ySign);
      at = p;
      ySign = y;
    }
    data->SplitCallFlag = d.SplitCallFlag != 0;
    BHero* summon = caster->player().callerBirth(*caster, *data, at, d.CallerKeepTime, d.CallerMP);
    // A refused birth ends the cast; summons already born stay.
    if (!summon) return;
    // Read from the summon itself, so the next one is placed from where this one really stands.
    previous = summon->getPos();
    if (d.HitGiddyTime != 0) stunAround(*s, *summon, d.HitGiddyTime);
    // The caster is looked up again, because the birth or the stun may have removed it.
    if (BHero* c = heroOf(battle, casterHandle)) inheritHate(*c, *summon);
  }
}

int summonForStatus(BattleContext& battle, UnitHandle casterHandle, const BPos& at, std::optional<int> level,
                    std::optional<int> count, int skillLevel, const props::SkillDataRow* skillRow) {
  // An absent count means one summon, and a negative one means none.
  const int n = std::clamp(count.value_or(1), 0, kMostPerCast);
  caller::CallerTables tables = caller::CallerTables::shipped();
  tables.skillText = [&battle](int model, int idx) { return battle.skillTextRow(model, idx); };
  int born = 0;
  for (int i = 0; i < n; ++i) {
    BHero* caster = heroOf(battle, casterHandle);
    // A caster that dies or disappears partway stops the births; those already made are still
    // counted.
    if (!caster || caster->isDead()) break;
    const UnitBattleData& own = caster->data();
    std::optional<caller::OwnerShares> shares;
    // Without a skill row the shares stay empty, and the summon gets nothing from the owner's
    // attributes.
    if (skillRow) shares = caller::OwnerShares{skillLevel, skillRow, own.Attr2};
    std::optional<UnitBattleData> data =
        caller::getBattleData(tables, kStatusSummon, level, own.Color, own.Star, shares);
    if (!data) {
      logError("CallerID %d cfg is null", kStatusSummon);
      break;
    }
    if (!caster->player().callerBirth(*caster, *data, at, kStatusSummonKeep, 0)) break;
    ++born;
  }
  return born;
}

}  // namespace orv::app::battle::BCaller
