// The replay share dialog against a loopback game server: what reaches the
// server for each choice, the refusals and their toasts, the comment's cut.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/common/LuaDefine.h"
#include "app/models/friend/FriendM.h"
#include "app/uikit2/Kit2Support.h"
#include "app/uikit3/RecordSupport.h"
#include "app/models/ChatScheduler.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/recordPanel/mvSharePlanel.h"
#include "app/uitab/common/recordPanel/recordBase.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Each test builds its dialog from `info` on `screenLayer` and reads the results back from the
// same layer and from the frames held by `peer`. A null parent means the dialog has closed itself,
// and a toast is an InfoPanel among the layer's children.
class ShareDialogTest : public test::RecordFixture {
 protected:
  ShareDialogTest() {
    // The name holds both a closing brace and the '@' that parts the replay JSON from the comment,
    // so a parser that splits at the first of either fails the round trip in the world share test.
    info.CNickname = "Birch}@";
    info.BNickname = "Oak";
    info.ChalID = kMe;
    info.PvpType = EPVP_Arean;
    info.BLIdx = kNow - 60;
  }
  // The caller's shared pointer keeps the dialog alive after it leaves the layer, which is why
  // tests can still ask for `getParent()` once it has closed.
  std::shared_ptr<mvSharePlanel> open() {
    auto d = mvSharePlanel::create(ScreenRef{screenLayer.get(), screenLayer}, info);
    screenLayer->addChild(d, MAXPRIORITY + 2);
    return d;
  }
  // The toasts shown on the screen layer.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    // Toasts are told from the dialog and other children by their type. They pile up in child
    // order, so a test that runs several cases must clear the layer between them.
    for (auto& c : screenLayer->getChildren())
      if (auto* t = dynamic_cast<InfoPanel*>(c.get())) out.push_back(test::joinedText(*t));
    return out;
  }
  // Feeds the friend list straight into `friendM` without a server round trip. The list then stays
  // there for the rest of the test, so anything that needs an absent list must run first.
  void giveFriends() {
    auto entry = [](int64_t id, const char* name, int mid, int lvl) {
      return json{{"OnlineFlag", 2}, {"GVFlag", 2}, {"FriIf", {{"LstGiveVitT", 0}}},
                  {"PlayerIf", {{"PlayerID", id}, {"Nickname", name}, {"MID", mid}, {"Lvl", lvl}}}};
    };
    json ack{{"FriNum", 2}, {"FriendLst", json::array({entry(40004, "Elm", 3, 9), entry(50005, "Oak", 4, 12)})}};
    ASSERT_TRUE(friendM->takeFriendLst(ack));
  }
  ReplayInfo info;
};

TEST_F(ShareDialogTest, WorldShareReachesTheServerAsTheChatMessage) {
  ASSERT_TRUE(connect());
  // The two counters differ so that the MsgIdx of 812 in the request proves that the world counter
  // was sent and not the union one.
  ChatScheduler->lastMsgID = 812;
  ChatScheduler->unionLastMsgID = 9;
  auto d = open();
  EXPECT_EQ(d->selected(), mvSharePlanel::kWorld);
  EXPECT_EQ(d->ChnlID(), luaDefine::CHNLID_WORD_CHAT);
  EXPECT_TRUE(d->tick(1).isVisible());
  EXPECT_FALSE(d->tick(3).isVisible());
  EXPECT_EQ(d->MsgLab().getString(), "哲学与灵魂的碰撞，速度来围观！");
  tapNode(d->sendBtn());
  // The request crosses a real loopback connection, so its arrival has to be awaited before the
  // bodies are read.
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SENDMSG_REQ").empty(); }));
  auto sent = bodies("msgid_P_SENDMSG_REQ");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["MType"], 1);
  EXPECT_EQ(sent[0]["ChnlID"], luaDefine::CHNLID_WORD_CHAT);
  EXPECT_EQ(sent[0]["MsgIdx"], 812);
  const std::string msg = sent[0]["Msg"];
  EXPECT_EQ(msg, replayShareJson(info) + "@哲学与灵魂的碰撞，速度来围观！");
  auto back = parseReplayShare(msg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->info, info);
  EXPECT_EQ(d->getParent(), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"分享成功"});
}

TEST_F(ShareDialogTest, PrivateShareToAFriendByExactName) {
  ASSERT_TRUE(connect());
  giveFriends();
  auto d = open();
  tapNode(d->choice(3));
  EXPECT_EQ(d->selected(), mvSharePlanel::kFriend);
  // A private share goes to a player and has no channel, so `ChnlID()` comes back empty.
  EXPECT_FALSE(d->ChnlID());
  EXPECT_TRUE(d->tick(3).isVisible());
  EXPECT_FALSE(d->tick(1).isVisible());
  // Oak is the second entry of the list, so the receiver 50005 shows a match by name; taking the
  // first entry would give 40004.
  d->NameEditBox().setText("Oak");
  d->sendEvent();
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SEND_PRI_MSG_REQ").empty(); }));
  auto sent = bodies("msgid_P_SEND_PRI_MSG_REQ");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["RecePID"], 50005);
  EXPECT_EQ(sent[0]["MType"], 1);
  EXPECT_EQ(sent[0]["Msg"], "分享战报#" + replayShareJson(info) + "@哲学与灵魂的碰撞，速度来围观！");
  EXPECT_TRUE(parseReplayShare(sent[0]["Msg"].get<std::string>())->isPrivate);
}

TEST_F(ShareDialogTest, OnlyTheWaysNotChosenTakeATap) {
  auto d = open();
  struct Case {
    int tapped;
    int chosen;
  };
  // The first tap goes to the chosen way: the panel takes it and nothing changes.
  for (const Case& c : {Case{mvSharePlanel::kWorld, mvSharePlanel::kWorld},
                        Case{mvSharePlanel::kFriend, mvSharePlanel::kFriend},
                        Case{mvSharePlanel::kUnion, mvSharePlanel::kUnion},
                        Case{mvSharePlanel::kWorld, mvSharePlanel::kWorld}}) {
    SCOPED_TRACE(c.tapped);
    tapNode(d->choice(c.tapped));
    EXPECT_EQ(d->selected(), c.chosen);
    // Exactly one tick shows at a time, and the chosen way is the one that refuses touches. A tap
    // there therefore changes no choice.
    for (int id : {mvSharePlanel::kWorld, mvSharePlanel::kUnion, mvSharePlanel::kFriend}) {
      EXPECT_EQ(d->tick(id).isVisible(), id == c.chosen);
      EXPECT_EQ(d->choice(id).isTouchEnabled(), id != c.chosen) << id;
    }
  }
  EXPECT_EQ(d->getParent(), screenLayer.get());
}

TEST_F(ShareDialogTest, RefusalsSendNothingAndSayWhy) {
  ASSERT_TRUE(connect());
  struct Case {
    int choice;
    bool friends;
    std::string name, toast;
  };
  const Case cases[] = {
      {mvSharePlanel::kFriend, false, "Oak", "无此好友，请重新搜索"},  // the list has not come
      {mvSharePlanel::kUnion, false, "", "还未加入公会"},
      {mvSharePlanel::kFriend, true, "oak", "无此好友，请重新搜索"},
      {mvSharePlanel::kFriend, true, "", "无此好友，请重新搜索"},
  };
  for (const Case& c : cases) {
    // The order of the cases matters: the first needs a friend list that has not come, and once
    // `giveFriends()` has run the list stays. With it loaded, "oak" still fails against "Oak",
    // since the match minds the case.
    if (c.friends) giveFriends();
    auto d = open();
    d->setSelcetBox(c.choice);
    d->NameEditBox().setText(c.name);
    d->sendEvent();
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.name;
    screenLayer->removeAllChildren();
  }
  // Closing sends nothing and says nothing.
  auto d = open();
  tapNode(d->closeBtn());
  EXPECT_EQ(d->getParent(), nullptr);
  EXPECT_TRUE(toasts().empty());
  // Gives a stray request time to reach the server; without the wait, the empty frame lists below
  // would prove nothing.
  pumpFor();
  EXPECT_TRUE(peer.framesNamed("msgid_P_SENDMSG_REQ").empty());
  EXPECT_TRUE(peer.framesNamed("msgid_P_SEND_PRI_MSG_REQ").empty());
}

TEST_F(ShareDialogTest, TheCommentIsCutAndTheBoxStaysEmpty) {
  struct Case {
    std::string language, typed, kept;
  };
  std::string cjk40, cjk33;
  // Each of these characters takes three bytes in UTF-8, so 40 make 120 bytes and the 33 kept make
  // 99. A cut inside a character would fail the comparison.
  for (int i = 0; i < 40; ++i) cjk40 += "战";
  for (int i = 0; i < 33; ++i) cjk33 += "战";
  const Case cases[] = {
      {"cn", cjk40, cjk33},
      {"cn", "short", "short"},
      {"en", std::string(250, 'a'), std::string(200, 'a')},
  };
  for (const Case& c : cases) {
    useLanguage(c.language);
    auto d = open();
    d->MsgEditBox().attachWithIME();
    d->MsgEditBox().insertText(c.typed);
    std::string shown = d->MsgLab().getString();
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());  // the English wrap
    EXPECT_EQ(shown, c.kept) << c.language;
    // The typed comment moves to the label and the box is left empty, unlike the name box below,
    // which keeps its own text cut to 24 letters.
    EXPECT_EQ(d->MsgEditBox().getText(), "");
    d->removeFromParent();
  }
  useLanguage("cn");
  auto d = open();
  std::string longName(30, 'n');
  d->NameEditBox().attachWithIME();
  d->NameEditBox().insertText(longName);
  EXPECT_EQ(d->NameEditBox().getText(), std::string(24, 'n'));
}

TEST_F(ShareDialogTest, TheLongestCommentOfWideLettersStaysOnItsPlateInEachLanguage) {
  // A comment is the player's own text, Latin in the Chinese build too: its
  // lines must wrap inside the plate they stand on, drawn with the real font.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  for (const std::string language : {"cn", "en"}) {
    useLanguage(language);
    auto d = open();
    d->MsgEditBox().attachWithIME();
    const int limit = language == "en" ? mvSharePlanel::kCommentLimitEn : mvSharePlanel::kCommentLimit;
    std::string chinese;
    for (int i = 0; i < limit; ++i) chinese += "测";
    // The widest Latin letter, and a player's Chinese, at the build's limit.
    for (const std::string& typed : {std::string(static_cast<size_t>(limit), 'W'), chinese}) {
      SCOPED_TRACE(language + " " + typed.substr(0, 3));
      d->MsgEditBox().attachWithIME();
      d->MsgEditBox().insertText(typed);
      const auto& label = d->MsgLab();
      ASSERT_TRUE(label.getParent());
      // Both rectangles are taken in world coordinates, so they compare directly although the
      // label is a child of the plate. The lower edge is `minY`, as y grows upwards.
      const engine::Rect box = orv::test::worldBox(label), plate = orv::test::worldBox(*label.getParent());
      EXPECT_LE(box.maxX(), plate.maxX());
      EXPECT_GE(box.minY(), plate.minY()) << "the comment runs below its plate, over the send button";
      EXPECT_LE(box.maxY(), plate.maxY());
    }
    d->removeFromParent();
  }
}

TEST_F(ShareDialogTest, TouchesBehindTheDialogAreSwallowed) {
  int behind = 0;
  auto under = engine::ui::Layout::create();
  under->setContentSize({1136, 640});
  under->setTouchEnabled(true);
  under->addTouchEventListener([&](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) ++behind;
  });
  // Added before the dialog, so it lies behind it and would count the tap if the dialog let it
  // through.
  screenLayer->addChild(under);
  auto d = open();
  tap(20, 20);  // outside the panel
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(d->getParent(), screenLayer.get());
}

}  // namespace
}  // namespace orv::app
