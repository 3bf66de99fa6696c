#pragma once
// The chat's sending side as the rest of the client uses it before the chat
// screens exist: channel messages (world and union) and private messages,
// the indexes of the newest world and union messages received, and the rule
// that keeps the player quiet for a minute after the server sent one of
// their channel messages back filtered.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

// Posted (no payload) when private messages arrive or are sent and when the
// union chat's mark changes; the chat surfaces redraw their marks on it.
inline constexpr std::string_view PRIVATE_CHAT_REFRESH_EVENT = "PRIVATE_CHAT_REFRESH_MSG";

// A channel message as the server takes it.
struct ChatMsg {
  int MType = 0;  // 0 plain text, 1 a replay share
  std::string Msg;
  int ChnlID = 0;
  int64_t MsgIdx = 0;  // the newest message index of that channel the sender has seen
};

class ChatSchedulerModel : public SectionModel {
 public:
  // After a filtered echo the player's channel messages stay local this long.
  static constexpr double kFilteredSilenceSecs = 60;
  // The sent texts kept for matching the server's echoes.
  static constexpr size_t kMaxSentTexts = 200;

  ChatSchedulerModel() : SectionModel("ChatScheduler") {}

  // Records the text under MsgIdx + 1 and sends msgid_P_SENDMSG_REQ with the
  // message as its body, without the spinner. In the minute after a
  // filtered echo nothing is sent: the message comes back locally instead.
  void sendChatMsg(const ChatMsg& msg);
  // Sends msgid_P_SEND_PRI_MSG_REQ {RecePID, MType, Msg} with the spinner; a
  // plain text (type 0) passes the sensitive-word filter first, a replay
  // share goes unchanged.
  void sendPrivateChatMsg(int64_t receiverId, const std::string& text, int mType = 0);

  // The server sent one of the player's own channel messages back filtered.
  void noteFilteredEcho();
  bool inFilteredSilence() const;

  // The union chat's unread mark; setting it (whatever the value) posts
  // PRIVATE_CHAT_REFRESH_MSG.
  bool getUnionChatMarker() const { return unionChatMarker_; }
  void setUnionChatMarker(bool flag);
  // Empties the union chat (its lines and its newest index).
  void initUnionMsg();
  // The union model drops the player's union data; "clear" is the logout,
  // which keeps the stored read mark, any other reason resets it.
  void onLeaveUnion(std::string_view reason);
  // The union read mark of the per-player settings: {UnionID, LastMsgID}.
  static constexpr const char* kUnionReadMarkKey = "CHAT_UNION_IF";
  void storeUnionReadMark(int64_t unionId, int64_t lastMsgId);

  // Indexes of the newest world and union message received.
  int64_t lastMsgID = 0;
  int64_t unionLastMsgID = 0;

  const std::map<int64_t, std::string>& sentTexts() const { return sentTexts_; }
  // Messages fed back locally during the silence, oldest first.
  const std::vector<ChatMsg>& localEchoes() const { return localEchoes_; }
  // Called with each message fed back locally (the chat screen shows it).
  std::function<void(const ChatMsg&)> onLocalEcho;

 protected:
  void onClear() override;

 private:
  std::map<int64_t, std::string> sentTexts_;
  std::vector<ChatMsg> localEchoes_;
  std::optional<double> filteredAt_;
  bool unionChatMarker_ = false;
};

inline ServiceRef<ChatSchedulerModel> ChatScheduler{"ChatScheduler"};

}  // namespace orv::app
