/*
 * Drives the menu router through its click methods and through menu events, and checks which
 * screen opens, with which arguments, which toast appears and on which parent, and which requests
 * go out. The fixture gives each listed entry a factory that records the call and returns a probe,
 * so the tests read what was made instead of running real screens. Router hooks supply the player
 * record and the readiness answers, and a hook set during a test applies to the clicks after it.
 * The later tests follow whole transitions, from login to the main city and back, and fix the
 * order of their steps.
 */
#include <gtest/gtest.h>

#include "app/GlobalRegMsgM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/config/BuildConfig.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/screens/ScreenFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::screens_test {
namespace {

// The constructor writes the same stub layout under each of these paths, so the router can load
// the layout of a screen by its real path while the content stays irrelevant.
const char* const kRouterLayouts[] = {
    "res/uitab/arena/UIArenaMain2.json",          "res/uitab/uiAchievement/uiAchievement.json",
    "res/uitab/uiActivity/uiActivity.json",       "res/uitab/uiAltar/uiAltar.json",
    "res/uitab/uiAwaken/uiAwaken.json",           "res/uitab/uiBag/uiBag.json",
    "res/uitab/uiChat/uiChat.json",               "res/uitab/uiChptSelect/uiChptSelect.json",
    "res/uitab/uiClimbTower/uiClimbTower.json",   "res/uitab/uiEscort/uiEscort.json",
    "res/uitab/uiFriend/uiFriend.json",           "res/uitab/uiHandBook/uiHandBook.json",
    "res/uitab/uiHeadAttr/uiHeadAtrr.json",       "res/uitab/uiHeroPanel/uiHeroPanel.json",
    "res/uitab/uiLadder/uiFreePK.json",           "res/uitab/uiLogin/uiLogin.json",
    "res/uitab/uiMail/uiMail.json",               "res/uitab/uiMine/uiMine.json",
    "res/uitab/uiPrivateShop/uiPrivateShop.json", "res/uitab/uiRankList/uiRankList.json",
    "res/uitab/uiReBorn/reBorn.json",             "res/uitab/uiShop/uiShop.json",
    "res/uitab/uiSpeIns/uiSpeIns.json",           "res/uitab/uiTask/uiTask.json",
    "res/uitab/uiUnion/uiUnion.json",             "res/uitab/uiVip/uiVip.json",
};

// Entries that get a recording factory. An entry clicked by a test has to be listed here or
// registered by the test itself, or its opening leaves no trace in made.
const char* const kEntries[] = {
    menu_entry::Login,   menu_entry::MainCity,      menu_entry::ClimbTower, menu_entry::FreePK,
    menu_entry::Escort,  menu_entry::Donate,        menu_entry::Arena,      menu_entry::ArenaEntrance,
    menu_entry::Shop,    menu_entry::Union,         menu_entry::SpeIns,     menu_entry::LifeStream,
    menu_entry::Mine,    menu_entry::Activity,      menu_entry::Friend,     menu_entry::Awaken,
    menu_entry::ChapterMap, menu_entry::RankList,   menu_entry::Chat,       menu_entry::Vip,
    menu_entry::Bag,     menu_entry::HeroPanel,     menu_entry::HeadAttr,   menu_entry::HandBook,
    menu_entry::Altar,   menu_entry::Mail,          menu_entry::Task,       menu_entry::PrivateShop,
    menu_entry::Achievement, menu_entry::ReBorn,
};

class Router : public ScreenFixture {
 protected:
  // The build config is overridden in the initialiser, so the body and every test run with the
  // language "cn", in which the toast texts are expected.
  Router() : cn(cnBuild()) {
    for (auto* path : kRouterLayouts) files.write(path, layoutJson());
    for (auto* entry : kEntries) {
      std::string name = entry;
      // The factory keeps its own copy of the name, because it is called long after this pass of
      // the loop has ended.
      MenuM->setController(name, [this, name](const Menu::ScreenArgs& args) {
        made.push_back(name);
        madeArgs.push_back(args);
        return probe(name);
      });
    }
    auto& h = MenuM->hooks();
    // Reads the record at each call, so changing it between two clicks changes the answer at once.
    // An empty record stands for having no player data.
    h.player = [this]() -> std::optional<PlayerView> {
      if (!record) return std::nullopt;
      return *record;
    };
    h.toast = [this](const std::string& text, UIControl* parent) { toasts.push_back({text, parent}); };
  }
  // Static, because it is called while the fixture is still being constructed.
  static BuildConfig cnBuild() {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  // Replaces the whole record. The 100 experience points keep a level 1 player from counting as
  // new, which takes zero experience.
  void atLevel(int level) { record = PlayerView{level, "Hero", 100}; }
  // A main city on the screen, as the toasts' default parent.
  UIControlPtr openCity() {
    // open() does not go through the router, so the two places that know the main city, the global
    // handle and the main-city layer, are filled in by hand.
    auto city = open("city", nullptr, Menu::kMainCityName);
    screenGlobals().MaincityUIC = city;
    ScenesM->setMainCityLayer(city->getLayer());
    return city;
  }
  // Goes through the event bus as a button does, so the router's listener and its parsing of the
  // payload are exercised too.
  void postMenu(EventData payload) { ObjNotificationM->postEvent(Menu::kMenuEvent, std::move(payload)); }

  struct Toast {
    std::string text;
    // Kept only to compare identity with an open screen; it does not keep the parent alive.
    UIControl* parent;
  };
  ScopedBuildConfig cn;
  std::optional<PlayerView> record;
  std::vector<std::string> made;
  std::vector<Menu::ScreenArgs> madeArgs;
  std::vector<Toast> toasts;
};

// Each feature is clicked one level below its gate and then exactly at it. For the arena, which
// opens at 8, level 7 gives the toast "战队等级8级开放竞技场" and no screen, and level 8 opens UIArena.
TEST_F(Router, AGateOpensAtItsLevelAndOneLevelBelowShowsTheLockedToastOnTheMainCity) {
  struct Case {
    const char* label;
    int key;
    const char* feature;
    std::function<UIControlPtr(Menu&)> click;
    const char* uiName;
  };
  // The click names do not always match the screens: clickLadder leads to the escort screen and
  // clickQuartermaster to uiDonate. The arena and the pvp hub share one gate key but open
  // different screens.
  const Case cases[] = {
      {"arena", EBK_Arena, "竞技场", [](Menu& m) { return m.clickArena(); }, "UIArena"},
      {"pvp hub", EBK_Arena, "竞技场", [](Menu& m) { return m.clickArenaEntrance(); }, "uiArenaEntranceController"},
      {"academy", TALENT_OPEN, "天赋研究院", [](Menu& m) { return m.clickQuartermaster(); }, "uiDonate"},
      {"climb tower", OSTREL_OPEN, "遗迹秘境", [](Menu& m) { return m.clickClimbTower(); }, "uiClimbTower"},
      {"free duels", LADDER_OPEN, "自由PK", [](Menu& m) { return m.clickFreePK(); }, "uiFreePK"},
      {"escort", ESCORT_OPEN, "神石护送", [](Menu& m) { return m.clickLadder(); }, "UIEscortController"},
      {"shop", SHOP_OPEN, "商店", [](Menu& m) { return m.clickShop(); }, "uiShop"},
      {"union", EBK_Union, "公会", [](Menu& m) { return m.clickUnion(); }, "uiUnion"},
      {"trial ground", SPEINS_OPEN, "试炼之地", [](Menu& m) { return m.clickLifestream(); }, "uiLifeStreamController"},
      {"challenge realm", MID_SPEINS_OPEN, "挑战之境", [](Menu& m) { return m.clickMidSpeIns(); },
       "uiSpeInsController"},
      {"mines", MINE_OPEN, "地下矿穴", [](Menu& m) { return m.clickMine(); }, "uiMine"},
  };
  // The union has a second condition besides its level. Answering Ready leaves the level as the
  // only thing that can stop it.
  MenuM->hooks().unionReadiness = [] { return UnionReadiness::Ready; };
  auto city = openCity();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    const auto* row = props::buildopenprop().getProp(k.key);
    ASSERT_NE(row, nullptr);
    toasts.clear();
    atLevel(row->OpenLevel - 1);
    EXPECT_EQ(k.click(*MenuM), nullptr);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "战队等级" + std::to_string(row->OpenLevel) + "级开放" + k.feature);
    EXPECT_EQ(toasts[0].parent, city.get());
    EXPECT_TRUE(ScenesM->realNamesOf(k.uiName).empty());
    atLevel(row->OpenLevel);
    auto ui = k.click(*MenuM);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getName(), k.uiName);
    // Still the single toast of the refused click, so a successful opening adds none.
    EXPECT_EQ(toasts.size(), 1u);
  }
  // The loop takes its levels from the table itself, so it would follow any change there. This
  // ties one of them to a fixed number.
  EXPECT_EQ(props::buildopenprop().getProp(EBK_Arena)->OpenLevel, 8);
}

TEST_F(Router, AGateKeyWithoutARowStaysLockedAndSaysWhichKey) {
  test::LogCapture logs;
  // A high level, so that the refusal comes from the missing row and not from the player.
  atLevel(99);
  // Every feature id has its row; a key past them has none.
  constexpr int kNoFeature = EBK_SkyArena + 1;
  EXPECT_FALSE(MenuM->gate(kNoFeature, "签到"));
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(logs.contains("no row for key " + std::to_string(kNoFeature)));
}

TEST_F(Router, ShopTypesAndTheTwoRealmsOpenTheirOwnScreens) {
  openCity();
  // Level 1 is below the common shop's gate, as the refused click further down shows, yet the
  // black shop opens: a shop type given explicitly is not held back by that gate.
  atLevel(1);
  auto black = MenuM->clickShop(nullptr, {{"type", SHOP_BLACK}});
  ASSERT_NE(black, nullptr);
  // Only the value of "type" reaches the factory, not the options object around it.
  EXPECT_EQ(madeArgs.back(), Menu::ScreenArgs::array({SHOP_BLACK}));
  EXPECT_EQ(MenuM->clickShop(), nullptr);  // the common shop keeps its gate
  EXPECT_EQ(toasts.size(), 1u);
  {
    test::LogCapture logs;
    // The type has to be a number. A text is refused with a log line instead of falling back to
    // the common shop.
    EXPECT_EQ(MenuM->clickShop(nullptr, {{"type", "black"}}), nullptr);
    EXPECT_TRUE(logs.contains("no usable shop type"));
  }
  atLevel(99);
  auto realm = MenuM->clickMidSpeIns();
  ASSERT_NE(realm, nullptr);
  // The challenge realm has no entry of its own here. It opens the SpeIns entry and is told apart
  // by the text argument, while the trial ground uses a separate entry.
  EXPECT_EQ(made.back(), menu_entry::SpeIns);
  EXPECT_EQ(madeArgs.back(), Menu::ScreenArgs::array({"midSpeIns"}));
  auto trial = MenuM->clickLifestream();
  ASSERT_NE(trial, nullptr);
  EXPECT_EQ(made.back(), menu_entry::LifeStream);
  EXPECT_EQ(trial->getName(), "uiLifeStreamController");
}

// At most one chapter map is open at a time, whichever layer it sits on. The three openings cover
// a map on its own layer, one on a host's layer, and the replacement of that hosted one.
TEST_F(Router, OpeningTheChapterMapAgainReplacesTheOpenOne) {
  auto first = MenuM->clickInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(screenGlobals().UIChptSelectUIC.lock(), first);
  auto host = open("host");
  // Opened on the host's layer, while the map being replaced heads a layer of its own.
  auto second = MenuM->clickInstance(host->getLayer(), {{"chapID", 3}});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ScenesM->realNamesOf("uiChptSelect"), std::vector<std::string>{second->getRealName()});
  EXPECT_EQ(screenGlobals().UIChptSelectUIC.lock(), second);
  EXPECT_EQ(second->getLayer(), host->getLayer());
  // Unlike the shop type, the options object is passed on whole, as the single element of the
  // argument array.
  EXPECT_EQ(madeArgs.back(), Menu::ScreenArgs::array({{{"chapID", 3}}}));
  // A map on the layer of the screen beneath goes alone: the host stays.
  auto third = MenuM->clickInstance();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(ScenesM->realNamesOf("uiChptSelect"), std::vector<std::string>{third->getRealName()});
  EXPECT_EQ(ScenesM->screenOf(host->getRealName()), host);
  // The host's layer is still attached to the scene; closing the second map as a whole layer would
  // have taken the host with it.
  EXPECT_EQ(host->getLayer()->getParent(), scene.get());
}

TEST_F(Router, EveryButtonOfTheTableRunsItsEntryAndOtherNamesDoNothing) {
  // The level and the hooks below satisfy every precondition, so that no button ends in a toast
  // instead of its entry.
  atLevel(99);
  auto& h = MenuM->hooks();
  h.unionReadiness = [] { return UnionReadiness::Ready; };
  h.friendListReady = [] { return true; };
  h.awakenableHeroCount = [] { return size_t{1}; };
  h.worldBossOpen = [] { return true; };
  // The world boss button sends a request and opens no screen. Recording it in made lets the loop
  // compare it like the others.
  h.worldBossRequest = [this] { made.push_back("worldBossRequest"); };
  openCity();
  // Maps button names to entries, which often differ: "ladder" gives the escort screen, "arena"
  // the entrance hall and "top" the rank list.
  const std::map<std::string, std::string> expected = {
      {"MainCity", menu_entry::MainCity},     {"heroIcon", menu_entry::HeadAttr},
      {"vipBg", menu_entry::Vip},             {"Fendohero", menu_entry::HeroPanel},
      {"Fendobag", menu_entry::Bag},          {"FendohandBook", menu_entry::HandBook},
      {"Fendofriend", menu_entry::Friend},    {"FendreBorn", menu_entry::ReBorn},
      {"FendoAwaken", menu_entry::Awaken},    {"ladder", menu_entry::Escort},
      {"instance", menu_entry::ChapterMap},   {"mailbox", menu_entry::Mail},
      {"shop", menu_entry::Shop},             {"callingboard", menu_entry::Altar},
      {"arena", menu_entry::ArenaEntrance},   {"quartermaster", menu_entry::Donate},
      {"task", menu_entry::Task},             {"chatIcon", menu_entry::Chat},
      {"tower", menu_entry::ClimbTower},      {"speinsmid", "worldBossRequest"},
      {"privateShop", menu_entry::PrivateShop}, {"lifestream", menu_entry::LifeStream},
      {"achievement", menu_entry::Achievement}, {"union", menu_entry::Union},
      {"top", menu_entry::RankList},          {"dixiakuangxue", menu_entry::Mine},
  };
  // A button added to the router changes this count, so it cannot be added without a matching row
  // above.
  ASSERT_EQ(Menu::buttonNames().size(), 26u);
  for (auto& name : Menu::buttonNames()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(expected.count(name), 1u);
    // Cleared for each button, so the comparison also fails when one event runs two entries.
    made.clear();
    postMenu({{"name", name}});
    EXPECT_EQ(made, std::vector<std::string>{expected.at(name)});
  }
  // A button passes no arguments; the factory gets an empty array, not null.
  EXPECT_EQ(madeArgs.back(), Menu::ScreenArgs::array());
  made.clear();
  test::LogCapture logs;
  postMenu({{"name", "nothing"}});
  // The bus names a payload that carries no name after its event.
  postMenu({{"other", 1}});
  // A name that is not a text counts as an error, whereas an unknown name is only logged, which is
  // why the error count below is two and not four.
  postMenu({{"name", 5}});
  ObjNotificationM->postEvent(Menu::kMenuEvent);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(logs.contains("menu name=nothing"));
  EXPECT_TRUE(logs.contains("menu name=MENU"));
  ASSERT_EQ(logs.errors().size(), 2u);  // the name that is not a text, and no payload at all
  EXPECT_NE(logs.errors()[1].find("\"menu\" event without a name"), std::string::npos);
}

TEST_F(Router, AnEntryWithoutAFactoryOpensNothingAndSaysSo) {
  // Registering a null factory takes away the recording one set by the fixture.
  MenuM->setController(menu_entry::RankList, nullptr);
  test::LogCapture logs;
  EXPECT_EQ(MenuM->clickTop(), nullptr);
  EXPECT_TRUE(logs.contains("MenuM: the rankList screen is not part of this build yet"));
  // The missing factory is noticed before anything is put on the stack, so no empty screen is left
  // behind.
  EXPECT_EQ(ScenesM->screenCount(), 0u);
}

TEST_F(Router, EntriesWithOtherPreconditionsToastAndAskOrOpen) {
  auto city = openCity();
  auto& h = MenuM->hooks();
  int activityAsks = 0, unionAsks = 0, bossAsks = 0;
  h.requestActivityTable = [&] { ++activityAsks; };
  h.unionFirstRequest = [&] { ++unionAsks; };
  h.worldBossRequest = [&] { ++bossAsks; };
  h.worldBossOpenLevel = [] { return 30; };
  atLevel(99);

  // No readiness hook is set yet, and that counts as not ready. The refused click does not ask for
  // the table either; the request goes out with the click that opens the screen.
  EXPECT_EQ(MenuM->clickSignIn(), nullptr);
  EXPECT_EQ(toasts.back().text, "活动内容初始化中，请稍后再试");
  EXPECT_EQ(activityAsks, 0);
  h.activityTableReady = [] { return true; };
  EXPECT_NE(MenuM->clickSignIn(19, 2), nullptr);
  EXPECT_EQ(activityAsks, 1);
  EXPECT_EQ(madeArgs.back(), Menu::ScreenArgs::array({19, 2}));

  {
    // The friend-list request goes out at once, without spinner.
    test::ScriptedTcpPeer peer;
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    // Client and peer share this thread and move only when polled, so each wait has to drive both
    // sides.
    auto pump = [&] {
      NetworkM->poll();
      peer.poll();
    };
    ASSERT_TRUE(test::pollUntil([&] { return NetworkM->isConnect() && peer.hasClient(); }, pump));
    std::vector<int> spinners;
    NetworkM->hooks().showSpinner = [&](int id) { spinners.push_back(id); };
    // The click is refused because the list is not there, but it also sends the request for it, so
    // a later click can succeed.
    EXPECT_EQ(MenuM->clickFriend(), nullptr);
    EXPECT_EQ(toasts.back().text, "还没取得好友数据，请稍后再试");
    ASSERT_TRUE(test::pollUntil([&] { return !peer.frames().empty(); }, pump));
    EXPECT_EQ(peer.frames()[0].msgID, MsgID::msgid_P_OPEN_FRIEND_REQ);
    EXPECT_EQ(peer.frames()[0].body, R"({"Ext":0})");
    EXPECT_TRUE(spinners.empty());
    NetworkM->forgetGameServer();
    EXPECT_EQ(MenuM->clickFriend(), nullptr);  // down: a request without spinner is not held
    // Nothing is kept for sending again after a reconnect.
    EXPECT_FALSE(NetworkM->lastSendMsg());
  }
  h.friendListReady = [] { return true; };
  EXPECT_NE(MenuM->clickFriend({{"startType", "search"}}), nullptr);

  // Both states refuse with the same toast. They differ in that NotAsked also sends the first
  // request, so the two clicks together send one.
  for (auto readiness : {UnionReadiness::NotAsked, UnionReadiness::Asked}) {
    h.unionReadiness = [readiness] { return readiness; };
    EXPECT_EQ(MenuM->clickUnion(), nullptr);
    EXPECT_EQ(toasts.back().text, "营地正在大扫除中，请稍候几秒再进");
  }
  EXPECT_EQ(unionAsks, 1);  // asked only when nothing was asked yet

  MenuM->clickWorldBoss();
  // The 30 comes from the open-level hook. The player's own level 99 does not help, since the
  // answer of worldBossOpen decides.
  EXPECT_EQ(toasts.back().text, "需要有任意一个玩家战队30级后开放");
  EXPECT_EQ(bossAsks, 0);
  h.worldBossOpen = [] { return true; };
  MenuM->clickWorldBoss();
  EXPECT_EQ(bossAsks, 1);

  // A newer root screen, so the parent of the next toast can be told from the main city.
  auto current = open("current");
  EXPECT_EQ(MenuM->clickAwaken(), nullptr);
  EXPECT_EQ(toasts.back().text, "尚未拥有任何1个紫色五星的英雄，无法打开英雄觉醒");
  EXPECT_EQ(toasts.back().parent, current.get());  // on the current root screen
  h.awakenableHeroCount = [] { return size_t{2}; };
  EXPECT_NE(MenuM->clickAwaken(12), nullptr);
  EXPECT_EQ(madeArgs.back(), Menu::ScreenArgs::array({12}));
  // Goes over every toast of the test: the awaken toast is the only one that does not belong on
  // the main city.
  for (auto& t : toasts) {
    if (t.text != "尚未拥有任何1个紫色五星的英雄，无法打开英雄觉醒") {
      EXPECT_EQ(t.parent, city.get());
    }
  }
}

TEST_F(Router, TheFirstEntryIntoTheMainCityStartsTheTutorialBattleOnlyForANewNamedPlayer) {
  struct Case {
    const char* label;
    std::optional<PlayerView> player;
    bool skipGuides;
    int64_t unionId;
    bool tutorial;
  };
  // The first row meets all conditions: level 1, a nickname, no experience and guides not skipped.
  // Each later row breaks one of them or has no record. The union id 7 sits in two rows without a
  // tutorial, which shows that the mercenary request depends on the id alone.
  const Case cases[] = {
      {"new player", PlayerView{1, "Hero", 0}, false, 0, true},
      {"no nickname yet", PlayerView{1, "", 0}, false, 7, false},
      {"level 2", PlayerView{2, "Hero", 0}, false, 0, false},
      {"some experience", PlayerView{1, "Hero", 5}, false, 7, false},
      {"tutorials skipped", PlayerView{1, "Hero", 0}, true, 0, false},
      {"no record", std::nullopt, false, 0, false},
  };
  int tutorials = 0, mercenaries = 0, unionAsks = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    record = k.player;
    sessionGlobals().IsSkipGuideF = k.skipGuides;
    tutorials = mercenaries = unionAsks = 0;
    auto& h = MenuM->hooks();
    h.startFirstTutorialBattle = [&] { ++tutorials; };
    h.unionMercenaryRequest = [&] { ++mercenaries; };
    h.unionFirstRequest = [&] { ++unionAsks; };
    // Copied into a local of this pass, so the hook holds a plain value and no reference to the
    // case.
    int64_t unionId = k.unionId;
    h.unionId = [unionId] { return unionId; };
    ASSERT_NE(MenuM->clickLogin(), nullptr);
    // Puts a stale bar into the list; entering the main city has to empty it.
    MenuM->canHideUI.push_back(P("login"));
    // The name tells the router which screen to close. That and the main city itself follow only
    // after a short delay, hence the checks before and after runFor.
    MenuM->clickMainCity(true, Menu::kLoginName);
    EXPECT_TRUE(MenuM->canHideUI.empty());
    EXPECT_EQ(MenuM->mainCityController.lock(), P("mainCity"));
    auto layer = ScenesM->MainCityLayer();
    ASSERT_NE(layer, nullptr);  // at once, before the main city exists
    // The layer is created ahead of the screen and not yet attached to the scene. The same layer
    // gets its parent once the main city is open.
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(unionAsks, 1);
    // The tutorial has to wait until the main city is open; the union request does not.
    EXPECT_EQ(tutorials, 0);
    runFor(0.2);
    EXPECT_EQ(lifeOf("login").back(), "exit");
    ASSERT_EQ(ScenesM->realNamesOf(Menu::kMainCityName).size(), 1u);
    EXPECT_EQ(layer->getParent(), scene.get());
    EXPECT_EQ(tutorials, k.tutorial ? 1 : 0);
    EXPECT_EQ(mercenaries, k.unionId != 0 ? 1 : 0);
    ScenesM->destroyAllUI();
    // The life log carries over from case to case, so it is emptied to keep the last "exit" of the
    // login screen from being an old one.
    log.clear();
  }
  sessionGlobals().IsSkipGuideF = false;
}

// Unlike the entry from login, this way has no delay: the screen is already open when the event
// returns, without a frame being run.
TEST_F(Router, TheMainCityButtonOpensTheMainCityAtOnceWithItsMail) {
  UIControlPtr mailFor;
  int unionAsks = 0;
  MenuM->hooks().registerMail = [&](const UIControlPtr& w) { mailFor = w; };
  MenuM->hooks().unionFirstRequest = [&] { ++unionAsks; };
  postMenu({{"name", "MainCity"}});
  auto names = ScenesM->realNamesOf(Menu::kMainCityName);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(mailFor, ScenesM->screenOf(names[0]));
  EXPECT_EQ(ScenesM->MainCityLayer(), mailFor->getLayer());
  EXPECT_EQ(unionAsks, 1);
}

TEST_F(Router, TheHideableBarsSlideWithTheMainMenu) {
  // Records each call in place of moving anything, so the direction and duration can be compared
  // exactly.
  struct Bar : Probe {
    using Probe::Probe;
    void menuAction(bool open, double seconds) override { moves.push_back({open, seconds}); }
    std::vector<std::pair<bool, double>> moves;
  };
  auto a = std::make_shared<Bar>("a", &log);
  auto b = std::make_shared<Bar>("b", &log);
  // The router calls whatever is in this list; the bars need not be open on the stack.
  MenuM->canHideUI = {a, b};
  MenuM->show(true);
  MenuM->show(false);
  using Moves = std::vector<std::pair<bool, double>>;
  EXPECT_EQ(a->moves, (Moves{{true, 0.2}, {false, 0.2}}));
  EXPECT_EQ(b->moves, (Moves{{true, 0.2}, {false, 0.2}}));
}

// The checks sit inside the hooks, because they concern the state at each step and not only the
// end result.
TEST_F(Router, ReturningToTheLoginScreenTakesItsStepsInOrderAndLeavesOnlyTheLoginScreen) {
  test::ScriptedTcpPeer peer;
  NetworkM->setIPAndPort("127.0.0.1", peer.port());
  ASSERT_TRUE(test::pollUntil([&] { return NetworkM->isConnect() && peer.hasClient(); }, [&] {
    NetworkM->poll();
    peer.poll();
  }));
  std::vector<int> connectionEvents;
  NetworkM->hooks().onConnectionEvent = [&](const Network::ConnectionEvent& e) {
    connectionEvents.push_back(e.msgID);
  };

  std::vector<std::string> steps;
  auto& h = MenuM->hooks();
  // The first step: the global handle to the main city is already dropped and the flag set, while
  // the screens are still open.
  h.stopBattleLoop = [&] {
    steps.push_back("battle");
    EXPECT_TRUE(screenGlobals().MaincityUIC.expired());
    EXPECT_TRUE(screenGlobals().ReturnLoginFlag);
    EXPECT_GT(ScenesM->screenCount(), 0u);
  };
  // Taken before the hook is replaced and called at the end of the replacement, so the models are
  // really cleared.
  auto defaultClear = h.clearModels;
  // By this step all screens are closed and the connection with its address is forgotten, so
  // nothing on the stack can still read the models being cleared.
  h.clearModels = [&, defaultClear] {
    steps.push_back("models");
    EXPECT_EQ(ScenesM->screenCount(), 0u);
    EXPECT_FALSE(screenGlobals().LoadComplete);
    EXPECT_EQ(ScenesM->loadingController(), nullptr);
    EXPECT_TRUE(NetworkM->notPromptDist);
    EXPECT_EQ(NetworkM->ipGS(), "");
    EXPECT_EQ(NetworkM->portGs(), 0);
    EXPECT_FALSE(NetworkM->isConnect());
    EXPECT_TRUE(screenGlobals().TaskUIC.expired());
    EXPECT_TRUE(screenGlobals().UIChptSelectUIC.expired());
    defaultClear();
  };
  MenuM->setController(menu_entry::Login, [&](const Menu::ScreenArgs&) {
    steps.push_back("login");
    // False until returnLogin runs, and already true when the login screen is built.
    EXPECT_TRUE(MenuM->LOGINAGAIN);
    return probe("login");
  });

  // In the game: the main city, a task screen, a chapter map, an overlay at work, timers and listeners.
  auto city = openCity();
  screenGlobals().LoadComplete = true;
  MenuM->clicTask();
  MenuM->clickInstance();
  auto slow = probe("slow");
  slow->animations = {"res/t/slow.xml"};
  files.write("res/t/slow.xml", "<skeleton/>");
  // Never calls back, so the overlay stays at work and the return has to cope with one that is
  // only half loaded.
  SceneResourceOps::current().loadArmatureAsync = [](const std::string&, engine::LoadOwner, std::function<void()>) {};
  ScenesM->addCCSUISync(slow, kScreenLayout, "slow");
  runFor(0.2);
  // A repeating timer and a listener of someone else, neither of which ends by itself. Finding
  // them gone proves that the return removed them.
  TimeEventM->addForeverDealyEvent(1, [] {});
  ObjNotificationM->addEventListener("PLAYER_DATA_UPDATE", [] {}, "someone");
  EXPECT_FALSE(MenuM->LOGINAGAIN);

  MenuM->returnLogin();
  // The battle loop stops while its screens still exist, the models go after the screens, and the
  // login screen is built last on the cleared state.
  EXPECT_EQ(steps, (std::vector<std::string>{"battle", "models", "login"}));
  EXPECT_EQ(TimeEventM->pendingCount(), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount("PLAYER_DATA_UPDATE"), 0u);
  // The bus is emptied, yet the router listens exactly once: none would leave the buttons dead,
  // two would run each entry twice.
  EXPECT_EQ(ObjNotificationM->listenerCount(Menu::kMenuEvent), 1u);
  ASSERT_EQ(ScenesM->screenCount(), 1u);
  EXPECT_EQ(ScenesM->getCurCCSUI()->getName(), Menu::kLoginName);
  EXPECT_TRUE(screenGlobals().ReturnLoginFlag);
  EXPECT_TRUE(ScenesM->syncFlag());  // closed from outside: on until the next overlay finishes
  EXPECT_TRUE(test::pollUntil([&] { return !peer.hasClient(); }, [&] {
    NetworkM->poll();
    peer.poll();
  }));
  EXPECT_TRUE(connectionEvents.empty());  // our own close (6) is only logged: no reconnect prompt
  {
    test::LogCapture logs;
    // The forgotten address also stops a later attempt to connect, which ends in a log line.
    NetworkM->connect2GS();
    EXPECT_TRUE(logs.contains("no game-server address"));
  }

  MenuM->returnLogin();  // outside the game: nothing
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_EQ(ScenesM->screenCount(), 1u);
  made.clear();
  postMenu({{"name", "top"}});  // the router listens again
  EXPECT_EQ(made, std::vector<std::string>{menu_entry::RankList});
}

}  // namespace
}  // namespace orv::app::screens_test
