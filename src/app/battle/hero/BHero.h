#pragma once
// One fighting unit: a hero of a player, a wave monster or a summon. Its
// side creates it from a unit record and updates it once per logic frame
// while it lives (or waits to revive). It owns its state machine, its
// attribute set, its status-effect container, its event passives and one
// skill per skill index; it walks in, seeks targets by hate and distance,
// walks to points, attacks in its cycle, takes hits, dies, revives and
// celebrates. Other units and skills are named by handle, never by address.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/buff/BHeroBuff.h"
#include "app/battle/hero/BFsm.h"
#include "app/battle/hero/BHeroAttr.h"
#include "app/battle/skill/BHeroSkillEvent.h"
#include "app/battle/skill/BSkillTable.h"

namespace orv::app::props {
struct SkillHeroRow;
}

namespace orv::app::battle {

struct BattleContext;
class BPlayer;
class BSkill;
struct PromptList;

// A tutorial item attached to a unit: the unit index it names and the
// point to reach.
struct GuideItem {
  int id = 0;
  int p1 = 0;
  double p2 = 0, p3 = 0;
};

struct HateEntry {
  UnitHandle unit = kNoUnit;
  double AttackV = 0;
  double DefaultV = 0;
};

// The states of a unit, by their index in its state machine.
enum class HeroState : int { Birth = 0, Trace, Forcea, Move, Attack, Escape, Die, Alive, Win };

// A special behaviour replaces the unit's frame while it is stored.
using SpeBehavior = void (*)(BHero& unit, int key);

// Units are made in the battle's pool (BPooled), so a summon's birth reuses
// room made at set-up. An HP barrier of the field derives from it
// (field/BHPFieldObj.h): it answers isHPBar, stands at its cells and takes
// hits by its own rule.
class BHero : public BSceneUnit, public BPooled {
 public:
  static constexpr double kEnteringSpeed = 350;
  static constexpr double kDefaultHate = 100;

  BHero(BattleContext& battle, BPlayer& side, BPlayer* enemy, const UnitBattleData& data, UnitHandle owner);
  // Room in the battle's pool for the lists of `units` units.
  static void reserveLists(std::size_t units);
  // Creation after the unit has its handle: rows, attributes, evidence,
  // position, status container, tutorial.
  void init();

  // A barrier answers these scene-unit queries as a unit does: they are
  // final, so that a call through a unit is direct and inline.
  BHero* asHero() final { return this; }
  const BHero* asHero() const final { return this; }

  // ---- Identity ----
  int getHID() const final { return data_.ID; }
  int64_t getPID() const override;
  int getFIdx() const final { return data_.FmtIdx; }
  int getMonsterID() const { return data_.monsterID(); }
  int getBIdx() const { return data_.bIdx(); }
  int getBIdx2() const;
  int getLvl() const { return data_.Lvl; }
  bool isHero() const { return data_.ID < 1000; }
  // A barrier of the field rather than a fighting unit.
  virtual bool isHPBar() const { return false; }
  bool isCallerID() const { return data_.ID > 1000 && data_.ID <= 10000; }
  bool isMonster() const { return data_.ID > 10000; }
  bool isCaller() const { return owner_ != kNoUnit; }
  bool isSplitCaller() const { return isCaller() && data_.SplitCallFlag; }
  bool isMonsterPlayer() const;
  // Whether the unit is on the challenger's side (fixed with its side).
  bool challFlag() const { return challFlag_; }
  const UnitBattleData& data() const { return data_; }
  UnitBattleData& mutableData() { return data_; }
  BPlayer& player() const { return side_; }
  BPlayer* enemy() const { return enemy_; }
  UnitHandle owner() const { return owner_; }
  BattleContext& battle() const { return battle_; }
  int posType() const { return posType_; }
  double defaultHateValue() const { return defaultHateValue_; }
  // The unit body row (read once at creation), and the body's (width,
  // height): 100 by 100 without a row.
  const props::SkillHeroRow* bodyRow() const { return bodyRow_; }
  std::pair<double, double> getSize() const;

  BHeroAttr& attr() { return attr_; }
  const BHeroAttr& attr() const { return attr_; }
  BHeroBuff& buff() { return buff_; }
  const BHeroBuff& buff() const { return buff_; }

  // ---- Scene unit ----
  BPos getPos() const override { return pos_; }
  // The point a unit standing at `from` aims at and measures its reach to:
  // a unit's own position, a barrier's cell facing the asker.
  virtual BPos getPos(const BPos& from) const {
    (void)from;
    return pos_;
  }
  void setPos(const BPos& p) { pos_ = p; }
  bool isDead() const final { return attr_.isDead(); }
  // Asks the memory for the fields the unit's frame reads first, so that
  // they arrive while the unit before it runs: a side's units lie apart,
  // and without this its frame is a walk of cache misses. A hint only.
  void prefetchFrame() const {
    __builtin_prefetch(&battle_);
    __builtin_prefetch(&owner_);
    __builtin_prefetch(&stopRunFlag_);
    __builtin_prefetch(&target_);
    __builtin_prefetch(&curSkill_);
    __builtin_prefetch(&behaviorLst_);
    buff_.prefetchFrame();
    attr_.prefetchFrame();
  }
  UnitHandle getTarget() const final { return target_; }
  CloseType closeType() const final { return closeType_; }
  void setCloseType(CloseType t) { closeType_ = t; }
  // The normal attack's reach, and a ranged unit's extra reach.
  double getARang() const override;
  double ARang() const { return ARang_; }
  int aDisType() const final { return ADisType_; }
  int normalAPMType() const { return normalAPMType_; }
  void setNormalAPMType(int type) { normalAPMType_ = type; }
  int autoAttackBar() const { return AutoAttackBar_; }
  double moveSpeed() const override;
  void move(const BPos& pos) override { move(pos, std::nullopt, 0); }
  void move(const BPos& pos, std::optional<int> dir, int skillFlag);

  // ---- Skills (hero/BHeroSkills.cpp) ----
  // The skill list from the model's rows: the normal attack, each skill
  // with a level, the two energy skills and the chance passives.
  void initSkill(int heroId, bool transforming);
  void resetSkill(int heroId, bool keepTransformSkill);
  void transb(int modelId);
  void transbRestore();
  BSkill* skill(int index) const;  // 0 the normal attack, 1 to 4
  const std::array<SkillHandle, 5>& skillHandles() const { return skillLst_; }
  BSkill* normalSkill() const { return skill(0); }
  BSkill* opSkill() const;
  BSkill* aiMPSkill() const;
  BSkill* curSkill() const;
  SkillHandle curSkillHandle() const { return curSkill_; }
  // Makes `s` the current skill and takes its cast state into the mirror
  // below.
  void setCurSkill(SkillHandle s);
  // The current skill tells its unit each change of its cast state.
  void mirrorCurSkillStatus(int status, double since) {
    curSkillStatus_ = status;
    curSkillSince_ = since;
  }
  BSkill* lastBemintSkill() const;
  int curSkillId() const;
  // Idle, or no current skill (a skill in its recovery is busy).
  bool curSkillIdle() const;
  bool mustCrit() const;
  SkillHandle dieTriggerSkill() const { return dieTriggerSkill_; }
  void setDieTriggerSkill(SkillHandle s) { dieTriggerSkill_ = s; }
  SkillHandle aliveSkillObj() const { return aliveSkillObj_; }
  SkillHandle transbSkill() const { return transbSkill_; }
  void setTransbSkill(SkillHandle s) { transbSkill_ = s; }
  int toID() const { return toID_; }
  BHeroSkillEvent& skillEvent() { return skillEvent_; }

  // The attack cycle.
  bool inAttackCD() const;
  bool attack();
  SkillHandle selectSkill();
  void onEndPreAattackDecMP(const BSkill& skill);
  bool isInUsingSkill() const;
  bool isMidACanMove() const;
  double attackTime() const { return attackTime_; }
  void setAttackTime(double t) { attackTime_ = t; }
  void addAttackNum(int n = 1) { attackNum_ += n; }
  int attackNum() const { return attackNum_; }
  int beIntNum() const { return beIntNum_; }
  void setBeIntNum(int n) { beIntNum_ = n; }
  int behurtNum() const { return behurtNum_; }
  // The automatic play's cast of the manual energy skill; true when it started.
  bool autoOPSkill();

  // Interrupts and damage intake.
  void beInterruptSkill(bool byMove = false, UnitHandle interrupter = kNoUnit);
  void beInterruptKeepOn(UnitHandle attacker);
  bool canBeInt(UnitHandle attacker, double damage, int skillId) const;
  virtual void beHurt(BSkill* skill, double damage, bool crit, UnitHandle attacker, const PromptList& prompts);
  void beHurtByField(int fieldIdx, double value, int hitEType, int intType = 0);
  // The attacker's evidence: one of its first hits.
  void recordHit(double damage, int skillId, const BHero& target);

  // ---- Frame and life cycle ----
  void onUpdate();
  void dealEvent(std::string_view event, const FsmParams* params = nullptr) { fsm_.dealEvent(event, params); }
  std::string_view getCurFsmStateName() const { return fsm_.curStateName(); }
  int curFsmStateIndex() const { return fsm_.curStateIndex(); }
  // The state tests of the frame: an index, not a name, is compared.
  bool inState(HeroState s) const { return fsm_.curStateIndex() == static_cast<int>(s); }
  bool cameFrom(HeroState s) const { return fsm_.lastStateIndex() == static_cast<int>(s); }
  std::string_view lastFsmStateName() const { return fsm_.lastStateName(); }
  bool isInBirthState() const;
  bool isCannotCrlFsmState() const;
  bool isAliving() const { return aliveSkill_; }
  // Its HP or its revival changed: its side learns whether it still has a
  // frame to run (BPlayer::running).
  void lifeChanged();
  // Its place in its side's list (BPlayer::units), set by the side.
  std::size_t sidePlace() const { return sidePlace_; }
  void setSidePlace(std::size_t place) { sidePlace_ = place; }
  static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);
  // The revive skill registers itself with the unit (and its side).
  void setAliveSkill(bool held);
  // A skill that revives the unit once, with the length of its pose.
  void holdReviveSkill(SkillHandle skill, double armTime);
  void reportState(std::string_view state);

  // ---- Orders ----
  std::pair<bool, int> cannotCrl() const;
  std::pair<bool, int> forceAttack(UnitHandle target, std::optional<BPos> pos, bool notSelf);
  void setTargetPos(const BPos& pos) { endPos_ = pos; }
  void stopRun(bool flag);
  bool stopRunFlag() const { return stopRunFlag_; }
  void onBeSelect() { beSelectFlag_ = true; }
  void onBeUnselect() { beSelectFlag_ = false; }
  bool beSelectFlag() const { return beSelectFlag_; }
  void setMoveToFmtIdx(int slot) { moveToFmtIdx_ = slot; }
  std::optional<int> moveToFmtIdx() const { return moveToFmtIdx_; }
  void followTarget();
  int getTargetDir() const;
  int moveDir() const { return moveDir_; }
  void addSpeBehavior(int key, SpeBehavior fn);
  void clrSpeBehavior(int key);
  bool hasSpeBehavior() const { return !behaviorLst_.empty(); }
  // Where the unit steps aside to while it dodges an area skill.
  BPos dodgePos;

  // ---- Targets and hate ----
  UnitHandle forceTarget() const { return forceTarget_; }
  void dropForceTarget() { forceTarget_ = kNoUnit; }
  // Tests of the current target, each sending its event when it holds.
  bool ckIntoARang();
  bool ckOutARang();
  bool isTargetDeadOrInvincible(UnitHandle t) const;
  bool ckTargetDead();
  bool ckTargetInvincible();
  void changeTarget(UnitHandle t, bool noEvent = false, bool charmOverride = false);
  void getNormalTarget();
  void forceRefindTarget(UnitHandle tauntor = kNoUnit);
  void changeHateValue(UnitHandle unit, double delta);
  void addAttackHate(UnitHandle attacker, double value);
  void changeHate20(UnitHandle unit);
  void clrEnemy2MyHate();
  PoolVector<HateEntry>& hateHeroLst() { return hateHeroLst_; }
  const PoolVector<HateEntry>& hateHeroLst() const { return hateHeroLst_; }
  HateEntry* hateEntry(UnitHandle unit);
  // Creates or replaces the entry for an enemy unit.
  void setHateEntry(UnitHandle unit, double defaultV);
  bool firstTrace() const { return firstTrace_; }
  UnitHandle dontSkillTarget() const { return dontSkillTarget_; }
  void clearDontSkillTarget() { dontSkillTarget_ = kNoUnit; }

  // ---- Skill events ----
  // Queues an event for its passive (replacing a queued one of that id);
  // the queue is worked every frame and an entry lasts 5 s.
  void addSkillEvent(int event, const SkillEventParams& params = {});
  // Works the queue; true when a queued event started a skill.
  bool dealDelayEvent();
  bool hasQueuedSkillEvent(int event) const;
  // Death-skill events dispatched while waiting to revive (for checks).
  int reviveTries() const { return reviveTries_; }

  // ---- Summons ----
  PoolVector<UnitHandle>& callerLst() { return callerLst_; }
  const PoolVector<UnitHandle>& callerLst() const { return callerLst_; }
  // Starts the keep time now (0 or less: until the summon dies otherwise).
  void setCallerKeepTime(double keepTime);
  std::optional<double> callerKeepTime() const { return callerKeepTime_; }
  void clearCallerKeepTime() { callerKeepTime_.reset(); }
  double callerStartTime() const { return callerStartTime_; }
  void setForceTarget(UnitHandle t) { forceTarget_ = t; }

  // ---- Tutorial items ----
  std::optional<GuideItem> reachPosGuideItemProp, enemyInFmtGuideItemProp, enemyPreSkillGuideItemProp;

 private:
  // Another unit by handle; inline through the battle's unit table, as a
  // unit's rules look others up all the time.
  BHero* unit(UnitHandle h) const { return units_.hero(h); }
  static const BFsm<BHero>::Table& stateTable();
  static constexpr std::size_t kHateRoom = 2 * MaxSideUnits;
  static constexpr std::size_t kBehaviourRoom = 4;
  static constexpr std::size_t kCallerRoom = 8;
  void walkStep(const BPos& to);
  SkillHandle makeSkill(int index, double lvl, int modelId);
  bool usable(SkillHandle s);
  bool opSkillFull() const;

  // States and guards.
  void enterBirth(const FsmParams*);
  void updateBirth(const FsmParams*);
  void enterTrace(const FsmParams*);
  void updateTrace(const FsmParams*);
  void exitTrace(const FsmParams*, std::string_view);
  void enterForcea(const FsmParams*);
  void updateForcea(const FsmParams*);
  void exitForcea(const FsmParams*, std::string_view);
  void enterMove(const FsmParams*);
  void updateMove(const FsmParams*);
  void enterAttack(const FsmParams*);
  void updateAttack(const FsmParams*);
  void exitAttack(const FsmParams*, std::string_view);
  void enterDie(const FsmParams*);
  void updateDie(const FsmParams*);
  void enterAlive(const FsmParams*);
  void updateAlive(const FsmParams*);
  void exitAlive(const FsmParams*, std::string_view);
  void noop(const FsmParams*) {}
  void noopExit(const FsmParams*, std::string_view) {}
  bool ckCanIntoForceAttackStatus(const FsmParams* p);
  bool onMoveEvent(const FsmParams* p);
  bool canUseOPSkill(const FsmParams* p);
  bool inAngWhenMove(const FsmParams* p);
  static void friendDeathEvent(BattleContext& battle, uint32_t owner, const struct TimerParams& params);

  BattleContext& battle_;
  const BUnitTable& units_;  // the battle's, beside battle_
  BPlayer& side_;
  const bool challFlag_;  // the side's
  BPlayer* enemy_;
  UnitBattleData data_;
  UnitHandle owner_;
  BFsm<BHero> fsm_;
  BHeroBuff buff_;
  int posType_ = 0;
  double defaultHateValue_ = kDefaultHate;
  const props::SkillHeroRow* bodyRow_ = nullptr;

  BPos pos_;
  int moveDir_ = 1;
  BPos startPos_, endPos_;
  bool stopRunFlag_ = false;
  double birthTime_ = 0;
  double enterBirthTime_ = 0;
  std::optional<double> birthStopTime_;
  std::optional<int> moveToFmtIdx_;
  UnitHandle target_ = kNoUnit;
  UnitHandle forceTarget_ = kNoUnit;
  double enterDieTime_ = 0;
  double enterAliveTime_ = 0;
  bool aliveSkill_ = false;
  double aliveArmTime_ = 0.6;
  bool beSelectFlag_ = false;
  std::optional<std::pair<bool, std::size_t>> bMidData_;  // (challenger list, index) in the evidence
  PoolVector<UnitHandle> callerLst_;

  // Skills: by index, the energy skills, the chance passives in index order.
  std::array<SkillHandle, 5> skillLst_{};
  SkillHandle opSkill_ = kNoSkill, aiMPSkill_ = kNoSkill;
  std::array<SkillHandle, 4> rateSkillLst_{};
  std::size_t rateSkillCount_ = 0;
  SkillHandle curSkill_ = kNoSkill;
  // The current skill's status (an AStatus_ value) and the time it entered
  // it, kept by the skill: every unit asks every frame whether its skill is
  // idle, and reading its own record spares a fetch of the skill's.
  int curSkillStatus_ = 0;
  double curSkillSince_ = 0;
  SkillHandle lastBemintSkill_ = kNoSkill;
  SkillHandle dieTriggerSkill_ = kNoSkill;
  SkillHandle aliveSkillObj_ = kNoSkill;
  SkillHandle transbSkill_ = kNoSkill;
  int toID_ = 0;
  double ARang_ = 57;
  int ADisType_ = ADisType_Close;
  int normalAPMType_ = 1;
  int AutoAttackBar_ = 1;
  double attackTime_ = 0;
  int beIntNum_ = 0;
  int attackNum_ = 0;
  int behurtNum_ = 0;
  CloseType closeType_ = CloseType::Unset;
  BHeroSkillEvent skillEvent_;
  std::optional<double> callerKeepTime_;
  double callerStartTime_ = 0;

  PoolVector<HateEntry> hateHeroLst_;
  bool firstTrace_ = true;
  double lastTargetHateValue_ = 0;
  int canChangeTNumInTrace_ = 0;
  UnitHandle attackorInTrace_ = kNoUnit;
  bool intoARang_ = false;
  UnitHandle dontSkillTarget_ = kNoUnit;

  struct Behavior {
    int key;
    SpeBehavior fn;
  };
  PoolVector<Behavior> behaviorLst_;
  // Queued events by id: their parameters and when they were queued. The
  // ids queued are the bits of queuedEvents_ (bit n for id n), so that the
  // queue of most units, most frames, is seen empty at once.
  struct QueuedEvent {
    SkillEventParams p;
    double t = 0;
  };
  uint32_t queuedEvents_ = 0;
  int reviveTries_ = 0;
  UnitHandle settledOn_ = kNoUnit;  // the target it stands beside, done spreading
  bool stranded_ = false;           // the field could not record it
  std::size_t sidePlace_ = kNoPlace;
  // The large parts last, after the fields every frame reads: the queued
  // events' room and the attribute set (its own frame fields first).
  std::array<QueuedEvent, BHeroSkillEvent::kMaxEvent + 1> skillEventLst_{};
  BHeroAttr attr_;
};

}  // namespace orv::app::battle
