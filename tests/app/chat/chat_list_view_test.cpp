// The chat screen's channel lists on a virtual clock: the first fill and the
// backfill that keeps the view in place, the 30-line cap, the union tab's
// filter, where a line's age stands and the ages, the name and replay links, and
// hostile lines shown literally.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/Base64.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/chatPanel/ChatReplayLink.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "engine/ui/ListView.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Follows chat lines from a server reply to the items on screen. A test pushes a poll reply
// through the peer, the scheduler files its lines by channel, and a ChatListView then takes them
// up when resetItems is called; after that only frame moves the virtual clock that drives the
// scrolling, the backfill and the touch areas. The registered screen is the signal that a reply
// was handled, so connectAsScreen has to run before feed. This constant is the server's time in
// all tests, which makes every age a fixed number.
constexpr int64_t kListT0 = 1767225600;

// Stands in for the chat screen under its real consumer name. The refresh count tells feed when a
// reply has been handled, and the card lists record what a tap on a name asks for.
struct CardScreen : ChatConsumer {
  std::string_view consumerName() const override { return kChatScreenName; }
  void onRefresh(std::optional<int>) override { ++refreshes; }
  void showPlayerInfo(int64_t id, const std::string& text, bool) override {
    cards.push_back(id);
    texts.push_back(text);
  }
  int refreshes = 0;
  std::vector<int64_t> cards;
  std::vector<std::string> texts;
};

class ChatListTest : public session_test::SessionFixture {
 protected:
  // The player, the server time and the hook naming the newest screen are all set before doInit,
  // so the scheduler starts with them in place.
  ChatListTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(kListT0);
    ChatScheduler->hooks().newestScreenName = [] { return std::optional<std::string>("uiChat"); };
    ChatScheduler->doInit();
  }
  ~ChatListTest() override { models.reset(); }
  // Builds one line as the server sends it, with text and name in Base64. Leaving the name out
  // gives "P" and the id, while passing an empty string sends a truly empty name; the two are
  // different cases.
  static json wire(int64_t idx, int64_t player, const std::string& text, int64_t sendT, int mtype = 0, int chnl = 2,
                   int64_t unionId = 0, std::optional<std::string> name = std::nullopt) {
    json l{{"ChnlID", chnl}, {"MsgIdx", idx},  {"PlayerID", player}, {"MsgStr", WmBase64::encode(text)},
           {"MType", mtype}, {"SendT", sendT}, {"UnionID", unionId}};
    l["Name"] = WmBase64::encode(name.value_or("P" + std::to_string(player)));
    return l;
  }
  // A chat-screen poll reply with the lines given oldest first.
  void feed(std::vector<json> oldestFirst, int64_t newest, std::optional<int> chnl = std::nullopt,
            int64_t curTime = kListT0) {
    json lst = json::array();
    // The wire order is newest first, so the lines are turned round here and tests can list them
    // in reading order.
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) lst.push_back(*it);
    json r{{"ErrCode", 0}, {"CurTime", curTime}, {"MsgIdx", newest}, {"MsgLst", lst}};
    if (chnl) r["ChnlID"] = *chnl;
    // The count keeps growing over a test with several feeds, so each one waits for a rise above
    // its own starting value.
    const int before = screen->refreshes;
    peer.push("msgid_P_GET_CHATMSG_ACK", r.dump());
    ASSERT_TRUE(until([&] { return screen->refreshes > before; }, 2.0));
  }
  // An ASSERT in a helper leaves only the helper, so callers wrap this and feed in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void connectAsScreen() {
    ASSERT_TRUE(connect());
    ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatPanel);
    ChatScheduler->regDealMsg(screen);
  }
  std::shared_ptr<ChatListView> makeList(int channel) {
    auto lv = engine::ui::ListView::create();
    lv->setContentSize({800, 400});
    scene->addChild(lv);
    auto list = std::make_shared<ChatListView>();
    list->doInit(lv, channel);
    return list;
  }
  // A paragraph is split into several labels by colour and line breaks, so they are joined before
  // searching for a text. Children that are no labels are passed over.
  static std::string runText(const ChatListViewItem& item) {
    std::string out;
    for (const auto& item2 : item.richText()->childs())
      if (auto* label = dynamic_cast<BaseLabel*>(item2.node.get())) out += label->getString();
    return out;
  }

  std::unique_ptr<GameModels> models;
  std::shared_ptr<CardScreen> screen = std::make_shared<CardScreen>();
};

TEST_F(ChatListTest, FortyLinesShowTwelveThenFiveASecondUpToThirtyWithoutMovingTheView) {
  ASSERT_NO_FATAL_FAILURE(connectAsScreen());
  std::vector<json> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back(wire(i, 7, "line " + std::to_string(i), kListT0 - 40 + i));
  ASSERT_NO_FATAL_FAILURE(feed(lines, 40));
  auto list = makeList(kChatChannelWorld);
  list->resetItems();
  EXPECT_EQ(list->lineCount(), 12u);
  EXPECT_EQ(list->queued(), 28u);
  EXPECT_EQ(list->msgIdx(), 40);
  frame(0.6);  // the first scroll to the bottom
  frame(0.15);
  auto* lv = list->getListView();
  auto* bottom = list->getItemByMsgIdx(40);
  ASSERT_NE(bottom, nullptr);
  // Inserting lines at the top pushes the rest down inside the list, so the bottom line's place on
  // screen is noted now and compared after the backfill.
  const float before = bottom->convertToWorldSpace({0, 0}).y;
  // Together with the 0.6 and 0.15 before it this makes 1.05 seconds, just enough for one backfill
  // of five.
  frame(0.3);  // the first backfill, one second in
  EXPECT_EQ(list->lineCount(), 17u);
  EXPECT_NEAR(bottom->convertToWorldSpace({0, 0}).y, before, 0.5f);
  EXPECT_NE(list->getItemByMsgIdx(24), nullptr);  // the five before line 29
  EXPECT_EQ(lv->getItem(0), list->getItemByMsgIdx(24));
  // From 17 lines, three more steps of five would give 32; the cap stops the last one at 30.
  for (int i = 0; i < 3; ++i) frame(1.0);
  EXPECT_EQ(list->lineCount(), 30u);
  for (int i = 0; i < 3; ++i) frame(1.0);
  EXPECT_EQ(list->queued(), 0u);
  EXPECT_FALSE(list->backfilling());
  EXPECT_EQ(list->lineCount(), 30u);
  EXPECT_EQ(lv->getItem(0), list->getItemByMsgIdx(11));  // the newest 30 stay
  // A new line at 30 pushes the oldest out; a reply refreshes the ages.
  ASSERT_NO_FATAL_FAILURE(feed({wire(41, 7, "line 41", kListT0)}, 41, std::nullopt, kListT0 + 120));
  list->resetItems();
  EXPECT_EQ(list->lineCount(), 30u);
  EXPECT_EQ(list->getItemByMsgIdx(11), nullptr);
  EXPECT_EQ(list->getItemByMsgIdx(41)->timeStr(), " (2" + getLangTxt("分钟前") + ")");
  EXPECT_EQ(list->getItemByMsgIdx(40)->timeStr(), " (2" + getLangTxt("分钟前") + ")");
  // The service keeps the list; a restart stops its timers and forgets it.
  ChatScheduler->ChatListViewArr.push_back(list);
  ChatScheduler->doInit();
  EXPECT_TRUE(ChatScheduler->ChatListViewArr.empty());
}

TEST_F(ChatListTest, TheUnionTabShowsOnlyThePlayersUnion) {
  ASSERT_NO_FATAL_FAILURE(connectAsScreen());
  UnionM->setPerIf(json{{"UnionID", 77}});
  // A world line first: a union reply refreshes the screen with the last line handed on.
  ASSERT_NO_FATAL_FAILURE(feed({wire(1, 7, "world", kListT0)}, 1));
  // Index 1 is used again here although the world channel already had it: indexes count per
  // channel, so this line must not be taken for a repeat.
  ASSERT_NO_FATAL_FAILURE(feed({wire(1, 7, "ours", kListT0, 0, 3, 77), wire(2, 8, "theirs", kListT0, 0, 3, 78),
                                wire(3, 9, "ours ***", kListT0, 0, 3, 77)},
                               3, 3));
  auto list = makeList(kChatChannelUnion);
  list->resetItems();
  ASSERT_EQ(list->lineCount(), 2u);  // a union line holding "*" is listed as it came
  EXPECT_EQ(runText(*list->getItemByMsgIdx(3)).find("ours ***") != std::string::npos, true);
  // Clearing the union chat empties the kept union list.
  ChatScheduler->ChatListViewArr.push_back(list);
  ChatScheduler->initUnionMsg();
  EXPECT_EQ(list->lineCount(), 0u);
  // With no line left the newest index falls back to -1, so the next line counts as new whatever
  // its index.
  EXPECT_EQ(list->msgIdx(), -1);
  UnionM->setPerIf(json{{"UnionID", 0}});
  list->resetItems();
  EXPECT_EQ(list->lineCount(), 0u);
}

TEST_F(ChatListTest, AgesWidthsAndReplayWindows) {
  // Each unit is tested on both sides of its limit, and the number is rounded down: 3599 seconds
  // are 59 minutes, 86399 are 23 hours. A line sent 5 seconds in the future counts as just now and
  // shows no negative age.
  struct Age {
    int64_t d;
    const char* number;
    const char* key;
  } ages[] = {{-5, "", "刚刚"},      {59, "", "刚刚"},        {60, "1", "分钟前"}, {3599, "59", "分钟前"},
              {3600, "1", "小时前"}, {86399, "23", "小时前"}, {86400, "1", "天前"}};
  for (const auto& a : ages)
    EXPECT_EQ(ChatListViewItem::getMsgSendTimeStr(kListT0 + a.d, kListT0),
              " (" + std::string(a.number) + getLangTxt(a.key) + ")")
        << a.d;

  // The age follows the text while the last line has room for it whole,
  // else it opens a line of its own; it is never cut over two lines.
  auto lineOf = [](const std::string& text) {
    auto line = std::make_shared<ChatChannelMsg>();
    line->PlayerID = 9001;
    line->Name = "P";
    line->MsgStr = text;
    line->SendT = kListT0 - 7200;
    return line;
  };
  ChatListViewItem::Context ctx;
  ctx.serverCurTime = kListT0;
  // The lengths 1, 8, 15 and so on to 113 move the end of the text across the line's width, so the
  // age meets both much room and little.
  for (size_t n = 1; n < 120; n += 7) {
    auto item = ChatListViewItem::create(lineOf(std::string(n, 'w')), ctx);
    // An age cut over two lines would appear as two pieces with this id, so exactly one piece
    // means it stands whole.
    const auto& placed = item->richText()->childs();
    EXPECT_EQ(std::count_if(placed.begin(), placed.end(),
                            [](const auto& p) { return p.id == std::optional<std::string>("age"); }),
              1)
        << n;
    // The item is as tall as its paragraph's lines.
    EXPECT_GE(item->getContentSize().height, item->richText()->getHeight()) << n;
  }
  EXPECT_EQ(ChatListViewItem::create(lineOf("hi"), ctx)->lineCount(), 1);

  ReplayInfo stored{"a", "b", 5, EPVP_Arean, kListT0, std::nullopt};
  ReplayInfo live = stored;
  // The extra block decides the kind of replay. Without one it is a stored fight, "sky" is a live
  // one that can be joined, and an unknown kind such as "duel" does nothing when tapped.
  live.extra = ReplayExtra{"sky", {{"BSID", 3}, {"EnemyID", 4}}};
  ReplayInfo odd = stored;
  odd.extra = ReplayExtra{"duel", {}};
  struct R {
    // The upper limits are exclusive. A stored replay plays up to 259199 seconds and has expired
    // at 259200, which is three days; a live one can be joined up to 899 seconds and has expired
    // at 900. A live one with a negative age also counts as expired.
    const ReplayInfo* info;
    int64_t age;
    ChatReplayAction action;
  } cases[] = {{&stored, 0, ChatReplayAction::PlayStored},   {&stored, 259199, ChatReplayAction::PlayStored},
               {&stored, 259200, ChatReplayAction::Expired}, {&live, -1, ChatReplayAction::Expired},
               {&live, 0, ChatReplayAction::JoinLive},       {&live, 899, ChatReplayAction::JoinLive},
               {&live, 900, ChatReplayAction::Expired},      {&odd, 10, ChatReplayAction::Nothing}};
  for (const auto& c : cases) EXPECT_EQ(chatReplayAction(*c.info, c.age), c.action) << c.age;

  // A system line's replay information passes the same bounds.
  EXPECT_TRUE(replayOfMvInfo(json{{"chlPlayerID", 5}, {"pvpType", EPVP_Arean}, {"logIdx", 10}}));
  // An unlisted fight type, an id sent as text and a negative log index are each refused alone;
  // the other fields match the accepted case above.
  EXPECT_FALSE(replayOfMvInfo(json{{"chlPlayerID", 5}, {"pvpType", 999}, {"logIdx", 10}}));
  EXPECT_FALSE(replayOfMvInfo(json{{"chlPlayerID", "12"}, {"pvpType", EPVP_Arean}, {"logIdx", 10}}));
  EXPECT_FALSE(replayOfMvInfo(json{{"chlPlayerID", 5}, {"pvpType", EPVP_Arean}, {"logIdx", -1}}));
}

TEST_F(ChatListTest, LinesShowTextLiterallyAndLinkOnlyCheckedNamesAndReplays) {
  ASSERT_NO_FATAL_FAILURE(connectAsScreen());
  const ReplayInfo info{"Ann", "Bob", 5, EPVP_Arean, kListT0 - 100, std::nullopt};
  ReplayInfo nameless = info;
  nameless.CNickname.clear();
  ReplayInfo bad = info;
  bad.PvpType = 999;
  ASSERT_NO_FATAL_FAILURE(
      feed({wire(1, 7, "<b>[color=red]</b> {x}", kListT0), wire(2, 8, channelShareText(info, "look"), kListT0, 1),
            wire(3, 9, channelShareText(nameless, "mine"), kListT0, 1),
            wire(4, 10, replayShareJson(bad) + "@bad kind", kListT0, 1),
            wire(5, 11, "no name", kListT0, 0, 2, 0, std::string())},
           5));
  auto list = makeList(kChatChannelWorld);
  list->resetItems();
  ASSERT_EQ(list->lineCount(), 5u);
  const auto* plain = list->getItemByMsgIdx(1);
  // The markup in the text has to come out as typed characters, since a player could otherwise
  // style a line or forge a link.
  EXPECT_NE(runText(*plain).find("<b>[color=red]</b> {x}"), std::string::npos);
  EXPECT_FALSE(plain->linkText());
  const auto* share = list->getItemByMsgIdx(2);
  EXPECT_EQ(share->linkText(), "[" + getLangTxt("观看 ") + "Ann" + getLangTxt(" VS ") + "Bob]");
  EXPECT_EQ(share->shownText(), "look");
  EXPECT_EQ(list->getItemByMsgIdx(3)->linkText(), getLangTxt("【点击观看录像】"));
  EXPECT_FALSE(list->getItemByMsgIdx(4)->linkText());
  EXPECT_EQ(list->getItemByMsgIdx(4)->shownText(), "bad kind");
  // An empty name falls back to the sender's id, so the line still shows who wrote it.
  EXPECT_NE(runText(*list->getItemByMsgIdx(5)).find("ID:11"), std::string::npos);

  // 0.1 s later the names take their touch areas, 1 s later the link.
  EXPECT_TRUE(share->nameAreas().empty());
  // The clock stands at 0.15 seconds here, past the names' delay but well before the link's, so
  // the two can be told apart.
  frame(0.15);
  ASSERT_EQ(share->nameAreas().size(), 1u);
  EXPECT_EQ(share->linkArea(), nullptr);
  frame(1.0);
  ASSERT_NE(share->linkArea(), nullptr);
  // A tap on the name shows the sender's card with the text shown.
  auto area = share->nameAreas()[0].lock();
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->isTouchEnabled());
  // Calls the tap's handler directly, so this checks the way from the handler to the registered
  // screen and not the hit test.
  ChatListViewItem::onPlayerNameTouch(8, "look", false);
  EXPECT_EQ(screen->cards, (std::vector<int64_t>{8}));
  EXPECT_EQ(screen->texts, (std::vector<std::string>{"look"}));
}

TEST_F(ChatListTest, AChannelOfFortyLinesEndsWithItsNewestThirtyTheReplayLinkAndAges) {
  ASSERT_NO_FATAL_FAILURE(connectAsScreen());
  std::vector<json> lines;
  const ReplayInfo info{"Ann", "Bob", 5, EPVP_Arean, kListT0 - 3600, std::nullopt};
  for (int i = 1; i <= 40; ++i) {
    if (i == 38) lines.push_back(wire(i, 8, channelShareText(info, "what a fight"), kListT0 - 7200, 1));
    else
      lines.push_back(
          wire(i, 7 + i % 3, "line " + std::to_string(i) + " of the world channel", kListT0 - 90 * (40 - i)));
  }
  ASSERT_NO_FATAL_FAILURE(feed(lines, 40));
  auto list = makeList(kChatChannelWorld);
  list->resetItems();
  // The 28 queued lines need six backfills at five a second, so eight seconds leave some to spare.
  for (int i = 0; i < 8; ++i) frame(1.0);
  ASSERT_EQ(list->lineCount(), 30u);
  EXPECT_TRUE(list->getItemByMsgIdx(38)->linkText());
  EXPECT_EQ(list->getItemByMsgIdx(20)->timeStr(), " (30" + getLangTxt("分钟前") + ")");
  EXPECT_EQ(list->getItemByMsgIdx(11)->timeStr(), " (43" + getLangTxt("分钟前") + ")");
  EXPECT_EQ(list->getItemByMsgIdx(10), nullptr);
}

}  // namespace
}  // namespace orv::app
