#pragma once
// The chat fixture (chat.json): the world channel's scripted lines.
//
//   {"world": {"intervalSecs": 15, "lines": [{"PlayerID": 9001, "Name": "Rook", "Text": "..."}, ...]}}
//
// Texts are written plain; the channel Base64-codes them as the game server
// does. The first scripted line is there when the world starts, and one more
// comes every intervalSecs, going round the list.
//
// A union may be given too, whose members share a channel of their own in
// the same form (the world holds no unions otherwise):
//
//   "union": {"UnionID": 77, "Members": [9001, ...], "intervalSecs": 30, "lines": [...]}
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orv::devserver {

inline constexpr std::size_t kMaxScriptedChatLines = 200;
inline constexpr std::size_t kMaxChatNameBytes = 64;
inline constexpr std::size_t kMaxChatTextBytes = 2048;

// Base64 of RFC 4648 with padding, as the chat messages carry their texts.
std::string base64(const std::string& bytes);

// "" when the fixture passes, else the fault (without the file name).
std::string checkChatFixture(const nlohmann::json& fixture);
// The same for its scripted private peer:
//   "peer": {"PlayerID": 900100, "Name": "Wren", "Lvl": 24, "MID": 10036,
//            "greetSecs": 20, "greeting": "...", "replies": ["...", ...]}
// It greets each player greetSecs after entry and answers every message
// sent to it with the next of its replies.
std::string checkPrivatePeerFixture(const nlohmann::json& peer);

// The kinds of system broadcast the world makes (the control command's and
// the timed broadcasts').
inline constexpr const char* kBroadcastKinds[] = {"arena-rank", "streak", "boss-hp", "notice", "popup", "sky"};
bool knownBroadcastKind(const std::string& kind);
// The same for its timed broadcasts:
//   "broadcasts": {"firstSecs": 30, "intervalSecs": 90, "kinds": ["arena-rank", ...]}
// Each player in the game gets the first firstSecs after entry, then one
// every intervalSecs, going round the kinds.
std::string checkBroadcastFixture(const nlohmann::json& broadcasts);
// The same for its union.
std::string checkUnionChatFixture(const nlohmann::json& u);
inline constexpr std::size_t kMaxUnionChatMembers = 200;

// One line of a channel as the world keeps it.
struct ChannelLine {
  int64_t msgIdx = 0;
  int64_t playerId = 0;
  std::string name;
  std::string text;
  int mType = 0;
  int64_t sendT = 0;
};

// A channel (the world's or the union's): the scripted lines as they come
// due, and the lines the players sent, under one running index. Only the
// newest lines are kept.
class ChatChannel {
 public:
  static constexpr std::size_t kKeptLines = 200;
  static constexpr std::size_t kLinesPerReply = 60;

  // `section`: a checked channel section of chat.json ({intervalSecs,
  // lines}), or null for a channel of sent lines only.
  ChatChannel(const nlohmann::json* section, int64_t startSecs);

  // Adds the scripted lines due by `now` (at most the kept number when the
  // clock jumped far ahead).
  void advance(int64_t now);
  int64_t append(int64_t playerId, const std::string& name, const std::string& text, int mType, int64_t now);
  // The lines after `seen`, newest first, at most `most`.
  std::vector<ChannelLine> after(int64_t seen, std::size_t most = kLinesPerReply) const;
  int64_t newestIdx() const { return nextIdx_ - 1; }

 private:
  void push(ChannelLine line);

  std::vector<ChannelLine> script_;
  int64_t intervalSecs_ = 15;
  int64_t startSecs_ = 0;
  int64_t scriptedDone_ = 0;  // how many scripted lines came so far
  int64_t nextIdx_ = 1;
  std::deque<ChannelLine> lines_;
};

}  // namespace orv::devserver
