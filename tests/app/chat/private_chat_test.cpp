// The chat service's private half against a loopback game server: the
// server's list, pushed and fetched messages with their receipts, the send,
// the stored history after a restart, the blacklist, starting a private
// chat, hostile messages, and the banner for lines concerning the player.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/Base64.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/chat/PrivateChatRecord.h"
#include "app/session/SessionFixture.h"
#include "base/Runtime.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using nlohmann::json;

// A consumer that only records: each callback counts or stores its arguments, so a test can tell
// what the chat service asked of it. One type plays both the chat screen and the ticker, told
// apart by name and menu index.
struct PrivateSurface : ChatConsumer {
  PrivateSurface(std::string n, int idx = 0) : name(std::move(n)), index(idx) {}
  std::string_view consumerName() const override { return name; }
  int chatMenuIndex() const override { return index; }
  void checkHasNewPrivateChat() override { ++marks; }
  void doPriFriRefrush() override { ++rebuilds; }
  void jumpToPrivateChat(int64_t id) override { jumps.push_back(id); }
  void showPlayerInfo(int64_t id, const std::string& text, bool sky) override {
    // The three card vectors grow together, so the same index in each belongs to the same call.
    cards.push_back(id);
    cardTexts.push_back(text);
    skyCards.push_back(sky);
  }
  std::string name;
  int index;
  int marks = 0;
  int rebuilds = 0;
  std::vector<int64_t> jumps, cards;
  std::vector<std::string> cardTexts;
  std::vector<bool> skyCards;
};

constexpr int64_t kMe = 1001;
constexpr int64_t kWren = 900100;

// Runs the chat service against the base fixture's scripted server. A test connects, calls start()
// to answer the list request, pushes or answers further frames, and then checks the live list, the
// stored records, the frames sent back and the two surfaces.
class PrivateChatTest : public session_test::SessionFixture {
 protected:
  PrivateChatTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    // Messages the player sends are filed with this ID as SendPID, and pushed ones name it as the
    // receiver.
    Player->init(json{{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
    // The newest screen reads as the main city in every test, so the banner test varies only the
    // registered consumers.
    ChatScheduler->hooks().newestScreenName = [] { return std::optional<std::string>("uiMainCity"); };
    ObjNotificationM->addEventListener(
        PRIVATE_CHAT_REFRESH_EVENT, [this](EventData*) { ++refreshEvents; }, "private_chat_test");
    // A filter that masks one word, to see which paths apply it.
    setSensitiveWordFilter([](std::string text) {
      // The search starts over after each replacement and ends because the mask holds no new
      // match: "well darn" becomes "well ****".
      for (size_t at = text.find("darn"); at != std::string::npos; at = text.find("darn")) text.replace(at, 4, "****");
      return text;
    });
  }
  ~PrivateChatTest() override {
    // The filter is taken out by hand so that the masking does not carry over into a later test.
    setSensitiveWordFilter(nullptr);
    // Members are destroyed in reverse order of declaration, so without this reset the surfaces
    // and the event counter would go before the models that may still reach them.
    models.reset();
  }
  PrivateChats& pri() { return ChatScheduler->privateChats(); }
  static std::string b64(const std::string& s) { return WmBase64::encode(s); }
  // The server sends names in Base64, which is the default here. Pass coded = false for a block
  // handed straight to the client's own calls, which take the name plain.
  static json block(int64_t id, const std::string& name, bool coded = true) {
    return {{"PlayerID", id},
            {"Nickname", coded ? b64(name) : name},
            {"Lvl", 24},
            {"MID", 10036},
            {"UnionNi", coded ? b64("") : ""}};
  }
  // Incoming text is Base64, unlike the text of a send request, which goes out plain. The idx
  // given here is what the receipt must return as MsgIdx.
  static json wireMsg(int64_t from, int64_t to, const std::string& text, int64_t sendT, int64_t idx = 1, int type = 0) {
    return {{"SendPID", from}, {"RecePID", to}, {"Msg", b64(text)}, {"SendT", sendT}, {"MType", type}, {"MsgIdx", idx}};
  }
  // Starts the service on the connected session and answers its list request.
  void start(json plst = json::array()) {
    ChatScheduler->doInit();
    // openSeen holds the number of list requests already answered, so a second start() waits for a
    // new one instead of accepting the old. A failed ASSERT in this helper leaves only the helper;
    // the calling test goes on.
    ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_OPEN_PRICHAT_REQ").size() > openSeen; }));
    openSeen = peer.framesNamed("msgid_P_OPEN_PRICHAT_REQ").size();
    // Read before the screen is registered and the answer pushed, so that the wait below cannot
    // miss an early call.
    const int before = screen->marks;
    ChatScheduler->regDealMsg(screen);
    peer.push("msgid_P_OPEN_PRICHAT_ACK", json{{"ErrCode", 0}, {"PLst", std::move(plst)}}.dump());
    ASSERT_TRUE(until([&] { return screen->marks > before; }));
  }
  // Pushes one message and waits for its receipt or a refresh event, whichever comes first. The
  // result of the wait is not checked, because a push may rightly bring neither and then runs to
  // the limit.
  void pushed(const json& body) {
    const size_t before = peer.framesNamed("msgid_P_SUCC_GET_NEWMSG_ACK").size();
    const int events = refreshEvents;
    peer.push("msgid_P_NEW_PRI_MSG_NTF", body.dump());
    until([&] { return peer.framesNamed("msgid_P_SUCC_GET_NEWMSG_ACK").size() > before || refreshEvents > events; },
          1.0);
    // The receipt and the event need not arrive together; this lets the later one through before
    // the test counts them.
    pumpFor(0.05);
  }
  // Gives the parsed bodies of all frames of that name since the test began, in order, so index 0
  // stays the first one however often this is called.
  std::vector<json> sent(const std::string& name) const {
    std::vector<json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(json::parse(f.body));
    return out;
  }
  // Rounded down to whole seconds to match the integer SendT of a filed message.
  static int64_t deviceNow() { return static_cast<int64_t>(std::floor(orv::clock().deviceSeconds())); }

  std::unique_ptr<GameModels> models;
  std::shared_ptr<PrivateSurface> screen = std::make_shared<PrivateSurface>(ChatConsumer::kChatScreenName);
  std::shared_ptr<PrivateSurface> ticker = std::make_shared<PrivateSurface>(ChatConsumer::kTickerName, 1);
  size_t openSeen = 0;
  int refreshEvents = 0;
};

TEST_F(PrivateChatTest, TheServersListIsDecodedCheckedAndKeepsOutTheBlacklist) {
  ASSERT_TRUE(connect());
  BlackPlayer blocked;
  blocked.setID(777);
  // The blacklist is filled before the list arrives, as the entries are checked against it on
  // receipt.
  BlackLstM->addBlackPlayer(blocked);
  json plst = json::array();
  plst.push_back({{"PlayerIf", block(kWren, "Wren")},
                  {"FriendFlag", luaDefine::FRIEND_FLAG},
                  {"NewMsgFlag", luaDefine::MSG_FLAG},
                  {"OnlineFlag", luaDefine::FRIEND_ONLINE_FLAG}});
  plst.push_back({{"PlayerIf", block(777, "Pest")}, {"NewMsgFlag", luaDefine::MSG_FLAG}});
  plst.push_back({{"PlayerIf", block(12, "x")}});
  plst.back()["PlayerIf"]["PlayerID"] = "12";  // a text is no id
  // Only the ID has to be sound. An unreadable name, an unknown flag and missing fields still
  // leave a usable entry.
  plst.push_back({{"PlayerIf", {{"PlayerID", 13}, {"Nickname", "%%junk%%"}}}, {"FriendFlag", 99}});
  test::LogCapture log;
  start(plst);
  // Of four entries, the blacklisted 777 and the one with a text for its ID fall out; kWren and 13
  // stay.
  EXPECT_EQ(pri().getFriendLst().size(), 2u);
  EXPECT_EQ(pri().getPriNickNameByID(kWren), "Wren");
  EXPECT_EQ(pri().getPriFriendTypeByID(kWren), luaDefine::FRIEND_FLAG);
  // True here means that something new is waiting: this peer came with NewMsgFlag set to MSG_FLAG.
  EXPECT_TRUE(pri().getPriFriendNoNewMsg(kWren));
  EXPECT_TRUE(ChatScheduler->getHasNewPrivateChat());
  EXPECT_EQ(pri().getPriFriendDataByID(777), nullptr);
  EXPECT_EQ(pri().getPriFriendDataByID(12), nullptr);
  // Junk Base64 reads as no name; an unknown flag as not a friend.
  EXPECT_EQ(pri().getPriNickNameByID(13), "");
  EXPECT_EQ(pri().getPriFriendTypeByID(13), luaDefine::NOT_FRIEND_FLAG);
  EXPECT_EQ(pri().getPriFriendTypeByID(5), luaDefine::NOT_FRIEND_FLAG);  // no entry
  EXPECT_TRUE(log.contains("private list"));

  // More than 200 entries: the first 200 are taken, the rest dropped with a line.
  json many = json::array();
  for (int i = 1; i <= 205; ++i) many.push_back({{"PlayerIf", block(5000 + i, "p")}});
  log.clear();
  start(many);
  // The second start replaces the list. kWren and 13 had no stored messages to bring them back, so
  // exactly the 200 accepted entries remain.
  EXPECT_EQ(pri().getFriendLst().size(), 200u);
  EXPECT_TRUE(log.contains("5 entries beyond 200 dropped"));
}

TEST_F(PrivateChatTest, APushedMessageFromANewPlayerLightsTheMarkIsStoredAndConfirmed) {
  ASSERT_TRUE(connect());
  start();
  ChatScheduler->regDealMsg(ticker);
  EXPECT_FALSE(ChatScheduler->getHasNewPrivateChat());
  pushed({{"NewMsg", wireMsg(kWren, kMe, "hi darn you", 1767225650, 41)}, {"PlayerIf", {block(kWren, "Wren")}}});
  const auto* peerEntry = pri().getPriFriendDataByID(kWren);
  ASSERT_NE(peerEntry, nullptr);
  // The push carries no flags, so a peer first met this way starts as an offline non-friend with a
  // new message.
  EXPECT_EQ(peerEntry->FriendFlag, luaDefine::NOT_FRIEND_FLAG);
  EXPECT_EQ(peerEntry->NewMsgFlag, luaDefine::MSG_FLAG);
  EXPECT_EQ(peerEntry->OnlineFlag, luaDefine::FRIEND_OFFLINE_FLAG);
  ASSERT_EQ(peerEntry->newMsgArr.size(), 1u);
  EXPECT_EQ(peerEntry->newMsgArr[0].Msg, "hi **** you");  // the push is filtered too
  // This optional has three states: unset for an entry known only from the server's list, true
  // once a push or a fetch has delivered messages, and false for a conversation restored from the
  // stored history.
  EXPECT_EQ(peerEntry->hasGetSevMsg, true);
  EXPECT_TRUE(ChatScheduler->getHasNewPrivateChat());
  EXPECT_EQ(screen->rebuilds, 1);
  EXPECT_EQ(refreshEvents, 1);
  EXPECT_EQ(pri().getPriFriendLastMsgTime(kWren), 1767225650);
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SUCC_GET_NEWMSG_ACK").empty(); }));
  // A push is confirmed by peer and message index; a fetch is confirmed by the peer's ID alone.
  EXPECT_EQ(sent("msgid_P_SUCC_GET_NEWMSG_ACK")[0], (json{{"ChatPID", kWren}, {"MsgIdx", 41}}));
  // Stored with the peer's block, the name plain.
  const auto stored = PrivateChatRecordM->getRecordByFriendID(kWren);
  ASSERT_EQ(stored.MsgLst.size(), 1u);
  EXPECT_EQ(stored.MsgLst[0].Msg, "hi **** you");
  EXPECT_EQ(stored.PlayerIf["Nickname"], "Wren");

  // A second message of a known peer adds no entry and rebuilds nothing.
  pushed({{"NewMsg", wireMsg(kWren, kMe, "again", 1767225660, 42)}});
  // No player block comes with this push; one is needed only for a sender who is not yet in the
  // list.
  EXPECT_EQ(pri().getPriFriendDataByID(kWren)->newMsgArr.size(), 2u);
  EXPECT_EQ(screen->rebuilds, 1);
  // This was the only peer with something new, so clearing its flag puts out the overall mark too.
  pri().setPriFriendNoNewMsg(kWren);
  EXPECT_FALSE(ChatScheduler->getHasNewPrivateChat());
}

TEST_F(PrivateChatTest, HostilePushesLeaveNoTraceButAreStillConfirmed) {
  ASSERT_TRUE(connect());
  start();
  BlackPlayer blocked;
  blocked.setID(777);
  BlackLstM->addBlackPlayer(blocked);
  test::LogCapture log;
  // The confirmed field is the receipt expected. A push with a numeric sender is confirmed even if
  // its message is thrown away; one whose sender is a text gets no receipt.
  struct Case {
    const char* what;
    json body;
    bool confirmed;
  } cases[] = {
      {"blacklisted sender", {{"NewMsg", wireMsg(777, kMe, "hey", 1, 5)}, {"PlayerIf", {block(777, "Pest")}}}, true},
      {"no block for a new sender", {{"NewMsg", wireMsg(31, kMe, "hey", 1, 6)}}, true},
      {"a block naming someone else",
       {{"NewMsg", wireMsg(32, kMe, "hey", 1, 7)}, {"PlayerIf", {block(33, "Mask")}}},
       true},
      {"sender id a text",
       {{"NewMsg", {{"SendPID", "12"}, {"RecePID", kMe}, {"Msg", b64("x")}, {"MsgIdx", 8}}}},
       false},
  };
  // A running total, because the frames are counted over the whole test: after the four cases it
  // reads 1, 2, 3 and 3.
  size_t confirmations = 0;
  for (const auto& c : cases) {
    pushed(c.body);
    if (c.confirmed) ++confirmations;
    EXPECT_EQ(peer.framesNamed("msgid_P_SUCC_GET_NEWMSG_ACK").size(), confirmations) << c.what;
  }
  EXPECT_TRUE(pri().getFriendLst().empty());
  EXPECT_TRUE(PrivateChatRecordM->getRecords().empty());
  EXPECT_EQ(refreshEvents, 0);
  EXPECT_TRUE(log.contains("pushed private message"));

  // Oversized, not UTF-8, control characters, markup: read safely.
  json bad = wireMsg(kWren, kMe, "", 1, 9);
  // 4000 letters are well-formed Base64 for 3000 bytes, so it is not a broken encoding that makes
  // this text read as empty.
  bad["Msg"] = std::string(4000, 'A');
  pushed({{"NewMsg", bad}, {"PlayerIf", {block(kWren, "Wren")}}});
  pushed({{"NewMsg", wireMsg(kWren, kMe, "bad \xFF byte", 1, 10)}});
  // The space after \x07 matters: a hex escape takes in every hex digit that follows, so a letter
  // from a to f there would change the character.
  pushed({{"NewMsg", wireMsg(kWren, kMe, "tab\there\x07 <color=red>[url]", 1, 11)}});
  const auto* w = pri().getPriFriendDataByID(kWren);
  ASSERT_NE(w, nullptr);
  // The two unreadable messages keep their places in the live list with an empty text; only the
  // stored history leaves them out.
  ASSERT_EQ(w->newMsgArr.size(), 3u);
  EXPECT_EQ(w->newMsgArr[0].Msg, "");
  EXPECT_EQ(w->newMsgArr[1].Msg, "");
  // Control characters are removed, not replaced by a space, so "tab" and "here" join. Markup
  // stays as it was typed.
  EXPECT_EQ(w->newMsgArr[2].Msg, "tabhere <color=red>[url]");
  // An empty text is never stored.
  EXPECT_EQ(PrivateChatRecordM->getRecordByFriendID(kWren).MsgLst.size(), 1u);
}

TEST_F(PrivateChatTest, AFetchFilesTheWaitingMessagesAsNewAndConfirmsThePeer) {
  ASSERT_TRUE(connect());
  // The list only flags that messages are waiting; the texts come with the fetch below.
  start(json::array({{{"PlayerIf", block(kWren, "Wren")}, {"NewMsgFlag", luaDefine::MSG_FLAG}}}));
  EXPECT_FALSE(pri().getPriFriendDataByID(kWren)->hasGetSevMsg.has_value());
  pri().doReqPLayerPriMsg(kWren);
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_GETPRICHAT_PMSG_REQ").empty(); }));
  EXPECT_EQ(sent("msgid_P_GETPRICHAT_PMSG_REQ")[0], (json{{"PlayerID", kWren}}));
  // The foreign message stands first, so it uses up one of the 30 places. Of 32 messages m30 and
  // m31 are cut, then the foreign one is left out, and m1 to m29 remain.
  json lst = json::array({wireMsg(4242, kMe, "not this peer", 1)});
  for (int i = 1; i <= 31; ++i) lst.push_back(wireMsg(kWren, kMe, "m" + std::to_string(i) + " darn", 1767220000 + i));
  test::LogCapture log;
  peer.push("msgid_P_GETPRICHAT_PMSG_ACK", json{{"ErrCode", 0}, {"Lst", lst}}.dump());
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SUCC_GET_PMSG_ACK").empty(); }));
  EXPECT_EQ(sent("msgid_P_SUCC_GET_PMSG_ACK")[0], (json{{"PlayerID", kWren}}));
  const auto* w = pri().getPriFriendDataByID(kWren);
  ASSERT_EQ(w->newMsgArr.size(), 29u);  // at most 30 from one answer, one of another peer
  EXPECT_EQ(w->newMsgArr.front().Msg, "m1 ****");
  EXPECT_EQ(w->hasGetSevMsg, true);
  // One answer posts one refresh event, however many messages it brings.
  EXPECT_EQ(refreshEvents, 1);
  EXPECT_TRUE(log.contains("2 messages beyond 30 dropped"));
  EXPECT_TRUE(log.contains("a message of another peer"));
  // The history keeps the last 15.
  EXPECT_EQ(PrivateChatRecordM->getRecordByFriendID(kWren).MsgLst.size(), 15u);

  // An empty answer still confirms and posts nothing.
  pri().doReqPLayerPriMsg(kWren);
  peer.push("msgid_P_GETPRICHAT_PMSG_ACK", json{{"ErrCode", 0}, {"Lst", json::array()}}.dump());
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_SUCC_GET_PMSG_ACK").size() == 2; }));
  EXPECT_EQ(refreshEvents, 1);
}

TEST_F(PrivateChatTest, ASuccessfulSendIsFiledAsNewAndAFailedOneIsNot) {
  ASSERT_TRUE(connect());
  start(json::array({{{"PlayerIf", block(kWren, "Wren")}}}));
  pri().sendPrivateChatMsg(kWren, "well darn");
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SEND_PRI_MSG_REQ").empty(); }));
  // The word filter runs before the request leaves, so the server never sees the masked word.
  EXPECT_EQ(sent("msgid_P_SEND_PRI_MSG_REQ")[0], (json{{"RecePID", kWren}, {"MType", 0}, {"Msg", "well ****"}}));
  // The answer carries only an error code, so the service has to remember the pending message in
  // order to file it.
  peer.push("msgid_P_SEND_PRI_MSG_ACK", json{{"ErrCode", 0}}.dump());
  ASSERT_TRUE(until([&] { return refreshEvents == 1; }));
  const auto* w = pri().getPriFriendDataByID(kWren);
  ASSERT_EQ(w->newMsgArr.size(), 1u);
  EXPECT_EQ(w->newMsgArr[0].SendPID, kMe);
  EXPECT_EQ(w->newMsgArr[0].RecePID, kWren);
  // The sender's copy is stamped from the device clock, not from the server time set in the
  // fixture. The 2 seconds allow for the time the exchange takes.
  EXPECT_NEAR(static_cast<double>(w->newMsgArr[0].SendT), static_cast<double>(deviceNow()), 2.0);
  EXPECT_TRUE(ChatScheduler->getHasNewPrivateChat());  // own sent ones are new too
  EXPECT_EQ(PrivateChatRecordM->getRecordByFriendID(kWren).MsgLst.size(), 1u);

  // A share goes unchanged; refused by the server, nothing is filed.
  const std::string share = "分享战报#{\"CNickname\":\"a darn\"}@darn";
  // The word to be masked stands both inside the JSON part and after it, so filtering either part
  // would show in the comparison.
  pri().sendPrivateChatMsg(kWren, share, 1);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_SEND_PRI_MSG_REQ").size() == 2; }));
  EXPECT_EQ(sent("msgid_P_SEND_PRI_MSG_REQ")[1]["Msg"], share);
  peer.push("msgid_P_SEND_PRI_MSG_ACK", json{{"ErrCode", 7}}.dump());
  // Nothing visible should follow a refusal, so there is no condition to wait for; the loop is
  // simply run for a while.
  pumpFor();
  EXPECT_EQ(pri().getPriFriendDataByID(kWren)->newMsgArr.size(), 1u);
  EXPECT_EQ(refreshEvents, 1);
}

TEST_F(PrivateChatTest, AConversationSurvivesARestartAsReadAndTheServersListKeepsIts) {
  ASSERT_TRUE(connect());
  start();
  // This push puts one message into the stored history, the only source from which the restarted
  // service can rebuild the conversation, as the list it gets next is empty.
  pushed({{"NewMsg", wireMsg(kWren, kMe, "remember me", 1767225650, 3)}, {"PlayerIf", {block(kWren, "Wren")}}});
  // A restart of the service (the main city entered again).
  start();
  const auto* w = pri().getPriFriendDataByID(kWren);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->NewMsgFlag, luaDefine::NOT_MSG_FLAG);
  EXPECT_EQ(w->hasGetSevMsg, false);  // opening it fetches first
  // After the restart the message has moved from newMsgArr to msgArr, which is what makes it count
  // as read.
  ASSERT_EQ(w->msgArr.size(), 1u);
  EXPECT_EQ(w->msgArr[0].Msg, "remember me");
  EXPECT_TRUE(w->newMsgArr.empty());
  EXPECT_EQ(pri().getPriNickNameByID(kWren), "Wren");
  // The server's list overwrites the flags and block and keeps the messages.
  start(json::array({{{"PlayerIf", block(kWren, "Wren II")}, {"FriendFlag", luaDefine::FRIEND_FLAG}}}));
  // Looked up again because the restart rebuilds the list, and a pointer taken before it must not
  // be relied on.
  w = pri().getPriFriendDataByID(kWren);
  EXPECT_EQ(pri().getPriNickNameByID(kWren), "Wren II");
  EXPECT_EQ(w->FriendFlag, luaDefine::FRIEND_FLAG);
  EXPECT_EQ(w->msgArr.size(), 1u);
  // Deleting the stored history drops the peer from the list.
  PrivateChatRecordM->delRecordByFriendID(kWren);
  // Deletion reaches the live list at once, without a restart, even though the server has just
  // listed this peer as a friend.
  EXPECT_EQ(pri().getPriFriendDataByID(kWren), nullptr);
  // Logout leaves nothing of the account in the list.
  pushed({{"NewMsg", wireMsg(55, kMe, "x", 1, 1)}, {"PlayerIf", {block(55, "Five")}}});
  // Peer 55 was added just before, so the list is not already empty when the models are cleared.
  ModM->clear();
  EXPECT_TRUE(ChatScheduler->privateChats().getFriendLst().empty());
}

TEST_F(PrivateChatTest, StartingAPrivateChatJumpsOrOpensTheChatScreen) {
  ASSERT_TRUE(connect());
  start();
  json opened;
  PrivateChats::setChatScreenOpener([&](const json& args) { opened = args; });
  // start() registered the chat screen; it is taken away again to play the case where no chat
  // screen is open.
  ChatScheduler->unregDealMsg(screen.get());
  ChatPrivatePeer data;
  data.FriendFlag = luaDefine::NOT_FRIEND_FLAG;
  data.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
  data.OnlineFlag = luaDefine::FRIEND_OFFLINE_FLAG;
  data.PlayerIf = block(kWren, "Wren", false);
  pri().doPrivateChatStart(kWren, data);
  EXPECT_EQ(opened, (json{{"chatType", "private"}}));
  // The opener's arguments name only the kind of chat. The peer is kept in the service, where the
  // newly opened screen can ask for it.
  EXPECT_EQ(pri().getJumpToPrivateChatPlayerID(), kWren);
  EXPECT_EQ(pri().getPriNickNameByID(kWren), "Wren");
  ChatScheduler->regDealMsg(screen);
  // Set to null so that a second call of the opener would show; with the screen registered, the
  // start must go through its jump callback instead.
  opened = nullptr;
  pri().doPrivateChatStart(kWren, data);
  EXPECT_EQ(screen->jumps, (std::vector<int64_t>{kWren}));
  EXPECT_TRUE(opened.is_null());
  // The friend hooks and the blacklist move.
  pri().onFriendRemovePlayer(kWren);
  EXPECT_EQ(pri().getPriFriendTypeByID(kWren), luaDefine::NOT_FRIEND_FLAG);
  pri().onMoveToBlack(kWren);
  EXPECT_EQ(pri().getPriFriendDataByID(kWren), nullptr);
  EXPECT_EQ(screen->rebuilds, 2);
  // A name tapped in a list shows the card on the chat screen.
  ChatScheduler->onPlayerNameTouch(42, "hello", true);
  EXPECT_EQ(screen->cards, (std::vector<int64_t>{42}));
  EXPECT_EQ(screen->skyCards, (std::vector<bool>{true}));
  // The opener refers to a local of this test and must be gone before that local is.
  PrivateChats::setChatScreenOpener(nullptr);
}

TEST_F(PrivateChatTest, TheBannerShowsOnlyWhileTheMainCitysTickerIsAway) {
  std::vector<std::string> shown;
  int removed = 0;
  // The two hooks stand in for the banner and only record, so the test sees when it would be shown
  // or removed.
  ChatScheduler->hooks().showTopScrollFontPanel = [&](const ChatChannelMsg& l) { shown.push_back(l.MsgStr); };
  ChatScheduler->hooks().removeTopScrollFontPanel = [&] { ++removed; };
  ChatChannelMsg line;
  line.ChnlID = kChatChannelSystem;
  line.MsgStr = "about you";
  ChatScheduler->regDealMsg(ticker);
  ChatScheduler->checkIsOnMainCity(line);
  EXPECT_TRUE(shown.empty());  // the main city shows it through its ticker or marquee
  // The same consumer name with menu index 2 instead of 1: the name alone does not make it the
  // main city's ticker, so the banner appears.
  auto other = std::make_shared<PrivateSurface>(ChatConsumer::kTickerName, 2);
  ChatScheduler->unregDealMsg(ticker.get());
  ChatScheduler->regDealMsg(other);
  ChatScheduler->checkIsOnMainCity(line);
  EXPECT_EQ(shown, (std::vector<std::string>{"about you"}));
  EXPECT_TRUE(ChatScheduler->hasTopScrollFontPanel());
  ChatScheduler->clearTopScrollFontPanel();
  ChatScheduler->clearTopScrollFontPanel();  // once gone, nothing more to remove
  EXPECT_EQ(removed, 1);
  // Shows the banner once more, so that the restart has one to remove and the count can go from 1
  // to 2.
  ChatScheduler->checkIsOnMainCity(line);
  ChatScheduler->doInit();  // a restart removes it too
  EXPECT_EQ(removed, 2);
  EXPECT_FALSE(ChatScheduler->hasTopScrollFontPanel());
}

}  // namespace
}  // namespace orv::app
