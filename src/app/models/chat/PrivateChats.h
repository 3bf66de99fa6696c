#pragma once
// The chat service's private half: every player the player has a private
// conversation with (friend or not), the messages of each with their unread
// flags, sending, fetching and receiving private messages, and the start of
// a private chat from other screens. The service starts it in its doInit and
// rebuilds the list from the stored history and the server's list; the
// private chat panels draw from it.
//
// Everything from the server is checked before it is kept: ids through the
// checked readers, nicknames and texts Base64-decoded within their caps,
// well-formed UTF-8 without control characters, and every other player's
// text through the sensitive-word filter. A player on the blacklist never
// gets an entry, so nothing of theirs is filed or stored.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"

namespace orv::app {

class ChatSchedulerModel;

// One private message.
struct ChatPrivateMsg {
  int64_t SendPID = 0;
  int64_t RecePID = 0;
  std::string Msg;                // plain; a replay share is "分享战报#" + record + "@" + comment
  int64_t SendT = 0;              // seconds: the server's, or the device clock for own sent ones
  int MType = 0;                  // 0 text, 1 replay share
  std::optional<int64_t> MsgIdx;  // the server's index of a newly pushed message
  bool isNew = false;             // set by the conversation while it draws the message
};

// One entry of the private list.
struct ChatPrivatePeer {
  int64_t ID = 0;
  int FriendFlag = 0;
  int NewMsgFlag = 0;
  int OnlineFlag = 0;
  // The checked player block: PlayerID, Nickname, Lvl, MID, UnionNi (names plain).
  nlohmann::json PlayerIf = nlohmann::json::object();
  std::deque<ChatPrivateMsg> msgArr;     // read, oldest first
  std::deque<ChatPrivateMsg> newMsgArr;  // new, oldest first
  // True once the server's waiting messages were fetched or a message was
  // filed as new; false after the history load; unset for server entries.
  std::optional<bool> hasGetSevMsg;

  std::string nickname() const;
};

// Reads a player block of the private messages: PlayerID required (1 to
// 2^53 - 1); Nickname and UnionNi Base64-coded when `coded`, else plain,
// each at most 64 bytes of UTF-8 (a failed one reads as empty); Lvl and MID
// checked. Nothing, with the fault in `faults`, without a readable PlayerID.
std::optional<nlohmann::json> readPrivatePlayerBlock(const nlohmann::json& raw, bool coded, std::string& faults);

class PrivateChats {
 public:
  // The most entries and messages taken from one server message, and the
  // most messages a peer keeps in each of its two lists.
  static constexpr std::size_t kMaxPeersPerMessage = 200;
  static constexpr std::size_t kMaxMessagesPerMessage = 30;
  static constexpr std::size_t kMaxKeptPerList = 30;
  // The longest private text a player may type, in characters.
  static constexpr std::size_t MAX_PRIVATE_MAG_LEN = 100;

  PrivateChats(ChatSchedulerModel& service, const LifeToken& alive) : service_(service), alive_(alive) {}

  // The private start of the service's doInit: the list emptied, the
  // handlers registered (owner: the service), the server's list asked for.
  void start();
  // Loads the stored conversations into the list (the end of doInit).
  void checkRecord();
  // Logout: nothing of the account stays.
  void clear();

  // ---- the private list ----
  // Adds or updates an entry from {FriendFlag, NewMsgFlag, OnlineFlag,
  // PlayerIf}; its messages stay. A blacklisted player is never added.
  // False when nothing was added.
  bool initAddPrivatePlayer(const ChatPrivatePeer& entry);
  std::vector<const ChatPrivatePeer*> getFriendLst() const;
  ChatPrivatePeer* getPriFriendDataByID(int64_t id);
  const ChatPrivatePeer* getPriFriendDataByID(int64_t id) const;
  int getPriFriendTypeByID(int64_t id) const;
  std::string getPriNickNameByID(int64_t id) const;
  std::optional<nlohmann::json> getPriPlayerInfoByID(int64_t id) const;
  void setPriFriendNoNewMsg(int64_t id);
  // True when the entry's new-message flag is set (despite the name).
  bool getPriFriendNoNewMsg(int64_t id) const;
  int64_t getPriFriendLastMsgTime(int64_t id) const;
  bool getHasNewPrivateChat() const;
  std::optional<int64_t> getJumpToPrivateChatPlayerID() const { return jumpTo_; }
  void setJumpToPrivateChatPlayerID(std::optional<int64_t> id) { jumpTo_ = id; }
  void delPriFriendByID(int64_t id);
  void onMoveToBlack(int64_t id);

  // ---- messages ----
  // Starts a private chat: adds the entry when missing, sets the jump
  // target and has the registered chat screen jump to it, or opens the
  // chat screen on its private tab.
  void doPrivateChatStart(int64_t playerId, const ChatPrivatePeer& playerData);
  // Sends a private message (spinner shown); a type-0 text passes the
  // sensitive-word filter first. Only the last send is remembered.
  void sendPrivateChatMsg(int64_t receiverId, const std::string& text, int mType = 0);
  // Fetches the waiting messages of one peer.
  void doReqPLayerPriMsg(int64_t peerId);

  // ---- the friends model's hooks ----
  void onFriendAddPlayer(const ChatPrivatePeer& entry);
  void onFriendRemovePlayer(int64_t playerId);

  // Posts PRIVATE_CHAT_REFRESH_MSG.
  void doPriChatRefrush();

  // The shell's way to open the chat screen with its arguments
  // ({"chatType": "private"}); the models cannot reach the router.
  static void setChatScreenOpener(std::function<void(const nlohmann::json&)> opener);

 private:
  // Files a message with its peer: as read (the history load) or as new.
  void addSimpleMsgByPri(const ChatPrivateMsg& msg, bool read);
  void todoRecord(const ChatPrivateMsg& msg);
  int64_t peerOf(const ChatPrivateMsg& msg) const;
  void onOpenList(const nlohmann::json& data);
  void onFetched(const nlohmann::json& data);
  void onSent();
  void onPushed(const nlohmann::json& data);
  std::optional<ChatPrivateMsg> readMessage(const nlohmann::json& raw, std::string& faults) const;

  ChatSchedulerModel& service_;
  const LifeToken& alive_;
  std::map<int64_t, ChatPrivatePeer> friendLst_;
  std::optional<nlohmann::json> sendCurPriMsg_;
  std::optional<int64_t> getMsgCurArgs_;
  std::optional<int64_t> jumpTo_;
};

}  // namespace orv::app
