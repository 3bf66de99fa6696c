/*
 * Runs one side of a battle from setup to result. init copies the side's data, builds the talents
 * and then passes each starting unit through addHero, which later births also use, so that talents
 * and halos reach late joiners as well. Units are held as handles in formation order, beside a bit
 * per place that says which have a frame to run; the frame, the wipe-out test and the target
 * queries walk those bits. The starting hate lists come from initHate once both sides have their
 * units, while a unit born later is entered by joinHate. A side found with no running unit is
 * latched as dead, and getBattleRet reads that latch and the losses for the result and stars.
 */
#include "app/battle/player/BPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BSBattle.h"
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/heroext/BCaller.h"
#include "app/common/GameplayConstants.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/props/formula/Formula.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// Stands in for a missing distance limit; see limitOr.
constexpr double kNoLimit = 999999;
constexpr std::size_t kSideUnitRoom = 4 * MaxSideUnits;
constexpr std::size_t kSideHaloRoom = 64;
constexpr double kRecentDeath = 5;

// Zero and negative limits both mean no limit, so a query given 0 reaches up to 999999 rather than
// nothing.
double limitOr(double maxDis) { return maxDis > 0 ? maxDis : kNoLimit; }

bool excludedBy(std::span<const UnitHandle> set, UnitHandle h) {
  return std::find(set.begin(), set.end(), h) != set.end();
}

// A dir of 1 means towards larger x, and any other value towards smaller x. A unit at exactly the
// same x counts as ahead in both directions.
bool ahead(double x, double x0, int dir) { return dir == 1 ? x >= x0 : x <= x0; }

}  // namespace

BHero* BPlayer::unit(UnitHandle h) const { return heroOf(battle_, h); }

// Talents must be built before the units, because addHero applies talentLst_ to each unit as it
// enters. No hate is set here: that is left to initHate, which needs the units of both sides.
void BPlayer::init(const SideBattleData& data, BPlayer* enemy) {
  data_ = data;
  enemy_ = enemy;
  units_.clear();
  // Summons join a side's list and stay in it when they die: room for some
  // hundreds over a battle, so that a birth does not allocate.
  units_.reserve(kSideUnitRoom);
  running_.clear();
  // One 64-bit word serves 64 places, rounded up: 64 units need one word, 65 need two.
  running_.reserve((kSideUnitRoom + 63) / 64);
  haveAliveSkillHeroLst_.reserve(MaxSideUnits);
  holaBuffHeroLst_.reserve(kSideHaloRoom);
  // The halo list is not cleared: a side is made fresh for every battle, and
  // the other side's units, made first, may already have put their enemy
  // halos on this one.
  talentLst_.clear();
  heroNum_ = 0;
  // The highest formation index in use. It starts at 9 and the loop below raises it to the largest
  // index of the starting units, so the first unit born later gets at least 10.
  birthFmtIdx_ = 9;
  dead_ = false;
  for (const TalentEntry& t : data_.TltSklBag) {
    // An entry without a positive ID is passed over silently; only a positive ID that has no row
    // is logged.
    if (t.ID <= 0) continue;
    if (auto talent = BTalent::make(t, battle_.lookups)) talentLst_.push_back(*talent);
    else logError("talent id %d has no row: dropped", t.ID);
  }
  if (data_.HeroIf.empty()) logInfo("side %lld enters with no unit", static_cast<long long>(data_.PlayerID));
  for (const UnitBattleData& u : data_.HeroIf) {
    addHero(u);
    birthFmtIdx_ = std::max(birthFmtIdx_, u.FmtIdx);
  }
  const int ins = battle_.insID.ID;
  // Both ends of the instance range are included. Outside it the flag keeps the value it had.
  if (ins >= BONE_START_INS_ID && ins <= BONE_START_INS_ID + MAX_SPE_INS_DIFFICULTY) autoFlag_ = true;
}

// The single way into the side, for starting units, monsters and summons alike. The unit gets its
// handle and its own init first, then its place in the list, and only then talents and halos,
// which rely on it being listed. Hate and position are left to the callers.
BHero* BPlayer::addHero(const UnitBattleData& data, UnitHandle owner) {
  auto made = std::make_unique<BHero>(battle_, *this, enemy_, data, owner);
  // Taken before the move below, which hands ownership to battle_.units; the plain pointer stays
  // usable because the object itself does not move.
  BHero* hero = made.get();
  const UnitHandle h = battle_.units.add(std::move(made));
  hero->init();
  // Formation order, and creation order among equal indexes.
  auto at = std::upper_bound(units_.begin(), units_.end(), h, [this](UnitHandle a, UnitHandle b) {
    return unit(a)->getFIdx() < unit(b)->getFIdx();
  });
  const bool atEnd = at == units_.end();
  units_.insert(at, h);
  // Must come before lifeChanged, so that the word holding the new unit's bit exists when the unit
  // marks itself as running.
  running_.resize((units_.size() + 63) / 64, 0);
  if (atEnd) {
    // Appending shifts nobody, so only the new unit has to learn its place and set its bit.
    hero->setSidePlace(units_.size() - 1);
    hero->lifeChanged();
  } else {
    // Set up out of formation order: every later place moved by one.
    std::fill(running_.begin(), running_.end(), 0);
    for (std::size_t i = 0; i < units_.size(); ++i) {
      BHero* u = unit(units_[i]);
      u->setSidePlace(i);
      u->lifeChanged();
    }
  }
  // A unit the field cannot record is refused at its first step, and then stands.
  battle_.scene.addHero(data_.PlayerID, h);
  for (const BTalent& t : talentLst_) t.onAddHero(*hero);
  // A boss brings a halo for its own side. It is recorded for units still to come and placed at
  // once on the living ones, the boss included.
  if (data.Boss && data.BossBuff) {
    HaloEntry boss{h, std::nullopt, data.BossBuff->ID, MaxCD, {}};
    boss.params.p1 = haloValue(*data.BossBuff);
    holaBuffHeroLst_.push_back(boss);
    const std::size_t count = units_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (BHero* u = unit(units_[i]); u && !u->isDead()) placeHalo(holaBuffHeroLst_.back(), *u);
  }
  if (!hero->isDead()) {
    // The newcomer receives the halos already standing on this side. Those whose source is the
    // newcomer are left out, since the boss halo above has already reached it and would otherwise
    // be placed twice.
    const std::size_t halos = holaBuffHeroLst_.size();
    for (std::size_t i = 0; i < halos; ++i)
      if (holaBuffHeroLst_[i].doHeo != h) placeHalo(holaBuffHeroLst_[i], *hero);
  }
  // The side's own halo has no source unit, so it goes straight to the newcomer's buffs and is not
  // kept in the halo list.
  if (data_.MSHolaBuff) {
    EffectParams p;
    p.p1 = haloValue(*data_.MSHolaBuff);
    hero->buff().addStatus(std::nullopt, data_.MSHolaBuff->ID, MaxKeepTime, MaxCD, HaloMark::Side, p);
  }
  // Summons have an owner and are not counted, which matches getAliveHeroNum; the difference of
  // the two is therefore the number of fallen heroes.
  if (owner == kNoUnit) ++heroNum_;
  battle_.attackPrompts = PromptList{};
  return hero;
}

// A record holds either a plain number or the text of a formula in L. Text that does not compile,
// or a result that is not a finite number, gives 0, so no NaN or infinity gets into the effect's
// parameters.
double BPlayer::haloValue(const HaloRecord& halo) const {
  if (const double* v = std::get_if<double>(&halo.Value)) return *v;
  // A formula of the local player's level.
  auto compiled = props::Formula::compile(std::get<std::string>(halo.Value), props::FormulaSignature::oneArg("L"));
  if (!compiled.formula) {
    logError("halo %d: its value is no formula of the level: 0", halo.ID);
    return 0;
  }
  auto scope = battle_.formulaRandomScope();
  const auto v = compiled.formula->run1(battle_.entry.playerLvl).number();
  return v && std::isfinite(*v) ? *v : 0;
}

// Puts one halo on one unit and tells the source which unit carries it. When no status comes back
// there is nothing to link, and a halo whose source no longer resolves is placed without a link.
void BPlayer::placeHalo(const HaloEntry& entry, BHero& bearer) {
  BBuff* placed = bearer.buff().addStatus(entry.skillObj, entry.buffID, MaxKeepTime, entry.cd, HaloMark::Side,
                                          entry.params);
  if (!placed) return;
  if (BHero* source = unit(entry.doHeo)) source->buff().addHolaBuffHero(bearer.handle(), *placed);
}

// The entry is stored before it is placed, so units that join later pick it up in addHero. Dead
// units are passed over.
void BPlayer::addHeroHola(UnitHandle source, const std::optional<BuffSkill>& skill, int buffID, double cd,
                          const EffectParams& params) {
  holaBuffHeroLst_.push_back(HaloEntry{source, skill, buffID, cd, params});
  // The count is taken once and units_ is indexed afresh at each step, because an insertion during
  // the loop could invalidate iterators.
  const std::size_t count = units_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (BHero* u = unit(units_[i]); u && !u->isDead()) placeHalo(holaBuffHeroLst_.back(), *u);
}

// Enters the newcomer and each living enemy in one another's hate lists at their default values.
// Without it neither would appear in lists that initHate had already built.
void BPlayer::joinHate(BHero& newcomer) {
  if (!enemy_) return;
  for (UnitHandle h : enemy_->units()) {
    BHero* e = unit(h);
    if (!e || e->isDead()) continue;
    newcomer.setHateEntry(h, e->defaultHateValue());
    e->setHateEntry(newcomer.handle(), newcomer.defaultHateValue());
  }
}

// Brings a monster in during the battle under a free formation index. The birth is announced
// before the unit is made, then the position is given to both the unit and the scene, which must
// agree.
BHero* BPlayer::monsterBirth(UnitBattleData data, const BPos& pos, int birthType, int targetSlot) {
  ++birthFmtIdx_;
  while (getHero(birthFmtIdx_)) ++birthFmtIdx_;
  // Written into the data before both the notice and addHero, so that the announced unit and the
  // created one carry the same index.
  data.FmtIdx = birthFmtIdx_;
  battle_.notifier.monsterBirthNtf(data_.PlayerID, 0, data, pos, birthType, 0);
  BHero* hero = addHero(data);
  hero->setPos(pos);
  battle_.scene.move(hero->handle(), pos);
  hero->setMoveToFmtIdx(targetSlot);
  joinHate(*hero);
  return hero;
}

// Brings in a summon for its owner. Passing the owner's handle to addHero keeps it out of
// heroNum_, so its death costs no star. The corrected position is used for the notice, the unit
// and the scene alike, and the lifetime and energy are set up once the unit is in place.
BHero* BPlayer::callerBirth(BHero& owner, UnitBattleData data, const BPos& pos, double keepTime, double energy) {
  ++birthFmtIdx_;
  data.FmtIdx = birthFmtIdx_;
  const BPos at = BFmtCfg::getValidMovePos1140(pos);
  battle_.notifier.monsterBirthNtf(data_.PlayerID, owner.getFIdx(), data, at, 0, keepTime);
  const UnitHandle ownerHandle = owner.handle();
  BHero* hero = addHero(data, ownerHandle);
  hero->setPos(at);
  battle_.scene.move(hero->handle(), at);
  joinHate(*hero);
  BCaller::setCallerMgr(*hero, keepTime, energy);
  return hero;
}

// Dead units are found too, so a fallen unit's index still counts as taken. Among equal indexes
// the unit created first is returned.
BHero* BPlayer::getHero(int fmtIdx) const {
  for (UnitHandle h : units_)
    if (BHero* u = unit(h); u && u->getFIdx() == fmtIdx) return u;
  return nullptr;
}

// ---- Frame and end --------------------------------------------------------------

void BPlayer::onUpdate() {
  // The update that discovers the wipe-out only sets dead_; onDead is called from the following
  // update on, and again at each one after that.
  if (dead_) onDead();
  else ckDead();
  // Dead units stay in the list: the running bits say which have a frame to
  // run (alive, or waiting to revive) without reading each unit.
  forEachRunning(units_.size(), [this](UnitHandle h) { if (BHero* u = unit(h)) u->onUpdate(); },
                 [this](UnitHandle next) { if (const BHero* u = unit(next)) u->prefetchFrame(); });
}

// Latches dead_ at the first call that finds no running unit, so the enemy's event is dealt once.
// A unit waiting to revive still has its bit set and holds the wipe-out off.
bool BPlayer::ckDead() {
  if (dead_) return true;
  // With unlimited monsters, the side with player ID 0 is never wiped out, even while it has no
  // unit standing.
  if (data_.PlayerID == 0 && battle_.entry.unlimitMonsterFlag) return false;
  for (uint64_t word : running_)
    if (word) return false;
  dead_ = true;
  if (enemy_) {
    // An event may add units to the enemy's list, so the list is indexed anew each time, up to the
    // count it had at the start.
    const std::size_t count = enemy_->units().size();
    for (std::size_t i = 0; i < count; ++i)
      if (BHero* e = unit(enemy_->units()[i]); e && !e->isDead()) e->dealEvent(EVENT_enemyDie);
  }
  return true;
}

// Gives the result and the stars. A wiped-out side loses with 0 stars, whatever it achieved
// before.
std::pair<int, int> BPlayer::getBattleRet() const {
  std::pair<int, int> out{BLOSE, 0};
  if (!dead_) {
    if (battle_.entry.unlimitMonsterFlag && enemy_) {
      // Unlimited battles are scored by fallen enemies, summons not counted: 9 lose, 10 to 29 win
      // one star, 30 to 49 two, and 50 or more three.
      const int kills = enemy_->heroNum() - enemy_->getAliveHeroNum();
      out = {kills < 10 ? BLOSE : BWIN, kills < 10 ? 0 : kills < 30 ? 1 : kills < 50 ? 2 : 3};
    } else {
      // Each fallen hero costs a star, but a standing side keeps at least one: one loss leaves 2
      // stars, and four losses give -1, raised to 1.
      out = {BWIN, std::clamp(3 - (heroNum_ - getAliveHeroNum()), 1, 3)};
    }
  }
  // The first tutorial instance is always won.
  if (challFlag_ && out.first != BWIN && battle_.insID.ID == 1) out.first = BWIN;
  return out;
}

void BPlayer::onDead() { session_.onSideDead(*this); }

// Rebuilds each list from nothing, so a second call leaves no duplicates but drops any hate
// gathered so far.
void BPlayer::initHate() {
  if (!enemy_) return;
  for (UnitHandle h : units_) {
    BHero* u = unit(h);
    if (!u) continue;
    u->hateHeroLst().clear();
    for (UnitHandle e : enemy_->units())
      if (const BHero* eu = unit(e)) u->hateHeroLst().push_back(HateEntry{e, 0, eu->defaultHateValue()});
  }
}

// ---- Counting and lists ------------------------------------------------------------

int BPlayer::getAliveNum() const {
  int n = 0;
  // The dead test is still needed, because the running bits also cover units that are waiting to
  // revive.
  forEachRunning([&](UnitHandle h) { if (const BHero* u = unit(h); u && !u->isDead()) ++n; });
  return n;
}

int BPlayer::getAliveHeroNum() const {
  int n = 0;
  forEachRunning([&](UnitHandle h) { if (const BHero* u = unit(h); u && !u->isDead() && !u->isCaller()) ++n; });
  return n;
}

UnitList BPlayer::getAllAliveHero() const {
  UnitList out;
  forEachRunning([&](UnitHandle h) { if (const BHero* u = unit(h); u && !u->isDead()) out.push(h); });
  return out;
}

UnitList BPlayer::getAliveHero() const {
  UnitList out;
  forEachRunning([&](UnitHandle h) { if (const BHero* u = unit(h); u && canGetHero(*u)) out.push(h); });
  return out;
}

std::vector<HeroHpMp> BPlayer::getHeroHPMP() const {
  std::vector<HeroHpMp> out;
  for (UnitHandle h : units_) {
    const BHero* u = unit(h);
    // Walks the whole list rather than the running bits, so fallen units are reported as well.
    // Summons and units without a positive BIdx are left out.
    if (!u || u->isCaller() || u->getBIdx() <= 0) continue;
    out.push_back(HeroHpMp{u->getBIdx(), u->attr().getMaxHP(), u->attr().getCurHP(), u->attr().getCurMP()});
  }
  return out;
}

// ---- Targeting ------------------------------------------------------------------------

bool BPlayer::canGetHero(const BHero& u, UnitHandle excluded, bool birthOk, bool hiddenOk) const {
  // Death, exclusion and charm rule a unit out whatever the flags say; birthOk and hiddenOk lift
  // only the two tests that follow.
  if (u.isDead() || u.handle() == excluded || u.buff().beCharm()) return false;
  if (!birthOk && u.isInBirthState()) return false;
  if (!hiddenOk && (u.buff().Sneaking() || u.buff().invincible())) return false;
  return true;
}

template <class Pred>
UnitHandle BPlayer::nearest(const BPos& asker, double maxDis, Pred&& pred) const {
  const double limit = limitOr(maxDis);
  UnitHandle best = kNoUnit;
  double bestDis = 0;
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || !pred(*u)) return;
    const double d = getPointDis(asker, u->getPos());
    // The limit itself is within reach: at a limit of 200, a unit at 200 qualifies.
    if (d > limit) return;
    // bestDis means nothing until a unit has been taken, hence the test on best. The strict
    // comparison keeps the first met: distances 80, 50, 50 give the second unit.
    if (best == kNoUnit || d < bestDis) {
      best = h;
      bestDis = d;
    }
  });
  return best;
}

UnitHandle BPlayer::getMinDisHero(const BPos& asker, double maxDis, std::span<const UnitHandle> excluded,
                                  bool hiddenOk, bool birthOk) const {
  return nearest(asker, maxDis, [&](const BHero& u) {
    return !u.isCaller() && canGetHero(u, kNoUnit, birthOk, hiddenOk) && !excludedBy(excluded, u.handle());
  });
}

UnitHandle BPlayer::getAheadMinDisHero(const BPos& asker, int dir, double maxDis,
                                       std::span<const UnitHandle> excluded, bool hiddenOk, bool birthOk) const {
  return nearest(asker, maxDis, [&](const BHero& u) {
    return !u.isCaller() && canGetHero(u, kNoUnit, birthOk, hiddenOk) && !excludedBy(excluded, u.handle()) &&
           ahead(u.getPos().x, asker.x, dir);
  });
}

UnitHandle BPlayer::getMinDisHeroCaller(const BPos& asker, double maxDis,
                                        std::span<const UnitHandle> excluded) const {
  // Unlike getMinDisHero, summons are accepted here.
  return nearest(asker, maxDis, [&](const BHero& u) { return canGetHero(u) && !excludedBy(excluded, u.handle()); });
}

UnitHandle BPlayer::getMaxDisHero(const BPos& asker, double maxDis, std::span<const UnitHandle> excluded,
                                  bool withSummons) const {
  const double limit = limitOr(maxDis);
  UnitHandle best = kNoUnit;
  double bestDis = 0;
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || (!withSummons && u->isCaller()) || !canGetHero(*u) || excludedBy(excluded, h)) return;
    const double d = getPointDis(asker, u->getPos());
    // Written as a negation so that a distance that is not a number is turned away along with 0.
    if (!(d > 0) || d > limit) return;
    if (best == kNoUnit || d > bestDis) {
      best = h;
      bestDis = d;
    }
  });
  return best;
}

UnitHandle BPlayer::getMinHpHero() const {
  UnitHandle best = kNoUnit;
  double bestHP = 0;
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || u->isCaller() || !canGetHero(*u)) return;
    const double hp = u->attr().getCurHP();
    // With <= the last met of equal units wins: HP 300, 120, 120 gives the third.
    if (best == kNoUnit || hp <= bestHP) {
      best = h;
      bestHP = hp;
    }
  });
  return best;
}

// Ranks by share, not by amount: 200 of 1000 (0.2) comes before 150 of 500 (0.3). Ties go to the
// last met. With no candidate the share is 0 as well, so the handle is what tells the two cases
// apart.
std::pair<UnitHandle, double> BPlayer::getMinHpPercHero() const {
  UnitHandle best = kNoUnit;
  double bestShare = 0;
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || u->isCaller() || !canGetHero(*u)) return;
    const double maxHP = u->attr().getMaxHP();
    // A limit of 0 or less has no share to give: it counts as 0.
    const double share = maxHP > 0 ? u->attr().getCurHP() / maxHP : 0;
    if (best == kNoUnit || share <= bestShare) {
      best = h;
      bestShare = share;
    }
  });
  return {best, bestShare};
}

UnitHandle BPlayer::getMaxBehurtHero(UnitHandle fallback) const {
  UnitHandle best = kNoUnit;
  double bestMissing = 0;
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || u->isCaller() || !canGetHero(*u)) return;
    const double missing = u->attr().getMaxHP() - u->attr().getCurHP();
    if (best == kNoUnit || missing >= bestMissing) {
      best = h;
      bestMissing = missing;
    }
  });
  // A best of 0 missing HP means that nobody is hurt, and the fallback is preferred. Without a
  // fallback an unhurt unit is returned, the last one met.
  if ((best == kNoUnit || bestMissing == 0) && fallback != kNoUnit) return fallback;
  return best;
}

UnitHandle BPlayer::getMaxUnFullMPHero(UnitHandle fallback) const {
  UnitHandle best = kNoUnit;
  double bestMP = 0;
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || u->isCaller() || !canGetHero(*u)) return;
    const double mp = u->attr().getCurMP();
    // Only units strictly between empty and full take part; if all are at 0 or at MaxMP, the
    // fallback is returned.
    if (!(mp > 0 && mp < MaxMP)) return;
    if (best == kNoUnit || mp > bestMP) {
      best = h;
      bestMP = mp;
    }
  });
  return best != kNoUnit ? best : fallback;
}

UnitHandle BPlayer::getRandomAliveHero(UnitHandle excluded) const {
  UnitList c;
  forEachRunning([&](UnitHandle h) { if (const BHero* u = unit(h); u && canGetHero(*u, excluded)) c.push(h); });
  if (c.empty()) return kNoUnit;
  // Drawn from the combat sequence, whereas getRandomHero uses the general one. An empty list
  // returns earlier and uses up no draw.
  return c[static_cast<std::size_t>(battle_.combat.below(static_cast<int64_t>(c.size())))];
}

UnitList BPlayer::getRandomHero(int count) const {
  if (count <= 0) return {};
  UnitList c = getAliveHero();
  // Drops one random unit per draw until count remain, so the survivors keep their visiting order.
  // Six units trimmed to four take two draws; four or fewer take none.
  while (static_cast<int>(c.size()) > count)
    c.eraseAt(static_cast<std::size_t>(battle_.general.below(static_cast<int64_t>(c.size()))));
  return c;
}

void BPlayer::getRangHero(UnitList& out, const BPos& centre, double radius, UnitHandle excluded) const {
  const double r = limitOr(radius);
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (u && canGetHero(*u, excluded) && isInEllipseDis(centre, u->getPos(), r)) out.push(h);
  });
}

void BPlayer::getAheadRangHero(UnitList& out, const BPos& centre, int dir, double radius) const {
  const double r = limitOr(radius);
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (u && canGetHero(*u) && ahead(u->getPos().x, centre.x, dir) && isInEllipseDis(centre, u->getPos(), r))
      out.push(h);
  });
}

void BPlayer::getAheadSectorHero(UnitList& out, const BPos& centre, int dir, double radius) const {
  const double r = limitOr(radius);
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || !canGetHero(*u) || !ahead(u->getPos().x, centre.x, dir)) return;
    // The distance is strict here, so a unit exactly at the radius is outside, while an angle of
    // exactly 60 degrees either way is inside.
    if (getPointDis(centre, u->getPos()) < r && std::fabs(getPointDeg(centre, u->getPos())) <= 60) out.push(h);
  });
}

void BPlayer::getRectHero(UnitList& out, const BPos& centre, int dir, double halfWidth, double halfHeight,
                          UnitHandle excluded) const {
  const double w = limitOr(halfWidth);
  forEachRunning([&](UnitHandle h) {
    const BHero* u = unit(h);
    if (!u || !canGetHero(*u, excluded)) return;
    const BPos p = u->getPos();
    // Only the width went through limitOr: a halfHeight of 0 reaches no unit at all.
    if (!(std::fabs(p.x - centre.x) < w && std::fabs(p.y - centre.y) < halfHeight)) return;
    if (dir != 0 && !ahead(p.x, centre.x, dir)) return;
    out.push(h);
  });
}

// Picks the asker's target by hate and tidies its list on the way, so the call changes the asker's
// entries. Each entry is worth the larger of its attack and default hate.
UnitHandle BPlayer::getMaxHateTarget(BHero& asker) const {
  auto& list = asker.hateHeroLst();
  if (list.empty()) return kNoUnit;
  UnitHandle best = kNoUnit;
  double bestValue = 0;
  int counted = 0;
  bool replaced = false;
  for (HateEntry& e : list) {
    const BHero* u = unit(e.unit);
    if (!u || u->isDead() || u->buff().invincible() || u->buff().Sneaking()) {
      // A unit that is dead, invincible or sneaking loses both values for good, not just for this
      // call; it comes back into the choice at 0 until its hate is raised again.
      e.AttackV = 0;
      e.DefaultV = 0;
      continue;
    }
    double value = std::max(e.AttackV, e.DefaultV);
    // A charmed unit still counts, but at 0, and loses only its attack hate; its default value
    // applies again once the charm ends.
    if (u->buff().beCharm()) {
      e.AttackV = 0;
      value = 0;
    }
    ++counted;
    if (counted == 1) {
      best = e.unit;
      bestValue = value;
    } else if (value > bestValue) {
      best = e.unit;
      bestValue = value;
      replaced = true;
    }
  }
  // When no later entry exceeds the first, the nearest enemy is taken instead of the first in the
  // list: 10, 10, 10 goes by distance, while 10, 30, 20 gives the second. If the distance query
  // offers nobody, the first entry stands.
  if (counted > 1 && !replaced && asker.enemy()) {
    const UnitHandle near = asker.enemy()->getMinDisHeroNotInvincible(asker.getPos());
    return near != kNoUnit ? near : best;
  }
  return best;
}

UnitHandle BPlayer::getCurDieHero(const BHero& asker) const {
  // The time limit is inclusive: a death at 12 is still offered at 17, but no later.
  const BHero* u = unit(dieHero_);
  // Only while it is still dead: a unit revived since (by another reviver of
  // the side in the same moment) is no target of a revival.
  if (!u || u == &asker || u->isCaller() || !u->isDead() || battle_.clocks.time - dieHeroTime_ > kRecentDeath)
    return kNoUnit;
  return dieHero_;
}

// ---- Revival holders and the last death ---------------------------------------------------

void BPlayer::addAliveSkillHero(UnitHandle h) {
  if (std::find(haveAliveSkillHeroLst_.begin(), haveAliveSkillHeroLst_.end(), h) == haveAliveSkillHeroLst_.end())
    haveAliveSkillHeroLst_.push_back(h);
}

void BPlayer::delAliveSkillHero(UnitHandle h) {
  haveAliveSkillHeroLst_.erase(std::remove(haveAliveSkillHeroLst_.begin(), haveAliveSkillHeroLst_.end(), h),
                               haveAliveSkillHeroLst_.end());
}

void BPlayer::setCurDieHero(const BHero& u) {
  // Only the latest death is remembered. A summon's death must not overwrite it, or a hero that
  // could still be revived would be lost from view.
  if (u.isCaller()) return;
  dieHero_ = u.handle();
  dieHeroTime_ = battle_.clocks.time;
}

}  // namespace orv::app::battle
