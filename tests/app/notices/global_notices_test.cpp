// The global notices: kick-outs, recharge results and the server's close
// over a real session, and the unlock pop-ups of level-ups, VIP rises,
// stages, merchants and invasions.
#include <gtest/gtest.h>

#include "app/uitab/login/noticePanel/noticePanel.h"

#include "app/GlobalRegMsgM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "support/ModelsFixture.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/BattleM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/common/LuaDefine.h"
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "app/props/buildopenprop.h"
#include "app/network/Reconnect.h"
#include "app/uitab/common/TopUpSucessPanel.h"
#include "app/uitab/common/KitConnectionPrompts.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "native/AppExit.h"
#include "native/QzTime.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test {
namespace {

// A screen controller that does nothing. The tests use it where just the presence of a login or
// battle screen counts, not what that screen does.
class Blank : public UIController {
 public:
  const char* className() const override { return "Blank"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Loads a player and gives the tests their view of the outcome. Pop-ups and dialogs are found by
// class among the direct children of the scene, and events are read from posted. Tests act through
// events, through setters of the player, or through connect(), which brings up a real session with
// the scripted peer.
class Notices : public ModelsFixture {
 protected:
  Notices() {
    ModM->init(orv::test::testDataJson("entergame_full.json"));  // level 5, VIP 2
    record({BUILD_FUNC_OPEN, VIP_RECHARGE_SUCCESS, BATTLE_PAUSE_EVENT, DISCONNECT});
  }
  ~Notices() override {
    // The hook calls through reconnect, so it is taken off first; an event after the reset would
    // meet a null pointer.
    NetworkM->hooks().onConnectionEvent = nullptr;
    reconnect.reset();
  }
  void openCity() {
    MenuM->clickMainCity();
    // A failed ASSERT leaves just this helper, not the test that called it. The weak pointer is
    // expired as long as no main city is open.
    ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  }
  template <class T>
  std::vector<T*> onScene() const {
    // The result is a copy of raw pointers in child order, so callers can remove panels from the
    // scene while looping over it. The pointers own nothing and must not be used once their panel
    // has gone.
    std::vector<T*> out;
    for (auto& c : scene->getChildren())
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // Counts the waiting pop-ups too: a chain puts all its panels on the scene at once and shows
  // them one by one. Use shownIds() for those the player sees.
  std::vector<int> popupIds() const {
    std::vector<int> ids;
    for (auto* p : onScene<openFuncPanel>()) ids.push_back(p->desc().BuildID);
    return ids;
  }
  std::vector<int> shownIds() const {
    std::vector<int> ids;
    for (auto* p : onScene<openFuncPanel>())
      if (p->isShown()) ids.push_back(p->desc().BuildID);
    return ids;
  }
  std::vector<int> builds() const {
    std::vector<int> ids;
    for (auto& p : posted)
      if (p.name == BUILD_FUNC_OPEN) ids.push_back(p.payload["buildID"].get<int>());
    return ids;
  }
  void levelUp(int from, int to) {
    // The event carries just the old level, so the new one must be in Player before the post.
    // levelUp(7, 9) stands for the levels 8 and 9. The key "orign" is spelled as the payload has
    // it.
    Player->setLvl(to);
    ObjNotificationM->postEvent(PLAYER_LEVEL_UP, EventData{{"orign", from}});
  }
  openFuncPanel* popup(int buildId) const {
    // Returns the first match in child order, which matters when the same feature has two pop-ups
    // on the scene, and null when there is none.
    for (auto* p : onScene<openFuncPanel>())
      if (p->desc().BuildID == buildId) return p;
    return nullptr;
  }
  // The close button of a pop-up, and its closing animation to the end.
  void closePopup(openFuncPanel* p) {
    ASSERT_NE(p, nullptr);
    // onClose() starts the closing, and the run of 0.25 takes it to its end. After that the panel
    // has left the scene, so p must not be used again.
    p->onClose();
    runFor(0.25);
  }
  // The loopback game server and the connection side, for the notices that come over the session.
  void connect() {
    reconnect = std::make_unique<Reconnect>(std::make_unique<KitConnectionPrompts>());
    // The hook is set before connecting, so that Reconnect hears of the session from its first
    // event on.
    NetworkM->hooks().onConnectionEvent = [this](const Network::ConnectionEvent& e) { reconnect->onConnectionEvent(e); };
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    ASSERT_TRUE(until([&] { return NetworkM->isConnect() && peer.hasClient(); }));
  }
  void pump() {
    NetworkM->poll();
    peer.poll();
  }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [this] { pump(); }, 5.0); }

  orv::test::ScriptedTcpPeer peer;
  std::unique_ptr<Reconnect> reconnect;
};

TEST_F(Notices, AKickOutNoticeSilencesTheConnectionAndItsOkLeads) {
  struct Case {
    int kind;
    std::vector<std::string> lines;
  };
  for (const Case& c : {Case{SAME_ACCOUNT_LOGIN, {"您的账号在其他地方登录", "请注意保护自己的账号安全"}},
                        Case{SERVER_KICK, {"账号已被服务器锁定", "点击确定关闭游戏"}}}) {
    SCOPED_TRACE(c.kind);
    // Opened anew in each round, because the same-account case ends at the login screen with the
    // city gone.
    openCity();
    connect();
    posted.clear();
    peer.push("msgid_P_KICKOUT_NTF", nlohmann::json{{"KickOutType", c.kind}}.dump());
    ASSERT_TRUE(until([&] { return !onScene<noticeLeaveGame>().empty(); }));
    auto* notice = onScene<noticeLeaveGame>()[0];
    EXPECT_EQ(notice->getLocalZOrder(), MAXPRIORITY + 1);
    // The same-account text starts with a space and the other one doesn't; the comparison is
    // exact, so the space has to be built in here.
    const std::string lead = c.kind == SAME_ACCOUNT_LOGIN ? " " : "";
    EXPECT_EQ(notice->message(), lead + getLangTxt(c.lines[0]) + "\n" + getLangTxt(c.lines[1]));
    EXPECT_TRUE(NetworkM->notPromptDist);
    ASSERT_TRUE(until([&] { return !NetworkM->isConnect(); }));
    // The condition never holds, so this pumps for the full time and gives a reconnect prompt the
    // chance to appear before its absence is checked.
    orv::test::pollUntil([] { return false; }, [this] { pump(); }, 0.2);
    EXPECT_EQ(reconnect->reconnectPromptPanel(), nullptr);
    // Wipes an earlier exit request, so that what is read after ok() comes from this notice alone.
    clearExitRequest();
    notice->ok();
    if (c.kind == SAME_ACCOUNT_LOGIN) {
      EXPECT_TRUE(screenGlobals().MaincityUIC.expired());  // back at the login screen
      EXPECT_FALSE(exitRequested());
    } else {
      EXPECT_TRUE(exitRequested());
    }
    clearExitRequest();
    // Loads the models again, so that the next kind starts from the same player.
    ModM->init(orv::test::testDataJson("entergame_full.json"));
  }
}

TEST_F(Notices, AKickOutOfAnotherKindIsALostConnection) {
  connect();

  record({DISCONNECT});
  peer.push("msgid_P_KICKOUT_NTF", R"({"KickOutType":7})");
  // A kind without a notice of its own takes the path of a lost connection: the reconnect prompt
  // opens, and notPromptDist stays false so that it can.
  ASSERT_TRUE(until([&] { return reconnect->reconnectPromptPanel() != nullptr; }));
  EXPECT_TRUE(onScene<noticeLeaveGame>().empty());
  EXPECT_FALSE(NetworkM->isConnect());
  EXPECT_FALSE(NetworkM->notPromptDist);
}

TEST_F(Notices, ARechargeUpdatesThePlayerAndShowsItsResultWhenTheItemIsKnown) {
  connect();
  struct Case {
    const char* label;
    std::string body;
    bool updated;
    bool panel;
  };
  // The rows part the two effects: an id the catalogue lacks still updates the player but opens no
  // panel. An empty object and an empty body change nothing.
  const Case cases[] = {
      {"a recharge of item 2",
       R"({"CurGold":450,"VipIf":{"VipLvl":2,"VipExp":450,"MCRcEndT":0},"PID":2,"GiveGold":300})", true, true},
      {"an item the catalogue lacks", R"({"CurGold":451,"VipIf":{"VipLvl":2,"VipExp":451},"PID":99})", true, false},
      {"an empty notice", "{}", false, false},
      {"no body at all", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    // Panels of earlier rows are removed, so the count below is about this row.
    for (auto* p : onScene<TopUpSucessPanel>()) p->removeFromParent();
    const int64_t gold = Player->getGold();
    const int markers = ActivityM->markerUpdates();
    orv::test::LogCapture logs;
    peer.push("msgid_P_RECHARGE_SUCCESS_NTF", c.body);
    // The rows end in different ways, so the wait takes whichever sign comes first: a log line of
    // the notice's handler, one about an undecodable body, or a posted event. The short pump after
    // it lets the remaining steps finish.
    orv::test::pollUntil([&] { return logs.contains("GlobalRegMsgM") || logs.contains("data is nil") || !posted.empty(); },
                         [this] { pump(); }, 2.0);
    orv::test::pollUntil([] { return false; }, [this] { pump(); }, 0.1);
    if (c.updated) {
      EXPECT_NE(Player->getGold(), gold);
      // In both updating rows CurGold equals VipExp, 450 or 451. One number therefore shows that
      // the player's diamonds, the player's VIP experience and the VIP record all took the new
      // values.
      EXPECT_EQ(Player->getVipExp(), Player->getGold());
      EXPECT_EQ(vipM->section()->value("VipExp", 0), Player->getGold());
      const auto names = postedNames();
      EXPECT_EQ(std::count(names.begin(), names.end(), std::string(VIP_RECHARGE_SUCCESS)), 1);
      EXPECT_EQ(ActivityM->markerUpdates(), markers + 1);
    } else {
      EXPECT_EQ(Player->getGold(), gold);
      EXPECT_TRUE(posted.empty());
    }
    auto panels = onScene<TopUpSucessPanel>();
    ASSERT_EQ(panels.size(), c.panel ? 1u : 0u);
    if (c.panel) {
      EXPECT_EQ(panels[0]->getLocalZOrder(), MAXPRIORITY + 1);
    }
  }
}

TEST_F(Notices, TheMonthCardCountsItsDaysOnTheServerClock) {
  // The server's time is the local clock plus the known difference, so the ends below are given on
  // the clock that the count uses.
  const int64_t now = QzTimeSecs() + TimeEventM->difTime();
  struct Case {
    nlohmann::json end;
    int64_t days;
  };
  // The count is the whole days left plus one: 10 * 86400 seconds give 11, and 3600 seconds give
  // 1. An end that is now or past gives 0, and so does a null or a text.
  for (const Case& c : {Case{0, 0}, Case{nullptr, 0}, Case{now - 5, 0}, Case{now, 0}, Case{now + 10 * 86400, 11},
                        Case{now + 3600, 1}, Case{"later", 0}}) {
    SCOPED_TRACE(c.end.dump());
    vipM->init(nlohmann::json{{"MCRcEndT", c.end}});
    EXPECT_EQ(vipM->getMonthCardLastDays(), c.days);
  }
}

TEST_F(Notices, TheServersCloseAsksToLogInAgainOnlyInTheCityAndNotOverTheLoginScreen) {
  connect();
  peer.push("msgid_P_GS_DISC_NTF", "{}");
  // Nothing is expected, so there is no condition to wait for; the pump runs its full time before
  // the scene is checked.
  orv::test::pollUntil([] { return false; }, [this] { pump(); }, 0.2);
  EXPECT_TRUE(onScene<UIMsg>().empty());  // no main city: nothing

  openCity();
  // An empty controller under the login screen's name and layout is enough to hold the box back:
  // the name counts, not the class.
  auto login = ScenesM->addCCSUI(std::make_shared<Blank>(), Menu::kMainCityLayout, Menu::kLoginName);
  ASSERT_TRUE(login);
  peer.push("msgid_P_GS_DISC_NTF", "{}");
  orv::test::pollUntil([] { return false; }, [this] { pump(); }, 0.2);
  EXPECT_TRUE(onScene<UIMsg>().empty());  // the login screen is on top

  // Removal goes by the real name that the controller got when it was added.
  ScenesM->destroyCCSUI(login->getRealName());
  peer.push("msgid_P_GS_DISC_NTF", "{}");
  ASSERT_TRUE(until([&] { return !onScene<UIMsg>().empty(); }));
  UIMsg* box = onScene<UIMsg>()[0];
  EXPECT_EQ(box->getLocalZOrder(), GlobalRegMsg::kDisconnectBoxDepth);
  EXPECT_EQ(box->label().getText(), getLangTxt("网络断开链接，请重新登录游戏"));
  ASSERT_EQ(box->buttons().size(), 1u);
  box->buttons()[0].callBack();
  // The single button leads out of the city, so the weak pointer to it has expired afterwards.
  EXPECT_TRUE(screenGlobals().MaincityUIC.expired());
}

TEST_F(Notices, ALevelUpAnnouncesItsFeaturesInOrderOneAtATime) {
  openCity();
  levelUp(7, 9);
  // Arena (8), then at 9 the friends (order 11) before the altar (order 13).
  EXPECT_EQ(popupIds(), (std::vector<int>{EBK_Arena, EBK_Friend, EBK_Altar}));
  // The events for all three features go out at once, while the pop-ups take turns: just the
  // arena's is shown at this point.
  EXPECT_EQ(builds(), (std::vector<int>{EBK_Arena, EBK_Friend, EBK_Altar}));
  EXPECT_EQ(shownIds(), std::vector<int>{EBK_Arena});
  const auto& row = *props::buildopenprop().getProp(EBK_Arena);
  EXPECT_EQ(popup(EBK_Arena)->desc().title, row.Name.en + " Unlocked");
  EXPECT_EQ(popup(EBK_Arena)->desc().desc, row.Dsc.en);
  EXPECT_EQ(popup(EBK_Arena)->desc().ID, row.IconID);
  closePopup(popup(EBK_Arena));
  EXPECT_EQ(shownIds(), std::vector<int>{EBK_Friend});
  closePopup(popup(EBK_Friend));
  closePopup(popup(EBK_Altar));
  EXPECT_TRUE(popupIds().empty());
  // The chain listens for NEXT_FUNC_OPEN to move on, and takes its listener off after the last
  // pop-up.
  EXPECT_EQ(ObjNotificationM->listenerCount(NEXT_FUNC_OPEN), 0u);
  // Announced once: the same levels again show nothing.
  levelUp(7, 9);
  EXPECT_TRUE(popupIds().empty());
  // A feature of the old level itself is not announced.
  GlobalRegMsgM->clear();
  levelUp(8, 9);
  EXPECT_EQ(popupIds(), (std::vector<int>{EBK_Friend, EBK_Altar}));
}

TEST_F(Notices, ALevelUpToTwoOnlyPostsItsFeatures) {
  // The loaded player has level 5, so the level is lowered first to make the step from 1 to 2
  // real.
  Player->setLvl(1);
  levelUp(1, 2);
  // The city is not needed for level-up pop-ups, as the two chains of the next test show without
  // it. It is the low level that keeps them away here, and the features are not marked as
  // announced either.
  EXPECT_TRUE(popupIds().empty());
  EXPECT_EQ(builds(), (std::vector<int>{EBK_Task, EBK_Chat}));
  EXPECT_TRUE(GlobalRegMsgM->openBuild().empty());
}

TEST_F(Notices, TwoChainsOfPopUpsNeverMoveEachOtherOn) {
  levelUp(7, 9);   // arena, friends, altar
  levelUp(9, 15);  // shop, world chat, climb tower, strengthening
  // Each level-up builds its own chain and shows its first pop-up, so two are visible together.
  // Closing the arena brings on the friends and leaves the shop alone: a chain has to react to its
  // own pop-ups and not to those of the other.
  EXPECT_EQ(shownIds(), (std::vector<int>{EBK_Arena, EBK_Shop}));
  closePopup(popup(EBK_Arena));
  EXPECT_EQ(shownIds(), (std::vector<int>{EBK_Friend, EBK_Shop}));
  closePopup(popup(EBK_Shop));
  EXPECT_EQ(shownIds(), (std::vector<int>{EBK_Friend, EBK_ChatSendMsg}));
}

TEST_F(Notices, TheUnionOpeningAsksForTheUnionsFirstData) {
  // The counter may have been raised before this test, so it is compared with its earlier value.
  const int before = UnionM->firstRequests();
  levelUp(19, 20);
  EXPECT_EQ(UnionM->firstRequests(), before + 1);
  EXPECT_NE(popup(EBK_Union), nullptr);
}

TEST_F(Notices, AVipRiseShowsItsPanelAndTheBattleAutomationsOfItsLevel) {
  openCity();
  struct Case {
    int from, to;
    std::vector<int> popups;
  };
  // The new level alone decides: going from 5 to 7 passes 6 but announces nothing, while 5 to 6
  // announces the two automations of 6.
  for (const Case& c : {Case{2, 3, {EBK_BSpeedUp1}}, Case{5, 7, {}}, Case{5, 6, {EBK_BAuto, EBK_BSpeedUp2}},
                        Case{9, 10, {EBK_BSpeedUp3}}}) {
    SCOPED_TRACE(c.to);
    for (auto* p : onScene<openFuncPanel>()) p->removeFromParent();
    for (auto* l : onScene<CenterLayout>()) l->removeFromParent();
    GlobalRegMsgM->clear();
    Player->setVipLvl(c.from);
    // Setting the starting level can open a panel of its own. It is removed, so that the single
    // layer counted below belongs to the step to c.to.
    for (auto* l : onScene<CenterLayout>()) l->removeFromParent();
    Player->setVipLvl(c.to);
    auto layers = onScene<CenterLayout>();
    ASSERT_EQ(layers.size(), 1u);
    auto* panel = dynamic_cast<VipUpgradePanel*>(layers[0]->keyed("vipUp"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->vipLvl(), c.to);
    EXPECT_EQ(popupIds(), c.popups);
    panel->confirm();
    // confirm() just starts the closing, which is why the loops remove leftover layers by hand.
    EXPECT_TRUE(layers[0]->isClosing());
  }
  // A level from outside is kept within 1 to the highest VIP level.
  for (auto* l : onScene<CenterLayout>()) l->removeFromParent();
  Player->setVipLvl(0);
  for (auto* l : onScene<CenterLayout>()) l->removeFromParent();
  Player->setVipLvl(40);
  auto* top = dynamic_cast<VipUpgradePanel*>(onScene<CenterLayout>()[0]->keyed("vipUp"));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->vipLvl(), luaDefine::MAX_VIP_LEVEL);
}

TEST_F(Notices, TheMerchantWaitsForTheResultScreenAndComesEveryTime) {
  openCity();
  // With this flag set the merchant's arrival is put into waitLst and no pop-up is made.
  // BATTLE_SUCCESS empties the queue once the flag is off.
  BattleM->isFromSettlement = true;
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  EXPECT_TRUE(popupIds().empty());
  EXPECT_EQ(GlobalRegMsgM->waitLst(), (std::deque<int>{SECRECT_OPEN}));
  BattleM->isFromSettlement = false;
  ObjNotificationM->postEvent(BATTLE_SUCCESS);
  ASSERT_EQ(popupIds(), std::vector<int>{SECRECT_OPEN});
  EXPECT_EQ(popup(SECRECT_OPEN)->desc().desc, getLangTxt(GlobalRegMsg::kMerchantText) + ".");
  EXPECT_EQ(popup(SECRECT_OPEN)->desc().title,
            getLangTxt("发现") + " " + props::buildopenprop().getProp(SECRECT_OPEN)->Name.en);
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  EXPECT_EQ(popupIds().size(), 2u);  // announced every time
  // Met through the climb tower: no pop-up, and the mark of that meeting goes.
  priShopM->isClimbFlag = true;
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  EXPECT_EQ(popupIds().size(), 2u);
  EXPECT_FALSE(priShopM->isClimbFlag);
  // Two pop-ups of the same id are on the scene, and popup() returns the first, so one is left
  // after closing it.
  closePopup(popup(SECRECT_OPEN));
  EXPECT_EQ(popupIds().size(), 1u);
}

// An arrival that waited for the result screen is announced there and then
// forgets its mark, so the next invasion or black-market visit is announced
// again; one announced at once keeps its mark.
TEST_F(Notices, ArrivalsThatWaitedForTheResultScreenAreAnnouncedAgainNextTime) {
  openCity();
  BattleM->isFromSettlement = true;
  ObjNotificationM->postEvent(EVIL_PROP_SHOW);
  ObjNotificationM->postEvent(BLACK_SHOP_MEET_SHOW);
  EXPECT_TRUE(popupIds().empty());
  BattleM->isFromSettlement = false;
  ObjNotificationM->postEvent(BATTLE_SUCCESS);
  EXPECT_EQ(popupIds(), (std::vector<int>{EBK_Evil, EBK_BlackShop}));
  // Features announced from the queue lose their mark, so the next two events add pop-ups and
  // bring the total from 2 to 4. Those were announced at once and keep the mark, so the last two
  // events add none.
  EXPECT_EQ(GlobalRegMsgM->openBuild().count(EBK_Evil), 0u);
  EXPECT_EQ(GlobalRegMsgM->openBuild().count(EBK_BlackShop), 0u);
  EXPECT_TRUE(GlobalRegMsgM->waitLst().empty());
  ObjNotificationM->postEvent(EVIL_PROP_SHOW);
  ObjNotificationM->postEvent(BLACK_SHOP_MEET_SHOW);
  EXPECT_EQ(popupIds(), (std::vector<int>{EBK_Evil, EBK_BlackShop, EBK_Evil, EBK_BlackShop}));
  ObjNotificationM->postEvent(EVIL_PROP_SHOW);
  ObjNotificationM->postEvent(BLACK_SHOP_MEET_SHOW);
  EXPECT_EQ(popupIds().size(), 4u);  // announced at once: marked for good
}

TEST_F(Notices, OutsideTheCityAnnouncementsAreMarkedButNotShown) {
  // No city is open in this test. The feature still counts as announced, so a later arrival in the
  // city won't catch up on it.
  GlobalRegMsgM->showOpenInfo(EBK_Evil);
  EXPECT_TRUE(popupIds().empty());
  EXPECT_EQ(GlobalRegMsgM->openBuild().count(EBK_Evil), 1u);
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  // The queue is for the result screen within the city; outside it the merchant's arrival is not
  // queued.
  EXPECT_TRUE(GlobalRegMsgM->waitLst().empty());
}

TEST_F(Notices, StagesAnnounceTheBattleAutomationsTheyOpen) {
  openCity();
  struct Case {
    int stage;
    std::vector<int> popups;
  };
  // Stages above 10000 are elite ones, so 10003 is elite stage 3. The match is exact: 4 and 10005
  // lie past an opening stage and still announce nothing.
  for (const Case& c : {Case{5, {EBK_BAuto}}, Case{3, {EBK_BSpeedUp1}}, Case{10003, {EBK_BSpeedUp2}},
                        Case{10008, {EBK_BSpeedUp3}}, Case{4, {}}, Case{10005, {}}}) {
    SCOPED_TRACE(c.stage);
    for (auto* p : onScene<openFuncPanel>()) p->removeFromParent();
    // Without this the marks of an earlier case would hold back a pop-up.
    GlobalRegMsgM->clear();
    ObjNotificationM->postEvent(INSTANCE_NEW, EventData{{"id", c.stage}});
    EXPECT_EQ(popupIds(), c.popups);
  }
}

TEST_F(Notices, TheCampaignMarksTheAutomationsThePlayerHasAlready) {
  struct Case {
    int normal, elite;
    int64_t vip;
    std::set<int> marked;
  };
  // Here progress counts from a threshold on, unlike the exact match for a newly opened stage.
  // Normal stage 5 marks what 3 and 5 open, and 4 marks just what 3 opens. The VIP level is a
  // second way to the same features: level 6 marks three of them without a single stage.
  const Case cases[] = {
      {0, 0, 0, {}},
      {5, 0, 0, {EBK_BAuto, EBK_BSpeedUp1}},
      {4, 0, 0, {EBK_BSpeedUp1}},
      {0, 3, 0, {EBK_BSpeedUp2}},
      {0, 8, 0, {EBK_BSpeedUp2, EBK_BSpeedUp3}},
      {0, 0, 3, {EBK_BSpeedUp1}},
      {0, 0, 6, {EBK_BAuto, EBK_BSpeedUp1, EBK_BSpeedUp2}},
      {0, 0, 10, {EBK_BAuto, EBK_BSpeedUp1, EBK_BSpeedUp2, EBK_BSpeedUp3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.normal << " " << c.elite << " vip " << c.vip);
    GlobalRegMsgM->clear();
    Player->setVipLvl(c.vip);
    for (auto* l : onScene<CenterLayout>()) l->removeFromParent();
    // Setting the VIP level can itself announce and mark features. Clearing once more makes the
    // marks below come from loading the campaign.
    GlobalRegMsgM->clear();
    orv::test::setCampaign(c.normal, 0, c.elite);  // loading the instances marks them
    EXPECT_EQ(GlobalRegMsgM->openBuild(), c.marked);
    // Features the player owns already are marked silently, so that loading doesn't announce them
    // as new.
    EXPECT_TRUE(popupIds().empty());
  }
}

TEST_F(Notices, AGuardChangeOpensTheDialogOfItsKind) {
  struct Case {
    const char* label;
    bool battle, self, player, battleScreen;
    int64_t stay, lastId;
    std::vector<int> kinds;
    bool paused;
  };
  const int64_t me = Player->getID();
  // Two questions decide. In a shop battle with its screen open, a new guard other than you gives
  // 2; with no guard, a stay of 0 gives 4 and any time left gives 5. Apart from that, losing the
  // shop you guarded yourself gives 1. Both can hold at once, as in the row with 2 and 1, and the
  // battle pauses just for the first question.
  const Case cases[] = {
      {"taken by a player during the shop battle", true, false, true, true, 10, 0, {2}, true},
      {"the merchant left your city", true, false, false, true, 0, 0, {4}, true},
      {"the merchant left the other city", true, false, false, true, 10, 0, {5}, true},
      {"no battle screen: nothing", true, false, true, false, 10, 0, {}, false},
      {"your guarded shop taken", false, false, true, false, 10, me, {1}, false},
      {"your guarded shop taken mid-battle", true, false, true, true, 10, me, {2, 1}, true},
      {"you are the guard", true, true, true, true, 10, me, {}, false},
  };
  // The screen globals hold a weak pointer, so this shared one has to outlive the loop or the
  // battle screen would count as closed.
  auto battle = std::make_shared<Blank>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (auto* d : onScene<showWatchChange>()) d->removeFromParent();
    posted.clear();
    priShopM->shopIsOpen = true;
    priShopM->CurPvpType = c.battle ? std::optional<int>(EPVP_Mshop) : std::nullopt;
    GdPlayerIf guard;
    // A guard id of 0 means that no player guards the shop; me + 1 is simply some player other
    // than you.
    guard.PublicIf.GdPID = c.player ? (c.self ? me : me + 1) : 0;
    priShopM->player = std::make_unique<gdPlayer>(guard);
    priShopM->lastTimes = c.stay;
    priShopM->lastWatchID = c.lastId;
    screenGlobals().BATTLEUIC = c.battleScreen ? std::weak_ptr<UIController>(battle) : std::weak_ptr<UIController>();
    ObjNotificationM->postEvent(PRIVATE_SHOP_CWATCH, EventData{{"nickName", "Rook"}});
    std::vector<int> kinds;
    for (auto* d : onScene<showWatchChange>()) {
      kinds.push_back(d->type());
    }
    // The order matters too: the dialog of the battle is added before the one about your own shop.
    EXPECT_EQ(kinds, c.kinds);
    const auto names = postedNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), std::string(BATTLE_PAUSE_EVENT)) != names.end(), c.paused);
  }
  // While the shop is closed nothing happens; the merchant leaving during a shop battle tells so.
  for (auto* d : onScene<showWatchChange>()) d->removeFromParent();
  priShopM->shopIsOpen = false;
  ObjNotificationM->postEvent(PRIVATE_SHOP_CWATCH, EventData{{"nickName", "Rook"}});
  EXPECT_TRUE(onScene<showWatchChange>().empty());
  priShopM->CurPvpType = EPVP_Mshop;
  screenGlobals().BATTLEUIC = battle;
  ObjNotificationM->postEvent(PRIVATE_SHOP_LEFT);
  ASSERT_EQ(onScene<showWatchChange>().size(), 1u);
  // The last row set lastTimes to 10, so this event gives 4 without regard to the time left, and
  // also with the shop closed.
  EXPECT_EQ(onScene<showWatchChange>()[0]->type(), 4);
  screenGlobals().BATTLEUIC.reset();
}

}  // namespace
}  // namespace orv::app::models_test

namespace orv::app::models_test {
namespace {

TEST_F(Notices, ARechargeRunsItsSixStepsInOrder) {
  connect();
  std::vector<std::string> steps;
  int markers = -1;
  ObjNotificationM->addEventListener(
      PLAYER_DATA_UPDATE,
      [&](EventData* p) {
        // Updates can come without a payload or with one that is no object; they are not steps of
        // this recharge.
        if (!p || !p->is_object()) return;
        if (p->contains("gold")) steps.push_back("diamonds");
        if (p->contains("vipLvl")) steps.push_back("vip level");
        if (p->contains("vipExp")) steps.push_back("vip experience");
      },
      "six-steps");
  ObjNotificationM->addEventListener(
      VIP_RECHARGE_SUCCESS,
      [&](EventData*) {
        // Reads the VIP record at the moment of the event. Finding 3150 there proves that the
        // record was written first, so other listeners can rely on it too.
        steps.push_back(vipM->getData().value("VipExp", 0) == 3150 ? "record, then event" : "event before record");
        // The count is taken inside the event. One more at the end shows that the markers are
        // refreshed afterwards and just once.
        markers = ActivityM->markerUpdates();  // the markers are refreshed after the event
      },
      "six-steps");
  // The loaded player has VIP level 2, so level 6 is a real change and sends its own update; with
  // an equal level that step might not appear.
  peer.push("msgid_P_RECHARGE_SUCCESS_NTF",
            R"({"CurGold":6150,"VipIf":{"VipLvl":6,"VipExp":3150,"MCRcEndT":0},"PID":9,"GiveGold":6000})");
  ASSERT_TRUE(until([&] { return !onScene<TopUpSucessPanel>().empty(); }));
  EXPECT_EQ(steps, (std::vector<std::string>{"diamonds", "vip level", "vip experience", "record, then event"}));
  EXPECT_EQ(ActivityM->markerUpdates(), markers + 1);
  EXPECT_EQ(Player->getVipLvl(), 6);
  // Both listeners capture locals of this test by reference, so they must be removed before it
  // returns; a later event would otherwise write into variables that no longer exist.
  ObjNotificationM->removeEventListener(PLAYER_DATA_UPDATE, ListenerKey("six-steps"));
  ObjNotificationM->removeEventListener(VIP_RECHARGE_SUCCESS, ListenerKey("six-steps"));
}

}  // namespace
}  // namespace orv::app::models_test
