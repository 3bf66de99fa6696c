// The private conversation: rows reused from the bottom up, stamps every
// 15 minutes, 30 messages kept, the fetch before a first drawing, new
// messages popping once, and replay shares with their cut and link.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/chatPanel/privateChat/PrivateChatLst.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "native/QzDateTime.h"

namespace orv::app {
namespace {

using nlohmann::json;
using namespace engine;

// Who sent a message decides its side: a row whose sender is kConvPeer is expected as "other" and
// one from kConvMe as "self". Both ids must therefore stay different.
constexpr int64_t kConvMe = 1001;
constexpr int64_t kConvPeer = 900100;

// A message template with its named parts, as the private panel's layout has it.
NodePtr convTemplate(const std::string& kind) {
  // Each child's name ends in the kind, as in "Panel_pri_msg_dialog_other", which the pop test
  // looks up. The sizes count too: the height of 80 is the base of the row heights expected below,
  // and the background's 400 is the upper bound for a bubble's width.
  auto panel = ui::Layout::create();
  panel->setName("Panel_private_msg_item_" + kind);
  panel->setContentSize({500, 80});
  auto add = [&](const std::string& base, NodePtr node, Size size, Vec2 pos = {0, 0}) {
    node->setName(base + "_" + kind);
    node->setContentSize(size);
    node->setPosition(pos);
    panel->addChild(node);
  };
  add("Panel_pri_msg_head", ui::Layout::create(), {70, 70});
  add("Panel_pri_msg_time", ui::Layout::create(), {100, 20});
  add("Image_pri_msg_bg", ui::ImageView::create(), {400, 60}, {80, 10});
  add("Panel_pri_msg_msg", ui::Layout::create(), {380, 60}, {kind == "self" ? -20.0f : 20.0f, 10});
  add("Panel_pri_msg_dialog", ui::Layout::create(), {400, 60});
  return panel;
}

// Gives each test the models, one known private partner and a panel holding the list and both
// templates. The conversation itself is made in each test, so a test can change the partner's
// entry before the first drawing.
class ConversationTest : public session_test::SessionFixture {
 protected:
  // The models are built in the initialiser list, so they exist before the body reaches for
  // Player, TimeEventM and ChatScheduler.
  ConversationTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", kConvMe}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
    ChatScheduler->doInit();
    panel = ui::Layout::create();
    auto lv = ui::ListView::create();
    lv->setName("ListView_pri_clist");
    lv->setContentSize({600, 500});
    panel->addChild(lv);
    panel->addChild(convTemplate("self"));
    panel->addChild(convTemplate("other"));
    scene->addChild(panel);
    // The entry starts with no new message, so a test about new messages has to raise NewMsgFlag
    // itself. The MID of 10036 comes back later as the mid of the partner's rows.
    ChatPrivatePeer entry;
    entry.FriendFlag = luaDefine::NOT_FRIEND_FLAG;
    entry.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
    entry.OnlineFlag = luaDefine::FRIEND_OFFLINE_FLAG;
    entry.PlayerIf = json{{"PlayerID", kConvPeer}, {"Nickname", "Wren"}, {"Lvl", 24}, {"MID", 10036}};
    pri().initAddPrivatePlayer(entry);
  }
  // Resetting here lets the models go while the panel is still alive. Left to member order, the
  // panel, declared later, would be destroyed first.
  ~ConversationTest() override { models.reset(); }
  PrivateChats& pri() { return ChatScheduler->privateChats(); }
  // Dereferences without a check, which holds because the constructor registered this partner. It
  // is a reference to the stored entry, so what a test writes here is what the conversation draws.
  ChatPrivatePeer& peerEntry() { return *pri().getPriFriendDataByID(kConvPeer); }
  // Sender and receiver are swapped together, so a message always runs between the player and the
  // partner. Type 0 serves for plain text and 1 for a replay share.
  static ChatPrivateMsg msg(bool fromPeer, const std::string& text, int64_t t, int type = 0) {
    ChatPrivateMsg m;
    m.SendPID = fromPeer ? kConvPeer : kConvMe;
    m.RecePID = fromPeer ? kConvMe : kConvPeer;
    m.Msg = text;
    m.SendT = t;
    m.MType = type;
    return m;
  }
  // Keeps the order of rows(), oldest message first. The pointers belong to the conversation and
  // must not be used after it is gone.
  std::vector<const PrivateChatLstItem*> shown(const PrivateChatLst& c) const {
    std::vector<const PrivateChatLstItem*> out;
    for (const auto& r : c.rows())
      if (!r->hidden()) out.push_back(r.get());
    return out;
  }
  // Builds the time from wall-clock fields in the client's own zone, so the expected stamps read
  // the same whatever that zone is. The offset is turned from hours into whole seconds: 5.5 hours
  // would give 19800.
  int64_t at(int h, int m, int s) const {
    return CQzDateTime::FromFields(2026, 1, 1, h, m, s, std::llround(TimeEventM->getLocalTimeZone() * 3600.0))
        .GetTimeValue();
  }

  std::unique_ptr<GameModels> models;
  std::shared_ptr<ui::Layout> panel;
};

// With no partner chosen, and with a partner but no message, the
// conversation says why it is empty; the first message takes the line away.
TEST_F(ConversationTest, AnEmptyConversationSaysWhyUntilAMessageShows) {
  PrivateChatLst conv(*panel);
  ASSERT_TRUE(conv.emptyNote().shown());
  EXPECT_EQ(conv.emptyNote().line()->getString(), getLangTxt(PrivateChatLst::kNoPartnerText));
  auto& p = peerEntry();
  // Marks the history as already fetched. Without it setData takes the path of a first drawing,
  // which sends a request and shows no rows, and this test has no connection.
  p.hasGetSevMsg = true;
  conv.setData(kConvPeer);
  ASSERT_TRUE(conv.emptyNote().shown());
  EXPECT_EQ(conv.emptyNote().line()->getString(), getLangTxt(PrivateChatLst::kNoMessageText));
  p.msgArr = {msg(true, "a", at(10, 0, 0))};
  conv.doPriChatRefrush();
  ASSERT_EQ(shown(conv).size(), 1u);
  EXPECT_FALSE(conv.emptyNote().shown());
}

TEST_F(ConversationTest, StampsEveryFifteenMinutesAndRowsFromTheBottomUp) {
  PrivateChatLst conv(*panel);
  // Four rows exist before a partner is chosen. Three messages then fill the lower three and leave
  // rows()[0] hidden.
  EXPECT_EQ(conv.rows().size(), 4u);
  auto& p = peerEntry();
  p.hasGetSevMsg = true;
  // The 15 minutes run from the last stamped message, not from the previous one. 10:10 is 600
  // seconds after the stamp at 10:00 and gets none; 10:15 is only 300 seconds after its neighbour
  // but 900 after the stamp, and exactly 900 is enough.
  p.msgArr = {msg(true, "a", at(10, 0, 0)), msg(false, "b", at(10, 10, 0)), msg(true, "c", at(10, 15, 0))};
  conv.setData(kConvPeer);
  const auto rows = shown(conv);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(conv.rows()[0]->hidden(), true);  // rows above the oldest stay hidden
  EXPECT_EQ(rows[0]->stampText(), "2026-01-01  10:00:00");
  EXPECT_FALSE(rows[1]->stampText());
  EXPECT_EQ(rows[2]->stampText(), "2026-01-01  10:15:00");
  EXPECT_EQ(rows[0]->row().msgType, "other");
  EXPECT_EQ(rows[0]->row().mid, 10036);
  EXPECT_EQ(rows[1]->row().msgType, "self");
  EXPECT_TRUE(rows[1]->row().flip);
  EXPECT_FLOAT_EQ(rows[0]->getContentSize().height, 80 + PrivateChatLstItem::kStampExtra);
  EXPECT_FLOAT_EQ(rows[1]->getContentSize().height, 80);
  // A hidden row has no height, so it leaves no gap above the oldest message.
  EXPECT_FLOAT_EQ(conv.rows()[0]->getContentSize().height, 0);
  EXPECT_EQ(PrivateChatLstItem::changeTimeToString(at(9, 7, 2)), "2026-01-01  09:07:02");
}

TEST_F(ConversationTest, ThirtyOneReadMessagesKeepThirtyAndRowsAreReused) {
  PrivateChatLst conv(*panel);
  auto& p = peerEntry();
  p.hasGetSevMsg = true;
  // Thirty-one messages are one more than is kept. Drawing trims the stored array itself from the
  // old end: m0 goes, m1 becomes the front and m30 stays last.
  for (int i = 0; i < 31; ++i) p.msgArr.push_back(msg(i % 2 == 0, "m" + std::to_string(i), 1767200000 + i));
  conv.setData(kConvPeer);
  EXPECT_EQ(peerEntry().msgArr.size(), 30u);
  EXPECT_EQ(peerEntry().msgArr.front().Msg, "m1");
  ASSERT_EQ(conv.rows().size(), 30u);
  EXPECT_EQ(shown(conv).size(), 30u);
  EXPECT_EQ(shown(conv).back()->row().msg, "m30");
  // A redraw makes no row.
  const auto* first = conv.rows()[0].get();
  conv.doPriChatRefrush();
  EXPECT_EQ(conv.rows().size(), 30u);
  EXPECT_EQ(conv.rows()[0].get(), first);
}

TEST_F(ConversationTest, AFirstDrawingFetchesAndNewMessagesPopOnce) {
  // The request is observed at the loopback peer, so the connection has to stand before setData
  // sends it.
  ASSERT_TRUE(connect());
  PrivateChatLst conv(*panel);
  peerEntry().NewMsgFlag = luaDefine::MSG_FLAG;
  conv.setData(kConvPeer);
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_GETPRICHAT_PMSG_REQ").empty(); }));
  EXPECT_TRUE(shown(conv).empty());
  // The fetch's messages arrive as new; the refresh draws them popping.
  auto& p = peerEntry();
  p.hasGetSevMsg = true;
  p.newMsgArr = {msg(true, "hello", 1767225000)};
  conv.doPriChatRefrush();
  ASSERT_EQ(shown(conv).size(), 1u);
  EXPECT_TRUE(shown(conv)[0]->row().isNew);
  // Drawing moves the messages out of newMsgArr, which is why the second refresh below no longer
  // finds them new.
  EXPECT_TRUE(peerEntry().newMsgArr.empty());
  EXPECT_FALSE(pri().getPriFriendNoNewMsg(kConvPeer));  // the flag is cleared
  // The newest message sits in the last row. The pointer stays usable through the next refresh
  // because that row is reused.
  auto* pop = conv.rows().back()->seekByName("Panel_pri_msg_dialog_other");
  ASSERT_NE(pop, nullptr);
  EXPECT_FLOAT_EQ(pop->getScale(), 0);
  // Ten frames of 0.05 make half a second, enough for the scale to run from 0 to 1.
  for (int i = 0; i < 10; ++i) frame(0.05);
  EXPECT_FLOAT_EQ(pop->getScale(), 1);
  conv.doPriChatRefrush();
  EXPECT_FALSE(shown(conv)[0]->row().isNew);
  EXPECT_FLOAT_EQ(pop->getScale(), 1);  // drawn again: no pop
}

TEST_F(ConversationTest, ASharedReplayShowsItsLinkAndIsCutAtThirtyEightCharacters) {
  PrivateChatLst conv(*panel);
  auto& p = peerEntry();
  p.hasGetSevMsg = true;
  ReplayInfo info{"Ann", "Bob", 5, EPVP_Arean, 1767225000, std::nullopt};
  ReplayInfo nameless = info;
  nameless.BNickname.clear();
  // Thirty characters. With the untranslated link "[观看 Ann VS Bob]" of 15 the text comes to 45,
  // past the limit of 38.
  const std::string longComment = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  // Three shares: one with both names, one lacking the second name, so its link falls back to a
  // general text, and one whose payload cannot be read, so it stays literal and has no link.
  p.msgArr = {msg(true, privateShareText(info, longComment), 1767225000, 1),
              msg(false, privateShareText(nameless, "mine"), 1767225001, 1),
              msg(true, "分享战报#{broken}@text", 1767225002, 1)};
  conv.setData(kConvPeer);
  auto rows = shown(conv);
  ASSERT_EQ(rows.size(), 3u);
  // The cast is needed because shown() hands out const pointers and shownView() is reached here
  // through a non-const row.
  auto& share = const_cast<PrivateChatLstItem*>(rows[0])->shownView();
  ASSERT_TRUE(share.linkText());
  EXPECT_EQ(*share.linkText(), "[" + getLangTxt("观看 ") + "Ann" + getLangTxt(" VS ") + "Bob]");
  const std::string full = *share.linkText() + longComment;
  EXPECT_EQ(share.shownText(), limitStrLen(full, 38));
  // Guards the comparison above, which would also hold if limitStrLen returned the text uncut.
  EXPECT_LT(share.shownText().size(), full.size());
  EXPECT_NE(share.linkLayer(), nullptr);
  auto& mine = const_cast<PrivateChatLstItem*>(rows[1])->shownView();
  EXPECT_EQ(mine.linkText(), getLangTxt("【点击观看录像】"));
  auto& broken = const_cast<PrivateChatLstItem*>(rows[2])->shownView();
  EXPECT_FALSE(broken.linkText());
  EXPECT_EQ(broken.shownText(), "分享战报#{broken}@text");
  EXPECT_GE(share.bubbleWidth(), PrivateChatLstItemDetail::kMinBubble);
  EXPECT_LE(share.bubbleWidth(), 400);
}

}  // namespace
}  // namespace orv::app
