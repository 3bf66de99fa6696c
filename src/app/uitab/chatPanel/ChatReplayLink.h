#pragma once
// The replay links of the chat lists and the private conversation: a
// stored battle plays while it is under three days old, a live fight joins
// while it is 0 to 899 s old; otherwise the player is told the video has
// expired. Links come only from checked replay records.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/uitab/common/recordPanel/ReplayInfo.h"

namespace orv::app {

inline constexpr int64_t kChatReplayKeepSecs = 259'200;
inline constexpr int64_t kChatLiveWatchSecs = 900;
inline constexpr const char* kChatReplayExpired = "视频已过期";

enum class ChatReplayAction { JoinLive, PlayStored, Expired, Nothing };

// What a tap on the link does at `age` seconds after the battle.
ChatReplayAction chatReplayAction(const ReplayInfo& info, int64_t age);

// A system line's replay information {chlPlayerID, pvpType, logIdx, extra}
// as a record, when every field is within its bounds (ids 1 to 2^53 - 1, a
// battle kind, indexes 0 to 2^32 - 1).
std::optional<ReplayInfo> replayOfMvInfo(const nlohmann::json& mvInfo);

// The tap: age = now on the server clock minus the battle's time in the
// server's zone; joins, plays or shows the expiry toast on the current
// root screen. What it did.
ChatReplayAction openChatReplay(const ReplayInfo& info);

}  // namespace orv::app
