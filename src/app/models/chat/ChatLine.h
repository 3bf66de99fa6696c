#pragma once
// One channel line as the chat replies carry it and the chat lists hold it,
// and the reading of a reply's line from its wire form: Base64 texts decoded
// strictly within their caps, texts checked and filtered, numbers checked.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// One coloured run of a system line; a name link carries the player's id.
struct ChatTextRun {
  std::array<int, 3> color{255, 255, 0};
  std::string str;
  bool underline = false;
  std::optional<int64_t> playerID;
};

inline constexpr int kChatChannelAll = 1;
inline constexpr int kChatChannelWorld = 2;
inline constexpr int kChatChannelUnion = 3;
inline constexpr int kChatChannelPrivate = 4;
inline constexpr int kChatChannelTeam = 5;
inline constexpr int kChatChannelSystem = 6;
inline constexpr int kChatChannelCount = 6;

struct ChatChannelMsg {
  int ChnlID = kChatChannelWorld;  // 2 world, 3 union, 6 system
  int64_t MsgIdx = 0;              // the server's index, then the running number of the list holding it
  std::optional<int64_t> PlayerID;  // none on system lines
  std::optional<std::string> Name;  // none when missing or unreadable (shown by id)
  std::string MsgStr;               // the text (a share: record "}@" comment)
  std::vector<ChatTextRun> runs;    // system lines: the sentence
  int MType = 0;                    // 0 text, 1 battle-replay share
  int64_t SendT = 0;                // server clock; device clock on system lines
  int64_t UnionID = 0;
  std::optional<int> SysChatType;
  bool skyFlag = false;
  std::optional<nlohmann::json> MvInfo;

  bool isSystem() const { return ChnlID == kChatChannelSystem; }
  // A received text holding "*" was masked; system lines never count.
  bool isMasked() const { return !isSystem() && MsgStr.find('*') != std::string::npos; }
};

using ChatLine = std::shared_ptr<ChatChannelMsg>;

// Reads one line of a reply's MsgLst; nothing (with the fault noted in
// `faults`) when its PlayerID or MsgIdx does not read. A Name over 64 bytes,
// a MsgStr over 2,048 bytes, a text that is not Base64 or not UTF-8 counts
// as failed (no name, empty text). Every text passes the sensitive-word
// filter (a share's comment only, so its record stays readable).
ChatLine readChatLine(const nlohmann::json& raw, std::string& faults);

// The most lines taken from one reply.
inline constexpr size_t kMaxLinesPerReply = 60;

}  // namespace orv::app
