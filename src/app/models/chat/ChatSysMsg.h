#pragma once
// One system broadcast of the game server: its kind (1 to 30, the SC_ keys of
// luaDefine) and the record of the values its sentence needs. Names and the
// notice text come as plain text, ids as numbers.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace orv::app {

struct ChatSysMsg {
  std::optional<int64_t> ChatType;
  std::optional<nlohmann::json> SysChat;  // an object when present
};

// The most records one notification is read for.
inline constexpr std::size_t kMaxSysChatRecords = 60;

// The records of a msgid_P_SYS_CHAT_NTF body {ChatIf {Num, SysChatLst}};
// nothing when ChatIf, Num or SysChatLst is missing or of the wrong kind.
// A ChatType that is no whole number and a SysChat that is no object count
// as absent; records beyond 60 are dropped, with one log line.
std::optional<std::vector<ChatSysMsg>> readSysChatNotice(const nlohmann::json& body);

}  // namespace orv::app
