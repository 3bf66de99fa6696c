#pragma once
// The request dispatcher of the battle session: checks a battle-band request
// and turns it into an order for a unit or a side, or into a session
// operation, answering where the request has an answer. Answers are
// notifications, delivered before the dispatcher returns.
//
// Every handler that names a unit first runs the common test: a missing unit
// ("player:P hero:I not exit") or a dead one ("player:P hero:I is dead") is
// logged and gets no answer.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/battle/BSceneUnit.h"
#include "app/battle/net/BRequests.h"

namespace orv::app::battle {

class BSBattle;
class BHero;

// An HP barrier as a rally or a barrier attack sees it: whether it still
// stands, and the handle a unit attacks it by.
struct BarrierTarget {
  bool standing = false;
  UnitHandle target = kNoUnit;
};
// Finds the barrier of a layout index; nothing when there is none.
using BarrierLookup = std::function<std::optional<BarrierTarget>(int FID)>;

class BNet {
 public:
  explicit BNet(BSBattle& session) : session_(session) {}
  BNet(const BNet&) = delete;
  BNet& operator=(const BNet&) = delete;

  // A request as the screen sent it: an id without handler is logged
  // ("BNet dealReq:N not handle"), a body that does not read is logged and
  // dropped, anything else is dealt.
  void dealReq(int msgId, const MsgData& body);
  void deal(const BRequest& req);

  // The field's barriers; without a lookup every barrier reads as missing.
  void setBarrierLookup(BarrierLookup lookup) { barriers_ = std::move(lookup); }

  void moveReq(const MoveReq& q);
  void useSkillReq(const UseSkillReq& q);
  void pauseReq(const PauseReq& q);
  void bulletTimeReq(const BulletTimeReq& q);
  void forceaReq(const ForceaReq& q);
  void exitBattle(const ExitBattleReq& q);
  void jihuo(const JihuoReq& q);
  void attackBar(const AttackBarReq& q);
  void stopRun(const StopRunReq& q);
  void selectHero(const SelectHeroReq& q);
  void unselectHero(const UnselectHeroReq& q);
  void speedUpReq(const SpeedUpReq& q);
  void autoReq(const AutoReq& q);

 private:
  // The common test: the unit when it exists and lives, else logged.
  BHero* liveUnit(int64_t PID, int ID) const;
  // The barrier when it exists and stands, else logged.
  std::optional<BarrierTarget> standingBarrier(int64_t PID, int FID) const;

  BSBattle& session_;
  BarrierLookup barriers_;
};

}  // namespace orv::app::battle
