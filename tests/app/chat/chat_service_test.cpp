// The chat service's channel half against a loopback game server: the poll
// and its gates, the index tests, the 60-line lists, masking and the own-line
// echo, system lines waiting in the buffer, the union mark and hostile replies.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/Base64.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/chat/ChatRecord.h"
#include "app/models/union/UnionM.h"
#include "app/session/SessionFixture.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Runs the chat service against a peer whose replies the tests write themselves, and checks its
// lists, its requests and what it tells its consumers. TestSurface is such a consumer and records
// the lines and refreshes it is given; tests register it as the chat screen or as the ticker.
// Polling needs both createLoop and a registered consumer, and the two loop kinds send different
// requests. Replies are pushed as frames and pass through the service's own handling before a test
// looks at the lists. The service and the server clock are shared state, and tests move the clock
// by hand.
struct TestSurface : ChatConsumer {
  TestSurface(std::string n, int idx = 0) : name(std::move(n)), index(idx) {}
  std::string_view consumerName() const override { return name; }
  int chatMenuIndex() const override { return index; }
  // Only MsgStr is recorded. A system line built from runs alone therefore adds an entry without
  // its text, and tests have to look for that text elsewhere.
  void onGetMsg(const ChatChannelMsg& line) override { shown.push_back(line.MsgStr); }
  void onRefresh(std::optional<int> channel) override { refreshes.push_back(channel); }
  std::string name;
  int index;
  std::vector<std::string> shown;
  // Holds a channel number when the refresh names one channel, and nullopt when it names none.
  std::vector<std::optional<int>> refreshes;
};

class ChatServiceTest : public session_test::SessionFixture {
 protected:
  ChatServiceTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
    // The hook reads the member at each call, so a test changes the newest screen just by
    // assigning to it.
    chat().hooks().newestScreenName = [this] { return screen; };
    chat().doInit();
  }
  // The word filter is set through a free function and not through the models, so it is cleared
  // here to keep one test's filter out of the next.
  ~ChatServiceTest() override {
    setSensitiveWordFilter(nullptr);
    models.reset();
  }
  ChatSchedulerModel& chat() { return *ChatScheduler; }
  static std::string b64(const std::string& s) { return WmBase64::encode(s); }
  // Builds one line as the server sends it, with name and text in base64. Each has channel 2 and
  // MsgIdx 1; tests that depend on other values overwrite them.
  static json line(int64_t player, const std::string& text, int64_t sendT = 1767225600, int mtype = 0) {
    return {{"ChnlID", 2}, {"MsgIdx", 1}, {"PlayerID", player}, {"Name", b64("P" + std::to_string(player))},
            {"MsgStr", b64(text)}, {"MType", mtype}, {"SendT", sendT}, {"UnionID", 0}};
  }
  // A reply body: lines given oldest first go out newest first.
  static std::string reply(std::vector<json> oldestFirst, int64_t msgIdx, std::optional<int> chnl = std::nullopt) {
    json lst = json::array();
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) lst.push_back(*it);
    json r{{"ErrCode", 0}, {"CurTime", 1767225700}, {"MsgIdx", msgIdx}, {"Num", lst.size()}, {"MsgLst", lst}};
    if (chnl) r["ChnlID"] = *chnl;
    return r.dump();
  }
  std::vector<std::string> texts(int list) const {
    std::vector<std::string> out;
    for (const auto& l : ChatScheduler->channelList(list)) out.push_back(l->MsgStr);
    return out;
  }
  // Pushes a chat-screen poll reply and waits until it was handled.
  void feed(const std::string& body, const std::string& name = "msgid_P_GET_CHATMSG_ACK") {
    // Either a screen refresh or a ticker line counts as handled. A reply that causes neither,
    // such as one whose line goes to the marquee, uses up the whole wait; that is not a failure,
    // so the test's own checks must decide.
    const size_t before = screenSurface->refreshes.size() + tickerSurface->shown.size();
    peer.push(name, body);
    until([&] { return screenSurface->refreshes.size() + tickerSurface->shown.size() > before; }, 1.0);
    pumpFor(0.05);
  }
  std::vector<json> sent(const std::string& name) const {
    std::vector<json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(json::parse(f.body));
    return out;
  }

  std::unique_ptr<GameModels> models;
  // A screen other than the login, so the poll's screen gate is open unless a test changes this.
  std::optional<std::string> screen = std::string("uiMainCity");
  std::shared_ptr<TestSurface> screenSurface = std::make_shared<TestSurface>(ChatConsumer::kChatScreenName);
  std::shared_ptr<TestSurface> tickerSurface = std::make_shared<TestSurface>(ChatConsumer::kTickerName, 1);
};

TEST_F(ChatServiceTest, ThePollNeedsAConsumerAndAScreenOtherThanTheLogin) {
  ASSERT_TRUE(connect());
  chat().createLoop(ChatSchedulerModel::kLoopChatMenu);
  for (int i = 0; i < 11; ++i) frame(1.0);
  pumpFor();
  EXPECT_TRUE(peer.framesNamed("msgid_P_GETONEMSG_REQ").empty());  // nobody listens
  chat().regDealMsg(tickerSurface);
  for (int i = 0; i < 10; ++i) frame(1.0);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_GETONEMSG_REQ").size() == 1; }));
  EXPECT_EQ(sent("msgid_P_GETONEMSG_REQ")[0], (json{{"MsgIdx", 0}}));
  // The login screen and no screen at all each get ten seconds, as long as the wait that brought
  // the first poll, and the count must stay at one.
  screen = "uiLogin";
  for (int i = 0; i < 10; ++i) frame(1.0);
  screen.reset();
  for (int i = 0; i < 10; ++i) frame(1.0);
  pumpFor();
  EXPECT_EQ(peer.framesNamed("msgid_P_GETONEMSG_REQ").size(), 1u);
  // The chat screen's kind polls every 3 s, and its registration polls at once.
  screen = "uiChat";
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_GET_CHATMSG_REQ").size() == 1; }));
  for (int i = 0; i < 3; ++i) frame(1.0);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_GET_CHATMSG_REQ").size() == 2; }));
  EXPECT_EQ(sent("msgid_P_GET_CHATMSG_REQ")[1], (json{{"ChnlID", 2}, {"MsgIdx", 0}}));
  // A second start keeps one timer: three seconds give one poll, not two.
  chat().doInit();
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_GET_CHATMSG_REQ").size() == 3; }));
  for (int i = 0; i < 3; ++i) frame(1.0);
  pumpFor();
  // The count runs 1 at the first registration, 2 after three seconds, 3 at the second
  // registration and 4 after three more. A timer left over from the first start would have made it
  // 5.
  EXPECT_EQ(peer.framesNamed("msgid_P_GET_CHATMSG_REQ").size(), 4u);
}

TEST_F(ChatServiceTest, ListsKeepSixtyLinesAndAnIndexNotGreaterAddsNothing) {
  ASSERT_TRUE(connect());
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  std::vector<json> batch;
  // Exactly 60 lines fill the list, so the single line of the next reply has to push out the
  // oldest, w1.
  for (int i = 1; i <= 60; ++i) batch.push_back(line(7, "w" + std::to_string(i), 1767225600 + i));
  feed(reply(batch, 60));
  feed(reply({line(7, "w61", 1767225700)}, 61));
  ASSERT_EQ(chat().channelList(2).size(), 60u);
  EXPECT_EQ(chat().channelList(2).front()->MsgStr, "w2");
  // Every line built here carries MsgIdx 1, so the 61 is given by the service and not read from
  // the line.
  EXPECT_EQ(chat().channelList(2).back()->MsgIdx, 61);  // the running numbers keep growing
  EXPECT_EQ(chat().lastMsgID, 61);
  EXPECT_EQ(chat().serverCurTime(), 1767225700);
  // Not greater, nothing waiting: the screen is refreshed, nothing is added.
  screenSurface->refreshes.clear();
  // Index 61 equals lastMsgID, and equal is not enough: the line in this reply must be ignored.
  feed(reply({line(7, "again")}, 61));
  EXPECT_EQ(chat().channelList(2).size(), 60u);
  EXPECT_EQ(texts(2).back(), "w61");
  EXPECT_EQ(screenSurface->refreshes, (std::vector<std::optional<int>>{std::nullopt}));
  // A reply without CurTime keeps the last one.
  peer.push("msgid_P_GET_CHATMSG_ACK", json{{"ErrCode", 0}, {"MsgIdx", 62}, {"MsgLst", json::array()}}.dump());
  pumpFor();
  EXPECT_EQ(chat().serverCurTime(), 1767225700);
}

TEST_F(ChatServiceTest, MaskedLinesOthersHiddenOwnRestoredThenAMinuteOfLocalEcho) {
  ASSERT_TRUE(connect());
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  // Every other player's text passes the filter (here: "bad" masked).
  setSensitiveWordFilter([](std::string s) {
    // The loop ends because the replacement no longer contains the word it looks for.
    for (size_t at; (at = s.find("bad")) != std::string::npos;) s.replace(at, 3, "***");
    return s;
  });
  // The message is sent at index 4 and its unmasked text is recorded under 5, the index its line
  // is expected to get. The reply below gives the own line MsgIdx 5, and that is how the original
  // words are found again.
  chat().lastMsgID = 4;
  chat().sendChatMsg(ChatMsg{0, "my bad words", 2, 4});
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SENDMSG_REQ").empty(); }));
  EXPECT_EQ(chatRecordM->getMsgByMsgIdx(5), "my bad words");
  const int64_t sentAt = TimeEventM->getTimes();
  json own = line(1001, "my *** words", sentAt);
  own["MsgIdx"] = 5;
  // Three ways of being hidden: this line holds an asterisk already, the next gets its asterisks
  // from the filter, and the share line shows that type 1 is masked and hidden as well.
  json other = line(7, "a * star", 1767225640);
  json filtered = line(8, "so bad", 1767225645);
  json share = line(9, R"({"ChalID":9}@bad luck)", 1767225646, 1);
  feed(reply({other, filtered, share, own}, 5), "msgid_P_SENDMSG_ACK");
  EXPECT_EQ(texts(2), (std::vector<std::string>{"my bad words"}));  // the others' masked lines never show
  // The masked own line's send time is kept, and the minute of local echo is counted from it.
  EXPECT_EQ(chat().lastSendFilterTime(), sentAt);
  EXPECT_EQ(screenSurface->refreshes.back(), 2);
  // For the next 60 s nothing is sent: the line shows only here.
  peer.clearFrames();
  // Sixty seconds after the start still lies inside the window, so the bound is inclusive.
  TimeEventM->syncSevTime(1767225600 + 60);
  chat().sendChatMsg(ChatMsg{0, "echoed", 2, 6});
  pumpFor();
  EXPECT_TRUE(peer.framesNamed("msgid_P_SENDMSG_REQ").empty());
  EXPECT_EQ(texts(2).back(), "echoed");
  EXPECT_EQ(chat().lastMsgID, 6);
  // An index of 0 fails the test and shows nowhere.
  chat().sendChatMsg(ChatMsg{0, "nowhere", 2, 0});
  EXPECT_NE(texts(2).back(), "nowhere");
  // A second later the window is over.
  TimeEventM->syncSevTime(1767225600 + 61);
  chat().sendChatMsg(ChatMsg{0, "out again", 2, 6});
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SENDMSG_REQ").empty(); }));
}

TEST_F(ChatServiceTest, SystemLinesWaitForTheNextReplyAndFriendsOnlineGoToTheTicker) {
  ASSERT_TRUE(connect());
  std::vector<std::string> marquee;
  // The hook keeps a reference to marquee, which must therefore outlive every reply pushed in this
  // test.
  chat().hooks().showScrollFontPanel = [&marquee](const ChatChannelMsg& l) { marquee.push_back(l.runs.at(0).str); };
  chat().regDealMsg(tickerSurface);
  auto sys = [](const std::string& text, int type, int64_t sendT) {
    auto l = std::make_shared<ChatChannelMsg>();
    l->ChnlID = kChatChannelSystem;
    l->runs.push_back({{255, 0, 0}, text, false, std::nullopt});
    l->SysChatType = type;
    l->SendT = sendT;
    return l;
  };
  // A rank line newer than the ticker reply's only line goes to the marquee.
  chat().bufferSysLine(sys("rank", 1, 1767225900));
  feed(reply({line(7, "hello", 1767225800)}, 3), "msgid_P_GETONEMSG_ACK");
  EXPECT_EQ(marquee, std::vector<std::string>{"rank"});
  EXPECT_TRUE(tickerSurface->shown.empty());
  // A friend coming online reaches the ticker.
  chat().bufferSysLine(sys("friend", luaDefine::SC_ReminderFriendOL, 1767226000));
  feed(reply({line(7, "hello", 1767225800)}, 4), "msgid_P_GETONEMSG_ACK");
  // The single entry is the friend line, so "hello" was passed over again. Its text is checked
  // through lastGetActiveMsg because the surface records no runs.
  ASSERT_EQ(tickerSurface->shown.size(), 1u);
  EXPECT_EQ(chat().lastGetActiveMsg()->runs.at(0).str, "friend");
}

TEST_F(ChatServiceTest, UnionLinesListedAsTheyComeAndTheReadMarkOutlivesARestart) {
  ASSERT_TRUE(connect());
  // With a union set, registering the chat screen asks for two channels, the world first and then
  // the union, hence the two requests awaited below.
  UnionM->setPerIf(json{{"UnionID", 77}});
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_GET_CHATMSG_REQ").size() == 2; }));
  EXPECT_EQ(sent("msgid_P_GET_CHATMSG_REQ")[1], (json{{"ChnlID", 3}, {"MsgIdx", 0}}));
  json u = line(7, "a * in the union");
  u["UnionID"] = 77;
  feed(reply({u}, 9, 3));
  ASSERT_EQ(chat().unionMsgList().size(), 1u);
  EXPECT_EQ(chat().unionMsgList()[0]->MsgStr, "a * in the union");  // union lines are not tested
  EXPECT_TRUE(chat().getUnionChatMarker());
  // Reading the union tab stores the mark, so the next start keeps the mark off.
  chat().showChannelIndex = kChatChannelUnion;
  // Clearing the marker while the union tab is the shown one is what counts as reading, and it
  // stores how far the player has read.
  chat().setUnionChatMarker(false);
  feed(reply({u}, 10, 3));
  EXPECT_FALSE(chat().getUnionChatMarker());
  chat().doInit();
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  // Going back to 0 lets the reply with index 10 pass the index test again, so the marker stays
  // off because of the stored mark and not because the reply was ignored.
  chat().unionLastMsgID = 0;
  feed(reply({u}, 10, 3));
  EXPECT_FALSE(chat().getUnionChatMarker());
}

TEST_F(ChatServiceTest, HostileRepliesEndInALineAndLeaveTheListsConsistent) {
  ASSERT_TRUE(connect());
  chat().createLoop(ChatSchedulerModel::kLoopChatPanel);
  chat().regDealMsg(screenSurface);
  json junk = line(7, "x");
  junk["MsgStr"] = "@@not base64@@";
  json bigName = line(8, "named");
  bigName["Name"] = b64(std::string(65, 'n'));
  json badUtf = line(9, "x");
  // The bytes ff and fe never occur in UTF-8, so this text decodes from base64 but is still not
  // valid text.
  badUtf["MsgStr"] = b64("\xff\xfe");
  json controls = line(10, "ctl\x1b[31mred\r\nnext");
  json markup = line(11, "<color=red>[url]x[/url]</color>}@");
  json textId = line(12, "id as text");
  textId["PlayerID"] = "12";
  json noIdx = line(13, "no index");
  noIdx.erase("MsgIdx");
  test::LogCapture log;
  feed(reply({junk, bigName, badUtf, controls, markup, textId, noIdx}, 20));
  // Seven lines go in and five come out. Undecodable text leaves an empty line, the escape and
  // carriage return are dropped while the line feed stays, and markup passes unchanged. The lines
  // with a textual player ID or no index are left out without stopping the others.
  EXPECT_EQ(texts(2), (std::vector<std::string>{"", "named", "", "ctl[31mred\nnext", "<color=red>[url]x[/url]</color>}@"}));
  EXPECT_FALSE(chat().channelList(2)[1]->Name);  // the oversized name counts as failed
  EXPECT_TRUE(log.contains("chat reply"));
  // A 10,000-line reply: the newest 60 are taken.
  json many = json::array();
  // Built newest first, as the server sends them, so the 60 lines that stay are m9941 to m10000.
  for (int i = 10000; i >= 1; --i) many.push_back({{"MsgIdx", i}, {"PlayerID", 7}, {"MsgStr", b64("m" + std::to_string(i))}});
  peer.push("msgid_P_GET_CHATMSG_ACK", json{{"ErrCode", 0}, {"MsgIdx", 30000}, {"MsgLst", many}}.dump());
  // Waits for the index itself rather than through feed(), so the list is read only after this
  // large reply has been taken in.
  ASSERT_TRUE(until([&] { return chat().lastMsgID == 30000; }));
  EXPECT_EQ(chat().channelList(2).size(), 60u);
  EXPECT_EQ(texts(2).back(), "m10000");
}

}  // namespace
}  // namespace orv::app
