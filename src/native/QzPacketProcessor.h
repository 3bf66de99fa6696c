#pragma once
// One handler per message id (connection events included). Handlers may
// register, replace or remove commands, even their own, while they run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orv {

using QzCommandFn =
    std::function<void(int32_t sessionId, uint32_t msgSID, int32_t msgID, const std::string& body)>;

class CQzPacketProcessor {
 public:
  // From now on every incoming message with that id calls fn; a later
  // registration of the same id replaces the earlier one.
  void RegisterCommand(int32_t msgID, int32_t listenerID, QzCommandFn fn);
  void UnRegisterCommand(int32_t msgID);
  bool HasCommand(int32_t msgID) const { return commands_.count(msgID) != 0; }
  // The listener id the command of msgID was registered under, -1 when none.
  int32_t ListenerOf(int32_t msgID) const;
  void Clear() { commands_.clear(); }

  // Calls the command of msgID; false when none is registered. Exceptions of
  // the handler pass through to the caller.
  bool Dispatch(int32_t sessionId, uint32_t msgSID, int32_t msgID, const std::string& body) const;

 private:
  struct Command {
    int32_t listenerID;
    QzCommandFn fn;
  };
  // shared_ptr: a running handler stays alive while it replaces or removes itself.
  std::map<int32_t, std::shared_ptr<const Command>> commands_;
};

}  // namespace orv
