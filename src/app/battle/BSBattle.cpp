#include "app/battle/BSBattle.h"

#include <cmath>

#include "app/battle/FieldReader.h"
#include "app/battle/UnitRecordCheck.h"
#include "app/battle/field/BFieldObjects.h"
#include "app/battle/field/BHPField.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr std::size_t kTimerRoom = 512;
constexpr std::size_t kUnitRoom = 4 * MaxSideUnits;
constexpr std::size_t kSkillRoom = 5 * kUnitRoom;
// Status effects held at once by a battle's units, per size of kind.
constexpr std::size_t kBuffRoom = 64;
// Skills that fill the lists of a cast (periods, dashes, strike points).
constexpr std::size_t kCastListsRoom = 96;
// Kinds add a few fields to their base.
constexpr std::size_t kBuffKindExtra = 256;

// Room in the battle's pool for the units (summons come during a battle),
// their skills and lists, and the status effects, so that making one asks
// the system for nothing.
void reservePools() {
  BBlockPool& pool = battlePool();
  pool.reserve(sizeof(BHero), kUnitRoom);
  pool.reserve(sizeof(BSkill), kSkillRoom);
  for (std::size_t size = sizeof(BBuff); size <= sizeof(BBuff) + kBuffKindExtra; size += BBlockPool::kGranule)
    pool.reserve(size, kBuffRoom);
  BHero::reserveLists(kUnitRoom);
  BHeroBuff::reserveLists(kUnitRoom);
  BSkill::reserveLists(kSkillRoom);
  BSkill::reserveCastLists(kCastListsRoom);
}

}  // namespace

// ---- The session -------------------------------------------------------------

BSBattle::BSBattle(BattleHooks hooks) {
  BSkillFuncM::init();
  battle_.hooks = std::move(hooks);
  battle_.notifier.setSink(&commands_);
  // Barrier orders name a barrier by its layout slot; a fallen one has left
  // the field's list and reads as missing.
  net_.setBarrierLookup([this](int FID) -> std::optional<BarrierTarget> {
    const UnitHandle bar = battle_.hpField.getHPFieldHandle(FID);
    if (bar == kNoUnit || !battle_.hpField.getHPField(FID)) return std::nullopt;
    return BarrierTarget{true, bar};
  });
  battle_.timers.reserve(kTimerRoom);
  battle_.psTimers.reserve(kTimerRoom);
  battle_.units.reserve(kUnitRoom);
  battle_.skills.reserve(kSkillRoom);
  reservePools();
}

void BSBattle::clr() {
  battle_.evidence = BKEYDAF{};
  battle_.waves.clr();
  battleToken_.reset();
  ended_ = false;
  battle_.attackPrompts = PromptList{};
  battle_.critHurtFlag = false;
  battle_.nextBuffUid = 1;
  // Skills refer to their units, and units to their sides: they go first.
  clearFieldObjects(battle_);
  battle_.skills.clear();
  battle_.units.clear();
  battle_.hookFaultRows.clear();
  battle_.skillTables.reset();
  player1_.reset();
  player2_.reset();
  start_ = false;
  battle_.clocks = BattleClocks{};
  frameIndex_ = 0;
  battleKeepsChain_ = false;
  inFrame_ = false;
  // The last battle's step source is its caller's: it may be gone.
  steps_ = nullptr;
  exitResult_.reset();
  battle_.notifier.resetDelivered();
  keepLog(false);
}

void BSBattle::keepLog(bool logged) {
  blog_.reset(logged);
  // Only a battle that keeps a log hands its notices to it; the others'
  // skip the hook. The log is a member of this session, as the notifier is:
  // the hook never outlives what it writes to.
  if (logged) battle_.notifier.setSaveBLog([this](const BNotice& n) { blog_.saveBLog(n, battle_.clocks.getBTime()); });
  else battle_.notifier.setSaveBLog(nullptr);
}

bool BSBattle::enterBattle(const BattleSetup& setup, StepSource& steps) {
  clr();
  // Nothing of a refused battle is kept or run.
  if (!checkSideAtEntry(setup.side1, 1) || !checkSideAtEntry(setup.side2, 2)) {
    ended_ = true;
    return false;
  }
  setup_ = setup;
  keepLog(isNeedSaveReplayBLog(setup_.params.PvpType));
  battleToken_ = std::make_shared<int>(0);
  battle_.seed(setup_.seeds);
  battle_.skillTables = setup_.skills;
  battle_.scene.init(setup_.params.insID, setup_.field);
  battle_.insID = setup_.params.insID;
  battle_.pvpType = setup_.params.PvpType;
  battle_.entry = setup_.entry;
  battle_.playerID1 = setup_.side1.PlayerID;
  battle_.playerID2 = setup_.side2.PlayerID;
  battle_.myHPMP = setup_.params.myHPMP;
  battle_.enemyHPMP = setup_.params.enemyHPMP;
  battle_.notifier.setSide1PlayerID(battle_.playerID1);
  player1_ = std::make_unique<BPlayer>(*this, battle_, true);
  player2_ = std::make_unique<BPlayer>(*this, battle_, false);
  player1_->init(setup_.side1, player2_.get());
  player2_->init(setup_.side2, player1_.get());
  battle_.scene.enterScene(player1_.get(), player2_.get());
  initFieldObjects(battle_, player1_.get(), player2_.get());
  // Waves come in the campaign's mode and in the endless one, to the side
  // of the monsters.
  if (battle_.pvpType == EPVP_PVEIns || battle_.entry.unlimitMonsterFlag) {
    BPlayer* monsters = battle_.playerID2 == 0 ? player2_.get() : battle_.playerID1 == 0 ? player1_.get() : nullptr;
    if (monsters)
      battle_.waves.regMonsterBirth(*monsters, battle_.entry.instance, setup_.params.PTime, setup_.params.enemyHPMP);
  }
  start_ = true;
  // Timers added while the units were made belong to no frame yet.
  battle_.timers.clrEvent();
  steps_ = &steps;
  steps_->restart();
  battle_.psTimers.clrEvent();
  if (battle_.hooks.scheduleFrame) {
    battle_.hooks.scheduleFrame(BattleLogicFrameIntevalRunCli);
    scheduled_ = true;
  }
  battle_.adjustPos.clr();
  // The chain starts from the battle's seeds.
  BattleHash h;
  h.add(static_cast<uint64_t>(setup_.seeds.combat));
  h.add(static_cast<uint64_t>(setup_.seeds.general));
  hashHead_ = h.value();
  battleKeepsChain_ = keepChain_;
  unkeptHashAsked_ = false;
  return true;
}

uint64_t BSBattle::hash() const {
  // A reader of a chain nobody kept would compare seeds alone and find every
  // run alike.
  if (!battleKeepsChain_ && frameIndex_ > 0 && !unkeptHashAsked_) {
    unkeptHashAsked_ = true;
    logError("BSBattle: the hash is asked of a battle that keeps no hash chain (keepHashChain)");
  }
  return hashHead_;
}

void BSBattle::logicRunByCli() {
  if (!start_ || !steps_) return;
  inFrame_ = true;
  battle_.notifier.resetDelivered();
  BattleClocks& c = battle_.clocks;
  double step = steps_->next();
  // A clock never runs backwards; a step that is no number counts as none.
  if (!(step >= 0) || !std::isfinite(step)) step = 0;
  // A long gap (a stay in the background) counts as one frame.
  if (step > BattleLogicFrameInteval) step = BattleLogicFrameInteval;
  if (c.speedUpRate >= 3) c.speedUpRate = 3;
  step *= c.speedUpRate;
  if (step >= BattleLogicFrameIntevalRunCli) step += 0.01;
  c.CurFrameCostTime = step;
  c.timeNoSB += step;
  if (battle_.psTimers.refNum() <= 0) {
    ckBulletTime();
    battle_.scene.onUpdate();
    battle_.timers.run(battle_);
    c.time += step * c.timeSpeed;
    c.realTime += step;
    battle_.psTimers.run(battle_);
    c.preSkillTime += step;
  } else {
    // An energy skill's wind-up holds everything else still.
    battle_.psTimers.run(battle_);
    c.preSkillTime += step;
  }
  const BattleGuideValues& guide = battle_.guide();
  if (guide.HaveGuide && !guide.OverFlag && battle_.hooks.guide.onBattleTimeRun)
    battle_.hooks.guide.onBattleTimeRun(c.time);
  battle_.waves.onTimeCkBirth(c.time);
  if (battleKeepsChain_) chainFrame();
  ++frameIndex_;
  inFrame_ = false;
  battle_.notifier.resetDelivered();
}

void BSBattle::chainFrame() {
  BattleHash h(hashHead_);
  const BattleClocks& c = battle_.clocks;
  h.add(static_cast<uint64_t>(frameIndex_));
  h.add(c.time);
  h.add(c.timeNoSB);
  h.add(c.realTime);
  h.add(c.preSkillTime);
  h.add(c.timeSpeed);
  h.add(c.speedUpRate);
  h.add(c.CurFrameCostTime.value_or(0));
  int sideNo = 0;
  for (const BPlayer* side : {player1_.get(), player2_.get()}) {
    ++sideNo;
    if (!side) continue;
    for (UnitHandle u : side->units()) {
      const BHero* unit = heroOf(battle_, u);
      if (!unit) continue;
      // A unit dead for good, with nothing of its own still running, changes
      // only by what reaches it from outside: its numbers are enough. Dead
      // summons pile up over a battle.
      if (unit->isDead() && !unit->isAliving() && unit->curSkillIdle()) {
        h.add(sideNo, unit->getFIdx());
        h.add(unit->attr().getCurHP());
        h.add(unit->attr().getCurMP());
        h.add(unit->attr().getCurAIMP());
        continue;
      }
      const BPos p = unit->getPos();
      const BSceneGrid* cell = battle_.scene.gridOf(u);
      h.add(sideNo, unit->getFIdx());
      h.add(p.x);
      h.add(p.y);
      h.add(cell ? cell->rowID() : 0, cell ? cell->columnID() : 0);
      const BHeroAttr& a = unit->attr();
      h.add(a.getCurHP());
      h.add(a.getMaxHP());
      h.add(a.getCurMP());
      h.add(a.getCurAIMP());
      h.add(unit->curFsmStateIndex());
      const BHero* target = heroOf(battle_, unit->getTarget());
      h.add(target ? (target->challFlag() ? 1 : 2) : 0, target ? target->getFIdx() : 0);
      const BHeroBuff& buff = unit->buff();
      // Each effect by id, with its time left and runs (which also gives the
      // held ids and their counts): two runs that apply the same ids at
      // different moments part here.
      buff.forEachInstance([&h, &c](const BBuff& b) {
        h.add(b.id(), b.effectNum());
        h.add(b.keepTime() - (c.time - b.startTime()));
        b.hashState(h);
      });
      h.add(buff.deMoveRef(), buff.deNormalARef());
      h.add(buff.deSkillARef(), buff.invincible() ? 1 : 0);
      h.add(buff.deChangeTRef(), buff.sheepRef());
      h.add(buff.deAddBuffRef(), buff.deAddCtlBuffRef());
      h.add(unit->attackTime());
      h.add(unit->beIntNum(), static_cast<int>(unit->curSkillHandle()));
      // Summons: the owner, the keep time left and the registered summons.
      if (const BHero* owner = heroOf(battle_, unit->owner())) {
        h.add(owner->getFIdx(), unit->isSplitCaller() ? 1 : 0);
        h.add(unit->callerKeepTime() ? *unit->callerKeepTime() - (c.time - unit->callerStartTime()) : -1.0);
      }
      for (UnitHandle s : unit->callerLst())
        if (const BHero* summon = heroOf(battle_, s)) h.add(summon->getFIdx());
      for (SkillHandle s : unit->skillHandles())
        if (const BSkill* skill = battle_.skills.get(s)) skill->hashInto(h);
    }
  }
  battle_.scene.flyItems().forEachLive([&h](const BFlyItem& f) { f.hashInto(h); });
  battle_.scene.buff().hashInto(h, c.time);
  hashFieldObjects(battle_, h);
  hashHead_ = h.value();
}

void BSBattle::dealReq(int msgId, MsgData& body) {
  if (const std::optional<BRequest> req = takeBRequest(msgId, body)) dealReq(*req);
}

void BSBattle::dealReq(const BRequest& req) {
  if (requestDepth_ >= kMaxRequestDepth) {
    logError("BNet dealReq:%d refused: %u requests deep inside their answers", msgIdOf(req), requestDepth_);
    return;
  }
  // The record keeps the request as read, so a replay reads the same.
  if (inputObserver_)
    inputObserver_(BattleInput{frameIndex_, battle_.notifier.delivered(), msgIdOf(req), toMsgData(req), requestDepth_,
                               inFrame_});
  ++requestDepth_;
  net_.deal(req);
  --requestDepth_;
}

void BSBattle::exitBattle(int ret1, int star1, int ret2, int star2) {
  (void)ret2;  // the second side's result is not sent
  (void)star2;
  // The screen acts on the first exit alone; a later one would restart
  // the result reporting.
  if (ended_) {
    logInfo("exitBattle: the battle has ended already, ret %d star %d not sent", ret1, star1);
    return;
  }
  ended_ = true;
  if (!exitResult_) exitResult_ = BattleExit{ret1, star1};
  battle_.notifier.battleExitNtf(battle_.playerID1, ret1, star1);
  start_ = false;
  unscheduleCliRun();
  battle_.psTimers.clrEvent();
  battle_.timers.clrEvent();
}

void BSBattle::finishBattle() {
  const auto [ret1, star1] = player1_ ? player1_->getBattleRet() : std::pair<int, int>{BLOSE, 0};
  const auto [ret2, star2] = player2_ ? player2_->getBattleRet() : std::pair<int, int>{BLOSE, 0};
  exitBattle(ret1, star1, ret2, star2);
}

void BSBattle::onSideDead(BPlayer& side) {
  BattleGuideValues& guide = battle_.guide();
  if (!guide.HaveGuide) return finishBattle();
  if (guide.OverFlag) return;  // the tutorial ends the battle itself
  bool taken = false;
  if (const auto& battleOver = battle_.hooks.guide.battleOver) {
    std::weak_ptr<int> token = battleToken_;
    auto finish = [this, token] {
      if (token.lock()) finishBattle();
    };
    taken = battleOver(side.challFlag() ? BattleGuideEvent_BattleLoss : BattleGuideEvent_BattleWin, finish);
    if (!taken) taken = battleOver(BattleGuideEvent_BattleOver, finish);
  }
  guide.OverFlag = true;
  if (!taken) finishBattle();
}

void BSBattle::pauseBattle(std::optional<int64_t> PID) {
  if (battle_.guide().OverFlag || !start_) return;
  unscheduleCliRun();
  battle_.notifier.pauseAck(PID.value_or(battle_.playerID1), 0);
}

void BSBattle::resumeBattle(std::optional<int64_t> PID) {
  if (!battle_.entry.playerInBattle) return;
  // A battle that has ended stays ended.
  if (ended_ || !steps_) {
    logInfo("resumeBattle: no battle to resume");
    return;
  }
  unscheduleCliRun();
  start_ = true;
  if (battle_.hooks.scheduleFrame) {
    battle_.hooks.scheduleFrame(BattleLogicFrameIntevalRunCli);
    scheduled_ = true;
  }
  // The paused wall time is not counted.
  steps_->restart();
  battle_.notifier.pauseAck(PID.value_or(battle_.playerID1), 1);
}

void BSBattle::unscheduleCliRun() {
  if (scheduled_ && battle_.hooks.unscheduleFrame) battle_.hooks.unscheduleFrame();
  scheduled_ = false;
  start_ = false;
}

double BSBattle::speedUp(std::optional<double> rate) {
  // 0 would freeze the clocks and a negative rate run them backwards.
  if (rate && !(std::isfinite(*rate) && *rate > 0)) logError("speedUp: rate %g refused, kept %g", *rate, battle_.clocks.speedUpRate);
  else if (rate) battle_.clocks.speedUpRate = *rate;
  return battle_.clocks.speedUpRate;
}

void BSBattle::doBulletTime(bool stop) {
  BattleClocks& c = battle_.clocks;
  if (stop) {
    c.timeSpeed = 1;
    return;
  }
  c.bulletStartTime = c.realTime;
  c.timeSpeed = BulletTimeScale;
}

void BSBattle::ckBulletTime() {
  BattleClocks& c = battle_.clocks;
  if (c.realTime - c.bulletStartTime >= 2) c.timeSpeed = 1;
}

BPlayer* BSBattle::getPlayer(int64_t PID) const {
  return PID == battle_.playerID1 ? player1_.get() : player2_.get();
}

BHero* BSBattle::getHero(int64_t PID, int fmtIdx) const {
  BPlayer* side = getPlayer(PID);
  return side ? side->getHero(fmtIdx) : nullptr;
}

BHero* BSBattle::getEnemyHero(int64_t PID, int fmtIdx) const {
  BPlayer* side = getPlayer(PID);
  return side && side->enemy() ? side->enemy()->getHero(fmtIdx) : nullptr;
}

std::vector<HeroHpMp> BSBattle::getHeroHPMP(int64_t PID) const {
  const BPlayer* side = getPlayer(PID);
  return side ? side->getHeroHPMP() : std::vector<HeroHpMp>{};
}

}  // namespace orv::app::battle
