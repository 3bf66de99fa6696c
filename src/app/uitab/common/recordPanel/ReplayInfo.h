#pragma once
// The replay record that names one stored battle replay, and its chat text.
// A share is the record as one JSON object, "@", and the sharer's comment; a
// private share puts "分享战报#" in front. Shares arrive from other players,
// so the reader accepts a record only when every field is what a replay link
// needs: nothing from a share reaches a download path unchecked.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

struct ReplayExtra {
  std::string type;                      // "wushuang" or "sky"
  std::map<std::string, int64_t> fields;  // BSID, EnemyID, BattleIdx ...
  bool operator==(const ReplayExtra&) const = default;
};

struct ReplayInfo {
  std::string CNickname;  // the challenger
  std::string BNickname;  // the challenged player
  int64_t ChalID = 0;     // the challenger's player id
  int PvpType = 0;
  int64_t BLIdx = 0;  // the battle-log index (record rows: the challenge time)
  std::optional<ReplayExtra> extra;
  bool operator==(const ReplayInfo&) const = default;

  nlohmann::json toJson() const;
};

// Bounds of what a share may hold.
inline constexpr size_t kMaxShareNickBytes = 96;
inline constexpr size_t kMaxShareTextBytes = 4096;
inline constexpr size_t kMaxShareExtraFields = 8;
inline constexpr int64_t kMaxShareChalID = (int64_t{1} << 53) - 1;
inline constexpr int64_t kMaxShareBLIdx = (int64_t{1} << 32) - 1;
inline constexpr std::string_view kPrivateSharePrefix = "分享战报#";

// The battle kinds a replay can be stored for.
bool isReplayPvpType(int64_t pvpType);

// The JSON part of a share (invalid UTF-8 in a nickname is replaced, never thrown on).
std::string replayShareJson(const ReplayInfo& info);
// JSON part + "@" + comment; the private form starts with kPrivateSharePrefix.
std::string channelShareText(const ReplayInfo& info, std::string_view comment);
std::string privateShareText(const ReplayInfo& info, std::string_view comment);

struct ReplayShare {
  ReplayInfo info;
  std::string comment;
  bool isPrivate = false;
};

// Reads a channel text (starting with "{") or a private text (starting with
// the prefix). The JSON part ends where its first complete value ends, so a
// nickname holding "}@" or "#" reads back whole; the comment is what follows
// the next "@". Anything that is not a valid replay record is no link: a log
// line, and nothing.
std::optional<ReplayShare> parseReplayShare(std::string_view text);

// The comment a share dialog starts with for a record.
std::string defaultShareComment(const ReplayInfo& info);

}  // namespace orv::app
