#pragma once
// Between the message layer and the battle engine. The battle screen's
// requests arrive as records through Network::Hooks::battleDealReq; each is
// read strictly into its typed request before the engine's dispatcher sees
// it, and a body that does not read is dropped with one line and no answer.
// The engine's answers and notifications go back as records to the message
// layer's wrapper for their id, which the adapter keeps (and hands to the
// open battle screen's replay map too). In a real-time duel the server's
// engine sends its notifications inside msgid_P_PVPB_DATA_NTF {ErrCode,
// MsgID, Msg}; dealLadderEnvelope lets through only battle notification ids
// with well-typed bodies.
//
// The adapter holds the battle through a getter: the session is made once
// by the battle manager, and the adapter never keeps its address.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "app/NetworkM.h"
#include "app/battle/BattleCommandMap.h"
#include "app/battle/net/BRequests.h"

namespace orv::app::battle {
class BSBattle;
}

namespace orv::app {

class BattleNetAdapter {
 public:
  // The running battle session, or none.
  using BattleSource = std::function<battle::BSBattle*()>;
  // Where a wrapper goes besides the session (the open battle screen's
  // mapHandlers4Replay); may do nothing when no screen is open.
  using ReplayMapHook = std::function<void(int msgId, const battle::BattleMsgHandler& handler)>;

  explicit BattleNetAdapter(BattleSource battle, ReplayMapHook replayMap = {});
  BattleNetAdapter(const BattleNetAdapter&) = delete;
  BattleNetAdapter& operator=(const BattleNetAdapter&) = delete;

  // Network::Hooks::battleDealReq: record → typed request → dispatcher.
  void dealReq(int msgId, MsgData& body);
  // Network::Hooks::battleRegisterCommand: keeps the wrapper for the id (a
  // later one replaces it) and registers it with the session when one runs.
  void registerCommand(int msgId, MsgHandler wrapper);
  // Gives a session made after the registrations every kept wrapper.
  void installInto(battle::BSBattle& battle) const;
  bool hasWrapper(int msgId) const { return wrappers_.count(msgId) != 0; }

  // The battle screen's handler of msgid_P_PVPB_DATA_NTF in a real-time duel.
  void dealLadderEnvelope(const MsgData& envelope);

  // Sets battleDealReq and battleRegisterCommand on the hooks; they do
  // nothing once this adapter is gone.
  void attach(Network::Hooks& hooks);

 private:
  BattleSource battle_;
  ReplayMapHook replayMap_;
  std::unordered_map<int, MsgHandler> wrappers_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Whether a notification body from the duel server is well typed: a record
// whose unit and code keys are whole numbers and whose points are finite
// {x, y}; `fault` names the first key that is not.
bool isWellTypedNotificationBody(const MsgData& body, std::string& fault);

}  // namespace orv::app
