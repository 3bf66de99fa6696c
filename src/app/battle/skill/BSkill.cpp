/*
 * Carries one skill through its cast. ckCanUse chooses and checks the target and attack begins the
 * wind-up; from there timers on the battle's queues, or direct calls when a phase has no length,
 * lead through midAttack and lastAttack to endAttack. A melee strike reaches aHitEffect directly,
 * a ranged one by way of launch and onFlyReach. Status names the current phase, and serial_
 * changes when a phase begins or is cleared, so code that has just called out to other rules can
 * tell whether its cast is over. The prompts and the crit flag of a hit sit in the battle context
 * and are shared by its skills, so they are reset around a hit.
 */
#include "app/battle/skill/BSkill.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/heroext/BCaller.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/pos/BFieldGeometry.h"
#include "app/battle/pos/BFlyItem.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/battle/skill/SkillKinds.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// The number of hits that ends a bounce when the row gives no FlyP1.
constexpr int kDefaultChainHits = 7;
constexpr double kSweepLaunch = 3000;

// A formula without a value, or with an infinite or NaN one, counts as 0, so values_ holds finite
// numbers.
double levelValue(const props::LevelFormula& f, double lvl) {
  const auto v = f.at(lvl);
  return v && std::isfinite(*v) ? *v : 0;
}

}  // namespace

BSkill::BSkill(BattleContext& battle, SkillHandle handle, int id, double lvl, BHero& caster, const props::SkillRow& prop,
               const props::SkillDataRow& data) :
    battle_(battle), handle_(handle), id_(id), lvl_(lvl), hero_(&caster), prop_(&prop), skillD_(&data) {
  // Needs handle_ and hero_ set already, since mirrorStatus compares the unit's current skill with
  // this one.
  reset();
  initTime_ = battle.clocks.time;
  curAtkSceneBuffNum = 0;
  ADisType_ = data.FlyType == 0 ? ADisType_Close : ADisType_Far;
  isPassive_ = prop.IsPassive;
  // The level values are read at the skill's level once; a formula's rand
  // rolls the battle's own sequence.
  auto scope = battle.formulaRandomScope();
  // A braced list is evaluated from left to right, so formulas that roll do so in the order V, V2,
  // R, L, S. Another order would hand the rolls to different values.
  values_ = SkillLevelValues{levelValue(prop.V_Value, lvl), levelValue(prop.V2_Value, lvl),
                             levelValue(prop.R_Rate, lvl), levelValue(prop.L_Level, lvl),
                             levelValue(prop.S_Second, lvl)};
  // Room made at creation, so a cast allocates nothing in a frame: a dodge
  // moves at most the other side's units.
  doDodgeHeroLst_.reserve(MaxSideUnits);
  tmpBuffLst_.reserve(kTmpBuffRoom);
  // Stores pointers into the mechanics row and copies nothing, so the row must outlive the skill.
  // The row's order is kept and unnamed records leave no gap: with only BuffParam1 and BuffParam3
  // named, the list holds those two.
  auto keepNamed = [](RowRecords& out, std::initializer_list<const props::BuffParamRecord*> records) {
    for (const props::BuffParamRecord* r : records)
      if (r->names()) out.push(r);
  };
  keepNamed(hitBuffRecords_, {&data.BuffParam1, &data.BuffParam2, &data.BuffParam3});
  keepNamed(myBuffRecords_, {&data.MyBuffParam1, &data.MyBuffParam2});
  keepNamed(hitOnceRecords_, {&data.OEParam1, &data.OEParam2, &data.OEParam3});
  keepNamed(myOnceRecords_, {&data.MyOEParam});
}

BSkill::CastLists& BSkill::lists() {
  if (!lists_) lists_ = std::make_unique<CastLists>();
  return *lists_;
}

// Does not create the lists: a skill that never drew points answers with one shared empty list.
const PosList& BSkill::strikePoints() const {
  static const PosList kNone{};
  return lists_ ? lists_->posLst : kNone;
}

void BSkill::reserveCastLists(std::size_t skills) { battlePool().reserve(sizeof(CastLists), skills); }

// The two sizes must match the reserve calls in the constructor, or the room made here does not
// fit the lists that ask for it.
void BSkill::reserveLists(std::size_t skills) {
  reservePoolLists<TmpBuffRecord>(kTmpBuffRoom, skills);
  reservePoolLists<UnitHandle>(MaxSideUnits, skills);
}

BPlayer& BSkill::player() const { return hero_->player(); }
BPlayer* BSkill::enemy() const { return hero_->enemy(); }
bool BSkill::ranged() const { return ADisType_ == ADisType_Far; }

// A triggered passive with Event 0 registers nothing here; it is left to the Rate roll in
// ckCanUse.
void BSkill::init() {
  const props::SkillDataRow& d = *skillD_;
  if (isPassive_ == SkillKind_TriggeredPassive) {
    if (d.Event != 0) {
      hero_->skillEvent().regEvent(d.Event, handle_);
      // As the unit's death-trigger skill, this one is let through for a dead caster by the event
      // dispatcher, and ckDeadCanUse lets it take a dead target.
      if (d.Event == SkillEvent_Die || d.Event == SkillEvent_FriendDie) {
        hero_->setDieTriggerSkill(handle_);
        player().addAliveSkillHero(hero_->handle());
      }
      // A passive whose own one-shot record revives is the unit's revive
      // skill; its pose lasts its wind-up and recovery.
      if (hero_->aliveSkillObj() == kNoSkill && d.MyOEParam.buffID == HOE_oncee_12)
        hero_->holdReviveSkill(handle_, getPreTime() + getLastTime());
    }
  } else if (isHaloKind(isPassive_)) {
    BSkillFuncM::initHolaBuff(*this, isPassive_);
  } else if (isPassive_ == SkillKind_Active) {
    BSkillFuncM::initAppearBuff(*this);
  }
  // Only this one skill gets the special end in interruptedEnd when another unit interrupts it.
  beInterruptCB_ = hero_->getHID() == 1 && id_ == 2;
}

// clrEvent cancels the pending timer and ends a running effect phase; the flag then makes the
// timer callbacks and the event dispatcher pass the skill by.
void BSkill::retire() {
  clrEvent();
  retired_ = true;
}

// ---- Times ------------------------------------------------------------------------

double BSkill::speedRate() const {
  // A rate of 0 or below counts as 1, so the times divided by it stay finite and positive.
  const double r = hero_->attr().getAttackSpeedRate();
  return r > 0 ? r : 1;
}

// The wind-up is six sevenths of the row's frames: 14 frames give 12, times SesPerFrame. The
// normal attack is divided by the attack speed, so a rate of 2 halves it; other skills of a unit
// with PID 0 are divided by a fixed rate. A result of 0 makes preAttack go straight on to
// midAttack.
double BSkill::getPreTime() const {
  if (hero_->toID() > 0 && hero_->transbSkill() == handle_) return 0;
  const double frames = skillD_->PreTime;
  if (frames <= 1) return 0;
  double t = (frames - frames / 7) * SesPerFrame;
  if (id_ == 0) t /= speedRate();
  else if (hero_->getPID() == 0) t /= MonsterPreASpeedRate;
  return t;
}

// 0 means that the effect phase is a single strike; anything else makes midAttack run it frame by
// frame. A row value of 1 frame or less counts as 0.
double BSkill::getMidTime() const {
  if (skillD_->MidTime <= 1) return 0;
  const double t = skillD_->MidTime * SesPerFrame;
  return id_ == 0 ? t / speedRate() : t;
}

double BSkill::getLastTime() const {
  if (skillD_->LastTime <= 1) return 0;
  const double t = skillD_->LastTime * SesPerFrame;
  return id_ == 0 ? t / speedRate() : t;
}

// Has no cut-off at one frame, unlike the three phase times above.
double BSkill::getExtEffectTime() const {
  const double t = skillD_->MExtEffectTime * SesPerFrame;
  return id_ == 0 ? t / speedRate() : t;
}

double BSkill::getMDelayTime() const {
  const double t = skillD_->MDelayTime.valueOr(0) * SesPerFrame;
  return id_ == 0 ? t / speedRate() : t;
}

double BSkill::getMidECD() const { return id_ == 0 ? skillD_->midECD / speedRate() : skillD_->midECD; }

int BSkill::getPMType() const { return id_ == 0 ? hero_->normalAPMType() : skillD_->PMType; }

double BSkill::getAttackValue(std::optional<int> pmType) const {
  return BAttrFunc::getAttackValue(hero_, pmType.value_or(getPMType()));
}

// The attack value is taken for the damage type passed in, which need not be the skill's own.
std::pair<double, double> BSkill::getHurtValueByType(int pmType, const BHero& target, int targetIdx) {
  return BSkillFuncM::getSkillHurtValue(*this, getAttackValue(pmType), target, targetIdx);
}

// Takes a snapshot, so later movement of either unit does not shift the cast. Without a target the
// positions are the default point and startDir is 0, which preAttack replaces by the unit's
// facing.
void BSkill::setStartPosParams() {
  heroStartPos = hero_->getPos();
  const BHero* t = heroOf(battle_, target);
  targetStartPos = t ? t->getPos() : BPos{};
  flyHitPos = targetStartPos;
  startDir = t ? getDir(heroStartPos.x, targetStartPos.x) : 0;
}

// ---- Usability ------------------------------------------------------------------------

bool BSkill::ckDeadCanUse(const BHero* unit) const {
  // A null unit is refused, so callers may use the pointer once this passes. A dead unit is
  // accepted only for the caster's death-trigger or revive skill.
  if (!unit) return false;
  if (unit->isDead() && handle_ != hero_->dieTriggerSkill() && handle_ != hero_->aliveSkillObj()) return false;
  return true;
}

// Another skill of the unit may be the current one; without this test an idle skill's change would
// overwrite that skill's state on the unit.
void BSkill::mirrorStatus() {
  if (hero_->curSkillHandle() == handle_) hero_->mirrorCurSkillStatus(status, statusTime);
}

// The limit itself is still busy: a recovery begun at 100 is overdue only after 120. clrEvent then
// leaves the skill idle, so the caller can start a cast at once.
bool BSkill::recoveryOverdue() {
  if (!(battle_.clocks.time - statusTime > kRecoveryGuard)) return false;
  clrEvent();
  return true;
}

// Besides answering, it prepares the cast: on a pass, target and the start positions are set and
// the unit's other running skill is interrupted. A refusal may also leave changes behind, as the
// unit can have switched target before the range test fails. A manual use skips the idle test, the
// start delay and the approach to a target, but not the passive's cooldown or the range.
SkillCheck BSkill::ckCanUse(bool manual, bool recoveryIsIdle) {
  const props::SkillDataRow& d = *skillD_;
  BHero& h = *hero_;
  const double now = battle_.clocks.time;
  if (isPassive_ == SkillKind_SelfHalo) return SkillCheck::refuse(BERR_halo_skill);
  // Only the normal attack may strike an HP barrier.
  if (const BHero* t = heroOf(battle_, h.getTarget()); id_ > 0 && t && t->isHPBar())
    return SkillCheck::refuse(BERR_bar_only_normalA);
  if (id_ > 0 && h.buff().beCharm()) return SkillCheck::refuse(BERR_becharm);
  if (!manual && !ckIdle(recoveryIsIdle)) return SkillCheck::refuse(BERR_last_not_idle);
  if (!manual && now - initTime_ < d.CanUseAfterStartTime) return SkillCheck::refuse(BERR_start_time_not_reach);
  if (isPassive_ == SkillKind_TriggeredPassive) {
    // The cooldown runs from the start of the last wind-up: cast at 10 with a CD of 8, the passive
    // is refused until 18. A lastTime of 0 means that it has not been cast yet.
    if (lastTime != 0 && now - lastTime < d.CD) return SkillCheck::refuse(BERR_in_cd);
    // The mark is set by the event dispatcher just before it tries the skill, and clrEvent takes
    // it away.
    if (d.Event != 0 && !eventOK) return SkillCheck::refuse(BERR_no_event);
    // A roll of 0 to Rate passes: Rate 50 passes 51 rolls in 100, and 0 or
    // below passes none. The roll is drawn whatever the rate, so that every
    // run of the same battle from the same seeds draws the same sequence.
    if (d.Event == 0) {
      const int roll = static_cast<int>(battle_.combat.below(100));
      if (d.Rate <= 0 || roll > d.Rate) return SkillCheck::refuse(BERR_not_hit_rate);
    }
  }
  if (h.buff().beCharm()) {
    // Only its normal attack gets here: aimed at the nearest of its own side.
    target = h.player().getMinDisHeroCaller(h.getPos());
    if (target == kNoUnit) return SkillCheck::refuse(BERR_target_nil);
  } else if (!BSkillFuncM::ckFirstTarget(*this)) {
    return SkillCheck::refuse(BERR_target_nil);
  }
  const BHero* t = heroOf(battle_, target);
  // Also catches a handle that finds no unit, so t can be used without a test from here on.
  if (!ckDeadCanUse(t)) return SkillCheck::refuse(BERR_target_nil);
  // The normal attack takes the unit's target along with it, unless the unit holds a target that
  // skills may not change.
  if (id_ == 0 && target != h.getTarget() && h.dontSkillTarget() == kNoUnit) h.changeTarget(target);
  // The normal attack is measured by its attack range, other skills by their use range.
  const double range = id_ == 0 ? d.ARang : d.UseAng;
  // A barrier is reached at its cell facing the caster.
  if (!ckUseAng(getPointDis(h.getPos(), t->getPos(h.getPos())), range)) return SkillCheck::refuse(BERR_dis_not_reach);
  setStartPosParams();
  if (!manual && BSkillFuncM::mustHaveTargetButNo(*this)) {
    BSkillFuncM::autoClose2Target(*this);
    return SkillCheck::refuse(BERR_target_nil);
  }
  // Comes after the last refusal, so a skill that cannot be used does not cut short the one that
  // is running.
  if (h.curSkill() && h.curSkillHandle() != handle_) h.beInterruptSkill();
  return SkillCheck::pass();
}

bool BSkill::attackCkCanUse(bool manual, bool recoveryIsIdle) {
  if (!ckCanUse(manual, recoveryIsIdle)) return false;
  attack(false);
  return true;
}

// ---- Phases ---------------------------------------------------------------------------

void BSkill::reset() {
  // Leaves target alone, since ckCanUse has chosen it before attack gets here, and leaves serial_
  // alone, since a repeated number would let an old timer pass for a new one.
  status = AStatus_Invalid;
  statusTime = 0;
  mirrorStatus();
  lastTime = 0;
  midUpNum = 0;
  midENum = 0;
  isEndMidAttackFlag = false;
  // Only forgets the timer. preAttack therefore calls cancelTimer first; afterwards its id would
  // be lost and a repeating timer could not be stopped.
  eventID = 0;
  timeEvent = &battle_.timers;
  startDir = 0;
  targetStartPos = BPos{};
  doDodgeHeroLst_.clear();
}

// Leaves eventID as it is, because clrEvent still reads it afterwards to see whether a phase had
// set a timer.
void BSkill::cancelTimer() {
  if (eventID != 0 && timeEvent) timeEvent->delEvent(eventID);
}

// Remembers the queue, as an id can only be cancelled or re-timed on the queue that gave it. The
// current serial travels with the timer, and the wind-up and effect callbacks drop a timer whose
// serial is out of date.
int64_t BSkill::addTimer(BattleTimerQueue& queue, double delay, bool forever, TimerCallback fn) {
  timeEvent = &queue;
  const TimerParams p{static_cast<int64_t>(serial_)};
  return forever ? queue.addForeverEvent(delay, fn, handle_, p) : queue.addOnceEvent(delay, fn, handle_, p);
}

// Turns false once the cast is interrupted, started anew or in recovery. Take the serial after the
// phase's own clrEvent, which changes it.
bool BSkill::castStillRunning(uint64_t serial) const { return serial_ == serial && status == AStatus_Mid; }

void BSkill::attack(bool holdsPause) {
  topPreSkill = holdsPause;
  // Current already while the wind-up starts: an effect without wind-up
  // happens inside it and reads the current skill (a forced crit).
  hero_->setCurSkill(handle_);
  preAttack();
  // Set again so that this skill is current when attack returns, whatever the calls inside
  // preAttack did.
  hero_->setCurSkill(handle_);
}

// The order matters: cancelTimer needs the id that reset clears, and the new serial must be in
// place before addTimer records it.
void BSkill::preAttack() {
  BHero& h = *hero_;
  cancelTimer();
  reset();
  ++serial_;
  status = AStatus_Pre;
  statusTime = lastTime = battle_.clocks.time;
  mirrorStatus();
  // A revive or death-trigger cast does not tell the unit's state machine that an attack began.
  if (handle_ != h.aliveSkillObj() && handle_ != h.dieTriggerSkill()) {
    FsmParams p;
    p.Skill = handle_;
    h.dealEvent(EVENT_skill_attack, &p);
  }
  // Must follow reset, which has just cleared startDir and the target's start position.
  setStartPosParams();
  if (startDir == 0) startDir = h.getTargetDir();
  const double pre = getPreTime();
  if (pre > 0) {
    bool points = false;
    const BPos pos = BSkillFuncM::getPreExtEPos(*this, points);
    const BHero* t = heroOf(battle_, target);
    battle_.notifier.preAttack(h.getPID(), h.getFIdx(), t ? t->getFIdx() : 0, id_, startDir, pos, h.getPos(),
                               points ? &strikePoints() : nullptr);
  }
  // Called at the start of the wind-up, before its timer is set, so it has already happened if the
  // wind-up is cut short later.
  h.onEndPreAattackDecMP(*this);
  if (battle_.guide().HaveGuide && id_ > 0 && h.enemyPreSkillGuideItemProp) {
    // Copied out and cleared before the hook runs, so the item is reported once.
    const GuideItem item = *h.enemyPreSkillGuideItemProp;
    h.enemyPreSkillGuideItemProp.reset();
    if (battle_.hooks.guide.onBattleGuideEvent) battle_.hooks.guide.onBattleGuideEvent(item);
  }
  if (pre > 0) {
    // Only the wind-up can run on psTimers; the effect phase and the recovery use the battle's
    // ordinary timers.
    eventID = addTimer(topPreSkill ? static_cast<BattleTimerQueue&>(battle_.psTimers) : battle_.timers, pre, false,
                       &BSkill::onPreTimer);
    BSkillFuncM::doDodgeBehavior(*this);
  } else {
    // Without a wind-up the whole strike, and even the start of the recovery, can happen inside
    // this call.
    midAttack();
  }
}

// The skill is looked up again by handle. A timer left over from an earlier cast fails the serial
// test, and one for a phase already left fails the status test.
void BSkill::onPreTimer(BattleContext& battle, uint32_t owner, const TimerParams& params) {
  BSkill* s = skillOf(battle, owner);
  if (s && !s->retired_ && s->serial_ == static_cast<uint64_t>(params.a) && s->status == AStatus_Pre) s->midAttack();
}

void BSkill::onMidTimer(BattleContext& battle, uint32_t owner, const TimerParams& params) {
  BSkill* s = skillOf(battle, owner);
  if (s && !s->retired_ && s->serial_ == static_cast<uint64_t>(params.a) && s->status == AStatus_Mid) s->onMidUpdate();
}

void BSkill::onLastTimer(BattleContext& battle, uint32_t owner, const TimerParams&) {
  // The end of a recovery also lands after a new cast or an interrupt: it
  // only sets the skill idle, as the recovery's own end would.
  BSkill* s = skillOf(battle, owner);
  if (s && !s->retired_ && s->status == AStatus_Last) s->endAttack();
}

void BSkill::midAttack() {
  BHero& h = *hero_;
  const props::SkillDataRow& d = *skillD_;
  h.addAttackNum(1);
  // lastTime is when the wind-up began, so the unit's attack time counts from there and not from
  // the hit.
  h.setAttackTime(lastTime);
  // Runs while status is not yet AStatus_Mid, so it does not end an effect phase that has not
  // started. After a timed wind-up it also clears the event mark; without one eventID is 0 and the
  // mark stays.
  clrEvent();
  status = AStatus_Mid;
  statusTime = battle_.clocks.time;
  mirrorStatus();
  midUpNum = midENum = 0;
  isEndMidAttackFlag = false;
  h.setBeIntNum(0);
  // Read after clrEvent has changed it; taken earlier, the checks below would find the cast
  // already over.
  const uint64_t serial = serial_;
  if (id_ == 0 || isPassive_ == SkillKind_TriggeredPassive) {
    const bool passive = id_ != 0;
    const props::MPGetRow& row = battle_.MPgetprop;
    double mp = passive ? row.PassiveAGetMP : row.NormalAGetMP;
    double aimp = passive ? row.PassiveAGetAIMP : row.NormalAGetAIMP;
    if (!battle_.isPvpType() && !h.challFlag()) {
      // The instance's own amount fills both bars; without one the energy
      // table's amounts stand.
      const InstanceRecord& ins = battle_.entry.instance;
      if (const auto v = passive ? ins.MonsterPassiveAGetMP : ins.MonsterNormalAGetMP) mp = aimp = *v;
    }
    const double extra = BAttrFunc::getAttackExtMPValue(&h);
    h.attr().addMP(mp + extra, MP_CType_Attack);
    h.attr().addAIMP(aimp + extra, MP_CType_Attack);
  }
  // Sent under the same condition as the wind-up's notice in preAttack, so the two go together.
  if (getPreTime() > 0)
    battle_.notifier.midAttack(h.getPID(), h.getFIdx(), id_, startDir, BSkillFuncM::getMidExtEPos(*this));
  if (d.CallerID != 0) ckCaller();
  // Must come after the attack time was set above, which would otherwise overwrite the 0.
  if (id_ > 0 && d.ClrNormalACDFlag == 1) h.setAttackTime(0);
  if (!castStillRunning(serial)) return;
  if (getMidTime() != 0) {
    // The timer comes before the first update. That update may already end the phase, and
    // lastAttack must then find this id to cancel it; set afterwards, it would overwrite the
    // recovery's id.
    eventID = addTimer(battle_.timers, BattleLogicFrameInteval, true, &BSkill::onMidTimer);
    onMidUpdate();
    return;
  }
  // The caster's own effects are applied before the strike, so they are in place when the hits are
  // worked out.
  BSkillFuncM::addMyBuff(*this);
  BSkillFuncM::addMyOE(*this);
  strike();
  if (castStillRunning(serial)) lastAttack();
}

void BSkill::strike() {
  if (ranged()) return launch();
  BHero& h = *hero_;
  const BSkillFuncM::Area area = BSkillFuncM::getTarget(*this);
  if (area.points) notSceneBuff = true;
  for (std::size_t i = 0; i < area.units.size(); ++i) {
    BHero* u = heroOf(battle_, area.units[i]);
    // Targets are numbered from 1 in the area's order, so the third unit keeps index 3 even when
    // an earlier one is passed over.
    if (ckDeadCanUse(u)) aHitEffect(u, static_cast<int>(i) + 1);
  }
  const BHero* t = heroOf(battle_, target);
  // The unit follows the skill to its target only after a single-target strike on a living unit of
  // the other side. A row without Change2SkillTarget counts as 1 and allows it.
  if (area.singleTarget && skillD_->Change2SkillTarget.valueOr(1) == 1 && t && !t->isDead() &&
      &t->player() != &h.player() && h.dontSkillTarget() == kNoUnit)
    h.changeTarget(target);
  if (area.points) {
    notSceneBuff = false;
    // Effects are placed once for each strike point, with no unit and index 0; flyHitPos carries
    // the point to addBuff.
    for (const BPos& p : strikePoints()) {
      flyHitPos = p;
      BSkillFuncM::addBuff(*this, nullptr, 0);
    }
  }
}

void BSkill::onMidUpdate() {
  const uint64_t serial = serial_;
  // The flag goes up first, so the clrEvent inside lastAttack does not end the effect phase a
  // second time.
  auto end = [this, serial] {
    isEndMidAttackFlag = true;
    BSkillFuncM::onEndMidAttack(*this, std::nullopt);
    if (castStillRunning(serial)) lastAttack();
  };
  // midAttack sets midUpNum to 0, so this runs on the first update of each cast.
  if (midUpNum == 0) BSkillFuncM::onStartMidAttack(*this);
  if (!castStillRunning(serial)) return;
  if (BSkillFuncM::isEndMidAttack(*this)) return end();
  // midENum counts the updates whose effect reports success, midUpNum all completed ones: ten
  // updates with three effects give 3 and 10.
  if (BSkillFuncM::midAttackEffect(*this)) ++midENum;
  if (!castStillRunning(serial)) return;
  ++midUpNum;
  // Tested again with the new counts, so a phase that is now complete ends in this frame and not
  // in the next.
  if (BSkillFuncM::isEndMidAttack(*this)) end();
}

void BSkill::notifyLastAttack(std::optional<int> intFlag) {
  const BHero* t = heroOf(battle_, target);
  battle_.notifier.lastAttack(hero_->getPID(), hero_->getFIdx(), t ? t->getFIdx() : 0, id_, startDir,
                              BSkillFuncM::getLastExtEPos(*this), intFlag);
}

void BSkill::lastAttack() {
  // A second call leaves a running recovery as it is and does not restart its time.
  if (status == AStatus_Last) return;
  // Stops the repeating timer of the effect phase, and ends that phase first if it was not yet
  // marked as ended.
  clrEvent();
  status = AStatus_Last;
  statusTime = battle_.clocks.time;
  mirrorStatus();
  // A recovery of 0 ends in the next frame.
  eventID = addTimer(battle_.timers, getLastTime(), false, &BSkill::onLastTimer);
  // Reads the row's PreTime and not getPreTime: a PreTime of 1 gives no wind-up, yet the recovery
  // is still announced.
  if (skillD_->PreTime > 0 && handle_ != hero_->transbSkill()) notifyLastAttack(std::nullopt);
}

void BSkill::endAttack() {
  status = AStatus_Invalid;
  statusTime = battle_.clocks.time;
  mirrorStatus();
  clrDoDodgeHeroLst();
}

void BSkill::clrEvent(std::optional<int> interruptType, UnitHandle by) {
  // Must come before status changes, as only a skill still in an unfinished effect phase has
  // something to end.
  if (getMidTime() != 0 && status == AStatus_Mid && !isEndMidAttackFlag) BSkillFuncM::onEndMidAttack(*this, interruptType);
  // Only a real interruption tells the clients and releases the dodging units; the plain form
  // serves the change from one phase to the next.
  if (interruptType) {
    startDir = 0;
    if (getPreTime() > 0 && handle_ != hero_->transbSkill()) notifyLastAttack(interruptType);
    clrDoDodgeHeroLst();
  }
  cancelTimer();
  // Must run before status becomes invalid, since interruptedEnd acts only on a skill in its
  // effect phase. The skill is left idle either way.
  if (interruptType && by != kNoUnit && beInterruptCB_) interruptedEnd(by);
  status = AStatus_Invalid;
  mirrorStatus();
  // Tells the callers further up, such as strike or onMidUpdate, that the cast they were working
  // on is over.
  ++serial_;
  // A set id means that this cast had a timed phase. The event mark goes with it, so an event
  // passive then waits for its event to be raised again.
  if (eventID != 0) {
    eventOK = false;
    hero_->setCloseType(CloseType::Unset);
    hero_->clearDontSkillTarget();
    eventID = 0;
    curAtkSceneBuffNum = 0;
  }
}

void BSkill::interruptedEnd(UnitHandle by) {
  // Unit 1's charge, cut short by the other side's unit 1 charging it,
  // still lands its end hit and shows its recovery.
  if (status != AStatus_Mid || getMidTime() == 0 || isEndMidAttackFlag || by != target) return;
  const BHero* other = heroOf(battle_, by);
  const BSkill* otherSkill = other ? other->curSkill() : nullptr;
  if (!other || other->getHID() != 1 || !otherSkill || otherSkill->id() != 2) return;
  // Raised before lastAttack, whose clrEvent would otherwise end the effect phase once more.
  isEndMidAttackFlag = true;
  BSkillFuncM::onEndMidAttack(*this, std::nullopt);
  lastAttack();
}

// Gives the pending timer the phase's length at the present attack speed; only the normal attack's
// times depend on that speed. An idle skill may still hold an old id, and falls through to the
// default.
void BSkill::resetSpeed() {
  if (!timeEvent || eventID == 0) return;
  switch (status) {
    case AStatus_Pre: timeEvent->resetEventTime(eventID, getPreTime()); break;
    case AStatus_Mid: timeEvent->resetEventTime(eventID, getMidTime()); break;
    case AStatus_Last: timeEvent->resetEventTime(eventID, getLastTime()); break;
    default: break;
  }
}

// ---- Hits -------------------------------------------------------------------------------

AppliedBuffs BSkill::aHitEffect(BHero* unit, int targetIdx, bool addBuffFlag) {
  AppliedBuffs applied;
  if (!unit) return applied;
  BHero& h = *hero_;
  // The prompts belong to the battle, so those left by an earlier hit must not be shown with this
  // one.
  battle_.attackPrompts = PromptList{};
  // A miss ends the hit here: no effects, no damage and no hate.
  if (BSkillFuncM::ckAttackMiss(*this, *unit)) {
    battle_.notifier.missNtf(unit->getPID(), unit->getFIdx(), h.getPID(), h.getFIdx());
    return applied;
  }
  if (addBuffFlag) applied = BSkillFuncM::addBuff(*this, unit, targetIdx);
  // Both run, whichever replaces the damage; a barrier takes neither.
  bool oneShot = false, custom = false;
  if (!unit->isHPBar()) {
    oneShot = BSkillFuncM::addOE(*this, *unit, targetIdx);
    custom = BSkillFuncM::customEffect(*this, *unit, targetIdx);
  }
  double damage = 0;
  if (!oneShot && !custom) {
    damage = targetBeHurt(unit, targetIdx);
    // Depends on the row and not on the damage, so a dodged blow counts as an attack too.
    if (skillD_->NoHurtFlag == 0) h.attr().onAttack();
  }
  if (damage > 0) {
    const double drain = BAttrFunc::getVampireVlue(&h, *unit, damage, getPMType());
    // A projectile may land after its caster fell: the dead drain nothing.
    if (drain > 0 && !h.isDead()) h.attr().addHP(drain, HP_CType_vampire);
    BSkillFuncM::addVampireOE(*this, *unit, damage);
  }
  // Hate is added even when the damage was 0 or replaced by an effect.
  unit->addAttackHate(h.handle(), skillD_->AttackHateValue.valueOr(0));
  return applied;
}

// Invincibility is tested before the dodge, so an invincible unit shows that prompt and no dodge
// is worked out. Damage is rounded down: 123.9 becomes 123.
std::pair<double, std::optional<int>> BSkill::getCriHurtValue(BHero& unit, int targetIdx) {
  if (unit.buff().invincible()) return {0, ShowPromptID_Invincible};
  if (BAttrFunc::isDodge(hero_, unit)) return {0, ShowPromptID_Dodge};
  const int type = getPMType();
  const auto [flat, k] = getHurtValueByType(type, unit, targetIdx);
  const auto [damage, prompt] = BAttrFunc::getHurtByValue(hero_, flat, k, unit, type);
  return {std::floor(damage), prompt};
}

double BSkill::targetBeHurt(BHero* unit, int targetIdx) {
  if (!unit || skillD_->NoHurtFlag == 1) return 0;
  BHero& h = *hero_;
  if (unit->isHPBar()) {
    // A barrier takes the caster's attack of the skill's damage type, as it
    // is, never a critical hit; it answers no damage, so nothing drains.
    unit->beHurt(this, BAttrFunc::getAttackValue(&h, getPMType()), false, h.handle(), PromptList{});
    return 0;
  }
  // The flag is shared by the battle, so it is cleared before the damage is worked out and copied
  // straight after. Both blows below then report the same crit.
  battle_.critHurtFlag = false;
  const auto [damage, prompt] = getCriHurtValue(*unit, targetIdx);
  if (prompt) battle_.attackPrompts.push(*prompt);
  const bool crit = battle_.critHurtFlag;
  unit->beHurt(this, damage, crit, h.handle(), battle_.attackPrompts);
  // The extra blow repeats the damage but is not in the result: a hit of 80 strikes twice for 80
  // and returns 80, so drain is reckoned on 80.
  if (id_ == 0 && damage > 0 && h.buff().canNormalExtHurt()) {
    battle_.attackPrompts.push(ShowPromptID_ExtHurt);
    unit->beHurt(this, damage, crit, h.handle(), battle_.attackPrompts);
  }
  battle_.critHurtFlag = false;
  unit->buff().transHurt(damage);
  if (id_ == 0 && BAttrFunc::isThumpHurt(h, *unit))
    unit->buff().addStatus(BuffSkill{h.handle(), id_, skillD_->IntType, getPMType(), handle_}, HStatus_buff_1, 2);
  if (unit->isDead()) {
    // Also reached when the effects of this hit, or the extra blow, killed the unit; a caster that
    // has died regains nothing.
    const double regen = BAttrFunc::getKillHPRegenVlue(&h);
    if (regen > 0 && !h.isDead()) h.attr().addHP(regen, MP_CType_kill_add);
  }
  unit->buff().beHurtEffct(h.handle(), damage);
  battle_.attackPrompts = PromptList{};
  return damage;
}

// ---- Projectiles ----------------------------------------------------------------------------

void BSkill::launch() {
  const BHero& h = *hero_;
  const BPos at = h.getPos();
  switch (skillD_->FlyHurtType) {
    case FlyHurt_EachTarget: {
      const BSkillFuncM::Area area = BSkillFuncM::getTarget(*this);
      for (std::size_t i = 0; i < area.units.size(); ++i) addFly(area.units[i], static_cast<int>(i) + 1, std::nullopt);
      break;
    }
    // Aimed through the target's position at the start of the cast, with no unit to follow, so a
    // target that walks away is not chased.
    case FlyHurt_PierceToTarget: addFly(kNoUnit, 0, getPointDisPoint(at, targetStartPos, kFieldWidth)); break;
    // With the caster at x 200, startDir -1 and a range of 300, the projectile flies to x -100 at
    // the same height.
    case FlyHurt_ToReach: addFly(kNoUnit, 0, BPos{at.x + startDir * h.ARang(), at.y}); break;
    case FlyHurt_Chain:
    // Only the first unit gets a projectile here; onFlyReach launches the later legs one by one.
    case FlyHurt_Bounce: {
      const BSkillFuncM::Area area = BSkillFuncM::getTarget(*this);
      if (!area.units.empty()) addFly(area.units[0], 1, std::nullopt);
      break;
    }
    case FlyHurt_PierceAhead: addFly(kNoUnit, 0, BPos{at.x + startDir * kFieldWidth, at.y}); break;
    case FlyHurt_Sweep: addFly(kNoUnit, 0, BPos{at.x + startDir * kSweepLaunch, at.y}); break;
    default: break;
  }
}

void BSkill::addFly(UnitHandle targetUnit, int targetIdx, std::optional<BPos> targetPoint) {
  const props::SkillDataRow& d = *skillD_;
  FlyLaunch l;
  l.flyType = d.FlyType;
  l.speed = d.FlySpeed;
  l.offsetPos = BPos{static_cast<double>(d.FlyPos.x), static_cast<double>(d.FlyPos.y)};
  l.flyHurtType = d.FlyHurtType;
  l.shooter = hero_->handle();
  l.targetUnit = targetUnit;
  l.targetPoint = targetPoint;
  l.launcher = handle_;
  // The projectile carries its own copy of the cast's positions and direction, because a new cast
  // may overwrite the skill's fields while it is still in flight. No item may come back, and then
  // nothing flies.
  if (BFlyItem* item = battle_.scene.flyItems().addFlyItem(l))
    item->ctx = FlyContext{targetIdx, static_cast<double>(d.ARang), heroStartPos, flyHitPos, startDir};
}

void BSkill::onFlyReach(BFlyItem& item, UnitHandle unit) {
  flyHitPos = item.getPos();
  // Names the projectile while its effects are applied; each way out below sets it back to 0 once
  // they are.
  curFlyItem = item.getID();
  if (unit == kNoUnit) {
    // A landing places the cast's ground effects where the projectile is.
    BSkillFuncM::addBuff(*this, nullptr, 0);
    curFlyItem = 0;
    return;
  }
  // Recorded before the next target is sought, so that search leaves out the unit just hit.
  item.addHaveHitTarget(unit);
  const int kind = item.flyHurtType();
  const bool chain = kind == FlyHurt_Chain || kind == FlyHurt_Bounce;
  BHero* u = heroOf(battle_, unit);
  // A chain or bounce numbers its targets by the projectile's hits, the others by the index given
  // at launch.
  if (u && !u->isDead()) aHitEffect(u, chain ? item.hitNum() : item.ctx.targetIdx);
  curFlyItem = 0;
  if (!chain || !u) return;
  // A dead unit passes the chain on all the same. A count of hits of 0 or
  // less stops a bounce after its first hit.
  if (kind == FlyHurt_Bounce && item.hitNum() >= skillD_->FlyP1.valueOr(kDefaultChainHits)) return;
  BPlayer& side = u->player();
  // Searches the side of the unit just hit, measured from that unit and not from the caster.
  UnitHandle next = side.getMinDisHeroCaller(u->getPos(), item.ctx.aRang, item.getHaveHitTarget());
  // When no fresh unit is in range, a bounce may return to one it hit before, but not to the one
  // just struck. Two units alone are thus hit in turn, A, B, A, until the limit.
  if (next == kNoUnit && kind == FlyHurt_Bounce) {
    const UnitHandle self[1] = {unit};
    next = side.getMinDisHeroCaller(u->getPos(), item.ctx.aRang, self);
  }
  if (next == kNoUnit) return;
  const props::SkillDataRow& d = *skillD_;
  FlyLaunch l;
  l.flyType = d.FlyType;
  // A bounce's later legs fly at a third of the row's speed, 300 for 900; a chain keeps the full
  // speed.
  l.speed = kind == FlyHurt_Chain ? d.FlySpeed : d.FlySpeed / 3.0;
  l.offsetPos = BPos{static_cast<double>(d.FlyPos.x), static_cast<double>(d.FlyPos.y)};
  l.flyHurtType = kind;
  // The leg starts from the unit just hit, but its launcher is still this skill, so the damage
  // remains the caster's.
  l.shooter = unit;
  l.targetUnit = next;
  l.launcher = handle_;
  const FlyContext ctx = item.ctx;
  if (BFlyItem* leg = battle_.scene.flyItems().addFlyItem(l)) {
    leg->ctx = ctx;
    leg->copyHits(item);
  }
}

// ---- Summons --------------------------------------------------------------------------------

void BSkill::ckCaller() { BCaller::summonBySkill(*this); }

std::pair<BPos, int> BSkill::getCallerBirthPos(BHero& unit, int kind) {
  auto roll = [this](double n) { return static_cast<double>(battle_.combat.below(static_cast<int64_t>(n))); };
  // A copy taken before the step back moves the unit: from x 500 facing 1, the summon appears at
  // 600 while the unit steps towards 400.
  const BPos at = unit.getPos();
  switch (kind) {
    case CallerBirth_Caster: return {at, 0};
    case CallerBirth_Target: {
      // Without a target the summon gets the default point.
      const BHero* t = heroOf(battle_, unit.getTarget());
      return {t ? t->getPos() : BPos{}, 0};
    }
    // Points of the field, not of the screen: its centre, or a point
    // anywhere on the visible field, x drawn before y.
    case CallerBirth_FieldCentre: return {kFieldCentre, 0};
    case CallerBirth_AnyPoint: {
      const double x = roll(kFieldWidth);
      return {BPos{x, roll(kFieldHeight)}, 0};
    }
    case CallerBirth_Ahead:
    case CallerBirth_AheadStepBack: {
      const int dir = unit.getTargetDir();
      if (kind == CallerBirth_AheadStepBack) unit.move(BFmtCfg::getValidMovePos1140(BPos{at.x - 100 * dir, at.y}));
      return {BPos{at.x + 100 * dir, at.y}, 0};
    }
    default: return {BPos{}, 0};
  }
}

std::pair<BPos, int> BSkill::getCallerBirthPos(BHero&, const BPos& previous, std::optional<int> ySign) {
  return BCaller::scatterPos(battle_, previous, ySign);
}

// ---- Lent records and dodging units ------------------------------------------------------------

void BSkill::addTmpBuff(const TmpBuffRecord& record) {
  // One record per buffID: lending the same one again replaces its values and keeps its place in
  // the list.
  for (TmpBuffRecord& r : tmpBuffLst_)
    if (r.buffID == record.buffID) {
      r = record;
      return;
    }
  tmpBuffLst_.push_back(record);
}

void BSkill::delTmpBuff(int buffID) {
  tmpBuffLst_.erase(std::remove_if(tmpBuffLst_.begin(), tmpBuffLst_.end(),
                                   [buffID](const TmpBuffRecord& r) { return r.buffID == buffID; }),
                    tmpBuffLst_.end());
}

void BSkill::addDoDodgeHeroLst(UnitHandle unit) {
  // A unit is listed once, however often it is added.
  if (std::find(doDodgeHeroLst_.begin(), doDodgeHeroLst_.end(), unit) == doDodgeHeroLst_.end())
    doDodgeHeroLst_.push_back(unit);
}

void BSkill::clrDoDodgeHeroLst() {
  for (UnitHandle u : doDodgeHeroLst_)
    if (BHero* unit = heroOf(battle_, u)) unit->clrSpeBehavior(static_cast<int>(handle_));
  doDodgeHeroLst_.clear();
}

}  // namespace orv::app::battle
