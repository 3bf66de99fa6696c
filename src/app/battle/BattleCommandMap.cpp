/*
 * Routes battle messages by id to the one handler stored for each, converting engine notifications
 * to JSON on the way.
 */
#include "app/battle/BattleCommandMap.h"

#include "base/Log.h"

namespace orv::app::battle {

void BattleCommandMap::RegisterCommand(int msgId, int /*listenerId*/, BattleMsgHandler handler) {
  // The hook has to run first: the move on the next line leaves the local handler without its
  // target.
  if (replayHook_) replayHook_(msgId, handler);
  handlers_[msgId] = std::move(handler);
}

void BattleCommandMap::dealReq(int32_t sessionId, uint32_t serial, int msgId, MsgData& body) {
  auto it = handlers_.find(msgId);
  if (it == handlers_.end() || !it->second) {
    logInfo("BSBattle dealReq:%d not handle", msgId);
    return;
  }
  // A copy of the handler: it may register another handler for its own id.
  BattleMsgHandler handler = it->second;
  handler(sessionId, serial, msgId, body);
}

void BattleCommandMap::deliver(const BNotice& notice) {
  const int id = msgIdOf(notice);
  auto it = handlers_.find(id);
  // Unlike dealReq, an id without a handler is dropped without a log line, before the body is
  // built.
  if (it == handlers_.end() || !it->second) return;
  MsgData body = toMsgData(notice);
  BattleMsgHandler handler = it->second;
  handler(1, 1, id, body);
}

}  // namespace orv::app::battle
