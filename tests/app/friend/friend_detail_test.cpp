// The friends screen's detail panels over a loopback game server: a
// friend's detail (header cases, the tier by sky rank, the blacklisted
// friend's chat, the day's gift, the delete and a removal notice while it is
// open) and a search result's panel (own id, already a friend or asked, the
// ladder tier, the full list, the add reply switching every panel).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenLayer.h"
#include "app/common/events/FriendEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/friend/FriendNetwork.h"
#include "app/models/talentM.h"
#include "app/network/MsgID.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/friend/friendDB/FriendDBs.h"
#include "app/uitab/friend/friendView/myAddFriend.h"
#include "app/uitab/friend/friendView/myFriendDetail.h"
#include "app/uitab/friend/uiFriendController.h"
#include "support/LogCapture.h"

namespace orv::app::friend_detail_test {
namespace {

using Json = nlohmann::json;
using engine::ui::TouchEventType;
// Runs the friends screen against a scripted peer and checks what its panels show and which
// requests reach that peer. Each test calls load first, which hands friendM a list, then open,
// which builds the screen over it. From there simulated touches send requests, and scripted or
// pushed replies go through the model and its notices to the panels. Replies and animations move
// only while the test pumps, so a test waits with until for a change it expects and uses
// pumpFrames before it claims that nothing happened.
constexpr const char* kFriendLayout = "res/uitab/uiFriend/uiFriend.json";
// Has to be the id of the fixture's own player: the search test expects the panel with this id to
// show a label in place of the add button.
constexpr int64_t kOwnId = 9001;

Json fbase(int64_t id, const std::string& name, int lvl) {
  return {{"PlayerID", id}, {"Nickname", name}, {"Lvl", lvl}, {"MID", 10036}, {"VipLvl", 0}};
}
// With lastGift left at 0 the friend counts as not gifted today, so the send button starts
// enabled.
Json fentry(int64_t id, const std::string& name, int lvl, int64_t lastGift = 0) {
  return {{"OnlineFlag", FRIEND_ONLINE_FLAG}, {"GVFlag", NOT_GIVE_VIT_FLAG}, {"FriIf", {{"LstGiveVitT", lastGift}}},
          {"PlayerIf", fbase(id, name, lvl)}};
}
// A full player block as the profile and search replies carry it.
Json fullBlock(Json base) {
  // The power of 4321 and the two heroes are what the tests look for later: the power line in both
  // kinds of panel, and heroShown(1) in the detail's lineup.
  return {{"BaseIf", std::move(base)},
          {"DefPower", 4321},
          {"HeroNum", 2},
          {"HeroFmt", {{"Num", 2}, {"HeroLst", Json::array({{{"HeroID", 10001}, {"Lvl", 10}, {"Star", 2}, {"Color", 3}},
                                                            {{"HeroID", 10002}, {"Lvl", 9}, {"Star", 1}, {"Color", 2}}})}}}};
}

// Holds one screen at a time. The controller is kept by a weak pointer and the control by ui, so a
// test that destroys the screen itself must also reset ui.
class FriendDetail : public models_test::ScreenFixture {
 protected:
  FriendDetail() {
    connect();
    // At reputation level 1 the day's limit is 10 gifts, so load's default of 0 sent leaves room
    // for one.
    talentM->setReptLv(1);
    friendM->initNetworkLis();
  }
  ~FriendDetail() override {
    // ui is null when open never ran or when the test has already taken the screen down and reset
    // it; the screen must not be destroyed a second time.
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // Gives the list straight to the model instead of through the peer. Both day times are now(), so
  // `sent` counts as today's gifts; with an older time the model would read the count as 0.
  void load(Json friends, int sent = 0) {
    Json a{{"GiveVitNum", sent}, {"LstGiveVitT", now()}, {"GetVitNum", 0}, {"LstGetVitT", now()},
           {"FriNum", friends.size()}, {"FriendLst", friends}, {"ReqFNum", 0}, {"ReqLst", Json::array()}};
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // and later checks may fail as well.
    ASSERT_TRUE(friendM->takeFriendLst(a));
  }
  uiFriendController& open() {
    auto c = std::make_shared<uiFriendController>();
    // Only a weak reference is stored, so the fixture does not keep the controller alive once the
    // scene lets go of it.
    screen = c;
    ui = ScenesM->addCCSUI(c, kFriendLayout, "uiFriend");
    EXPECT_TRUE(ui);
    return *c;
  }
  // Valid only between open and the destruction of the screen; outside that span lock() gives null
  // and the dereference is undefined.
  uiFriendController& S() { return *screen.lock(); }
  // Toasts are read back from the captured log: "toast: " is 7 characters long, so the text starts
  // at at + 7. The list covers the whole test, oldest first, which is why the tests look at
  // back().
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& l : logs.lines())
      if (auto at = l.find("toast: "); at != std::string::npos) out.push_back(l.substr(at + 7));
    return out;
  }
  // The panels' pop and shrink run on frames: each poll steps one.
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(done, [&] { pump(); frame(); }, 5.0);
  }
  // For checks that something did not happen, where there is no condition to wait for: 30 rounds
  // give a late reply or a closing animation the chance to show itself.
  void pumpFrames() {
    for (int i = 0; i < 30; ++i) {
      pump();
      frame();
    }
  }
  // Finds the direct children of the screen's layer that are of type T, in child order, so back()
  // is the panel added last. The pointers do not own the panels and must not be used after a panel
  // has closed.
  template <class T>
  std::vector<T*> panels() {
    std::vector<T*> out;
    for (const auto& c : ui->getLayer()->getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) out.push_back(d);
    return out;
  }
  // Taps the friend row `row` with the profile reply scripted; the shown panel.
  myFriendDetail* openDetail(size_t row, const Json& base, std::optional<int64_t> skyRank = std::nullopt) {
    Json reply{{"ErrCode", 0}, {"PlayerIf", fullBlock(base)}};
    // Without a rank the field is left out of the reply altogether, which is the case of a player
    // with no sky rank.
    if (skyRank) reply["SkySRank"] = *skyRank;
    // The answer is scripted before the tap, so it is ready when the request arrives.
    peer.answer("msgid_P_GET_PLAYER_REQ", "msgid_P_GET_PLAYER_ACK", reply.dump());
    auto& r = S().friends()->rows().at(row);
    r->simulateTouch(TouchEventType::Began);
    r->simulateTouch(TouchEventType::Ended);
    // No polling here: the panel has to exist as soon as the touch ends, and only its showing
    // waits for the profile.
    auto found = panels<myFriendDetail>();
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) return nullptr;
    EXPECT_FALSE(found[0]->shown());  // hidden until the profile arrives
    EXPECT_TRUE(until([&] { return found[0]->shown(); }));
    return found[0];
  }
  // Pushes the results without a search request; the screen takes the reply as it comes.
  void search(Json results) {
    peer.push("msgid_P_SEARCH_FRIEND_ACK", Json{{"ErrCode", 0}, {"Num", results.size()}, {"PlayerLst", results}}.dump());
  }

  // As a member it is built before the constructor's body runs, so it also catches what is logged
  // while connecting.
  orv::test::LogCapture logs;
  std::weak_ptr<uiFriendController> screen;
  UIControlPtr ui;
};

TEST_F(FriendDetail, TheHeaderAndTierFollowTheProfile) {
  struct Case {
    Json extra;  // fields over the base block
    std::optional<int64_t> sky;
    std::string grade;
    bool skyLine;
    std::string unionShown, rankShown;
    bool vip;
  };
  // Sky rank 1 gives tab_31 and 5 gives tab_28, while 10 gives tab_26, the same grade as no rank
  // at all; only the sky line tells those two apart. An empty union name and a ladder rank of 0
  // must read the same as missing fields.
  const Case cases[] = {
      {Json::object(), std::nullopt, "tab_26", false, getLangTxt("未加入"), getLangTxt("暂未参加该活动"), false},
      {{{"UnionNi", "Oak"}, {"Rank", 12}, {"VipLvl", 3}}, 5, "tab_28", true, "Oak", "12", true},
      {{{"UnionNi", ""}, {"Rank", 0}}, 10, "tab_26", true, getLangTxt("未加入"), getLangTxt("暂未参加该活动"), false},
      {Json::object(), 1, "tab_31", true, getLangTxt("未加入"), getLangTxt("暂未参加该活动"), false},
  };
  for (const auto& c : cases) {
    // The list says level 30 and the profile below says 31, so a record at 31 afterwards can only
    // have come from the reply.
    load(Json::array({fentry(5, "Ash", 30)}));
    open();
    Json base = fbase(5, "Ash", 31);
    // Fields of the case replace those of the base block: the VipLvl of 3 takes the place of the
    // default 0.
    for (auto it = c.extra.begin(); it != c.extra.end(); ++it) base[it.key()] = it.value();
    auto* d = openDetail(0, base, c.sky);
    ASSERT_NE(d, nullptr);
    // The peer keeps the requests of all the cases, so the latest one is this case's.
    EXPECT_EQ(bodies("msgid_P_GET_PLAYER_REQ").back(), (Json{{"PlayerID", 5}}));
    EXPECT_EQ(d->gradeName(), c.grade);
    EXPECT_EQ(d->skyLine().has_value(), c.skyLine);
    if (c.skyLine) {
      EXPECT_EQ(*d->skyLine(), getLangTxt("天空战贡献第") + std::to_string(*c.sky));
    }
    EXPECT_EQ(d->headerValues()[0], "Ash");
    EXPECT_EQ(d->headerValues()[1], "5");
    EXPECT_EQ(d->headerValues()[2], c.unionShown);
    EXPECT_EQ(d->headerValues()[3], c.rankShown);
    EXPECT_EQ(d->vipShown(), c.vip);
    EXPECT_EQ(d->powerText(), getLangTxt("竞技场战斗力") + ": 4321");
    ASSERT_NE(d->lineup(), nullptr);
    EXPECT_TRUE(d->lineup()->heroShown(1));
    // The model's record took the reply: the row redraws with the new level.
    EXPECT_EQ(friendM->getFriendObjByID(5)->lvl, 31);
    EXPECT_EQ(friendM->getFriendObjByID(5)->power, 4321);
    // The next case opens a new screen and expects a single panel on it. Resetting ui keeps the
    // destructor from destroying this screen again.
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
}

TEST_F(FriendDetail, OnlyTheCloseButtonClosesAndTheRowLeavesItsSelectedLook) {
  load(Json::array({fentry(5, "Ash", 30)}));
  open();
  auto* d = openDetail(0, fbase(5, "Ash", 30));
  ASSERT_NE(d, nullptr);
  auto row = S().friends()->rows().at(0);
  EXPECT_TRUE(row->selected());
  // Counted while the panel is open, so that closing it must lower each count by exactly one; the
  // screen's own listeners stay in the figure.
  const size_t cutListeners = ObjNotificationM->listenerCount(FRIEND_INC_OR_CUT);
  const size_t vitListeners = ObjNotificationM->listenerCount(FRIEND_SEND_VIT_SUCCESS);
  // A touch on the panel itself, outside its buttons. The frames after it let a wrongly started
  // close run to its end before the panels are counted.
  d->simulateTouch(TouchEventType::Ended);
  pumpFrames();
  EXPECT_EQ(panels<myFriendDetail>().size(), 1u);
  ASSERT_NE(d->closeButton(), nullptr);
  d->closeButton()->simulateTouch(TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return panels<myFriendDetail>().empty(); }));
  EXPECT_FALSE(row->selected());
  EXPECT_EQ(ObjNotificationM->listenerCount(FRIEND_INC_OR_CUT), cutListeners - 1);
  EXPECT_EQ(ObjNotificationM->listenerCount(FRIEND_SEND_VIT_SUCCESS), vitListeners - 1);
}

TEST_F(FriendDetail, ARefusedProfileLeavesThePanelHidden) {
  load(Json::array({fentry(5, "Ash", 30)}));
  open();
  peer.answer("msgid_P_GET_PLAYER_REQ", "msgid_P_GET_PLAYER_ACK", Json{{"ErrCode", 7}}.dump());
  auto& r = S().friends()->rows().at(0);
  r->simulateTouch(TouchEventType::Began);
  r->simulateTouch(TouchEventType::Ended);
  // This shows only that the request went out; the refusal still has to travel back, hence the
  // extra frames before the checks.
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_GET_PLAYER_REQ").empty(); }));
  pumpFrames();
  ASSERT_EQ(panels<myFriendDetail>().size(), 1u);
  EXPECT_FALSE(panels<myFriendDetail>()[0]->shown());
  // The hidden panel still exists, so the row keeps its selected look.
  EXPECT_TRUE(r->selected());
}

TEST_F(FriendDetail, ABlacklistedFriendCannotBeChattedButTheOtherButtonsWork) {
  load(Json::array({fentry(5, "Ash", 30)}));
  // The entry is matched by player id 5 and is added before the panel opens, so the panel finds
  // the friend blacklisted from the start.
  BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry({{"PlayerID", 5}, {"Nickname", "Ash"}, {"Lvl", 30}, {"MID", 1}}));
  open();
  auto* d = openDetail(0, fbase(5, "Ash", 30));
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->chatCanUse());
  d->button(myFriendDetail::kChat)->simulateTouch(TouchEventType::Ended);
  EXPECT_EQ(toasts().back(), getLangTxt("黑名单里的成员不能私聊"));
  EXPECT_EQ(panels<myFriendDetail>().size(), 1u);
  d->button(myFriendDetail::kFight)->simulateTouch(TouchEventType::Ended);
  d->button(myFriendDetail::kSendVit)->simulateTouch(TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_GVIE_VIT_REQ").empty(); }));
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_FRIEND_CHLG_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_FRIEND_CHLG_REQ").at(0), (Json{{"PlayerID", 5}}));
  // The gift request carries a list of ids even for one friend, with Num as its length.
  EXPECT_EQ(bodies("msgid_P_GVIE_VIT_REQ").at(0), (Json{{"Num", 1}, {"PIDLst", {5}}}));
  ASSERT_TRUE(friendM->getChlgInfo().has_value());
  EXPECT_EQ((*friendM->getChlgInfo())["id"], 5);
}

TEST_F(FriendDetail, AGiftGreysTheSendButtonAndTheLimitsSendNothing) {
  load(Json::array({fentry(5, "Ash", 30), fentry(6, "Birch", 20, 0)}));
  open();
  // The id is taken from the row and not assumed, because the list sorts its friends and the first
  // row need not be the first one loaded.
  const int64_t id = S().friends()->rows().at(0)->id();
  auto* d = openDetail(0, fbase(id, "X", 30));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->button(myFriendDetail::kSendVit)->isTouchEnabled());
  // The gift reply: the model records today's gift and the panel greys its button.
  peer.push("msgid_P_GVIE_VIT_ACK",
            Json{{"ErrCode", 0}, {"GiveVitNum", 1}, {"LstGiveVitT", now()}, {"CurVitValue", 41},
                 {"FriendIf", Json::array({{{"PlayerIf", fbase(id, "X", 1)}, {"FriIf", {{"LstGiveVitT", now()}}}}})}}
                .dump());
  ASSERT_TRUE(until([&] { return !d->button(myFriendDetail::kSendVit)->isTouchEnabled(); }));
  EXPECT_EQ(d->buttonLabel(myFriendDetail::kSendVit), getLangTxt("送体力"));
  // Called directly, since the greyed button no longer takes touches; the model's own check of
  // today's gift must still refuse.
  d->sendVitMsg();
  EXPECT_EQ(toasts().back(), getLangTxt("您今日已赠送该好友体力"));
  // Reopening the same friend the same day shows the grey button at once.
  d->closeAc();
  ASSERT_TRUE(until([&] { return panels<myFriendDetail>().empty(); }));
  // The reply carried level 1 for this friend, which can move its row in the sorted list, so the
  // row is looked up by id again.
  size_t at = 0;
  for (; at < S().friends()->rows().size(); ++at)
    if (S().friends()->rows()[at]->id() == id) break;
  auto* again = openDetail(at, fbase(id, "X", 1));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->button(myFriendDetail::kSendVit)->isTouchEnabled());
  again->closeAc();
  ASSERT_TRUE(until([&] { return panels<myFriendDetail>().empty(); }));
  // At the day's limit another friend's gift is refused locally.
  friendM->setSendNum(friendM->getSendLimit());
  // There are two rows, so the friend not gifted yet is at whichever index the first is not.
  const size_t other = at == 0 ? 1 : 0;
  auto* third = openDetail(other, fbase(S().friends()->rows()[other]->id(), "Y", 1));
  ASSERT_NE(third, nullptr);
  third->sendVitMsg();
  EXPECT_EQ(toasts().back(), getLangTxt("赠送体力次数已达上限"));
  pumpFrames();
  // The gift reply above was pushed without a request, so the right number is 0: neither refusal
  // may have sent anything.
  EXPECT_EQ(peer.framesNamed("msgid_P_GVIE_VIT_REQ").size(), 0u);
}

TEST_F(FriendDetail, TheOwnDeleteClosesWithItsToastButARemovalNoticeDoesNot) {
  load(Json::array({fentry(5, "Ash", 30), fentry(6, "Birch", 20), fentry(7, "Cedar", 10)}));
  open();
  // Three friends are needed: one for the open panel, one to be removed by the notice, and one
  // left at the end (3 - 1 - 1 = 1).
  const int64_t shownId = S().friends()->rows().at(0)->id();
  const std::string shownName = friendM->getFriendObjByID(shownId)->nickname;
  auto* d = openDetail(0, fbase(shownId, shownName, 30));
  ASSERT_NE(d, nullptr);
  // Another friend removes the player: a row goes, the panel stays.
  const int64_t otherId = S().friends()->rows().at(1)->id();
  peer.push("msgid_P_DEL_FRIEND_NTF", Json{{"ErrCode", 0}, {"PlayerID", otherId}, {"FriNum", 2}}.dump());
  ASSERT_TRUE(until([&] { return S().friends()->rows().size() == 2; }));
  pumpFrames();
  EXPECT_EQ(panels<myFriendDetail>().size(), 1u);
  EXPECT_TRUE(d->shown());
  // The player's own delete, confirmed: the toast names the friend and the panel closes.
  d->button(myFriendDetail::kDelete)->simulateTouch(TouchEventType::Ended);
  auto dialogs = panels<friendDelDB>();
  ASSERT_EQ(dialogs.size(), 1u);
  // The answer must name the friend shown, as the panel closes for its own friend's deletion. It
  // is scripted before the dialog's confirm button sends the request.
  peer.answer("msgid_P_ADDORDEL_FRIEND_REQ", "msgid_P_ADDORDEL_FRIEND_ACK",
              Json{{"ErrCode", 0}, {"Flag", DEL_FRIEND_FLAG}, {"PlayerID", shownId}, {"FriNum", 1}}.dump());
  dialogs[0]->sBtn()->simulateTouch(TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return panels<myFriendDetail>().empty(); }));
  EXPECT_EQ(bodies("msgid_P_ADDORDEL_FRIEND_REQ").at(0), (Json{{"Flag", DEL_FRIEND_FLAG}, {"PlayerID", shownId}}));
  EXPECT_EQ(S().friends()->rows().size(), 1u);
}

TEST_F(FriendDetail, SearchResultsShowTheirAddStateAndTier) {
  load(Json::array({fentry(5, "Ash", 30)}));
  // Marks player 8 as already asked before the results come in, so its panel is built with the add
  // button spent.
  friendM->addIsAddID(8);
  open();
  S().chooseTab(uiFriendController::kRequests);
  struct Case {
    int64_t id;
    int64_t score;
    bool button, canAdd;
    std::string grade;
  };
  // The scores sit near the tier edges: 1999 still gives tab_29 and 2000 gives tab_30. For the
  // player's own row canAdd is not compared, because the label is checked only where the button
  // shows.
  const Case cases[] = {
      {kOwnId, 100, false, true, "tab_26"},  // the player
      {5, 1300, true, false, "tab_27"},      // already a friend
      {8, 2000, true, false, "tab_30"},      // already asked; diamond from 2000
      {9, 1999, true, true, "tab_29"},
  };
  Json results = Json::array();
  for (const auto& c : cases) {
    Json b = fbase(c.id, "P" + std::to_string(c.id), 10);
    b["Score"] = c.score;
    results.push_back(fullBlock(b));
  }
  search(results);
  ASSERT_TRUE(until([&] { return panels<myAddFriend>().size() == 4; }));
  auto found = panels<myAddFriend>();
  // Panels are expected in the order of the results, so found[i] belongs to cases[i].
  for (size_t i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.id);
    auto* p = found[i];
    EXPECT_EQ(p->id(), c.id);
    EXPECT_TRUE(p->shown());
    EXPECT_EQ(p->btn()->isVisibleFlagSet(), c.button);
    EXPECT_EQ(p->selfLabel() != nullptr, !c.button);
    if (c.button) {
      EXPECT_EQ(p->btnLabel(), getLangTxt(c.canAdd ? "添 加" : "已添加"));
    }
    EXPECT_EQ(p->gradeName(), c.grade);
    EXPECT_EQ(p->powerText(), "竞技场战斗力: 4321");
  }
  EXPECT_EQ(found[0]->selfLabel()->getString(), getLangTxt("自己不能添加自己"));
}

TEST_F(FriendDetail, AddingSwitchesEveryPanelOfThatPlayerAndAFullListSendsNothing) {
  load(Json::array());
  open();
  S().chooseTab(uiFriendController::kRequests);
  // Player 9 comes twice and player 4 once: a reply for 9 has to reach two panels and leave the
  // third alone.
  search(Json::array({fullBlock(fbase(9, "Nine", 10)), fullBlock(fbase(9, "Nine", 10)), fullBlock(fbase(4, "Four", 3))}));
  ASSERT_TRUE(until([&] { return panels<myAddFriend>().size() == 3; }));
  auto found = panels<myAddFriend>();
  peer.answer("msgid_P_ADDORDEL_FRIEND_REQ", "msgid_P_ADDORDEL_FRIEND_ACK",
              Json{{"ErrCode", 0}, {"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 9}, {"ExType", 0}}.dump());
  found[1]->btn()->simulateTouch(TouchEventType::Ended);
  // The second panel was tapped but the first is waited for, which proves that the change travels
  // by player id and not just to the panel touched.
  ASSERT_TRUE(until([&] { return !found[0]->canAdd(); }));
  EXPECT_EQ(bodies("msgid_P_ADDORDEL_FRIEND_REQ").at(0), (Json{{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 9}}));
  EXPECT_FALSE(found[1]->canAdd());
  EXPECT_TRUE(found[2]->canAdd());
  // Each panel closes by itself and drops its listener.
  EXPECT_EQ(ObjNotificationM->listenerCount(FRIEND_ADD_SUCCESS), 3u);
  found[2]->closeButton()->simulateTouch(TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return panels<myAddFriend>().size() == 2; }));
  EXPECT_EQ(ObjNotificationM->listenerCount(FRIEND_ADD_SUCCESS), 2u);
  // A full friend list: the toast, and nothing more is sent.
  search(Json::array({fullBlock(fbase(4, "Four", 3))}));
  ASSERT_TRUE(until([&] { return panels<myAddFriend>().size() == 3; }));
  // Sets only the count to the limit; the list itself stays empty, so the check must go by the
  // number and not by the records.
  friendM->setFriendNumValue(friendM->getFriendMax());
  ASSERT_TRUE(friendM->getFriendGetLimit());
  panels<myAddFriend>().back()->addTap();
  EXPECT_EQ(toasts().back(), getLangTxt("您的好友数量已达上限"));
  pumpFrames();
  // The one request is the earlier add of player 9; the tap at the full list added none.
  EXPECT_EQ(peer.framesNamed("msgid_P_ADDORDEL_FRIEND_REQ").size(), 1u);
}

}  // namespace
}  // namespace orv::app::friend_detail_test
