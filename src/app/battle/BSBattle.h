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
// requests; its hash chain shows it, where someone keeps it (a record, a
// replay, a headless run).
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
#include "app/battle/hero/BHero.h"
#include "app/battle/log/BattleLog.h"
#include "app/battle/net/BNet.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BattleSkillTables.h"

namespace orv::app::battle {

// Everything a battle is entered with.
struct BattleSetup {
  SideBattleData side1;  // the challenger
  SideBattleData side2;
  BattleParams params;
  FieldSceneLayout field;
  BattleSeeds seeds;
  BattleEntry entry;
  // The battle's own skill rows, in place of the shipped tables (fixtures).
  std::shared_ptr<const BattleSkillTables> skills;
};

// A request as the battle received it, at the point it arrived:
//  - `frame`: the frame it arrived in, or between frames the next one to run;
//  - `inFrame`: inside that frame, or in the gap before it;
//  - `after`: the notifications delivered before it in that frame, or in
//    that gap;
//  - `depth`: the requests still being dealt when it came (a handler of an
//    answer sends one while the request it answers has not finished).
// Together they name one point of the battle, so a request a handler sends
// inside a notification replays exactly there.
struct BattleInput {
  uint64_t frame = 0;
  uint32_t after = 0;
  int msgId = 0;
  MsgData body;
  uint32_t depth = 0;
  bool inFrame = false;
};
// Deeper than this the requests a handler sends inside answers are refused:
// a handler that answers every answer with a request would never end.
inline constexpr uint32_t kMaxRequestDepth = 16;

struct BattleExit {
  int ret = 0;
  int star = 0;
};

class BSBattle {
 public:
  explicit BSBattle(BattleHooks hooks = {});
  BSBattle(const BSBattle&) = delete;
  BSBattle& operator=(const BSBattle&) = delete;

  BattleContext& context() { return battle_; }
  const BattleContext& context() const { return battle_; }

  // ---- Battle-band entry ----
  // A request from the battle screen (or a recorded input): read strictly,
  // then dealt; a body that does not read is logged and has no effect.
  void dealReq(int msgId, MsgData& body);
  // A request already read.
  void dealReq(const BRequest& req);
  // The dispatcher, for its barrier lookup; requests go through dealReq, so
  // that the battle record sees them.
  BNet& net() { return net_; }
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
  // Sees every request with the point it arrived at (the battle record).
  void setInputObserver(std::function<void(const BattleInput&)> observer) { inputObserver_ = std::move(observer); }

  // ---- The battle log (the modes that keep replays) ----
  // Every notification is offered to it; it keeps those of a logged mode.
  const BattleLog& battleLog() const { return blog_; }
  void savePlayerBLog(const SideBattleData& myData, const SideBattleData& enemyData, const BattleParams& params) {
    blog_.savePlayerBLog(myData, enemyData, params);
  }

  // ---- A battle ----
  // Resets the session and starts the battle; the step source must outlive
  // it. False (with a line naming the side, the unit and the field) when a
  // unit record is refused: then nothing runs.
  bool enterBattle(const BattleSetup& setup, StepSource& steps);
  void logicRunByCli();
  // Ends the battle once; a later call is logged and changes nothing.
  void exitBattle(int ret1, int star1, int ret2, int star2);
  void unscheduleCliRun();
  void pauseBattle(std::optional<int64_t> PID = std::nullopt);
  void resumeBattle(std::optional<int64_t> PID = std::nullopt);
  // The battle screen opened or closed (Player.inBattle).
  void setPlayerInBattle(bool open) { battle_.entry.playerInBattle = open; }
  // A side found itself wiped out: the end step, through the tutorial when
  // the battle has one.
  void onSideDead(BPlayer& side);
  double getBTime() const { return battle_.clocks.getBTime(); }
  // The entries of one side's units (side 1 for its PlayerID, else side 2).
  std::vector<HeroHpMp> getHeroHPMP(int64_t PID) const;

  bool running() const { return start_; }
  // Frames run so far in this battle; during a frame, the running frame's index.
  uint64_t frameIndex() const { return frameIndex_; }
  bool inFrame() const { return inFrame_; }
  // Requests being dealt at this moment (see BattleInput::depth).
  uint32_t requestDepth() const { return requestDepth_; }
  // The hash chain: after each frame the head takes in the whole battle
  // state, which costs a read of every unit, effect and skill. Only a
  // record, a replay or a check of runs reads it, so a battle keeps it only
  // when asked; a client battle nobody records runs without it. A battle
  // keeps it or not from its entry on: set it before enterBattle (it holds
  // for the session's later battles too).
  void keepHashChain(bool keep) { keepChain_ = keep; }
  bool keepsHashChain() const { return keepChain_; }
  // The hash after the last frame (the chain's head); of a battle that keeps
  // no chain, the seeds' start of it, and an error line once a battle.
  uint64_t hash() const;
  // The result the first exit notification of this battle carried.
  const std::optional<BattleExit>& exitResult() const { return exitResult_; }

  // Stores a finite rate above 0 (an absent or refused one keeps the old)
  // and answers the stored rate.
  double speedUp(std::optional<double> rate);
  void doBulletTime(bool stop = false);
  void ckBulletTime();

  BPlayer* getPlayer(int64_t PID) const;
  BPlayer* player1() const { return player1_.get(); }
  BPlayer* player2() const { return player2_.get(); }
  BHero* getHero(int64_t PID, int fmtIdx) const;
  BHero* getEnemyHero(int64_t PID, int fmtIdx) const;
  const BKEYDAF& evidence() const { return battle_.evidence; }
  bool isPvpType() const { return battle_.isPvpType(); }
  bool halfPvpType() const { return battle_.halfPvpType(); }
  bool wholePvpType() const { return battle_.wholePvpType(); }

 private:
  void clr();
  // Starts the battle log afresh, kept or not, with the notifier's hook.
  void keepLog(bool logged);
  void chainFrame();
  void finishBattle();

  BattleContext battle_;
  BattleCommandMap commands_;
  BattleLog blog_;
  BNet net_{*this};
  std::function<void(const BattleInput&)> inputObserver_;
  StepSource* steps_ = nullptr;
  std::unique_ptr<BPlayer> player1_, player2_;
  BattleSetup setup_;
  // Lives as long as one battle: a tutorial's deferred end step holds it
  // weakly and does nothing once the battle is gone.
  std::shared_ptr<int> battleToken_;
  bool ended_ = false;
  bool start_ = false;
  bool scheduled_ = false;
  bool inFrame_ = false;
  uint32_t requestDepth_ = 0;
  uint64_t frameIndex_ = 0;
  uint64_t hashHead_ = 0;
  bool keepChain_ = false;
  bool battleKeepsChain_ = false;  // keepChain_ at this battle's entry
  mutable bool unkeptHashAsked_ = false;
  std::optional<BattleExit> exitResult_;
};

}  // namespace orv::app::battle
