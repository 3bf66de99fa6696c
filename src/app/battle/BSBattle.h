#pragma once
// The battle session: the one object that runs a battle on the client. It
// is made once and reset by every battle. Its surface:
//  - the battle-band entry: dealReq(msgId, body) for the screen's requests,
//    RegisterCommand and dealReq(session, serial, msgId, body) for the
//    notification handlers;
//  - the direct calls of the battle screen: getBTime, exitBattle (the time
//    limit), getHeroHPMP, unscheduleCliRun;
//  - enterBattle and the logic frame logicRunByCli.
// Every battle is deterministic from its records, seeds, frame steps and
// requests; its hash chain shows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/battle/BattleCommandMap.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/StepSource.h"
#include "app/battle/Walker.h"

namespace orv::app::battle {

// Everything a battle is entered with.
struct BattleSetup {
  SideBattleData side1;  // the challenger
  SideBattleData side2;
  BattleParams params;
  FieldSceneLayout field;
  BattleSeeds seeds;
};

// A request as the battle received it: the frame it arrived in and how many
// notifications that frame had delivered before it (0 between frames, and
// then the frame is the next one to run).
struct BattleInput {
  uint64_t frame = 0;
  uint32_t after = 0;
  int msgId = 0;
  MsgData body;
};

struct BattleExit {
  int ret = 0;
  int star = 0;
};

class BSBattle;

// The request dispatcher: checks a battle-band request and turns it into an
// order or a session operation, answering where the request has an answer.
class BNet {
 public:
  explicit BNet(BSBattle& session) : session_(session) {}
  void dealReq(int msgId, MsgData& body);

 private:
  void moveReq(MsgData& body);
  void exitBattle(MsgData& body);
  void speedUpReq(MsgData& body);

  BSBattle& session_;
};

class BSBattle {
 public:
  explicit BSBattle(BattleHooks hooks = {});
  BSBattle(const BSBattle&) = delete;
  BSBattle& operator=(const BSBattle&) = delete;

  BattleContext& context() { return battle_; }
  const BattleContext& context() const { return battle_; }

  // ---- Battle-band entry ----
  // A request from the battle screen (or a recorded input).
  void dealReq(int msgId, MsgData& body);
  void RegisterCommand(int msgId, int listenerId, BattleMsgHandler handler) {
    commands_.RegisterCommand(msgId, listenerId, std::move(handler));
  }
  // A notification relayed from the real-time duel server.
  void dealReq(int32_t sessionId, uint32_t serial, int msgId, MsgData& body) {
    commands_.dealReq(sessionId, serial, msgId, body);
  }
  BattleCommandMap& commands() { return commands_; }
  // Notifications go to the handler map unless a typed sink takes them.
  void setSink(BattleSink* sink) { battle_.notifier.setSink(sink ? sink : &commands_); }
  void setSaveBLog(SaveBLogHook hook) { battle_.notifier.setSaveBLog(std::move(hook)); }
  // Sees every request with the point it arrived at (the battle record).
  void setInputObserver(std::function<void(const BattleInput&)> observer) { inputObserver_ = std::move(observer); }

  // ---- A battle ----
  // Resets the session and starts the battle; the step source must outlive it.
  void enterBattle(const BattleSetup& setup, StepSource& steps);
  void logicRunByCli();
  void exitBattle(int ret1, int star1, int ret2, int star2);
  void unscheduleCliRun();
  double getBTime() const { return battle_.clocks.getBTime(); }
  // The entries of one side's units (side 1 for its PlayerID, else side 2).
  std::vector<HeroHpMp> getHeroHPMP(int64_t PID) const;

  bool running() const { return start_; }
  // Frames run so far in this battle; during a frame, the running frame's index.
  uint64_t frameIndex() const { return frameIndex_; }
  bool inFrame() const { return inFrame_; }
  // The hash after the last frame (the chain's head).
  uint64_t hash() const { return hashHead_; }
  // The result the first exit notification of this battle carried.
  const std::optional<BattleExit>& exitResult() const { return exitResult_; }

  double speedUp(std::optional<double> rate);
  void doBulletTime(bool stop = false);
  void ckBulletTime();

  WalkerSide* getPlayer(int64_t PID) const;
  Walker* getHero(int64_t PID, int fmtIdx) const;
  Walker* getEnemyHero(int64_t PID, int fmtIdx) const;
  const BKEYDAF& evidence() const { return bkeydaf_; }

 private:
  void clr();
  void chainFrame();

  BattleContext battle_;
  BattleCommandMap commands_;
  BNet net_{*this};
  std::function<void(const BattleInput&)> inputObserver_;
  StepSource* steps_ = nullptr;
  std::unique_ptr<WalkerSide> player1_, player2_;
  BattleSetup setup_;
  BKEYDAF bkeydaf_;
  bool start_ = false;
  bool scheduled_ = false;
  bool inFrame_ = false;
  uint64_t frameIndex_ = 0;
  uint64_t hashHead_ = 0;
  std::optional<BattleExit> exitResult_;
};

}  // namespace orv::app::battle
