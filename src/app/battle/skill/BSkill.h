#pragma once
// One skill of one unit (index 0 the normal attack, 1 to 4 the skill slots):
// the usability check that picks its target, and the time line of a cast,
// wind-up, effect and recovery, on the battle's timer queues; the hits of a
// cast (miss, effects, damage, drain, hate), its projectiles and their
// bounces, and the birth points of summons. The rules keyed by the
// mechanics row's numbers live in BSkillFuncM.
//
// A skill lives until the battle ends. Its timers and projectiles name it by
// handle; a skill that a transformation replaced is retired: its timers are
// gone, but a projectile it launched still finds it and hits with its data.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/battle/BBlockPool.h"
#include "app/battle/BDefine.h"
#include "app/battle/BPos.h"
#include "app/battle/BattleHash.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/skill/BSkillTable.h"
#include "app/battle/time/BTimeEvent.h"

namespace orv::app::props {
struct BuffParamRecord;
struct SkillRow;
struct SkillDataRow;
}  // namespace orv::app::props

namespace orv::app::battle {

class BFlyItem;
class BHero;
class BPlayer;
struct BattleContext;

// The five level values of the skill text row at the skill's level.
struct SkillLevelValues {
  double V = 0, V2 = 0, R = 0, L = 0, S = 0;
};

// Status-effect instances one hit applied, as (bearer, serial).
struct AppliedBuffs {
  struct Entry {
    UnitHandle bearer = kNoUnit;
    uint64_t uid = 0;
  };
  std::array<Entry, 8> list{};
  std::size_t count = 0;
  void push(UnitHandle bearer, uint64_t uid) {
    if (count < list.size()) list[count++] = Entry{bearer, uid};
  }
};

// Some records of the skill's mechanics row, in the row's order.
struct RowRecords {
  std::array<const props::BuffParamRecord*, 3> list{};
  std::size_t count = 0;
  void push(const props::BuffParamRecord* r) {
    if (count < list.size()) list[count++] = r;
  }
  const props::BuffParamRecord* const* begin() const { return list.data(); }
  const props::BuffParamRecord* const* end() const { return list.data() + count; }
};

// A status-effect record lent to the skill by a status effect.
struct TmpBuffRecord {
  int buffID = 0;
  int targetIdx = 0;
  double cd = 0, keepTime = 0, p1 = 0, p2 = 0, p3 = 0;
};

// The refusal of a usability check, or acceptance (code 0).
struct SkillCheck {
  bool ok = false;
  int code = 0;
  explicit operator bool() const { return ok; }
  static SkillCheck pass() { return {true, 0}; }
  static SkillCheck refuse(int code) { return {false, code}; }
};

class BSkill : public BPooled {
 public:
  // Room in the battle's pool for the lists of `skills` skills.
  static void reserveLists(std::size_t skills);
  BSkill(BattleContext& battle, SkillHandle handle, int id, double lvl, BHero& caster, const props::SkillRow& prop,
         const props::SkillDataRow& data);
  BSkill(const BSkill&) = delete;
  BSkill& operator=(const BSkill&) = delete;

  // Creation: the launcher, the passive's trigger or the skill's halo or
  // appear effect. Run once the unit holds the skill.
  void init();

  // ---- Identity and rows ----
  SkillHandle handle() const { return handle_; }
  int id() const { return id_; }
  // A level may carry a fraction (a scaled opponent's); hooks see it as it is.
  double lvl() const { return lvl_; }
  BHero& hero() const { return *hero_; }
  BPlayer& player() const;
  BPlayer* enemy() const;
  BattleContext& battle() const { return battle_; }
  const props::SkillRow& prop() const { return *prop_; }
  const props::SkillDataRow& skillD() const { return *skillD_; }
  // The row's records that name an effect (a record without one applies
  // nothing), found at creation: each hit and cast walks these instead of
  // reading every record of the row. Status records on the targets
  // (BuffParam1 to 3) and on the caster (MyBuffParam1 and 2), one-shot
  // records on the targets (OEParam1 to 3) and on the caster (MyOEParam).
  const RowRecords& hitBuffRecords() const { return hitBuffRecords_; }
  const RowRecords& myBuffRecords() const { return myBuffRecords_; }
  const RowRecords& hitOnceRecords() const { return hitOnceRecords_; }
  const RowRecords& myOnceRecords() const { return myOnceRecords_; }
  int isPassive() const { return isPassive_; }
  int aDisType() const { return ADisType_; }
  bool ranged() const;
  const SkillLevelValues& values() const { return values_; }
  double initTime() const { return initTime_; }
  bool retired() const { return retired_; }
  // A transformation replaced the skill: its pending phase is cancelled.
  void retire();

  // ---- Usability ----
  SkillCheck ckCanUse(bool manual, bool recoveryIsIdle);
  bool attackCkCanUse(bool manual = false, bool recoveryIsIdle = false);
  // Idle: no cast, or (when a recovery counts as idle, or it has run past
  // its guard time) in recovery. Inline, as every unit asks every frame.
  // A recovery that somehow never ends counts as over after this long.
  static constexpr double kRecoveryGuard = 20;
  bool ckIdle(bool recoveryIsIdle) {
    if (status == AStatus_Invalid) return true;
    return status == AStatus_Last && (recoveryIsIdle || recoveryOverdue());
  }
  bool ckDeadCanUse(const BHero* unit) const;

  // ---- Phases ----
  void attack(bool holdsPause);
  void preAttack();
  void midAttack();
  void onMidUpdate();
  void lastAttack();
  void endAttack();
  // Cancels the pending phase; with an interrupt type (kIntFlagInterrupted
  // or IntFlag_BeIntByMove) it is an interruption, by `by` when given.
  void clrEvent(std::optional<int> interruptType = std::nullopt, UnitHandle by = kNoUnit);
  void resetSpeed();
  int getStatus() const { return status; }
  double getStatusTime() const { return statusTime; }

  double getPreTime() const;
  double getMidTime() const;
  double getLastTime() const;
  double getExtEffectTime() const;
  double getMDelayTime() const;
  double getMidECD() const;
  int getPMType() const;
  double getAttackValue(std::optional<int> pmType = std::nullopt) const;
  std::pair<double, double> getHurtValueByType(int pmType, const BHero& target, int targetIdx);
  void setStartPosParams();

  // ---- Hits ----
  AppliedBuffs aHitEffect(BHero* unit, int targetIdx, bool addBuffFlag = true);
  double targetBeHurt(BHero* unit, int targetIdx);
  std::pair<double, std::optional<int>> getCriHurtValue(BHero& unit, int targetIdx);
  // The effect-phase start's hits of a melee skill, or its projectiles.
  void strike();

  // ---- Projectiles ----
  void launch();
  void addFly(UnitHandle targetUnit, int targetIdx, std::optional<BPos> targetPoint);
  void onFlyReach(BFlyItem& item, UnitHandle unit);

  // ---- Summons ----
  void ckCaller();
  // The birth point of a summon: of a kind (0 to 5) for the first, or near
  // the previous one's point; and the y sign the scatter keeps.
  std::pair<BPos, int> getCallerBirthPos(BHero& unit, int kind);
  std::pair<BPos, int> getCallerBirthPos(BHero& unit, const BPos& previous, std::optional<int> ySign);

  // ---- Records lent by status effects, and the dodging units ----
  void addTmpBuff(const TmpBuffRecord& record);
  void delTmpBuff(int buffID);
  const PoolVector<TmpBuffRecord>& tmpBuffLst() const { return tmpBuffLst_; }
  void addDoDodgeHeroLst(UnitHandle unit);
  void clrDoDodgeHeroLst();

  // The cast's phase, times and counts; inline, as the battle hash reads
  // every skill every frame.
  void hashInto(BattleHash& h) const {
    h.add(id_, status);
    h.add(statusTime);
    h.add(lastTime);
    h.add(static_cast<int64_t>(eventID));
    h.add(midUpNum, midENum);
    h.add(startDir);
  }

  // ---- The cast's state, read and written by the rules of BSkillFuncM ----
  int status = 0;  // an AStatus_ value
  double statusTime = 0;
  double lastTime = 0;
  int64_t eventID = 0;
  BattleTimerQueue* timeEvent = nullptr;
  bool topPreSkill = false;
  UnitHandle target = kNoUnit;
  BPos heroStartPos, targetStartPos, flyHitPos;
  int startDir = 0;
  int midUpNum = 0;
  int midENum = 0;
  bool isEndMidAttackFlag = false;
  bool eventOK = false;
  bool singleTargetFlag = false;
  bool haveDoChangeTarget = false;
  bool notSceneBuff = false;
  int curAtkSceneBuffNum = 0;
  // The projectile whose hit or landing is being handled (0 none).
  int curFlyItem = 0;
  // The life-steal one-shot record a hit of this skill met (kept for later
  // hits), and whether it is being applied after a damaging hit.
  const props::BuffParamRecord* vampireOE = nullptr;
  bool addVampireOEFlag = false;

 private:
  // A recovery past its guard time ends here, and the skill is idle.
  bool recoveryOverdue();
  // Tells the unit the cast state when this is its current skill.
  void mirrorStatus();
  void reset();
  void cancelTimer();
  int64_t addTimer(BattleTimerQueue& queue, double delay, bool forever, TimerCallback fn);
  void interruptedEnd(UnitHandle by);
  bool castStillRunning(uint64_t serial) const;
  double speedRate() const;
  void notifyLastAttack(std::optional<int> intFlag);
  static void onPreTimer(BattleContext& battle, uint32_t owner, const TimerParams& params);
  static void onMidTimer(BattleContext& battle, uint32_t owner, const TimerParams& params);
  static void onLastTimer(BattleContext& battle, uint32_t owner, const TimerParams& params);

  BattleContext& battle_;
  SkillHandle handle_;
  int id_;
  double lvl_;
  BHero* hero_;  // the caster; units and skills both live until the battle ends
  const props::SkillRow* prop_;
  const props::SkillDataRow* skillD_;
  int ADisType_ = 1;
  int isPassive_ = 0;
  double initTime_ = 0;
  SkillLevelValues values_;
  bool beInterruptCB_ = false;
  bool retired_ = false;
  // Bumped by every phase change, so a cast knows when a hit cut it short.
  uint64_t serial_ = 0;
  static constexpr std::size_t kTmpBuffRoom = 8;  // held temporary status records before a frame allocates
  PoolVector<TmpBuffRecord> tmpBuffLst_;
  PoolVector<UnitHandle> doDodgeHeroLst_;
  RowRecords hitBuffRecords_, myBuffRecords_, hitOnceRecords_, myOnceRecords_;

 public:
  // The effect phase's working fields, and the large lists of a cast last,
  // after what every frame reads.
  struct MidPhase {
    double hitDelayTime = 0;
    double eTime = 0;
    bool nodelayEndMid = false;
    double delayStartTime = 0;
    double mDelayTime = 0;
    BPos endPos;
    double altSpeed = 0;
    AppliedBuffs periodBuffs;
  } mid;

  // The units a period of the effect phase has hit, those a dash has hit,
  // and the strike points of area rule 24 drawn at the wind-up. They are
  // kept apart from the skill and made at first use: most skills never fill
  // them, and a skill that every frame reads stays small.
  UnitList& periodTargets() { return lists().periodTargets; }
  UnitList& dashHits() { return lists().dashHits; }
  PosList& posLst() { return lists().posLst; }
  // The strike points drawn, none when none were.
  const PosList& strikePoints() const;
  void clearPeriodTargets() {
    if (lists_) lists_->periodTargets.clear();
  }
  void clearDashHits() {
    if (lists_) lists_->dashHits.clear();
  }
  // Room in the battle's pool for the lists of `skills` skills.
  static void reserveCastLists(std::size_t skills);

 private:
  struct CastLists : BPooled {
    UnitList periodTargets;
    UnitList dashHits;
    PosList posLst;
  };
  CastLists& lists();
  std::unique_ptr<CastLists> lists_;
};

}  // namespace orv::app::battle
