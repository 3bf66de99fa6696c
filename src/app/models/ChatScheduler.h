#pragma once
// The chat service: one long-lived object every chat surface talks to. It
// keeps the channel lines (world, union and the system lines mixed into
// them), polls the game server on one repeating timer, sends the player's
// own lines, hands new lines to the surfaces registered with it and keeps
// the union channel's unread mark. The game server is the authority on every
// line: the client keeps the last 60 lines of each list in memory, and on
// disk only its own sent texts and the union read mark.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "app/models/chat/ChatLine.h"
#include "app/models/chat/ChatSysMsg.h"
#include "app/models/chat/PrivateChats.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class AchievementForPower;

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

// A chat surface registered with the service, told apart by its name.
class ChatConsumer {
 public:
  static constexpr const char* kTickerName = "UIChatMenuController";
  static constexpr const char* kChatScreenName = "UIChatController";
  virtual ~ChatConsumer() = default;
  virtual std::string_view consumerName() const = 0;
  // Tickers: their number from getChatMenuIndex (the main city's is 1).
  virtual int chatMenuIndex() const { return 0; }
  // A ticker is handed the newest line; a chat screen the channel just sent
  // to (or nothing) and redraws its lists.
  virtual void onGetMsg(const ChatChannelMsg& /*line*/) {}
  virtual void onRefresh(std::optional<int> /*channelIdx*/) {}
  virtual void checkHasNewPrivateChat() {}
  // Chat screens only: rebuild the private partner list, open a private
  // chat, show a player's card (a name tapped in a list).
  virtual void doPriFriRefrush() {}
  virtual void jumpToPrivateChat(int64_t /*playerId*/) {}
  virtual void showPlayerInfo(int64_t /*playerId*/, const std::string& /*text*/, bool /*skyFlag*/) {}
};

// A channel list of the chat screen, kept by the service between the
// screen's visits until the next start.
class KeptChatList {
 public:
  virtual ~KeptChatList() = default;
  virtual int getIndex() const = 0;
  // Empties the list's lines.
  virtual void doClear() = 0;
  // Stops the list's timers before it goes.
  virtual void onExit() = 0;
  // Whether its view is on a screen now.
  virtual bool isAttached() const = 0;
};

class ChatSchedulerModel : public SectionModel, public MsgOwner {
 public:
  static constexpr size_t kRetainMsgNum = 60;
  static constexpr double kShortLoopTime = 3;
  static constexpr double kLongerLoopTime = 10;
  static constexpr int64_t kFilteredSilenceSecs = 60;
  static constexpr const char* kLoopChatMenu = "chatMenu";
  static constexpr const char* kLoopChatPanel = "chatPanel";

  ChatSchedulerModel() : SectionModel("ChatScheduler") {}
  ~ChatSchedulerModel() override;

  // Start or restart (each entry of the main city): empty lists, numbers
  // from 1, the reply handlers registered. A running poll timer stays.
  void doInit();
  // (Re)starts the one poll timer: 10 s for "chatMenu", 3 s for any other
  // kind; an empty kind stops it.
  void createLoop(std::string_view kind);
  // One poll now (nothing without a registered consumer).
  void onLoop();
  void regDealMsg(const std::shared_ptr<ChatConsumer>& consumer);
  void unregDealMsg(const ChatConsumer* consumer);
  int getChatMenuIndex() { return ++chatMenuIndex_; }
  // Whether the surface is registered now.
  bool isRegistered(const ChatConsumer* consumer) const;

  // Records the text under MsgIdx + 1 and sends msgid_P_SENDMSG_REQ without
  // the spinner. Within 60 s of an own line that came back masked nothing
  // is sent: the line shows only on the player's own client.
  void sendChatMsg(const ChatMsg& msg);
  // Sends msgid_P_SEND_PRI_MSG_REQ {RecePID, MType, Msg} with the spinner; a
  // plain text (type 0) passes the sensitive-word filter first, a replay
  // share goes unchanged.
  void sendPrivateChatMsg(int64_t receiverId, const std::string& text, int mType = 0) {
    private_.sendPrivateChatMsg(receiverId, text, mType);
  }

  // ---- the private half ----
  PrivateChats& privateChats() { return private_; }
  const PrivateChats& privateChats() const { return private_; }
  bool getHasNewPrivateChat() const { return private_.getHasNewPrivateChat(); }
  // Calls checkHasNewPrivateChat of every registered surface.
  void checkHasNewPrivateChat();
  // Calls doPriFriRefrush of every registered chat screen.
  void doPriFriRefrush();
  // Has the registered chat screen open that private chat; false when no
  // chat screen is registered.
  bool jumpToPrivateChat(int64_t playerId);
  // A message item's name was tapped: the registered chat screens show the card.
  void onPlayerNameTouch(int64_t playerId, const std::string& text, bool skyFlag);

  // ---- the chat screen's kept lists ----
  std::vector<std::shared_ptr<KeptChatList>> ChatListViewArr;
  // Stops and forgets every kept list (a list not on a screen goes with it).
  void clearExistMsgLst();

  // ---- the banner on top of the running scene ----
  // A system line that concerns the player: while the main city's ticker
  // is registered the line reaches its marquee or ticker through the
  // lists; otherwise it scrolls in the banner (made on first need).
  void checkIsOnMainCity(const ChatChannelMsg& line);
  // Removes and forgets the banner (doInit; the main city resumed).
  void clearTopScrollFontPanel();
  bool hasTopScrollFontPanel() const { return bannerShown_; }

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

  // A system line waiting to be merged into the lists (the system half fills it).
  void bufferSysLine(ChatLine line);

  // ---- system lines (ChatSysLines.cpp) ----
  // msgid_P_SYS_CHAT_NTF: each record in list order; a world-boss kill
  // names the killer to the world-boss model, a sky-arena rank goes to the
  // sky screens while the player has not joined the season, then the line.
  void onSysChatNtf(const nlohmann::json& body);
  // One system line from a broadcast. A server notice to be shown as a
  // popup opens the notice instead and uses no number; a broadcast without
  // a sentence makes nothing; a sky line not concerning the player uses its
  // number but is not kept.
  void setSysMsgTabByType(const ChatSysMsg& msg);
  // A friend came online (the friends model): nothing without a nickname.
  void onFriendOnLine(int64_t playerId, const std::optional<std::string>& nickname);
  // A skipped automatic sky or 3-on-3 challenge ended against `enemyName`.
  void onSkyEnd(const std::string& enemyName);
  void onWushuangEnd(const std::string& enemyName);
  // The number the next system line gets (from 1 at each doInit).
  int64_t sysMsgIdx() const { return sysMsgIdx_; }
  // The most notice popups open at once; a further notice is logged and dropped.
  static constexpr int kMaxOpenNotices = 5;
  struct SysHooks {
    // Opens the notice popup with the text on the running scene; the popup
    // calls the given function when it closes. False: it could not open.
    std::function<bool(const std::string&, std::function<void()>)> showNotice;
  };
  SysHooks& sysHooks() { return sysHooks_; }
  int openNotices() const { return openNotices_; }

  // A server-unique achievement taken by a player (the achievements model's
  // broadcast): the announcement line of its title and condition, buffered
  // for the lists. An achievement the table lacks makes no line (logged).
  void onAchieveMsg(const std::string& nickname, int64_t playerId, int achieveId);
  // The main city's arena-power tracker, whose power change and achievement
  // flag the ticker poll reports; none while there is no main city.
  void setArenaPowerTracker(std::weak_ptr<AchievementForPower> tracker) { powerTracker_ = std::move(tracker); }

  // The service owns its handlers; it records nothing.
  void registerMsg(int) override {}

  // Indexes of the newest world (chat screen and ticker polls) and union line seen.
  int64_t lastMsgID = 0;
  int64_t lastMsgIDForOne = 0;
  int64_t unionLastMsgID = 0;
  // The chat screen's shown tab.
  int showChannelIndex = kChatChannelAll;

  // ---- what the surfaces read ----
  const std::deque<ChatLine>& channelList(int id) const;
  const std::deque<ChatLine>& unionMsgList() const { return unionMsgList_; }
  const std::deque<ChatLine>& sysMsgList() const { return sysMsgList_; }
  int64_t serverCurTime() const { return serverCurTime_; }
  const ChatLine& lastGetActiveMsg() const { return lastGetActiveMsg_; }
  int64_t lastSendFilterTime() const { return lastSendFilterTime_; }
  const std::string& loopType() const { return loopType_; }
  bool loopRunning() const;
  // Stops the poll timer (on the scheduler it was made on).
  void stopLoop();
  // The channel labels by id: "【" + the looked-up name + "】".
  const std::string& channelLabel(int id) const;

  // ---- hooks the shell installs ----
  struct Hooks {
    // The newest screen's name, or nothing without a screen.
    std::function<std::optional<std::string>()> newestScreenName;
    // The main city's marquee; absent while there is no main city.
    std::function<void(const ChatChannelMsg&)> showScrollFontPanel;
    // The banner: hands it a line (making it when there is none), and removes it.
    std::function<void(const ChatChannelMsg&)> showTopScrollFontPanel;
    std::function<void()> removeTopScrollFontPanel;
  };
  Hooks& hooks() { return hooks_; }
  // The screen stack's answer for every service made later (the shell sets
  // it at start, before the models exist); an instance's own hook wins.
  static void setNewestScreenSource(std::function<std::optional<std::string>()> source);
  // The banner's widget for every service made later (the shell's marquee);
  // an instance's own hooks win.
  static void setBannerSource(std::function<void(const ChatChannelMsg&)> show, std::function<void()> remove);

 protected:
  void onClear() override;

 private:
  struct Reply {
    bool hasList = false;
    std::vector<ChatLine> lines;  // newest first, as they came
    std::optional<int64_t> msgIdx;
    bool unionReply = false;
  };
  enum class Mode { GetOne, GetChat };
  void onReply(const nlohmann::json& data, Mode mode, std::optional<int> refresh);
  Reply readReply(const nlohmann::json& data);
  void testMasked(std::vector<ChatLine>& lines);
  void onGetMsgBack(Reply& reply, Mode mode, std::optional<int> refresh, bool echo);
  void addOneMsgForChl(const ChatLine& line, int listId);
  void appendUnionLine(const ChatLine& line);
  void handOn(const ChatLine& line, std::optional<int> refresh);
  void toMarquee(const ChatLine& line);
  void placeSysLine(const ChatLine& line, ChatLine& last);
  std::vector<std::shared_ptr<ChatConsumer>> consumers();
  std::optional<nlohmann::json> readUnionMark() const;
  void localEcho(const ChatMsg& msg);
  void initSysHalf();
  void fileSysLine(ChatLine line, bool keep, bool concerns);
  void autoChallengeEnd(const std::string& enemyName, bool sky);

  std::array<std::deque<ChatLine>, kChatChannelCount> chatMsgLst_;
  std::array<int64_t, kChatChannelCount> chlCurIdxLst_{1, 1, 1, 1, 1, 1};
  std::deque<ChatLine> unionMsgList_;
  std::deque<ChatLine> sysMsgList_;
  std::array<std::string, kChatChannelCount> labelArr_;
  std::string loopType_ = kLoopChatMenu;
  int64_t serverCurTime_ = 0;
  ChatLine lastGetActiveMsg_;
  int64_t lastSendFilterTime_ = 0;
  int chatMenuIndex_ = 0;
  bool unionChatMarker_ = false;
  int sendChannelIdx_ = kChatChannelWorld;
  std::vector<std::weak_ptr<ChatConsumer>> consumers_;
  std::optional<engine::TimerId> loop_;
  uint64_t loopGeneration_ = 0;
  Hooks hooks_;
  std::weak_ptr<AchievementForPower> powerTracker_;
  int64_t sysMsgIdx_ = 1;
  SysHooks sysHooks_;
  int openNotices_ = 0;
  LifeToken alive_;
  PrivateChats private_{*this, alive_};
  bool bannerShown_ = false;
};

inline ServiceRef<ChatSchedulerModel> ChatScheduler{"ChatScheduler"};

}  // namespace orv::app
