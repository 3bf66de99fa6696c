#pragma once
// The handler map of the battle session: one handler per battle-band id,
// registered by the message layer for the battle screen and kept from battle
// to battle. As a sink it turns each notification into the client's JSON
// form and calls the handler of its id with session id and serial 1.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "app/battle/BNotifier.h"

namespace orv::app::battle {

// The message layer's handler form: (session id, serial, id, body).
using BattleMsgHandler = std::function<void(int32_t sessionId, uint32_t serial, int32_t msgId, MsgData& body)>;

class BattleCommandMap final : public BattleSink {
 public:
  // Stores the handler under the id; a later registration replaces it. The
  // listener id is not used. When a replay map is attached (the open battle
  // screen's), the handler is handed to it as well.
  void RegisterCommand(int msgId, int listenerId, BattleMsgHandler handler);
  void setReplayMapHook(std::function<void(int msgId, const BattleMsgHandler&)> hook) { replayHook_ = std::move(hook); }

  // A notification that arrived from elsewhere (the real-time duel server):
  // its handler is called with the four arguments, or the id is logged.
  void dealReq(int32_t sessionId, uint32_t serial, int msgId, MsgData& body);

  void deliver(const BNotice& notice) override;
  bool hasHandler(int msgId) const { return handlers_.count(msgId) != 0; }

 private:
  std::unordered_map<int, BattleMsgHandler> handlers_;
  std::function<void(int, const BattleMsgHandler&)> replayHook_;
};

}  // namespace orv::app::battle
