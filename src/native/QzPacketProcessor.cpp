/*
 * Keeps a table from message id to handler and runs the matching entry.
 */
#include "native/QzPacketProcessor.h"

#include "base/Log.h"

namespace orv {

void CQzPacketProcessor::RegisterCommand(int32_t msgID, int32_t listenerID, QzCommandFn fn) {
  if (!fn) {
    logError("RegisterCommand %d: empty handler ignored", msgID);
    return;
  }
  // Swaps the pointer and leaves the old entry untouched, so a call in progress keeps its handler.
  commands_[msgID] = std::make_shared<const Command>(Command{listenerID, std::move(fn)});
}

void CQzPacketProcessor::UnRegisterCommand(int32_t msgID) { commands_.erase(msgID); }

int32_t CQzPacketProcessor::ListenerOf(int32_t msgID) const {
  auto it = commands_.find(msgID);
  return it == commands_.end() ? -1 : it->second->listenerID;
}

bool CQzPacketProcessor::Dispatch(int32_t sessionId, uint32_t msgSID, int32_t msgID,
                                  const std::string& body) const {
  auto it = commands_.find(msgID);
  if (it == commands_.end()) return false;
  // The call goes through this copy because the handler may erase the map entry and invalidate
  // `it`.
  std::shared_ptr<const Command> cmd = it->second;
  cmd->fn(sessionId, msgSID, msgID, body);
  return true;
}

}  // namespace orv
