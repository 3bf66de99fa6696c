#include "app/battle/BSBattle.h"

#include <cmath>

#include "app/battle/FieldReader.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr std::size_t kTimerRoom = 512;
constexpr std::size_t kUnitRoom = 4 * MaxSideUnits;

// The pieces of a request body the dispatcher reads, checked.
struct RequestBody {
  int64_t PID = 0;
  int ID = 0;
  BPos Pos;
  double SpeedRate = 0;
};

bool readRequest(int msgId, const MsgData& body, bool wantId, bool wantPos, bool wantRate, RequestBody& out) {
  FieldReader r("BNet dealReq:" + std::to_string(msgId));
  if (!body.is_object()) {
    r.fail("the request body is not a record");
  } else {
    r.intMember(body, "PID", true, INT64_MIN, INT64_MAX, out.PID);
    if (wantId) r.intMember(body, "ID", true, INT32_MIN, INT32_MAX, out.ID);
    if (wantPos) {
      if (const MsgData* pos = r.member(body, "Pos", true)) {
        FieldReader::Scope s(r, "Pos");
        if (pos->is_object()) {
          r.numberMember(*pos, "x", true, out.Pos.x);
          r.numberMember(*pos, "y", true, out.Pos.y);
        } else {
          r.object(*pos, {});
        }
      }
    }
    if (wantRate) r.numberMember(body, "SpeedRate", true, out.SpeedRate);
  }
  if (r.failed()) {
    logError("%s", r.fault().c_str());
    return false;
  }
  return true;
}

}  // namespace

// ---- Requests --------------------------------------------------------------

void BNet::dealReq(int msgId, MsgData& body) {
  switch (msgId) {
    case MSGID_move_REQ: return moveReq(body);
    case MSGID_exit_battle_REQ: return exitBattle(body);
    case MSGID_speedup_REQ: return speedUpReq(body);
    default: logInfo("BNet dealReq:%d not handle", msgId);
  }
}

void BNet::moveReq(MsgData& body) {
  // Any move request ends bullet time, whatever becomes of it.
  session_.doBulletTime(true);
  RequestBody req;
  if (!readRequest(MSGID_move_REQ, body, true, true, false, req)) return;
  Walker* unit = session_.getHero(req.PID, req.ID);
  BNotifier& notify = session_.context().notifier;
  if (!unit) {
    logInfo("player:%lld hero:%d not exit", static_cast<long long>(req.PID), req.ID);
    return;
  }
  if (unit->isDead()) {
    logInfo("player:%lld hero:%d is dead", static_cast<long long>(req.PID), req.ID);
    return;
  }
  // A unit still entering the field takes no orders.
  if (unit->isInBirthState()) return notify.moveAck(BERR_connotState, req.PID, req.ID, req.Pos, std::nullopt);
  if (!session_.context().scene.getGridByPos(req.Pos)) return notify.moveAck(1, req.PID, req.ID, req.Pos, std::nullopt);
  unit->setTargetPos(req.Pos);
  notify.moveAck(0, req.PID, req.ID, req.Pos, 0);
}

void BNet::exitBattle(MsgData& body) {
  RequestBody req;
  if (!readRequest(MSGID_exit_battle_REQ, body, false, false, false, req)) return;
  if (req.PID == session_.context().playerID1) session_.exitBattle(BLOSE_ESCAPE, 0, BWIN_ESCAPE, 0);
  else session_.exitBattle(BWIN_ESCAPE, 0, BLOSE_ESCAPE, 0);
}

void BNet::speedUpReq(MsgData& body) {
  const BattleContext& b = session_.context();
  if (b.halfPvpType() && b.pvpType != EPVP_DevilInvade && b.pvpType != EPVP_UnionIns && b.pvpType != EPVP_MineRob)
    return;
  RequestBody req;
  if (!readRequest(MSGID_speedup_REQ, body, false, false, true, req)) return;
  // A rate of 0 or less would stop or run battle time backwards.
  if (!(req.SpeedRate > 0)) {
    logError("BNet dealReq:%d refused a speed-up rate of %g", MSGID_speedup_REQ, req.SpeedRate);
    return;
  }
  session_.context().notifier.speedUpAck(req.PID, session_.speedUp(req.SpeedRate));
}

// ---- The session -------------------------------------------------------------

BSBattle::BSBattle(BattleHooks hooks) {
  battle_.hooks = std::move(hooks);
  battle_.notifier.setSink(&commands_);
  battle_.timers.reserve(kTimerRoom);
  battle_.psTimers.reserve(kTimerRoom);
  battle_.units.reserve(kUnitRoom);
}

void BSBattle::clr() {
  bkeydaf_ = BKEYDAF{};
  // Units refer to their sides: they go first.
  battle_.units.clear();
  player1_.reset();
  player2_.reset();
  start_ = false;
  battle_.clocks = BattleClocks{};
  frameIndex_ = 0;
  inFrame_ = false;
  exitResult_.reset();
  battle_.notifier.resetDelivered();
}

void BSBattle::enterBattle(const BattleSetup& setup, StepSource& steps) {
  clr();
  setup_ = setup;
  battle_.seed(setup_.seeds);
  battle_.scene.init(setup_.params.insID, setup_.field);
  battle_.insID = setup_.params.insID;
  battle_.pvpType = setup_.params.PvpType;
  battle_.playerID1 = setup_.side1.PlayerID;
  battle_.playerID2 = setup_.side2.PlayerID;
  battle_.notifier.setSide1PlayerID(battle_.playerID1);
  player1_ = std::make_unique<WalkerSide>(*this, battle_, true);
  player2_ = std::make_unique<WalkerSide>(*this, battle_, false);
  player1_->init(setup_.side1, player2_.get(), setup_.params.myHPMP);
  player2_->init(setup_.side2, player1_.get(), setup_.params.enemyHPMP);
  battle_.scene.enterScene(player1_.get(), player2_.get());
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
  const BattleHooks& hooks = battle_.hooks;
  if (hooks.haveGuide && hooks.haveGuide() && !(hooks.guideOver && hooks.guideOver()) && hooks.onBattleTimeRun)
    hooks.onBattleTimeRun(c.time);
  // The timed monster waves are tested here once the waves arrive.
  chainFrame();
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
  for (const WalkerSide* side : {player1_.get(), player2_.get()}) {
    ++sideNo;
    if (!side) continue;
    for (UnitHandle u : side->units()) {
      const BSceneUnit* unit = battle_.units.get(u);
      if (!unit) continue;
      const BPos p = unit->getPos();
      const BSceneGrid* cell = battle_.scene.gridOf(u);
      h.add(sideNo);
      h.add(unit->getFIdx());
      h.add(p.x);
      h.add(p.y);
      h.add(cell ? cell->rowID() : 0);
      h.add(cell ? cell->columnID() : 0);
    }
  }
  hashHead_ = h.value();
}

void BSBattle::dealReq(int msgId, MsgData& body) {
  if (inputObserver_)
    inputObserver_(BattleInput{frameIndex_, inFrame_ ? battle_.notifier.delivered() : 0u, msgId, body});
  net_.dealReq(msgId, body);
}

void BSBattle::exitBattle(int ret1, int star1, int ret2, int star2) {
  (void)ret2;  // the second side's result is not sent
  (void)star2;
  if (!exitResult_) exitResult_ = BattleExit{ret1, star1};
  battle_.notifier.battleExitNtf(battle_.playerID1, ret1, star1);
  start_ = false;
  unscheduleCliRun();
  battle_.psTimers.clrEvent();
  battle_.timers.clrEvent();
}

void BSBattle::unscheduleCliRun() {
  if (scheduled_ && battle_.hooks.unscheduleFrame) battle_.hooks.unscheduleFrame();
  scheduled_ = false;
  start_ = false;
}

double BSBattle::speedUp(std::optional<double> rate) {
  if (rate) battle_.clocks.speedUpRate = *rate;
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

WalkerSide* BSBattle::getPlayer(int64_t PID) const {
  return PID == battle_.playerID1 ? player1_.get() : player2_.get();
}

Walker* BSBattle::getHero(int64_t PID, int fmtIdx) const {
  WalkerSide* side = getPlayer(PID);
  return side ? side->getHero(fmtIdx) : nullptr;
}

Walker* BSBattle::getEnemyHero(int64_t PID, int fmtIdx) const {
  WalkerSide* side = getPlayer(PID);
  return side && side->enemy() ? side->enemy()->getHero(fmtIdx) : nullptr;
}

std::vector<HeroHpMp> BSBattle::getHeroHPMP(int64_t PID) const {
  const WalkerSide* side = getPlayer(PID);
  return side ? side->getHeroHPMP() : std::vector<HeroHpMp>{};
}

}  // namespace orv::app::battle
