/*
 * Carries one unit through a battle: init builds it from its record, onUpdate advances it frame by
 * frame, and the handlers below hold the rules of its states. A frame passes a chain of gates
 * (summon timeout, death, stored behaviours, queued skill events, the stand order) before it
 * reaches the state machine. Handlers leave their state by sending events, which one shared
 * transition table turns into the next state. Player orders come in through forceAttack as events
 * too, and a guard may note the wish without switching state. The forced target, the current
 * target, the end point and the stop flag carry intent from one step to the next.
 */
#include "app/battle/hero/BHero.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BSBattle.h"
#include "app/battle/BUnitBody.h"
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/heroext/BCaller.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/props/skillheroprop.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr double kSummonLeastBirth = 2;
constexpr double kReviveRetryAfter = 1.5;
constexpr double kFriendDeathDelay = 1;
constexpr double kGuideReach = 20;
constexpr std::size_t kEvidenceHits = 10;

}  // namespace

BHero::BHero(BattleContext& battle, BPlayer& side, BPlayer* enemy, const UnitBattleData& data, UnitHandle owner) :
    battle_(battle), units_(battle.units), side_(side), challFlag_(side.challFlag()), enemy_(enemy), data_(data),
    owner_(owner) {}

// Takes the same three capacities that init reserves for each unit; change them together, or a
// unit's lists outgrow the room set aside here.
void BHero::reserveLists(std::size_t units) {
  reservePoolLists<HateEntry>(kHateRoom, units);
  reservePoolLists<Behavior>(kBehaviourRoom, units);
  reservePoolLists<UnitHandle>(kCallerRoom, units);
}

int64_t BHero::getPID() const { return side_.getPID(); }
bool BHero::isMonsterPlayer() const { return side_.getPID() == 0; }
std::pair<double, double> BHero::getSize() const {
  return bodyRow_ ? std::pair<double, double>{bodyRow_->Width, bodyRow_->Hight} : std::pair<double, double>{100, 100};
}

// Only a challenger's unit can carry a second index; without one, and on the other side, the plain
// battle index stands in.
int BHero::getBIdx2() const { return challFlag() ? data_.BIdx2.value_or(getBIdx()) : getBIdx(); }

void BHero::init() {
  // A record without a battle index is known by its unit id.
  data_.BIdx = data_.bIdx();
  // This sets the state to Birth but calls no handler: enterBirth runs in the machine's first
  // update, so the birth time counts from there and not from creation.
  fsm_.init(*this, stateTable());

  const BattleLookups& rows = battle_.lookups;
  std::optional<UnitRowInfo> row;
  if (isHero()) {
    if (rows.heroRow) row = rows.heroRow(data_.ID);
  } else if (isCallerID() || isCaller()) {
    // A summon shown as a monster model still has its summon row; a monster
    // fielded on a summon's model (no owner) takes that model's summon row.
    if (rows.summonRow) row = rows.summonRow(isCaller() ? getMonsterID() : data_.ID);
  } else if (rows.monsterRow) {
    row = rows.monsterRow(getMonsterID());
  }
  // A missing row is logged, not fatal: the unit goes on in the back row with the default hate of
  // 100.
  if (!row) logError("hero id %d not cfg", data_.ID);
  // Monsters and summons have no row position: they count as the back row.
  posType_ = row && isHero() ? row->PosType : 0;
  defaultHateValue_ = row && row->InitHateValue ? *row->InitHateValue : kDefaultHate;
  // A summon waits at least 2: a configured 1.2 becomes 2, while 3 stays 3. Other units have no
  // wait.
  birthTime_ = isCaller() ? std::max(getBTime(data_.ID), kSummonLeastBirth) : 0;
  bodyRow_ = props::skillheroprop().getProp(data_.ID);

  attr_.init(*this, data_);
  // Evidence is kept for formation units only, not for waves (slots above 9), timed units or
  // mercenaries. It must follow attr_.init, since it stores the starting HP. The entry is
  // remembered by list and index, which stays good while the list grows.
  if (!isCaller() && data_.FmtIdx <= 9 && !data_.TimingFlag && !data_.IsMercenary) {
    auto& list = challFlag() ? battle_.evidence.MyIf : battle_.evidence.EnemyIf;
    list.push_back(EvidenceUnit{data_.FmtIdx, attr_.getAttr(Attr_HP), {}});
    list.back().ALst.reserve(kEvidenceHits);
    bMidData_ = std::pair<bool, std::size_t>{challFlag(), list.size() - 1};
  }
  if (data_.Pos) {
    pos_ = *data_.Pos;
  } else {
    // Starting places use negative slots, the enemy's shifted by 10: slot 3 starts at -3 for the
    // challenger and at -13 for the enemy. updateBirth later walks the unit to a positive slot.
    const int slot = data_.FmtIdx + (challFlag() ? 0 : 10);
    pos_ = BFmtCfg::getPosByFmtIdx(-slot);
  }
  buff_.init(*this);
  // Skills register their triggers with the dispatcher, so it comes first.
  skillEvent_.init(*this);
  initSkill(data_.ID, false);
  hateHeroLst_.reserve(kHateRoom);
  behaviorLst_.reserve(kBehaviourRoom);
  callerLst_.reserve(kCallerRoom);
  if (isCaller()) BCaller::init(*this);
  // Last, so that the tutorial hook sees a unit with its position, skills and lists in place.
  if (battle_.guide().HaveGuide && battle_.hooks.guide.onHeroInit) battle_.hooks.guide.onHeroInit(*this);
}

// The states of every unit, in the order of HeroState (a state's index in
// the table is its place there), and their events: built once.
const BFsm<BHero>::Table& BHero::stateTable() {
  // Each machine keeps a pointer to this table, so it must outlive them all; static storage sees
  // to that.
  static const BFsm<BHero>::Table table = [] {
    using S = BHero;
    BFsm<BHero>::Table t;
    t.addState(STATE_birth, &S::enterBirth, &S::updateBirth, &S::noopExit);
    t.addState(STATE_trace, &S::enterTrace, &S::updateTrace, &S::exitTrace);
    t.addState(STATE_forcea, &S::enterForcea, &S::updateForcea, &S::exitForcea);
    t.addState(STATE_move, &S::enterMove, &S::updateMove, &S::noopExit);
    t.addState(STATE_attack, &S::enterAttack, &S::updateAttack, &S::exitAttack);
    // Escape and Win have empty handlers: a unit stays there until an event takes it out.
    t.addState(STATE_escape, &S::noop, &S::noop, &S::noopExit);
    t.addState(STATE_die, &S::enterDie, &S::updateDie, &S::noopExit);
    t.addState(STATE_alive, &S::enterAlive, &S::updateAlive, &S::exitAlive);
    t.addState(STATE_win, &S::noop, &S::noop, &S::noopExit);

    // A global event is copied into the states that exist at this point, so these lines must
    // follow every addState. A later addEvent with the same event name would replace the copy in
    // its state.
    t.addGlobalEvent(EVENT_forcea, STATE_forcea, &S::ckCanIntoForceAttackStatus);
    t.addGlobalEvent(EVENT_move, STATE_move, &S::onMoveEvent);
    t.addGlobalEvent(EVENT_enemyDie, STATE_win);
    // A die event in Die does nothing, as the machine re-enters only trace and forcea; the effects
    // of enterDie therefore run once per death.
    t.addGlobalEvent(EVENT_die, STATE_die);
    t.addGlobalEvent(EVENT_use_skill, STATE_attack, &S::canUseOPSkill);
    t.addGlobalEvent(EVENT_skill_attack, STATE_attack);
    t.addGlobalEvent(EVENT_alive, STATE_alive);
    t.addGlobalEvent(EVENT_refindTarget, STATE_trace);

    t.addEvent(STATE_birth, EVENT_btimeout, STATE_move);
    t.addEvent(STATE_birth, EVENT_btimeout2, STATE_trace);
    t.addEvent(STATE_trace, EVENT_targetIntoARange, STATE_attack);
    // Trace leads back to itself on purpose: the exit and enter handlers run again when the target
    // is lost.
    t.addEvent(STATE_trace, EVENT_targetDie, STATE_trace);
    t.addEvent(STATE_trace, EVENT_targetInvincible, STATE_trace);
    t.addEvent(STATE_forcea, EVENT_targetIntoARange, STATE_attack);
    t.addEvent(STATE_forcea, EVENT_targetDie, STATE_trace);
    t.addEvent(STATE_forcea, EVENT_targetInvincible, STATE_trace);
    t.addEvent(STATE_move, EVENT_reachPoint, STATE_trace);
    t.addEvent(STATE_move, EVENT_targetIntoARange, STATE_attack, &S::inAngWhenMove);
    t.addEvent(STATE_attack, EVENT_targetDie, STATE_trace);
    t.addEvent(STATE_attack, EVENT_targetInvincible, STATE_trace);
    t.addEvent(STATE_attack, EVENT_targetOutARange, STATE_trace);
    t.addEvent(STATE_attack, EVENT_hpAlarm, STATE_escape);
    t.addEvent(STATE_escape, EVENT_targetOutARange, STATE_trace);
    t.addEvent(STATE_escape, EVENT_targetDie, STATE_trace);
    t.addEvent(STATE_alive, EVENT_aliveTimeOut, STATE_trace);
    return t;
  }();
  return table;
}

// Without a target both its player id and its formation index go out as 0.
void BHero::reportState(std::string_view state) {
  const BHero* t = unit(target_);
  battle_.notifier.enterState(getPID(), getFIdx(), getPos(), t ? t->getPID() : 0, t ? t->getFIdx() : 0, state);
}

// ---- The frame --------------------------------------------------------------

void BHero::onUpdate() {
  // Only a summon has a keep time to run out.
  if (isCaller() && BCaller::ckCallerTimeout(*this)) return;
  // A unit that holds a revive skill keeps its frames even when dead, because updateDie needs them
  // to try the revival.
  if (isDead() && !aliveSkill_) return;
  attr_.hpRef(battle_.clocks.time);
  buff_.onUpdate();
  if (!behaviorLst_.empty()) {
    // By index up to the count at the start: a behaviour may remove itself.
    const std::size_t count = behaviorLst_.size();
    // The live size is tested as well, since clrSpeBehavior can shrink the list inside the loop.
    for (std::size_t i = 0; i < count && i < behaviorLst_.size(); ++i) behaviorLst_[i].fn(*this, behaviorLst_[i].key);
    return;
  }
  // A queued event that started a skill uses up the frame.
  if (dealDelayEvent()) return;
  // A standing unit does not run its state; it only looks for a target and tests its reach, and
  // the events of those tests can still bring it into Attack. Birth must pass this gate, as
  // updateBirth is what clears the flag of a wave monster; Attack must pass so that the attack
  // cycle goes on.
  if (stopRunFlag_ && !inState(HeroState::Birth) && !inState(HeroState::Die) && !inState(HeroState::Attack)) {
    if (target_ == kNoUnit) getNormalTarget();
    if (!ckIntoARang()) ckOutARang();
    return;
  }
  fsm_.onUpdate();
}

bool BHero::isInBirthState() const {
  // The left-hand test holds only while Birth is the state left last, but the right-hand one holds
  // in every state: at x -5 a unit that went from Move to Trace no longer counts, at x 1150 it
  // does.
  return inState(HeroState::Birth) || (cameFrom(HeroState::Birth) && pos_.x < 0) || pos_.x > 1140;
}

bool BHero::isCannotCrlFsmState() const {
  return inState(HeroState::Birth) || inState(HeroState::Die) || inState(HeroState::Alive) || inState(HeroState::Win);
}

void BHero::lifeChanged() {
  // Before the side has given the unit a place there is nothing to mark. A unit waiting for
  // revival counts as running.
  if (sidePlace_ != kNoPlace) side_.markRunning(sidePlace_, !isDead() || aliveSkill_);
}

void BHero::setAliveSkill(bool held) {
  // Set before lifeChanged, which reads it to decide whether the unit still runs.
  aliveSkill_ = held;
  lifeChanged();
  if (held) side_.addAliveSkillHero(handle());
  else side_.delAliveSkillHero(handle());
}

void BHero::holdReviveSkill(SkillHandle skill, double armTime) {
  aliveSkillObj_ = skill;
  aliveArmTime_ = armTime;
  setAliveSkill(true);
}

double BHero::getARang() const { return ARang_ + (aDisType() == ADisType_Far ? attr_.getAttr(Attr_ExtRtAck) : 0); }

double BHero::moveSpeed() const {
  // A wave monster walks in at a fixed speed: slot 12 in Move at x 1200 goes at 350, and at x 1100
  // its own speed attribute takes over.
  if (data_.FmtIdx > 9 && inState(HeroState::Move) && isInBirthState()) return kEnteringSpeed;
  return attr_.getAttr(Attr_MvSpeed);
}

// ---- Walking ----------------------------------------------------------------

void BHero::move(const BPos& pos, std::optional<int> dir, int skillFlag) {
  // A non-zero skillFlag marks a displacement by a skill: it ignores the stop order and leaves the
  // walking direction alone. A stranded unit is not moved even by a skill.
  if (stopRunFlag_ && !skillFlag) return;
  if (stranded_) return;
  const int d = dir.value_or(getDir(pos_.x, pos.x));
  // The field is asked first and pos_ follows only on its consent, so the two never disagree about
  // a refused step.
  if (!battle_.scene.move(handle(), pos)) {
    logInfo("scene move err, x:%.14g y:%.14g", pos.x, pos.y);
    // A unit whose walk the field refuses stands from now on, rather than be
    // refused, and logged, every frame. A skill's one move (a jump) that the
    // field refuses leaves the unit where it is, free to walk on.
    if (!skillFlag) stranded_ = true;
    return;
  }
  if (!skillFlag) moveDir_ = d;
  const BPos from = pos_;
  pos_ = pos;
  battle_.notifier.changePos(getPID(), getFIdx(), from, pos_, battle_.clocks.CurFrameCostTime.value_or(0), d,
                             skillFlag != 0);
  // Only x counts: with p2 at 300 the item fires from 280 to 320. It is copied and cleared before
  // the hook runs, so it fires once and the hook may set a new one.
  if (reachPosGuideItemProp && std::fabs(pos_.x - reachPosGuideItemProp->p2) <= kGuideReach) {
    const GuideItem item = *reachPosGuideItemProp;
    reachPosGuideItemProp.reset();
    if (battle_.hooks.guide.onBattleGuideEvent) battle_.hooks.guide.onBattleGuideEvent(item);
  }
}

void BHero::walkStep(const BPos& to) {
  const BPos next = battle_.pathFinder.getNextPosByBar(pos_, to, moveSpeed()).first;
  // An unchanged point means no step is possible or needed; skipping it spares the clients an
  // empty position change.
  if (next != pos_) move(next);
}

void BHero::followTarget() {
  if (stopRunFlag_ || !buff_.canMove()) return;
  BHero* t = unit(forceTarget_);
  // A forced target that is gone, dead or invincible gives way to the nearest enemy that can be
  // hit. This choice serves the walk only; target_ stays as it is.
  if (!t || isTargetDeadOrInvincible(forceTarget_)) t = enemy_ ? unit(enemy_->getMinDisHeroNotInvincible(pos_)) : nullptr;
  if (!t || getPointDis(pos_, t->getPos()) < getARang()) return;
  walkStep(t->getPos());
}

int BHero::getTargetDir() const {
  const BHero* t = unit(target_);
  if (!t || t->isDead()) return 1;
  const int d = getDir(pos_.x, t->getPos().x);
  // Straight above or below the target there is no side to face, so the last walking direction is
  // kept.
  return d == 0 ? moveDir_ : d;
}

void BHero::addSpeBehavior(int key, SpeBehavior fn) {
  // One entry per key: adding a key again swaps its function and keeps its place in the order.
  for (Behavior& b : behaviorLst_)
    if (b.key == key) {
      b.fn = fn;
      return;
    }
  behaviorLst_.push_back(Behavior{key, fn});
}

void BHero::clrSpeBehavior(int key) {
  behaviorLst_.erase(std::remove_if(behaviorLst_.begin(), behaviorLst_.end(), [key](const Behavior& b) { return b.key == key; }),
                     behaviorLst_.end());
}

// ---- Orders -----------------------------------------------------------------

std::pair<bool, int> BHero::cannotCrl() const {
  // The order decides which code is answered when several hold: a sheep that is also taunted
  // reports BERR_sheep.
  if (buff_.sheep()) return {true, BERR_sheep};
  if (buff_.beCharm()) return {true, BERR_becharm};
  if (buff_.beTaunt()) return {true, BERR_betaunt};
  if (isCannotCrlFsmState()) return {true, BERR_connotState};
  return {false, 0};
}

std::pair<bool, int> BHero::forceAttack(UnitHandle target, std::optional<BPos> pos, bool notSelf) {
  const auto [refused, code] = cannotCrl();
  // A dead unit or a summon that is otherwise controllable is refused with code 0, so callers must
  // read the flag and not the code. A true answer means the order was accepted, not that the state
  // changed: a guard may still decline. A target takes precedence over a point.
  if (isDead() || refused || isCaller()) return {false, code};
  stopRunFlag_ = false;
  FsmParams p;
  p.SelfDo = !notSelf;
  if (target != kNoUnit) {
    p.Target = target;
    dealEvent(EVENT_forcea, &p);
  } else if (pos) {
    p.Pos = pos;
    dealEvent(EVENT_move, &p);
  }
  return {true, 0};
}

void BHero::stopRun(bool flag) {
  stopRunFlag_ = flag;
  if (flag) forceTarget_ = kNoUnit;
}

void BHero::setCallerKeepTime(double keepTime) {
  callerKeepTime_ = keepTime;
  callerStartTime_ = battle_.clocks.time;
}

// ---- Birth --------------------------------------------------------------------

void BHero::enterBirth(const FsmParams*) { enterBirthTime_ = battle_.clocks.time; }

void BHero::updateBirth(const FsmParams*) {
  const double now = battle_.clocks.time;
  // The test is strict, and the first update runs at the same clock time as enterBirth: even with
  // a birth time of 0 the unit stays until a later frame.
  if (!(now - enterBirthTime_ > birthTime_)) return;
  // Summons and units with a given position already stand where they belong, so they skip the walk
  // and seek a target at once.
  if (isCaller() || data_.Pos) return dealEvent(EVENT_btimeout2);
  FsmParams p;
  if (data_.FmtIdx > 9) {
    // A wave monster stands one update before it walks in.
    if (!birthStopTime_) {
      stopRunFlag_ = true;
      birthStopTime_ = now;
      return;
    }
    stopRunFlag_ = false;
    p.Pos = BFmtCfg::getPosByFmtIdx(moveToFmtIdx_.value_or(1));
    return dealEvent(EVENT_btimeout, &p);
  }
  const auto slot = BFmtCfg::walkInFmtIdx(data_.FmtIdx, challFlag());
  p.Pos = BFmtCfg::getPosByFmtIdx(slot.value_or(data_.FmtIdx));
  dealEvent(EVENT_btimeout, &p);
}

// ---- Move and forced attack ------------------------------------------------------

bool BHero::onMoveEvent(const FsmParams* p) {
  // This guard stores the new end point itself, because a unit already in Move does not enter it
  // again: a second move order would otherwise be lost.
  forceTarget_ = kNoUnit;
  if (p && p->Pos) endPos_ = *p->Pos;
  return true;
}

void BHero::enterMove(const FsmParams* p) {
  forceTarget_ = kNoUnit;
  changeTarget(kNoUnit);
  intoARang_ = false;
  startPos_ = pos_;
  if (p && p->Pos) endPos_ = *p->Pos;
}

void BHero::updateMove(const FsmParams*) {
  // The automatic skill is not tried while firstTrace_ is set, as it is from creation on.
  if (!firstTrace_ && autoOPSkill()) return;
  if (!buff_.canMove() || stopRunFlag_) return;
  // Arrival is a distance below ReachPosRang, not an exact match, and is tested before the step.
  if (getPointDis(pos_, endPos_) < ReachPosRang) return dealEvent(EVENT_reachPoint);
  walkStep(endPos_);
}

// A walking unit passes enemies by; only one told to stand while in Move may turn to attack.
bool BHero::inAngWhenMove(const FsmParams*) { return stopRunFlag_; }

bool BHero::ckCanIntoForceAttackStatus(const FsmParams* p) {
  const UnitHandle wanted = p && p->Target ? *p->Target : kNoUnit;
  const bool selfDo = p && p->SelfDo.value_or(false);
  // Two cases only note the target and refuse the switch: the unit already attacks it, so
  // re-entering would break the attack, or the order is not the unit's own doing and a skill is
  // still running. With notSelf set and a skill in mid-cast, forceTarget_ changes and the state
  // does not.
  if ((inState(HeroState::Attack) && target_ == wanted && wanted != kNoUnit) ||
      (!selfDo && !curSkillIdle())) {
    forceTarget_ = wanted;
    return false;
  }
  return true;
}

void BHero::enterForcea(const FsmParams* p) {
  intoARang_ = false;
  // An event without a target keeps the forced target noted earlier.
  if (p && p->Target) forceTarget_ = *p->Target;
  changeTarget(forceTarget_);
}

void BHero::updateForcea(const FsmParams*) {
  if (autoOPSkill()) return;
  // Reach is tested before movement, so a unit that cannot walk still attacks a target within
  // reach. These tests send events and may have changed the state, hence the return after each.
  if (ckIntoARang()) return;
  if (!buff_.canMove()) return;
  if (ckTargetDead() || ckTargetInvincible()) return;
  if (const BHero* t = unit(target_)) walkStep(t->getPos());
}

void BHero::exitForcea(const FsmParams*, std::string_view) {
  if (stopRunFlag_) forceTarget_ = kNoUnit;
}

// ---- Attack -------------------------------------------------------------------------------

void BHero::enterAttack(const FsmParams* p) {
  if (p && p->Skill) setCurSkill(*p->Skill);
  settledOn_ = kNoUnit;
}

void BHero::updateAttack(const FsmParams*) {
  // While a skill runs nothing else is decided, so neither a dead target nor one out of reach ends
  // the attack from here.
  if (!curSkillIdle()) return;
  if (autoOPSkill()) return;
  if (ckTargetDead() || ckTargetInvincible() || ckOutARang()) return;
  attack();
}

void BHero::exitAttack(const FsmParams*, std::string_view event) {
  // The machine sets the next state's name before it calls the exit handler, while the current
  // state is still Attack.
  const std::string_view next = fsm_.nextStateName();
  const bool staysOnTheMove = next == STATE_move || next == STATE_trace || next == STATE_forcea;
  // A skill that lets its unit walk in its effect phase keeps running.
  if (!(staysOnTheMove && isMidACanMove())) beInterruptSkill(event == EVENT_move || event == EVENT_forcea);
  battle_.adjustPos.onExitAttack(handle());
  if (stopRunFlag_) forceTarget_ = kNoUnit;
}

void BHero::recordHit(double damage, int skillId, const BHero& target) {
  // Units without an evidence entry, such as wave monsters, record nothing; the others keep their
  // first 10 hits and drop the rest.
  if (!bMidData_) return;
  auto& list = bMidData_->first ? battle_.evidence.MyIf : battle_.evidence.EnemyIf;
  if (bMidData_->second >= list.size()) return;
  auto& hits = list[bMidData_->second].ALst;
  if (hits.size() < kEvidenceHits) hits.push_back(EvidenceHit{damage, skillId, target.getBIdx()});
}

// ---- Death, revival ------------------------------------------------------------------

void BHero::friendDeathEvent(BattleContext& battle, uint32_t owner, const TimerParams&) {
  // Runs after a delay, so the dead unit is looked up again by handle; if it is gone, nobody is
  // told. Friends are tested for life now, not at the time of the death.
  BHero* dead = heroOf(battle, owner);
  if (!dead) return;
  for (UnitHandle h : dead->player().units())
    if (BHero* u = heroOf(battle, h); u && !u->isDead()) u->addSkillEvent(SkillEvent_FriendDie);
}

void BHero::enterDie(const FsmParams*) {
  enterDieTime_ = battle_.clocks.time;
  buff_.clrAllStatus();
  battle_.scene.onDeadBuff(handle());
  stopRunFlag_ = false;
  if (aliveSkill_) {
    // Waits with 1 HP, invulnerable and forgotten, for its revive skill.
    clrEnemy2MyHate();
    attr_.addHP(1, 0, true);
    buff_.addStatus(std::nullopt, HStatus_buff_102, MaxCD, std::nullopt, std::nullopt, {}, 1);
    return;
  }
  side_.delAliveSkillHero(handle());
  side_.setCurDieHero(*this);
  // Queued here and worked by dealDelayEvent below, because onUpdate returns for a dead unit
  // before it reaches the queue.
  addSkillEvent(SkillEvent_Die);
  battle_.timers.addOnceEvent(kFriendDeathDelay, &BHero::friendDeathEvent, handle());
  // Its registered summons go with it; split copies live out their time.
  BCaller::clrAllCaller(*this);
  // A death-triggered skill fires now or not at all.
  dealDelayEvent();
  if (data_.DieFailFlag) side_.session().exitBattle(BLOSE, 0, BWIN, 0);
  if (side_.getPID() == 0) battle_.waves.onMonsterDie(*this);
}

void BHero::updateDie(const FsmParams*) {
  if (!aliveSkill_) return;
  // From 1.5 after the death on, the death event is dispatched again on every update until
  // something takes the unit out of Die.
  if (!(battle_.clocks.time - enterDieTime_ > kReviveRetryAfter)) return;
  ++reviveTries_;
  skillEvent_.dealEvent(SkillEvent_Die, SkillEventParams{});
}

void BHero::enterAlive(const FsmParams*) {
  enterAliveTime_ = battle_.clocks.time;
  // The status may still be there from enterDie. It is added only when missing, since exitAlive
  // removes just one.
  if (!buff_.haveStatus(HStatus_buff_102))
    buff_.addStatus(std::nullopt, HStatus_buff_102, MaxCD, std::nullopt, std::nullopt, {}, 1);
}

void BHero::updateAlive(const FsmParams*) {
  if (battle_.clocks.time - enterAliveTime_ > aliveArmTime_) dealEvent(EVENT_aliveTimeOut);
}

void BHero::exitAlive(const FsmParams*, std::string_view) {
  // A unit revives once.
  setAliveSkill(false);
  // The status was added for MaxCD and is ended by hand here, or the revived unit would go on
  // fighting invulnerable.
  if (BBuff* b = buff_.getFirstObjByStatus(HStatus_buff_102)) b->removeSelf();
}

}  // namespace orv::app::battle
