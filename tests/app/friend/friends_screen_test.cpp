// The friends screen and its rows over a loopback game server: the start
// tab, the rows' grid and order, the collect limit, the first accepted
// request, the one-key refusals, refusing all of six requests, the
// recommendations asked once, an empty recommendation reply, and the
// listeners the rows drop on close.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/FriendEvents.h"
#include "app/common/LangM.h"
#include "app/common/GameplayConstants.h"
#include "support/ScreenFixture.h"
#include "app/models/friend/FriendM.h"
#include "app/models/friend/FriendNetwork.h"
#include "app/models/talentM.h"
#include "app/network/MsgID.h"
#include "app/uitab/friend/friendDB/FriendDBs.h"
#include "app/uitab/friend/friendView/myFriendDetail.h"
#include "app/uitab/friend/uiFriendController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/TextField.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr const char* kFriendLayout = "res/uitab/uiFriend/uiFriend.json";

// The short player record. It serves as a request or a recommendation on its own, and fentry()
// nests it under "PlayerIf" to make a full friend.
Json fbase(int64_t id, const std::string& name, int lvl) {
  return {{"PlayerID", id}, {"Nickname", name}, {"Lvl", lvl}, {"MID", 10036}, {"VipLvl", 0}};
}
// With the defaults this is an offline friend with no gift waiting and a last-gift time of zero.
// The tests override just the fields their case turns on.
Json fentry(int64_t id, const std::string& name, int lvl, int online = FRIEND_OFFLINE_FLAG, int gift = NOT_GIVE_VIT_FLAG,
            int64_t lastGift = 0) {
  return {{"OnlineFlag", online}, {"GVFlag", gift}, {"FriIf", {{"LstGiveVitT", lastGift}}}, {"PlayerIf", fbase(id, name, lvl)}};
}

class FriendsScreen : public ScreenFixture {
 protected:
  // The session is opened and friendM's network listeners registered before any test body runs, so
  // an answer from the peer finds the model listening.
  FriendsScreen() {
    connect();
    talentM->setReptLv(1);
    friendM->initNetworkLis();
  }
  // Closes a screen the test left open. Tests that close it themselves also reset ui, which keeps
  // this from destroying the same control a second time.
  ~FriendsScreen() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // The game clock less the time zone offset. load() stamps the day's counters with it, so they
  // count as current and not as left from an earlier day.
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // Hands the model a whole friend list directly, without a round trip to the peer. The two counts
  // are taken from the arrays so that they agree with them, and sent is the number of gifts
  // already given today. Call it before open(), as the rows are built from what the model holds
  // then.
  void load(Json friends, Json requests = Json::array(), int sent = 0) {
    Json a{{"GiveVitNum", sent}, {"LstGiveVitT", now()}, {"GetVitNum", 0}, {"LstGetVitT", now()},
           {"FriNum", friends.size()}, {"FriendLst", friends}, {"ReqFNum", requests.size()}, {"ReqLst", requests}};
    ASSERT_TRUE(friendM->takeFriendLst(a));
  }
  // The local pointer ends with this method, so the returned reference is valid just as long as
  // the scene manager or ui holds the controller.
  uiFriendController& open(Json params = nullptr) {
    auto c = std::make_shared<uiFriendController>(std::move(params));
    screen = c;
    ui = ScenesM->addCCSUI(c, kFriendLayout, "uiFriend");
    EXPECT_TRUE(ui);
    return *c;
  }
  // Usable only while a screen is open: after closing, the weak pointer locks to null and must not
  // be dereferenced.
  uiFriendController& S() { return *screen.lock(); }
  // Sends an unasked message from the server with a success code added, then polls until a
  // callback registered for that id has run. Without the wait, the assertions after it could look
  // at the model before the message was dispatched.
  void push(const std::string& name, Json body) {
    body["ErrCode"] = 0;
    bool handled = false;
    NetworkM->regExtCB(*MsgID::idOf(name), [&handled](MsgData&) { handled = true; });
    peer.push(name, body.dump());
    ASSERT_TRUE(until([&] { return handled; })) << name;
  }
  // Toasts are read back from the log: "toast: " is seven characters long, so the text starts at
  // at + 7. The list covers the whole test in order, which is why callers look at back() for the
  // latest.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& l : logs.lines())
      if (auto at = l.find("toast: "); at != std::string::npos) out.push_back(l.substr(at + 7));
    return out;
  }
  // Polls the session only, without frames: no virtual time may pass.
  void settleFor() {
    // Gives a frame that ought not to be sent the time to arrive, so that a count taken afterwards
    // proves it was not.
    for (int i = 0; i < 30; ++i) pump();
  }
  // Finds the first dialog of type T among the direct children of the screen's layer, not deeper.
  // Null means that no such dialog is open, and several tests assert just that.
  template <class T>
  T* dialog() {
    for (const auto& c : ui->getLayer()->getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }

  orv::test::LogCapture logs;
  // Weak, so that the fixture does not keep a closed screen alive; the listener counts after
  // closing depend on its rows being gone.
  std::weak_ptr<uiFriendController> screen;
  // A strong hold on the control, hence the ui.reset() after each destroyCCSUI() in the tests.
  UIControlPtr ui;
};

TEST_F(FriendsScreen, OpensOnTheFriendsTabOrInSearchMode) {
  load(Json::array());
  open();
  EXPECT_EQ(S().tab(), uiFriendController::kFriends);
  // The panel shared by the requests and recommendations tabs does not exist until one of them is
  // opened, so reach for morePanel() only after chooseTab() or a start in search mode.
  EXPECT_EQ(S().morePanel(), nullptr);
  EXPECT_TRUE(S().noFriendShown());
  // The open tab takes no finger; the others do, and they swap with the tab.
  for (int t : {uiFriendController::kFriends, uiFriendController::kRequests}) {
    S().chooseTab(t);
    for (int i = uiFriendController::kFriends; i <= uiFriendController::kRecommendations; ++i)
      EXPECT_EQ(S().tabButton(i)->isTouchEnabled(), i != t) << t << " open, tab " << i;
  }
  S().chooseTab(uiFriendController::kFriends);
  ScenesM->destroyCCSUI(ui->getRealName());
  ui.reset();
  // Search mode lands on the requests tab with the wait panel in front and the recommendations
  // hidden.
  open(Json{{"startType", "search"}});
  EXPECT_EQ(S().tab(), uiFriendController::kRequests);
  ASSERT_NE(S().morePanel(), nullptr);
  EXPECT_TRUE(S().morePanel()->waitPanel()->isVisible());
  EXPECT_FALSE(S().morePanel()->referPanel()->isVisible());
  EXPECT_EQ(S().morePanel()->searchField()->getMaxLength(), 40u);
}

// The city's task corner would stand on the gift counts at the foot of the
// screen; the screen loads the bars without it.
TEST_F(FriendsScreen, TheBarsComeWithoutTheCitysTaskCorner) {
  load(Json::array());
  auto& s = open();
  // The main menu is reached through a weak pointer, so frames are run first to let it come up.
  runFor(0.5);
  auto menu = s.uiMainMenu.lock();
  ASSERT_TRUE(menu && menu->getWidget());
  auto* task = dynamic_cast<engine::ui::Widget*>(menu->getWidget()->seekByName("task"));
  // The widget has to exist and be hidden. Without this check a renamed "task" would look the same
  // as a hidden one.
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->isVisible());
}

// A request row's refuse and accept buttons stand side by side, apart; and
// the search line, typed full in either language, stays on its plate, clear
// of the find button beside it.
TEST_F(FriendsScreen, TheRequestButtonsAndTheSearchLineStandClearOfEachOtherInBothLanguages) {
  // The boxes are compared by measured text, so the text service that works with real fonts is set
  // before any screen is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&](const std::string& language) {
    // Each language gets a freshly built screen, closed again at the end of the pass, so no label
    // keeps text or size from the language before.
    load(Json::array(), Json::array({fbase(7, "Fern", 12)}));
    open();
    S().chooseTab(uiFriendController::kRequests);
    runFor(0.3);
    auto* row = dynamic_cast<friendBaseWait*>(S().morePanel()->requests()->rows().at(0).get());
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*row->refuseButton()),
                                             orv::test::worldBox(*row->acceptButton())));
    engine::ui::TextField* field = S().morePanel()->searchField();
    ASSERT_TRUE(field && field->getParent() && S().morePanel()->findButton());
    const std::string unit = language == "cn" ? "\xE5\x90\x8D" : "W";  // a wide letter of each script
    std::string longest;
    // One unit for each letter the field allows: at a limit of 40 that is 40 bytes of "W", but 120
    // bytes of the three-byte letter.
    for (size_t i = 0; i < field->getMaxLength(); ++i) longest += unit;
    // The empty text is tried as well, since the field's box may depend on its content.
    for (const std::string& typed : {std::string(), longest}) {
      SCOPED_TRACE(typed.size());
      field->setText(typed);
      const engine::Rect box = orv::test::worldBox(*field);
      EXPECT_TRUE(orv::test::boxWithin(box, orv::test::worldBox(*field->getParent())));
      EXPECT_FALSE(orv::test::standOnEachOther(box, orv::test::worldBox(*S().morePanel()->findButton())));
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    runFor(0.1);
  });
}

TEST_F(FriendsScreen, RowsStandTwoToALineAndFollowTheModelsOrder) {
  load(Json::array({fentry(1, "A", 10), fentry(2, "B", 30), fentry(3, "C", 20, FRIEND_ONLINE_FLAG)}));
  open();
  // Held by reference, so after the push below the same name shows the new order without being
  // fetched again.
  auto& rows = S().friends()->rows();
  ASSERT_EQ(rows.size(), 3u);
  // Three rows take two lines, 130 to a line. The second column starts at 330, and the third row
  // begins the lower line at x 0, y 0.
  EXPECT_FLOAT_EQ(S().friends()->getContentSize().height, 260);
  EXPECT_FLOAT_EQ(rows[0]->getPositionX(), 0);
  EXPECT_FLOAT_EQ(rows[1]->getPositionX(), 330);
  EXPECT_FLOAT_EQ(rows[2]->getPositionX(), 0);
  EXPECT_FLOAT_EQ(rows[2]->getPositionY(), 0);
  EXPECT_EQ(rows[0]->id(), 3);  // online first
  EXPECT_EQ(rows[0]->backgroundPath(), friendBase::kOnlineBg);
  EXPECT_EQ(rows[1]->backgroundPath(), friendBase::kOfflineBg);
  // Coming online re-sorts the rows by the model's order.
  push("msgid_P_FRIEND_ONLINE_NTF", {{"PlayerID", 2}});
  // Both are online now, so level decides: friend 2 with level 30 passes friend 3 with level 20.
  // Before, being online had put 3 in front of the higher level.
  EXPECT_EQ(rows[0]->id(), 2);
  EXPECT_EQ(rows[0]->onlineLabel()->getString(), getLangTxt("在线"));
}

TEST_F(FriendsScreen, TheCollectButtonFollowsTheGiftAndTheDaysLimit) {
  // Levels 10, 9 and 8 fix the row order as A, B, C. The first two have a gift waiting and the
  // third has none.
  load(Json::array({fentry(1, "A", 10, 1, GIVE_VIT_FLAG), fentry(2, "B", 9, 1, GIVE_VIT_FLAG), fentry(3, "C", 8)}));
  open();
  auto& rows = S().friends()->rows();
  EXPECT_TRUE(rows[0]->button()->isEnabled());
  EXPECT_TRUE(rows[1]->button()->isEnabled());
  EXPECT_FALSE(rows[2]->button()->isEnabled());
  // The day's collections at the limit: every button off, even where a gift waits.
  friendM->setAcceptNum(friendM->getAcceptLimit());
  ObjNotificationM->postEvent(SEND_OR_ACCEPT, Json{{"playerID", 3}, {"type", NOT_GIVE_VIT_FLAG}});
  // The event named friend 3, yet rows 0 and 1 go dark too: every row looks at the day's count
  // again, whichever friend the event is about.
  EXPECT_FALSE(rows[0]->button()->isEnabled());
  EXPECT_FALSE(rows[1]->button()->isEnabled());
  // Called directly, because a disabled button passes no touch on. The limit is therefore checked
  // here as well, ending in a toast and no request to the server.
  rows[0]->acceptEvent();
  EXPECT_EQ(toasts().back(), getLangTxt("今日领取体力已达上限"));
  EXPECT_TRUE(peer.framesNamed("msgid_P_GET_VIT_REQ").empty());
}

TEST_F(FriendsScreen, APressByTheCollectButtonCollectsWhereItIsShownAndOpensTheFriendWhereItIsNot) {
  load(Json::array({fentry(1, "A", 10, 1, GIVE_VIT_FLAG), fentry(2, "B", 9)}));
  open();
  runFor(0.3);
  auto& rows = S().friends()->rows();
  ASSERT_EQ(rows.size(), 2u);
  // Taps the middle of the row's touch area by screen position instead of calling the button, so
  // the hit test itself decides whether button or row takes the press.
  auto pressZone = [&](friendBase& row) {
    const engine::Rect box = orv::test::worldBox(*row.touchArea());
    tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    settleFor();
  };
  pressZone(*rows[0]);  // the gift's button: collected
  EXPECT_EQ(peer.framesNamed("msgid_P_GET_VIT_REQ").size(), 1u);
  EXPECT_EQ(dialog<myFriendDetail>(), nullptr);
  pressZone(*rows[1]);  // no gift, no button: the row is pressed
  // Still one: the second press opened the detail dialog without sending another collect request.
  EXPECT_EQ(peer.framesNamed("msgid_P_GET_VIT_REQ").size(), 1u);
  EXPECT_NE(dialog<myFriendDetail>(), nullptr);
}

TEST_F(FriendsScreen, TheFirstAcceptedRequestShowsTheFriendAndTheCount) {
  load(Json::array(), Json::array({fbase(7, "Fern", 12)}));
  open();
  EXPECT_TRUE(S().noFriendShown());
  S().chooseTab(uiFriendController::kRequests);
  auto* row = dynamic_cast<friendBaseWait*>(S().morePanel()->requests()->rows().at(0).get());
  ASSERT_NE(row, nullptr);
  // The answer is set up before the touch, so that the peer has it ready when the request comes
  // in. It carries the new friend's full entry, from which the list gets its row.
  peer.answer("msgid_P_ACCORREF_FRIEND_REQ", "msgid_P_ACCORREF_FRIEND_ACK",
              Json{{"ErrCode", 0}, {"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 7}, {"Exist", 0}, {"ExType", 1}, {"FriNum", 1},
                   {"FriendIf", Json::array({fentry(7, "Fern", 12)})}}
                  .dump());
  row->acceptButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return friendM->getFriendNum() == 1; }));
  // The model has changed by now; the extra polling lets the rest of the reply's effects show
  // before the screen is checked.
  settleFor();
  EXPECT_EQ(bodies("msgid_P_ACCORREF_FRIEND_REQ").at(0), (Json{{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 7}}));
  EXPECT_FALSE(S().noFriendShown());
  EXPECT_EQ(S().friendCounterText(), "1/" + std::to_string(friendM->getFriendMax()));
  EXPECT_EQ(S().friends()->rows().size(), 1u);
  EXPECT_EQ(toasts().back(), getLangTxt("您已接受") + " Fern " + getLangTxt("为好友"));
  // Fern's was the only request, so accepting it also empties the requests list.
  EXPECT_TRUE(S().morePanel()->emptyLabel()->isVisible());
}

TEST_F(FriendsScreen, TheOneKeyGiftRefusesWithTheMatchingToast) {
  struct Case {
    int sent;
    Json friends;
    std::string toast;
  };
  // First, ten gifts sent reach the limit although A could still receive one. Second, there is
  // nobody to give to. Third, gifts are left but A's last one is stamped now. The last two share a
  // toast.
  const Case cases[] = {
      {10, Json::array({fentry(1, "A", 1)}), "赠送体力次数已达上限"},
      {0, Json::array(), "所有玩家都已经赠送过，每个好友每日只能赠送一次"},
      {3, Json::array({fentry(1, "A", 1, 1, 2, now())}), "所有玩家都已经赠送过，每个好友每日只能赠送一次"},
  };
  for (const auto& c : cases) {
    load(c.friends, Json::array(), c.sent);
    auto& s = open();
    s.oneKeyTap();
    EXPECT_EQ(toasts().back(), getLangTxt(c.toast));
    EXPECT_EQ(dialog<friendOneKeyVitDB>(), nullptr);
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  // Gifts left and friends to give: the dialog, and its OK sends the plan.
  load(Json::array({fentry(1, "A", 5), fentry(2, "B", 4)}), Json::array(), 9);
  open();
  S().oneKeyTap();
  auto* d = dialog<friendOneKeyVitDB>();
  ASSERT_NE(d, nullptr);
  d->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_GVIE_VIT_REQ").empty(); }));
  // Nine of ten gifts are used, so the plan has room for one. It goes to friend 1, whose level 5
  // ranks above friend 2's level 4.
  EXPECT_EQ(bodies("msgid_P_GVIE_VIT_REQ").at(0), (Json{{"Num", 1}, {"PIDLst", {1}}}));
}

TEST_F(FriendsScreen, RefusingAllOfSixRequestsEmptiesTheTab) {
  Json req = Json::array();
  // Ids 100 to 105 with levels 10 to 15, added in rising order, so a list sorted by level has to
  // turn them round and put R5 on top.
  for (int i = 0; i < 6; ++i) req.push_back(fbase(100 + i, "R" + std::to_string(i), 10 + i));
  load(Json::array(), req);
  open();
  EXPECT_TRUE(S().markerShown());
  S().chooseTab(uiFriendController::kRequests);
  ASSERT_EQ(S().morePanel()->requests()->rows().size(), 6u);
  EXPECT_EQ(S().morePanel()->requests()->rows()[0]->nickname(), "R5");  // highest level first
  EXPECT_TRUE(S().morePanel()->clearButton()->isVisible());
  // This only opens the confirmation dialog; the refusal is sent from its OK button.
  S().morePanel()->rejectAll();
  auto* d = dialog<friendClearReqByOneDB>();
  ASSERT_NE(d, nullptr);
  peer.answer("msgid_P_ACCORREF_FRIEND_REQ", "msgid_P_ACCORREF_FRIEND_ACK",
              Json{{"ErrCode", 0}, {"Flag", DEL_FRIEND_FLAG}, {"PlayerID", 0}, {"Exist", 0}, {"ExType", 0}, {"FriNum", 0}}.dump());
  d->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return friendM->getReqNum() == 0; }));
  settleFor();
  // One message refuses all six: player id 0 together with the delete flag stands for the whole
  // list, not for a single player.
  EXPECT_EQ(bodies("msgid_P_ACCORREF_FRIEND_REQ").at(0), (Json{{"Flag", DEL_FRIEND_FLAG}, {"PlayerID", 0}}));
  EXPECT_TRUE(S().morePanel()->requests()->rows().empty());
  EXPECT_FALSE(S().morePanel()->clearButton()->isVisible());
  EXPECT_TRUE(S().morePanel()->emptyLabel()->isVisible());
  // The marker goes by the open requests: shown with six at the start, gone with none.
  EXPECT_FALSE(S().markerShown());
}

TEST_F(FriendsScreen, RecommendationsAreAskedOnceAndAnEmptyReplyClearsTheRows) {
  load(Json::array());
  open();
  peer.answer("msgid_P_REC_FREIND_REQ", "msgid_P_REC_FREIND_ACK",
              Json{{"ErrCode", 0}, {"RecFNum", 2}, {"RecLst", Json::array({fbase(5, "E", 3), fbase(6, "F", 9)})}}.dump());
  S().chooseTab(uiFriendController::kRecommendations);
  ASSERT_TRUE(until([&] { return S().morePanel()->recommendations()->rows().size() == 2; }));
  S().chooseTab(uiFriendController::kFriends);
  S().chooseTab(uiFriendController::kRecommendations);
  S().chooseTab(uiFriendController::kRequests);
  S().chooseTab(uiFriendController::kRecommendations);
  settleFor();
  // The tab was opened three times, once from the friends tab, once again after it and once from
  // the requests tab, yet one request went out.
  EXPECT_EQ(peer.framesNamed("msgid_P_REC_FREIND_REQ").size(), 1u);
  EXPECT_EQ(S().morePanel()->recommendations()->rows()[0]->id(), 6);  // highest level first
  peer.answer("msgid_P_REC_FREIND_REQ", "msgid_P_REC_FREIND_ACK",
              Json{{"ErrCode", 0}, {"RecFNum", 0}, {"RecLst", Json::array()}}.dump());
  // Asks again regardless of the earlier request, which makes two in total. The empty answer was
  // set up just before, so the two old rows must be removed rather than kept.
  S().morePanel()->reqToSend();
  ASSERT_TRUE(until([&] { return S().morePanel()->recommendations()->rows().empty(); }));
  EXPECT_EQ(peer.framesNamed("msgid_P_REC_FREIND_REQ").size(), 2u);
}

TEST_F(FriendsScreen, ClosingDropsEveryRowListenerAndReopeningListensOnce) {
  load(Json::array({fentry(1, "A", 10), fentry(2, "B", 9)}));
  open();
  // One listener per row: two friends, two listeners.
  const size_t open1 = ObjNotificationM->listenerCount(SEND_OR_ACCEPT);
  EXPECT_EQ(open1, 2u);
  ScenesM->destroyCCSUI(ui->getRealName());
  ui.reset();
  EXPECT_EQ(ObjNotificationM->listenerCount(SEND_OR_ACCEPT), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount(FRIEND_DETAIL_UPDATA), 0u);
  // The network part must forget the screen too, or a later message would be handed to a closed
  // one.
  EXPECT_FALSE(friendM->network()->hasScreen());
  open();
  // Two and not four: no listener of the first screen has survived next to the new ones.
  EXPECT_EQ(ObjNotificationM->listenerCount(SEND_OR_ACCEPT), 2u);
}

}  // namespace
}  // namespace orv::app::models_test
