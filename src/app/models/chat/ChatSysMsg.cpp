/*
 * Checks the frame of a broadcast strictly and its records loosely. A bad frame gives nothing,
 * while a bad record becomes a message with empty fields and keeps its place in the list. Num must
 * be a number, but the list's own length decides how many are read.
 */
#include "app/models/chat/ChatSysMsg.h"

#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

std::optional<std::vector<ChatSysMsg>> readSysChatNotice(const nlohmann::json& body) {
  if (!body.is_object()) return std::nullopt;
  const auto chatIf = body.find("ChatIf");
  if (chatIf == body.end() || !chatIf->is_object()) return std::nullopt;
  const auto num = chatIf->find("Num");
  const auto lst = chatIf->find("SysChatLst");
  if (num == chatIf->end() || !num->is_number() || lst == chatIf->end() || !lst->is_array()) {
    logError("ChatScheduler: a system broadcast without its Num or SysChatLst is not read");
    return std::nullopt;
  }
  std::vector<ChatSysMsg> out;
  for (const auto& raw : *lst) {
    if (out.size() == kMaxSysChatRecords) {
      logError("ChatScheduler: a system broadcast brought %zu records; those beyond %zu are dropped", lst->size(),
               kMaxSysChatRecords);
      break;
    }
    ChatSysMsg msg;
    if (raw.is_object()) {
      if (const auto t = raw.find("ChatType"); t != raw.end()) msg.ChatType = platform::intValue(*t, 0, 1 << 30);
      if (const auto s = raw.find("SysChat"); s != raw.end() && s->is_object()) msg.SysChat = *s;
    }
    // Added even when both fields are empty, so unreadable records count towards the 60 too.
    out.push_back(std::move(msg));
  }
  return out;
}

}  // namespace orv::app
