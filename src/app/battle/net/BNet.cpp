/*
 * Carries out battle requests on the session, a side or a unit. dealReq has the body read into a
 * typed request, deal picks the handler by that type, and the handler looks up its ids through
 * session_ again each time. Unit pointers live no longer than one handler; targets are passed on
 * as handles. Some refusals are answered with a code, others are only logged or dropped in
 * silence, so the order of the tests decides what the screen learns.
 */
#include "app/battle/net/BNet.h"

#include <type_traits>

#include "app/battle/BSBattle.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// The %lld of the log lines needs exactly long long, and int64_t is plain long on some platforms.
long long ll(int64_t v) { return static_cast<long long>(v); }

}  // namespace

void BNet::dealReq(int msgId, const MsgData& body) {
  // Nothing to report on failure here: takeBRequest has already logged why.
  if (const std::optional<BRequest> req = takeBRequest(msgId, body)) deal(*req);
}

void BNet::deal(const BRequest& req) {
  std::visit(
      [this](const auto& q) {
        using T = std::decay_t<decltype(q)>;
        // A new alternative of BRequest needs its own branch here. Without one the code still
        // compiles and the request does nothing.
        if constexpr (std::is_same_v<T, MoveReq>) moveReq(q);
        else if constexpr (std::is_same_v<T, UseSkillReq>) useSkillReq(q);
        else if constexpr (std::is_same_v<T, PauseReq>) pauseReq(q);
        else if constexpr (std::is_same_v<T, BulletTimeReq>) bulletTimeReq(q);
        else if constexpr (std::is_same_v<T, ForceaReq>) forceaReq(q);
        else if constexpr (std::is_same_v<T, ExitBattleReq>) exitBattle(q);
        else if constexpr (std::is_same_v<T, JihuoReq>) jihuo(q);
        else if constexpr (std::is_same_v<T, AttackBarReq>) attackBar(q);
        else if constexpr (std::is_same_v<T, StopRunReq>) stopRun(q);
        else if constexpr (std::is_same_v<T, SelectHeroReq>) selectHero(q);
        else if constexpr (std::is_same_v<T, UnselectHeroReq>) unselectHero(q);
        else if constexpr (std::is_same_v<T, SpeedUpReq>) speedUpReq(q);
        else if constexpr (std::is_same_v<T, AutoReq>) autoReq(q);
      },
      req);
}

// Callers test only for null; a pointer that comes back is a unit that exists and is alive at this
// moment.
BHero* BNet::liveUnit(int64_t PID, int ID) const {
  BHero* unit = session_.getHero(PID, ID);
  if (!unit) {
    logInfo("player:%lld hero:%d not exit", ll(PID), ID);
    return nullptr;
  }
  if (unit->isDead()) {
    logInfo("player:%lld hero:%d is dead", ll(PID), ID);
    return nullptr;
  }
  return unit;
}

std::optional<BarrierTarget> BNet::standingBarrier(int64_t PID, int FID) const {
  // Calling an empty std::function throws, so an unset lookup is turned into "no barrier" first.
  const std::optional<BarrierTarget> bar = barriers_ ? barriers_(FID) : std::nullopt;
  if (!bar) {
    logInfo("player:%lld HPBarID:%d not exit", ll(PID), FID);
    return std::nullopt;
  }
  if (!bar->standing) {
    logInfo("player:%lld HPBarID:%d is dead", ll(PID), FID);
    return std::nullopt;
  }
  return bar;
}

void BNet::moveReq(const MoveReq& q) {
  // Any move request ends bullet time, whatever becomes of it.
  session_.doBulletTime(true);
  BHero* unit = liveUnit(q.PID, q.ID);
  if (!unit) return;
  BNotifier& notify = session_.context().notifier;
  // Each refusal returns the asked position with its own code: the unit's code here, then 1 for a
  // point off the grid, 2 for a unit its buffs hold. When several apply, the first test wins.
  if (const auto [refused, code] = unit->cannotCrl(); refused)
    return notify.moveAck(code, q.PID, q.ID, q.Pos, std::nullopt);
  // Off the grid is told before the unit's own inability to move.
  if (!session_.context().scene.getGridByPos(q.Pos)) return notify.moveAck(1, q.PID, q.ID, q.Pos, std::nullopt);
  if (!unit->buff().canMove()) return notify.moveAck(2, q.PID, q.ID, q.Pos, std::nullopt);
  FsmParams p;
  p.Pos = q.Pos;
  // The parameters are a local of this handler, so the pointer is good only for the length of the
  // call.
  unit->dealEvent(EVENT_move, &p);
  unit->setTargetPos(q.Pos);
  // StopRunReq passes true to the same method; a move or a barrier attack passes false.
  unit->stopRun(false);
  // The answer follows the order, so the screen sees the walk already begun.
  notify.moveAck(0, q.PID, q.ID, q.Pos, 0);
}

void BNet::useSkillReq(const UseSkillReq& q) {
  BHero* unit = liveUnit(q.PID, q.ID);
  if (!unit) return;
  // Only a refused manual cast is answered here. A cast that reaches the state machine gets no
  // answer from this handler.
  if (const auto [refused, code] = unit->cannotCrl(); refused && q.ManualFlag)
    return session_.context().notifier.useSkillAck(q.PID, q.ID, code);
  // An automatic cast of an uncontrollable unit is still the state
  // machine's to decide; the unit answers.
  FsmParams p;
  p.ManualFlag = q.ManualFlag;
  unit->dealEvent(EVENT_use_skill, &p);
}

void BNet::pauseReq(const PauseReq& q) {
  if (session_.halfPvpType()) return;
  // An empty Flag compares unequal to 1, so a request without the flag resumes the battle.
  if (q.Flag == 1) session_.pauseBattle(q.PID);
  else session_.resumeBattle(q.PID);
}

void BNet::bulletTimeReq(const BulletTimeReq& q) {
  if (session_.halfPvpType()) return;
  // The argument is the reverse of the flag: true ends bullet time, as in moveReq, so Flag 1 has
  // to pass false.
  session_.doBulletTime(q.Flag != 1);
}

void BNet::forceaReq(const ForceaReq& q) {
  BHero* unit = session_.getHero(q.PID, q.ID);
  // TID is a unit of the other side, so it is looked up as an enemy of the asking player.
  BHero* target = session_.getEnemyHero(q.PID, q.TID);
  if (!unit || !target) {
    logInfo("player:%lld hero:%d not exit", ll(q.PID), q.ID);
    return;
  }
  if (unit->isDead() || target->isDead()) {
    logInfo("player:%lld hero:%d is dead", ll(q.PID), q.TID);
    return;
  }
  // An order the unit does not take gets no answer.
  if (unit->forceAttack(target->handle(), std::nullopt, false).first)
    session_.context().notifier.forceaAck(0, q.PID, q.ID);
}

void BNet::exitBattle(const ExitBattleReq& q) {
  // The first pair of arguments belongs to playerID1. If that player leaves, it carries the loss
  // and the second pair the win; any other PID gives the reverse.
  if (q.PID == session_.context().playerID1) session_.exitBattle(BLOSE_ESCAPE, 0, BWIN_ESCAPE, 0);
  else session_.exitBattle(BWIN_ESCAPE, 0, BLOSE_ESCAPE, 0);
}

void BNet::jihuo(const JihuoReq& q) {
  BPlayer* side = session_.getPlayer(q.PID);
  if (!side) return;  // no battle has been entered yet
  // With no target, point or barrier in the request both stay empty, and the units are still
  // called with them.
  UnitHandle goal = kNoUnit;
  std::optional<BPos> point;
  // A TID of 0 counts as none and lets Pos or FID decide. A real TID that is missing or dead ends
  // the rally without trying them.
  if (q.TID && *q.TID != 0) {
    BHero* target = side->enemy() ? side->enemy()->getHero(*q.TID) : nullptr;
    if (!target) {
      logInfo("player:%lld target:%d not exit", ll(q.PID), *q.TID);
      return;
    }
    if (target->isDead()) {
      logInfo("player:%lld target:%d is dead", ll(q.PID), *q.TID);
      return;
    }
    goal = target->handle();
  } else if (q.Pos) {
    point = q.Pos;
  } else if (q.FID) {
    const std::optional<BarrierTarget> bar = standingBarrier(q.PID, *q.FID);
    if (!bar) return;
    goal = bar->target;
  }
  int obeyed = 0;
  // The rally is for the units there when it began.
  const std::size_t count = side->units().size();
  // Two bounds, as an order may change the list: count leaves out units added meanwhile, and the
  // current size keeps the index valid if the list shrinks.
  for (std::size_t i = 0; i < count && i < side->units().size(); ++i) {
    BHero* unit = heroOf(session_.context(), side->units()[i]);
    if (unit && unit->forceAttack(goal, point, false).first) ++obeyed;
  }
  // Sent even when no unit obeyed, with 0.
  session_.context().notifier.jihuoAck(q.PID, obeyed);
}

void BNet::attackBar(const AttackBarReq& q) {
  BHero* unit = liveUnit(q.PID, q.ID);
  if (!unit) return;
  const std::optional<BarrierTarget> bar = standingBarrier(q.PID, q.FID);
  // Unlike moveReq, a unit that cannot be controlled is dropped here without an answer.
  if (!bar || unit->cannotCrl().first) return;
  // The answer goes first: the screen marks the barrier before the unit
  // turns to it.
  session_.context().notifier.attackBarAck(0, q.PID, 0);
  FsmParams p;
  p.Target = bar->target;
  unit->dealEvent(EVENT_forcea, &p);
  unit->stopRun(false);
}

void BNet::stopRun(const StopRunReq& q) {
  BHero* unit = liveUnit(q.PID, q.ID);
  if (!unit || unit->cannotCrl().first) return;
  unit->stopRun(true);
  session_.context().notifier.stopRunAck(q.PID, q.ID);
}

void BNet::selectHero(const SelectHeroReq& q) {
  if (BHero* unit = liveUnit(q.PID, q.ID)) unit->onBeSelect();
}

void BNet::unselectHero(const UnselectHeroReq& q) {
  if (BHero* unit = liveUnit(q.PID, q.ID)) unit->onBeUnselect();
}

void BNet::speedUpReq(const SpeedUpReq& q) {
  // Battles of a half PvP type ignore speed-ups, except for the three types named here.
  const BattleContext& b = session_.context();
  if (b.halfPvpType() && b.pvpType != EPVP_DevilInvade && b.pvpType != EPVP_UnionIns && b.pvpType != EPVP_MineRob)
    return;
  // A rate of 0 or less would stop or run battle time backwards.
  if (!(q.SpeedRate > 0)) {
    logError("BNet dealReq:%d refused a speed-up rate of %g", MSGID_speedup_REQ, q.SpeedRate);
    return;
  }
  // The answer carries the value speedUp returns, not the rate that was asked for.
  session_.context().notifier.speedUpAck(q.PID, session_.speedUp(q.SpeedRate));
}

void BNet::autoReq(const AutoReq& q) {
  if (BPlayer* side = session_.getPlayer(q.PID)) side->setAuto(q.Auto);
}

}  // namespace orv::app::battle
