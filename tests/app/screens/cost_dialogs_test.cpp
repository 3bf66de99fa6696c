// The union confirmations with the promotion lock, the mystery-shop guard
// notices (the escape result over a loopback game server) and the
// feature-unlocked popup with its destinations and chains.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/ModM.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/uikit2/Kit2Support.h"
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"
#include "app/uitab/costDialongBox/union/UnionDBs.h"
#include "app/uitab/instance/ChapterMapEvents.h"
#include "app/uitab/openFuncPanel/OpenFuncChain.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// A controller that does nothing, so screens can be opened and closed here with no effects beyond
// those of the dialog under test.
class CostPlainScreen : public UIController {
 public:
  const char* className() const override { return "CostPlainScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Also carries the chapter map's interface, so a popup that looks for it on the open map reaches
// gotoHero, and the count shows how often.
class CostMapScreen : public CostPlainScreen, public ChapterMapEvents {
 public:
  void gotoHero() override { ++heroCalls; }
  int heroCalls = 0;
};

constexpr const char* kCostPlainLayout = "res/uitab/test/plain.json";

class CostDialogs : public ModelsFixture {
 protected:
  CostDialogs() {
    // An empty full-size layout is written to the test's files, which is all openScreen needs to
    // put up a screen under any name.
    files.write(kCostPlainLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                  "size": [1136, 640], "children": []}})");
    ModM->init(orv::test::testDataJson("entergame_full.json"));
    // The chat entry is replaced by a counter that returns no controller, so a popup's way to the
    // chat can be counted without building the chat screen.
    MenuM->setController(menu_entry::Chat, [this](const Menu::ScreenArgs&) {
      ++chatOpened;
      return UIControllerPtr();
    });
  }
  // These globals live longer than one test. Clearing them keeps the next case from finding a
  // screen or controller of this one.
  ~CostDialogs() override {
    CenterLayoutBackgroundColorCtrl::reset();
    screenGlobals().CurUiControler.reset();
    screenGlobals().BATTLEUIC.reset();
    screenGlobals().UIChptSelectUIC.reset();
  }
  UIControlPtr openScreen(const std::string& name, UIControllerPtr controller = std::make_shared<CostPlainScreen>()) {
    auto ui = ScenesM->addCCSUI(std::move(controller), kCostPlainLayout, name);
    EXPECT_TRUE(ui);
    return ui;
  }
  // Open means that ScenesM still gives this very control for its name; a null control counts as
  // closed.
  bool screenOpen(const UIControlPtr& ui) const { return ui && ScenesM->screenOf(ui->getRealName()) == ui; }
  // A release on a dialog's OK, as the finger does it.
  void pressOk(baseDB& d) {
    tapNode(*(d.sBtn()));
  }
  void pressCancel(baseDB& d) {
    tapNode(*(d.cBtn()));
  }
  template <class T>
  std::shared_ptr<T> shown(std::shared_ptr<T> d) {
    scene->addChild(d, 10);
    runFor(0.4);  // popped in
    return d;
  }
  void connect() {
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    // Both ends must see the connection before a case goes on, the client as connected and the
    // peer as having a client.
    ASSERT_TRUE(until([&] { return NetworkM->isConnect() && peer.hasClient(); }));
  }
  // Client and peer both move only when polled, so every wait has to drive the two. A condition
  // that is never true turns this into a plain wait of the given length, which is how the cases
  // below give an unwanted message time to arrive.
  bool until(const std::function<bool()>& done, double limit = 5.0) {
    return orv::test::pollUntil(done, [this] {
      NetworkM->poll();
      peer.poll();
    }, limit);
  }
  orv::test::ScriptedTcpPeer peer;
  int chatOpened = 0;
};

// ---- union ----

TEST_F(CostDialogs, ThePromotionLockCountsDownOnOkWithoutLeadingZeros) {
  struct Case {
    int64_t lock;
    std::string first, second;
  };
  // The title starts at the lock less one second. 3725 leaves 3724, which is 1 hour, 2 minutes and
  // 4 seconds, so "1:2:4". 3601 leaves 3600, "1:0:0", and a second later 3599 drops the hour and
  // reads "59:59". 61 goes from "1:0" to "59" in the same way.
  const Case cases[] = {{3725, "1:2:4", "1:2:3"}, {3601, "1:0:0", "59:59"}, {62, "1:1", "1:0"},
                        {61, "1:0", "59"},         {11, "10", "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    auto d = shown(UnionProOrDeDB::create(nullptr, nullptr, {}, luaDefine::UNION_JOB_CHAIRMAN, "Ash", c.lock));
    EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), c.first);
    // While the lock runs, OK takes no touch and also wears the locked picture, so both have to
    // change back when it ends.
    EXPECT_FALSE(d->sBtn()->isTouchEnabled());
    EXPECT_EQ(d->sBtn()->getNormalTexture().name, unionDB::kLockedButton);
    runFor(1.0);
    EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), c.second);
    d->removeFromParent();
  }
  // Called directly, the function formats the seconds it is given and takes nothing off. Leading
  // parts that are zero are dropped, but the last figure stays, so zero gives "0".
  EXPECT_EQ(unionDB::lockTitle(3600), "1:0:0");
  EXPECT_EQ(unionDB::lockTitle(60), "1:0");
  EXPECT_EQ(unionDB::lockTitle(0), "0");
}

TEST_F(CostDialogs, ALockOfLSecondsFreesOkAfterLMinusOneAndOkThenRunsTheEventOnce) {
  int ran = 0;
  // A lock of 3 shows 2 at once, 1 after a second, and is free after two.
  auto d = shown(UnionProOrDeDB::create(nullptr, nullptr, {}, luaDefine::UNION_JOB_VICE_CHAIRMAN, "Ash", 3));
  d->setEvent([&] { ++ran; });
  pressOk(*d);
  EXPECT_EQ(ran, 0);  // locked
  runFor(1.0);
  EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), "1");
  runFor(1.0);
  EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), getLangTxt("确 定"));
  EXPECT_TRUE(d->sBtn()->isTouchEnabled());
  EXPECT_EQ(d->sBtn()->getNormalTexture().name, unionDB::kOpenButton);
  // The second press must not run the event again, although the button had been freed.
  pressOk(*d);
  pressOk(*d);
  EXPECT_EQ(ran, 1);

  // A lock of 1 leaves nothing to count down, so OK is free from the start, just as with a lock of
  // 0.
  auto once = shown(UnionProOrDeDB::create(nullptr, nullptr, {}, 0, "", 1));
  EXPECT_EQ(once->sBtn()->getOutlineTitle().getString(), getLangTxt("确 定"));
  EXPECT_TRUE(once->sBtn()->isTouchEnabled());
  auto free = shown(UnionProOrDeDB::create(nullptr, nullptr, {}, 0, "", 0));
  EXPECT_TRUE(free->sBtn()->isTouchEnabled());
  EXPECT_EQ(free->freezingTime(), 0);
}

TEST_F(CostDialogs, TheUnionBodiesSayTheirDecisionWithTheNamesAndNumbersUnchanged) {
  struct Case {
    const char* label;
    std::shared_ptr<ConfirmDB> d;
    std::vector<std::string> pieces;
  };
  // The expected pieces go through getLangTxt like the dialogs' own texts, so they follow the
  // language in use. The 7 in the join rule stands for any value other than
  // JOIN_UNION_NO_CONDITION and gets the opposite wording. For the promotion dialog the job picks
  // the text: UNION_JOB_CHAIRMAN gives the one that makes a vice-chairman, UNION_JOB_VICE_CHAIRMAN
  // the one that takes the post away.
  const Case cases[] = {
      {"agree", UnionAgreeJoinAppDB::create(nullptr, nullptr, {}, "Wren"), {getLangTxt("是否确认"), "Wren"}},
      {"join rule open", UnionChangeJoinAppTypeDB::create(nullptr, nullptr, {}, luaDefine::JOIN_UNION_NO_CONDITION),
       {getLangTxt("关闭后加入公会需要申请")}},
      {"join rule other", UnionChangeJoinAppTypeDB::create(nullptr, nullptr, {}, 7), {getLangTxt("开启后加入公会无需申请")}},
      {"logo", UnionChangeLogoDB::create(250, nullptr, nullptr, {}), {"250", getLangTxt("团队活跃度")}},
      {"kick out", UnionKickoutDB::create(nullptr, nullptr, {}, "Rook"), {"Rook", getLangTxt("踢出公会")}},
      {"chapter", UnionOpenChapterCostDB::create(nullptr, nullptr, {}, 3, 1200), {"3", "1200"}},
      {"promote", UnionProOrDeDB::create(nullptr, nullptr, {}, luaDefine::UNION_JOB_CHAIRMAN, "Ash", 0),
       {getLangTxt("为副会长")}},
      {"dismiss", UnionProOrDeDB::create(nullptr, nullptr, {}, luaDefine::UNION_JOB_VICE_CHAIRMAN, "Ash", 0),
       {getLangTxt("副会长职务")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The body is made of several runs, so it is joined before searching. Only the decisive words,
    // names and numbers are looked for, and the wording between them is free to change.
    const std::string body = test::joinedText(c.d->text());
    for (const auto& piece : c.pieces) EXPECT_NE(body.find(piece), std::string::npos) << body;
  }
  // Every dialog runs its event only on OK.
  int ok = 0;
  auto quit = shown(UnionQuitUnionDB::create(nullptr, nullptr, {}));
  quit->setEvent([&] { ++ok; });
  pressCancel(*quit);
  EXPECT_EQ(ok, 0);
  auto clear = shown(UnionClearJoinAppDB::create(nullptr, nullptr, {}));
  clear->setEvent([&] { ++ok; });
  pressOk(*clear);
  EXPECT_EQ(ok, 1);
  // The price kept by the dialog is the same 250 that its body shows.
  EXPECT_EQ(UnionChangeLogoDB::create(250, nullptr, nullptr, {})->costNum(), 250);
  // An empty name is shown as it is: the rest of the body stays.
  EXPECT_NE(test::joinedText(UnionDemiseDB::create(nullptr, nullptr, {}, "")->text()).find(getLangTxt("请慎重选择")),
            std::string::npos);
}

// ---- guard notices ----

TEST_F(CostDialogs, TypeTwoSendsOneEscapeResultPerOkAndClosesTheBattle) {
  connect();
  // The result has to go out with or without a battle screen; the screen only decides whether
  // there is something to close.
  for (bool battleOpen : {true, false}) {
    SCOPED_TRACE(battleOpen);
    // Frames of the pass before are dropped, so the count of one below belongs to this press
    // alone.
    peer.clearFrames();
    UIControlPtr battle;
    if (battleOpen) {
      battle = openScreen("uiBattle");
      // The open battle is known to the dialogs through this global, so the screen has to be
      // entered here as well as opened.
      screenGlobals().BATTLEUIC = std::weak_ptr<UIController>(battle->controllerPtr());
    }
    auto d = shown(showWatchChange::create(nullptr, nullptr, battle, 2, "Rook"));
    pressOk(*d);
    ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_PVPB_RET_REQ").empty(); }));
    // The first frame has arrived; the extra wait lets a second one show itself before they are
    // counted.
    until([] { return false; }, 0.2);
    const auto frames = peer.framesNamed("msgid_P_PVPB_RET_REQ");
    ASSERT_EQ(frames.size(), 1u);
    // Parsed before comparing, so key order and spacing do not matter. P is an empty object, while
    // BMData is a string that holds "{}".
    EXPECT_EQ(Json::parse(frames[0].body),
              (Json{{"PvpType", EPVP_Mshop}, {"BRet", battle::BLOSE_ESCAPE}, {"Star", 0}, {"P", Json::object()}, {"BMData", "{}"}}));
    EXPECT_FALSE(screenOpen(battle));
  }
  // Cancel only closes.
  peer.clearFrames();
  auto d = shown(showWatchChange::create(nullptr, nullptr, {}, 2, "Rook"));
  pressCancel(*d);
  // That nothing is sent can only be seen by giving it time to come.
  until([] { return false; }, 0.2);
  EXPECT_TRUE(peer.framesNamed("msgid_P_PVPB_RET_REQ").empty());
}

TEST_F(CostDialogs, TheOtherTypesCloseWhatTheirOkEnds) {
  MenuM->clickMainCity();
  // The notices without an owner are checked against the main city below, so it has to be there
  // first.
  ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  {
    SCOPED_TRACE("type 5 without a battle screen only closes");
    auto d = shown(showWatchChange::create(nullptr, nullptr, {}, 5, ""));
    pressOk(*d);
    runFor(0.4);
    EXPECT_FALSE(d->getParent());
  }
  {
    SCOPED_TRACE("type 5 closes the battle screen");
    // No owner is passed to this notice: it finds the battle through BATTLEUIC alone.
    auto battle = openScreen("uiBattle");
    screenGlobals().BATTLEUIC = std::weak_ptr<UIController>(battle->controllerPtr());
    pressOk(*shown(showWatchChange::create(nullptr, nullptr, {}, 5, "")));
    EXPECT_FALSE(screenOpen(battle));
  }
  for (int type : {3, 4}) {
    SCOPED_TRACE(type);
    auto lineup = openScreen("uiLineup");
    auto d = shown(showWatchChange::create(nullptr, nullptr, lineup, type, ""));
    // With an owner given, the notice belongs to that screen and OK closes it.
    EXPECT_EQ(d->uiC().lock(), lineup);
    pressOk(*d);
    EXPECT_FALSE(screenOpen(lineup));
    // Without an owner the notice is the main city's, which OK leaves open.
    auto cityOwned = shown(showWatchChange::create(nullptr, nullptr, {}, type, ""));
    EXPECT_EQ(cityOwned->uiC().lock(), screenGlobals().MaincityUIC.lock());
    pressOk(*cityOwned);
    EXPECT_FALSE(screenGlobals().MaincityUIC.expired());
  }
}

TEST_F(CostDialogs, TheGuardNoticesSayWhatHappened) {
  const std::string taken = test::joinedText(showWatchChange::create(nullptr, nullptr, {}, 1, "")->text());
  // The space at the end belongs to the text being looked up and has to stay.
  EXPECT_NE(taken.find(getLangTxt("神秘商人发来急电！您看守的神秘 ")), std::string::npos) << taken;
  EXPECT_NE(taken.find(getLangTxt("请速回战斗挽回损失！")), std::string::npos) << taken;
  const std::string first = test::joinedText(showWatchChange::create(nullptr, nullptr, {}, 2, "Rook")->text());
  EXPECT_NE(first.find("Rook"), std::string::npos);
  const std::string left = test::joinedText(showWatchChange::create(nullptr, nullptr, {}, 4, "")->text());
  EXPECT_NE(left.find(getLangTxt("神秘商人已离开您的主城") + ", "), std::string::npos) << left;
}

// ---- the feature-unlocked popup ----

class UnlockPopups : public CostDialogs {
 protected:
  // Returns a popup that has finished growing. The build id decides whether there is a way to go,
  // and the icon is a number from which the picture's path is made.
  std::shared_ptr<openFuncPanel> popup(int buildId, std::optional<int> icon = 3) {
    auto p = openFuncPanel::create();
    p->setDesc({"title", "desc", icon, buildId});
    scene->addChild(p, 20);
    p->actionScale();
    runFor(0.25);
    return p;
  }
};

TEST_F(UnlockPopups, OnlyAFeatureWithADestinationOffersGo) {
  // The ids 0 and 999 are treated like a feature without a destination: the popup still opens,
  // only without Go.
  for (int id : {EBK_BuyCoin, EBK_Item, 0, 999}) EXPECT_FALSE(popup(id)->goBtn()->isVisible()) << id;
  for (int id : {EBK_Arena, EBK_ChatSendMsg, EBK_EliteInstance, EBK_BlackShop}) EXPECT_TRUE(popup(id)->goBtn()->isVisible()) << id;
  // An icon of 0 and a missing one both leave the picture empty; 8 becomes the file "8.png".
  EXPECT_EQ(popup(EBK_Arena, 0)->build()->getTexture().name, "");
  EXPECT_EQ(popup(EBK_Arena, std::nullopt)->build()->getTexture().name, "");
  EXPECT_EQ(popup(EBK_Arena, 8)->build()->getTexture().name, "res/uitab/openFunc/8.png");
}

TEST_F(UnlockPopups, GoClosesAFeatureScreenFirstButNeverTheMainCity) {
  MenuM->clickMainCity();
  auto feature = openScreen("uiBag");
  // Go closes whatever screen is entered here as the current one, so the test sets it by hand.
  screenGlobals().CurUiControler = feature->controllerPtr();
  int called = 0;
  auto p = popup(EBK_ChatSendMsg);
  p->setCallBack([&] { ++called; });
  p->onGo();
  EXPECT_TRUE(screenOpen(feature));  // the plate shrinks first
  // When the plate has shrunk, the bag is closed, the chat entry runs and the callback is called,
  // each once.
  runFor(0.25);
  EXPECT_FALSE(screenOpen(feature));
  EXPECT_EQ(chatOpened, 1);
  EXPECT_EQ(called, 1);

  // With the main city as the current screen the closing is left out, but the chat is opened all
  // the same, so the count goes to 2.
  screenGlobals().CurUiControler = screenGlobals().MaincityUIC.lock()->controllerPtr();
  auto fromCity = popup(EBK_ChatSendMsg);
  fromCity->onGo();
  runFor(0.25);
  EXPECT_FALSE(screenGlobals().MaincityUIC.expired());
  EXPECT_EQ(chatOpened, 2);
}

TEST_F(UnlockPopups, GoForTheHeroCampaignFromTheChapterMapSwitchesTheMapInsteadOfClosingIt) {
  // The test keeps its own pointer to the controller, so the count can still be read after the map
  // has been destroyed.
  auto controller = std::make_shared<CostMapScreen>();
  auto map = openScreen("uiChapter", controller);
  // The map is entered twice, as the open chapter map and, through its controller, as the current
  // screen. Go would close a current screen, so this is the case where switching has to win.
  screenGlobals().UIChptSelectUIC = map;
  screenGlobals().CurUiControler = controller;
  popup(EBK_EliteInstance)->onGo();
  runFor(0.25);
  EXPECT_TRUE(screenOpen(map));
  EXPECT_EQ(controller->heroCalls, 1);
  // Without an open map there is nothing to switch: the entry opens a new map instead.
  ScenesM->destroyCCSUI(map->getRealName());
  map.reset();
  popup(EBK_EliteInstance)->onGo();
  runFor(0.25);
  EXPECT_EQ(controller->heroCalls, 1);
}

TEST_F(UnlockPopups, APopupClosesOnceWhateverIsTappedDuringItsAnimation) {
  int called = 0;
  auto p = popup(EBK_ChatSendMsg);
  p->setCallBack([&] { ++called; });
  // The first call decides what happens at the end of the animation. The two after it, one of them
  // Go, must neither add a second callback nor change the close into a jump.
  p->onClose();
  p->onClose();
  p->onGo();
  // Both buttons are dead at once, not only when the popup has gone.
  EXPECT_FALSE(p->sureBtn()->isTouchEnabled());
  EXPECT_FALSE(p->goBtn()->isTouchEnabled());
  runFor(0.25);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(chatOpened, 0);  // only the first button's action
  // Waits well past the animation, so that a second closing left over from the extra calls would
  // show in the count.
  runFor(0.5);
  EXPECT_EQ(called, 1);
}

TEST_F(UnlockPopups, AChainShowsItsPopupsOneAfterAnotherUnderItsOwnKey) {
  std::vector<openFuncPanel::Desc> records;
  for (int id : {EBK_Arena, EBK_Friend, EBK_Altar})
    records.push_back(openFuncChain::unlockRecord(*props::buildopenprop().getProp(id)));
  auto add = [this](const std::shared_ptr<openFuncPanel>& p) {
    scene->addChild(p, 20);
    return true;
  };
  // Both chains wait on the same event. What keeps them apart is each chain's own key, so closing
  // a popup of one must not bring up the next of the other.
  auto chain = openFuncChain::show(records, NEXT_FUNC_OPEN, add);
  auto other = openFuncChain::show({records[0], records[1]}, NEXT_FUNC_OPEN, add);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0]->desc().title, props::buildopenprop().getProp(EBK_Arena)->Name.en + " Unlocked");
  // A popup counts as up only when it is in the scene and shown, since a later one of the chain
  // exists before its turn.
  auto up = [](const std::shared_ptr<openFuncPanel>& p) { return p->getParent() && p->isShown(); };
  auto shownFlags = [&] { return std::vector<bool>{up(chain[0]), up(chain[1]), up(chain[2])}; };
  // Only the first is up at the start, and each closing brings up exactly the one behind it.
  EXPECT_EQ(shownFlags(), (std::vector<bool>{true, false, false}));
  chain[0]->onClose();
  runFor(0.25);
  EXPECT_FALSE(chain[0]->getParent());
  EXPECT_EQ(shownFlags(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(other[1]->isShown());  // the other chain stays where it was
  chain[1]->onClose();
  runFor(0.25);
  chain[2]->onClose();
  runFor(0.25);
  EXPECT_FALSE(chain[2]->getParent());
  // The finished chain has taken its listener away. The one that is left belongs to the second
  // chain, whose first popup was never closed.
  EXPECT_EQ(ObjNotificationM->listenerCount(NEXT_FUNC_OPEN), 1u);  // the other chain's
}

TEST_F(UnlockPopups, AWonInstanceAnnouncesTheBuildingsItUnlocksOnTheChapterMapsEvent) {
  const auto* elite = props::buildopenprop().getProp(EBK_EliteInstance);
  ASSERT_NE(elite, nullptr);
  // The instance is read from the building's own record, so it needs a real id for the
  // announcement to find that building again.
  ASSERT_GT(elite->IID, 0);
  std::vector<std::shared_ptr<openFuncPanel>> added;
  auto chain = openFuncChain::announceInstance(elite->IID, [&](const std::shared_ptr<openFuncPanel>& p) {
    scene->addChild(p, 20);
    added.push_back(p);
    return true;
  });
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain[0]->desc().BuildID, EBK_EliteInstance);
  EXPECT_TRUE(chain[0]->isShown());
  // An instance of 0 and one that unlocks no building both give an empty chain and no popup.
  EXPECT_TRUE(openFuncChain::announceInstance(0, [](const auto&) { return true; }).empty());
  EXPECT_TRUE(openFuncChain::announceInstance(99999, [](const auto&) { return true; }).empty());
}

}  // namespace
}  // namespace orv::app::models_test
