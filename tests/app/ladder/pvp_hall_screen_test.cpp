// The PvP hall over a scripted game server: the model's tabs and opening
// request, the tabs before and after the opening reply, the sub-screens made
// once and asked on each choice, the settlements of either model, the exit's
// quit request, the level-up, a refused opening, the ladder record's
// refresh after a duel, the invitations given back to the main city, and
// the tester's --dev-open option.
#include <gtest/gtest.h>

#include "app/common/LangM.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/arena/ArenaEntries.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/host/CommandLine.h"
#include "app/host/DevOpen.h"
#include "support/ScreenFixture.h"
#include "app/battle/net/BRequests.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/ladder/ladderM.h"
#include "app/network/MsgID.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/ladder/UILadderController.h"
#include "app/uitab/ladder/ladderMainScreen.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/maincity/services/MainCityInvitation.h"
#include "app/uitab/maincity/services/MainCityServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app::pvp_hall_screen_test {
namespace {

using Json = nlohmann::json;

// The scripted peer matches traffic by message name, so these strings are used both to script an
// answer to a request and to count what the client sent.
constexpr const char* kLadderReq = "msgid_P_OPENLADDER_REQ";
constexpr const char* kLadderAck = "msgid_P_OPENLADDER_ACK";
constexpr const char* kArenaReq = "msgid_P_OPENARENA_REQ";
constexpr const char* kArenaAck = "msgid_P_OPENARENA_ACK";
constexpr const char* kRefreshReq = "msgid_P_REFRESHCHLGERS_REQ";
constexpr const char* kQuitReq = "msgid_P_QUIT_LADDER_REQ";
constexpr const char* kScoreboardReq = "msgid_P_SCOREBOARD_REQ";
constexpr const char* kLadderLogReq = "msgid_P_FTLOG_REQ";
// The player's own id. ladderReply() puts it into MyIf, and the exit test expects the same number
// back as RoomIdx in the quit request.
constexpr int64_t kMe = 9001;

// One ladder participant in the nested shape of the reply: identity under PlayerIf.BaseIf, power
// and heroes beside it. Num is 0 because HeroLst is empty, so change the two together.
Json hallDuel(int64_t id, const std::string& name, int64_t score) {
  return {{"PlayerIf",
           {{"BaseIf", {{"PlayerID", id}, {"MID", 2}, {"Nickname", name}, {"Lvl", 30}, {"Score", score}, {"Rank", 0}}},
            {"DefPower", 4000},
            {"HeroFmt", {{"Num", 0}, {"HeroLst", Json::array()}}}}},
          {"LadRank", 0},
          {"State", 1}};
}

// A successful ladder opening with no opponents. The score is a parameter so that a test can tell
// a later refresh from the first reply, for example 1230 at the opening and 1262 after a duel.
Json ladderReply(int64_t score = 1230) {
  return {{"ErrCode", 0},
          {"ShowNum", 0},
          {"OLNum", 12},
          {"MyIf", hallDuel(kMe, "Aster", score)},
          {"EnemyIf", Json::array()}};
}

// A successful arena opening. Num has to agree with the two entries in the list, and the given
// rank fills both Rank and HTRank.
Json arenaReply(int64_t rank) {
  Json list = Json::array({arena_entries::entry(20033, 33, 900), arena_entries::entry(20012, 12, 1200)});
  return {{"ErrCode", 0},   {"Rank", rank},   {"HTRank", rank},  {"HTWS", 3},        {"CurWS", 1},
          {"LeftChlgN", 5}, {"CanBuyNum", 5}, {"NxBuyGold", 10}, {"FailCD", 0},      {"RefrCD", 1},
          {"LogIdx", 0},    {"Num", 2},       {"ResetCDNum", 0}, {"LstResetCDT", 0}, {"ChlgerLst", list}};
}

// Stands for the main city: a plain screen whose services run the invitations.
class HallTestCity : public UIController {
 public:
  // The three handlers below stay empty, so whatever happens to an invitation in a test comes from
  // the city's services and not from this screen.
  const char* className() const override { return "HallTestCity"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Shared setup for the hall's tests: a connected scripted peer, a captured error prompt and
// recorded settlement events. open() builds a hall and keeps it in the fixture, and the helpers
// below it read or touch that latest hall, so they need an open() first. Tests that go through
// several halls close each one before opening the next.
class PvpHall : public models_test::ScreenFixture {
 protected:
  PvpHall() {
    models_test::ready::readyRoster({1, 2, 3});
    connect();
    // Takes the place of the real prompt. The code is stored, with -1 for a prompt that carries
    // none, and the confirm action is kept so that a test can run it as the player's tap would.
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()> confirm) {
      prompts.push_back(code.value_or(-1));
      promptConfirm = std::move(confirm);
    };
    // posts() counts from what is recorded here, so an event that is not in this list would count
    // as zero even if it were posted.
    record({LADDER_BATTLE_SETTLE});
  }
  // The hall of `model` (none: the default), its opening answered with `reply` (none: not answered).
  UILadderController& open(std::optional<int> model, const std::optional<Json>& reply) {
    // An empty optional compares unequal to kArena, so a missing model, and an unknown one such as
    // 7, is answered as the ladder.
    const bool arena = model == UILadderController::kArena;
    // The answer is scripted before the hall exists because the opening request goes out while the
    // screen is being added and settled. Without a reply nothing is scripted, and a test can push
    // the acknowledgement itself later.
    if (reply) peer.answer(arena ? kArenaReq : kLadderReq, arena ? kArenaAck : kLadderAck, reply->dump());
    // A missing model goes through the default constructor, so the default is really exercised and
    // not passed in as a number.
    hall = model ? std::make_shared<UILadderController>(*model) : std::make_shared<UILadderController>();
    screen = ScenesM->addCCSUI(hall, UILadderController::kLayout, UILadderController::kName);
    settle(0.3);
    // The fixture's shared pointer keeps the controller alive after the panel closes. The next
    // open() replaces that pointer, so a reference from an earlier call must not be used after it.
    return *hall;
  }
  // Half the content size is the middle in the node's own space, which is then converted to the
  // world position a touch needs. A 120 by 40 button gives the local point (60, 20).
  engine::Vec2 middleOf(engine::Node& w) {
    const engine::Size s = w.getContentSize();
    return w.convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // Goes through a touch at the button's position and not through the controller, so a tab with
  // its touch disabled really ignores the tap. Tabs count from 1.
  void tapTab(int i) {
    const engine::Vec2 c = middleOf(*hall->tabButton(i));
    tap(c.x, c.y);
    settle(0.1);
  }
  void closeHall() {
    hall->closePanel();
    settle(0.1);
  }
  // Tabs count from 1 and the array from 0, so i must lie in 1 to 4. A panel that does not exist
  // counts as not shown.
  bool panelShown(int i) const {
    const engine::ui::WidgetPtr p[] = {hall->mainPanel(), hall->historyPanel(), hall->recordPanel(),
                                       hall->rulesPanel()};
    return p[i - 1] && p[i - 1]->isVisible();
  }
  // A missing label gives black, which is neither kYellow nor kWhite, so the colour expectations
  // fail with a message and nothing dereferences null. Alpha is dropped for the comparison.
  engine::Color3B labelColour(int i) const {
    auto* lab = screen->getControler()->uiWidget()->seekByNameAs<engine::ui::Text>("tab_lab_" + std::to_string(i));
    if (!lab) return {0, 0, 0};
    const engine::Color4B c = lab->getTextColor();
    return {c.r, c.g, c.b};
  }
  // The count runs over the whole test and does not restart with a new hall. Tests that open
  // several halls compare with an earlier count or expect the running total.
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  size_t posts(std::string_view name) const {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }

  std::shared_ptr<UILadderController> hall;
  UIControlPtr screen;
  // Empty until a prompt has been shown; a test checks it before calling it.
  std::function<void()> promptConfirm;
};

// Label colours of the chosen or pressed tab and of the others.
constexpr engine::Color3B kYellow{255, 247, 2}, kWhite{255, 255, 255};

// ---- the models ----

TEST_F(PvpHall, EachModelAsksForItsRecordAndLabelsItsTabsAsWritten) {
  struct Case {
    std::optional<int> model;
    int opened;
    const char* request;
    const char* other;
    std::vector<std::string> texts;
  };
  // The first and last rows pin the fallback: no model and the unknown model 7 both open as model
  // 1, with the ladder's request and labels.
  const std::vector<Case> cases = {
      {std::nullopt, 1, kLadderReq, kArenaReq, {"战场大厅", "历届榜单", "对战记录", "规则说明"}},
      {1, 1, kLadderReq, kArenaReq, {"战场大厅", "历届榜单", "对战记录", "规则说明"}},
      {2, 2, kArenaReq, kLadderReq, {"竞技大厅", "排行榜", "对战记录", "规则说明"}},
      {7, 1, kLadderReq, kArenaReq, {"战场大厅", "历届榜单", "对战记录", "规则说明"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model ? std::to_string(*c.model) : std::string("none"));
    // Taken before the hall opens because three of the cases share the ladder request. In the last
    // case two have already gone out, so asked is 2 and the wait below is for 3.
    const size_t asked = requests(c.request), otherAsked = requests(c.other);
    UILadderController& h = open(c.model, std::nullopt);
    EXPECT_EQ(h.model(), c.opened);
    ASSERT_TRUE(until([&] { return requests(c.request) == asked + 1; }));
    EXPECT_EQ(requests(c.other), otherAsked);
    EXPECT_EQ(bodies(c.request).back(), (Json{{"Ext", 0}}));
    for (int i = 1; i <= UILadderController::kTabs; ++i) {
      // The expected texts go through getLangTxt as well, so the comparison is between translated
      // strings. The vector starts at 0 while tabs start at 1.
      EXPECT_EQ(h.tabText(i), getLangTxt(c.texts[static_cast<size_t>(i - 1)])) << "tab " << i;
      EXPECT_EQ(h.tabPressed(i)->isVisible(), i == 1) << "tab " << i;
      EXPECT_EQ(panelShown(i), i == 1) << "tab " << i;
      EXPECT_EQ(labelColour(i), i == 1 ? kYellow : kWhite) << "tab " << i;
    }
    ASSERT_NE(h.divider(), nullptr);
    EXPECT_EQ(h.divider()->isVisible(), c.opened == 1);
    EXPECT_EQ(h.mainScreen() != nullptr, c.opened == 1);
    EXPECT_EQ(h.arenaMain() != nullptr, c.opened == 2);
    // No reply was scripted for this hall, so its tabs must still be inactive although the first
    // panel is already showing.
    EXPECT_FALSE(h.tabsActive());
    closeHall();
  }
}

TEST_F(PvpHall, TheTabsDoNothingBeforeTheOpeningReplyAndSwitchPanelsAfterIt) {
  UILadderController& h = open(1, std::nullopt);
  // Called for its side effect: it drops the sounds collected while opening, so the later checks
  // see the taps alone.
  sounds();
  for (int i : {2, 3, 4}) tapTab(i);
  EXPECT_EQ(h.chosenTab(), 1);
  EXPECT_TRUE(panelShown(1));
  // Neither the list screens nor the introduction and rules exist yet, which shows that the
  // ignored taps built nothing behind the visible panel.
  EXPECT_EQ(h.historyScreen(), nullptr);
  EXPECT_EQ(h.ladderRecord(), nullptr);
  EXPECT_EQ(h.intro(), nullptr);
  EXPECT_EQ(h.ladderRules(), nullptr);
  EXPECT_EQ(requests(kScoreboardReq), 0u);
  EXPECT_TRUE(sounds().empty());

  // Delivers the opening reply late, by hand, so the same hall can be checked on both sides of it.
  peer.push(kLadderAck, ladderReply().dump());
  ASSERT_TRUE(until([&] { return h.tabsActive(); }));
  ASSERT_NE(h.intro(), nullptr);
  EXPECT_EQ(h.intro()->type(), 1);
  // The introduction is made along with the reply but stays hidden at a tenth of its size until it
  // is wanted.
  EXPECT_FALSE(h.intro()->isVisible());
  EXPECT_FLOAT_EQ(h.intro()->getScale(), 0.1f);
  EXPECT_NE(h.ladderRules(), nullptr);
  tapTab(4);
  EXPECT_EQ(h.chosenTab(), 4);
  // Exactly one sound: the three taps before the reply left none behind, and the accepted tap adds
  // one.
  EXPECT_EQ(sounds(), (std::vector<std::string>{UILadderController::kTabSound}));
  for (int i = 1; i <= UILadderController::kTabs; ++i) {
    EXPECT_EQ(panelShown(i), i == 4) << "tab " << i;
    EXPECT_EQ(h.tabPressed(i)->isVisible(), i == 4) << "tab " << i;
    // The chosen tab loses its touch and the others have it, so choosing another tab has to give
    // the previous one its touch back.
    EXPECT_EQ(h.tabButton(i)->isTouchEnabled(), i != 4) << "tab " << i;
    EXPECT_EQ(labelColour(i), i == 4 ? kYellow : kWhite) << "tab " << i;
  }
  // Tabs 1 and 4 only switch panels.
  EXPECT_EQ(requests(kScoreboardReq), 0u);
  EXPECT_EQ(requests(kLadderLogReq), 0u);
}

TEST_F(PvpHall, TheChosenTabTakesNoTouchAndACancelledPressTurnsWhiteAgain) {
  UILadderController& h = open(2, arenaReply(57));
  ASSERT_TRUE(until([&] { return h.tabsActive(); }));
  sounds();
  tapTab(1);
  EXPECT_TRUE(sounds().empty()) << "the chosen tab is not touchable";
  EXPECT_FALSE(h.tabButton(1)->isTouchEnabled());

  const engine::Vec2 c = middleOf(*h.tabButton(3));
  touch(engine::TouchPhase::Began, c.x, c.y);
  // The label turns yellow on the press alone, before any choice is made, which is why a cancelled
  // press has to undo it.
  EXPECT_EQ(labelColour(3), kYellow);
  // Moves 300 units away so that the release falls outside the button and counts as a cancel, not
  // a tap.
  touch(engine::TouchPhase::Moved, c.x, c.y - 300);
  touch(engine::TouchPhase::Ended, c.x, c.y - 300);
  settle(0.1);
  EXPECT_EQ(labelColour(3), kWhite);
  EXPECT_EQ(h.chosenTab(), 1);
  // The record screen is made on a choice of its tab, so its absence confirms that the cancelled
  // press did not get that far.
  EXPECT_EQ(h.arenaRecord(), nullptr);
}

TEST_F(PvpHall, TheListTabsMakeTheirSubScreenOnceAndAskOnEveryChoice) {
  struct Case {
    int model;
    int tab;
  };
  const Case cases[] = {{1, 2}, {1, 3}, {2, 2}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " tab " << c.tab);
    UILadderController& h = open(c.model, c.model == 1 ? ladderReply() : arenaReply(57));
    ASSERT_TRUE(until([&] { return h.tabsActive(); }));
    // The four sub-screens have different types, so they are compared as plain addresses. Equal
    // addresses across tab changes show that the same object was kept.
    auto made = [&]() -> const void* {
      if (c.tab == 2) return c.model == 1 ? static_cast<const void*>(h.historyScreen()) : h.rankScreen();
      return c.model == 1 ? static_cast<const void*>(h.ladderRecord()) : h.arenaRecord();
    };
    EXPECT_EQ(made(), nullptr);
    tapTab(c.tab);
    const void* first = made();
    ASSERT_NE(first, nullptr);
    // Tab 1 has to be chosen in between, since a chosen tab takes no touch and a second tap on it
    // would prove nothing.
    tapTab(1);
    EXPECT_EQ(made(), first);
    tapTab(c.tab);
    EXPECT_EQ(made(), first) << "made once";
    closeHall();
  }
}

TEST_F(PvpHall, EveryChoiceOfTheLogTabAsksForTheLogAgain) {
  UILadderController& h = open(1, ladderReply());
  ASSERT_TRUE(until([&] { return h.tabsActive(); }));
  // Each pass expects one more request than the last. The log tab is left after every pass so that
  // it can be tapped again, by way of tab 1, then 4, then 1, which covers coming back from either
  // plain tab.
  for (size_t asked = 1; asked <= 3; ++asked) {
    tapTab(3);
    ASSERT_TRUE(until([&] { return requests(kLadderLogReq) == asked; }));
    tapTab(asked % 2 ? 1 : 4);
  }
  EXPECT_EQ(bodies(kLadderLogReq).back(), (Json{{"Ext", 0}}));
}

// ---- settlements and level-ups ----

TEST_F(PvpHall, AnArenaSettlementRedrawsThePanelAtOnceAndAsksForNewOpponentsHalfASecondLater) {
  UILadderController& h = open(2, arenaReply(57));
  ASSERT_TRUE(until([&] { return h.tabsActive(); }));
  ASSERT_NE(h.arenaMain(), nullptr);
  EXPECT_EQ(h.intro()->type(), 2);
  ObjNotificationM->postEvent(ARENA_BATTLE_SETTLE);
  // The two waits stand on either side of the half second: 0.45 must still show no request, and
  // 0.55 in total is past it.
  settle(0.45);
  EXPECT_EQ(requests(kRefreshReq), 0u) << "not before half a second";
  settle(0.1);
  ASSERT_TRUE(until([&] { return requests(kRefreshReq) == 1; }));
  EXPECT_EQ(bodies(kRefreshReq).back(), (Json{{"Ext", 0}}));
  closeHall();

  // In the ladder model an arena settlement changes nothing.
  open(1, ladderReply());
  ObjNotificationM->postEvent(ARENA_BATTLE_SETTLE);
  settle(1.0);
  // Still the one request from the arena hall above. The full second is twice the arena's delay,
  // so a late request would have been seen.
  EXPECT_EQ(requests(kRefreshReq), 1u);
}

TEST_F(PvpHall, ASettledDuelAsksForTheLadderAgainAndTheModelAnnouncesTheAppliedReply) {
  UILadderController& h = open(1, ladderReply(1230));
  ASSERT_TRUE(until([&] { return h.tabsActive(); }));
  EXPECT_EQ(posts(LADDER_BATTLE_SETTLE), 0u) << "the first opening is no settlement";
  // Replaces the answer used for the opening, so the refresh brings 1262 in place of 1230 and the
  // score check below can tell which reply was applied.
  peer.answer(kLadderReq, kLadderAck, ladderReply(1262).dump());
  ObjNotificationM->postEvent(FREEPK_BATTLE, EventData{{"data", Json::object()}});
  // The event comes after the reply has been applied to the model, so the new score can be read as
  // soon as it is seen.
  ASSERT_TRUE(until([&] { return posts(LADDER_BATTLE_SETTLE) == 1; }));
  EXPECT_EQ(requests(kLadderReq), 2u);
  EXPECT_EQ(ladderM->getMyObj()->getData().ladScore, std::optional<int64_t>(1262));
  // The wait ends with the applied reply; otherwise the next ordinary opening would be announced
  // as a settlement too.
  EXPECT_FALSE(ladderM->settleRefreshAwaited());
  closeHall();

  // In the arena model a duel's end sends nothing.
  open(2, arenaReply(57));
  ObjNotificationM->postEvent(FREEPK_BATTLE, EventData{{"data", Json::object()}});
  settle(0.5);
  EXPECT_EQ(requests(kLadderReq), 2u);
}

TEST_F(PvpHall, TheLadderModelAnnouncesOnlyTheAwaitedReplyAndARefusalEndsTheWait) {
  // Not awaited: nothing posted.
  ASSERT_TRUE(ladderM->init(ladderReply()));
  EXPECT_EQ(posts(LADDER_BATTLE_SETTLE), 0u);
  // Awaited but refused: nothing posted, and the wait is over.
  ladderM->awaitSettleRefresh();
  // A non-zero ErrCode makes init() return false, and it still has to clear the wait. The
  // successful reply that follows therefore posts nothing.
  EXPECT_FALSE(ladderM->init(Json{{"ErrCode", 3}}));
  EXPECT_FALSE(ladderM->settleRefreshAwaited());
  ASSERT_TRUE(ladderM->init(ladderReply()));
  EXPECT_EQ(posts(LADDER_BATTLE_SETTLE), 0u);
  // Awaited and applied: posted once.
  ladderM->awaitSettleRefresh();
  // Two replies are applied after one wait. The first posts the event and ends the wait, so the
  // second stays silent and the total is 1.
  ASSERT_TRUE(ladderM->init(ladderReply(1300)));
  ASSERT_TRUE(ladderM->init(ladderReply(1310)));
  EXPECT_EQ(posts(LADDER_BATTLE_SETTLE), 1u);
}

// ---- exit ----

TEST_F(PvpHall, LeavingSendsTheQuitRequestWithTheOwnIdInTheLadderModelOnly) {
  const std::string_view events[] = {ARENA_BATTLE_SETTLE,        LADDER_BATTLE_SETTLE, BATTLE_SUCCESS,
                                     APP_ENTER_FOREGROUND_EVENT, PLAYER_LEVEL_UP,      FREEPK_BATTLE};
  std::vector<size_t> listeners;
  // Counted before any hall exists, because other parts may listen to the same events. After both
  // halls have closed, each count must be back at its own starting number, not at zero.
  for (std::string_view e : events) listeners.push_back(ObjNotificationM->listenerCount(e));
  open(1, ladderReply());
  closeHall();
  ASSERT_TRUE(until([&] { return requests(kQuitReq) == 1; }));
  EXPECT_EQ(bodies(kQuitReq).back(), (Json{{"RoomIdx", kMe}}));
  EXPECT_TRUE(ScenesM->realNamesOf(UILadderController::kName).empty());

  open(2, arenaReply(57));
  closeHall();
  // A request that must not come cannot be waited for, so a fixed time passes before the total is
  // checked again.
  settle(0.5);
  EXPECT_EQ(requests(kQuitReq), 1u);
  // The hall's listeners have gone with it.
  for (size_t i = 0; i < std::size(events); ++i)
    EXPECT_EQ(ObjNotificationM->listenerCount(events[i]), listeners[i]) << events[i];
}

TEST_F(PvpHall, TheTimeAwayComesFromTheForegroundEvent) {
  UILadderController& h = open(1, ladderReply());
  // The payload's whole number is stored as it is. The second event carries text in the same
  // field, and the 600 must survive it.
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", 600}});
  EXPECT_EQ(h.backUseTime(), 600);
  // A payload without a whole number changes nothing.
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", "soon"}});
  EXPECT_EQ(h.backUseTime(), 600);
}

TEST_F(PvpHall, TheBackKeyPutsABestPlayersCardAwayBeforeItLeavesTheHall) {
  Json reply = ladderReply();
  // The default ladder reply names no best player, so a King entry is added to give the hall
  // something to tap.
  reply["King"] = {{"PlayerIf", {{"PlayerID", 10002}, {"MID", 4}, {"Nickname", "Tessaly"}, {"Lvl", 55}}}};
  UILadderController& h = open(1, reply);
  ASSERT_NE(h.mainScreen(), nullptr);
  ASSERT_NE(h.mainScreen()->king(), nullptr);
  tapNode(*h.mainScreen()->king());
  settle(0.4);
  ASSERT_NE(h.mainScreen()->intro(), nullptr);
  // The first press must be used up by the open card. Both halves are checked: the card is gone,
  // and the hall is still registered under its name.
  javaCallLua4BackKey();
  settle(0.4);
  EXPECT_EQ(h.mainScreen()->intro(), nullptr);
  EXPECT_FALSE(ScenesM->realNamesOf(UILadderController::kName).empty()) << "the key took the hall with the card";
  javaCallLua4BackKey();
  settle(0.4);
  EXPECT_TRUE(ScenesM->realNamesOf(UILadderController::kName).empty()) << "the next press leaves the hall";
}

TEST_F(PvpHall, ARefusedOpeningShowsThePromptAndItsConfirmClosesTheHall) {
  struct Case {
    int model;
    Json reply;
    int prompt;
  };
  // The third case has a successful ErrCode but none of the record's fields. It is refused as
  // well, and since there is no code to show, the prompt records -1.
  const Case cases[] = {{1, Json{{"ErrCode", 12}}, 12}, {2, Json{{"ErrCode", 7}}, 7}, {1, Json{{"ErrCode", 0}}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    // Left from the previous case, an old prompt would end the wait below at once and an old
    // confirm would act on a hall already closed.
    prompts.clear();
    promptConfirm = nullptr;
    UILadderController& h = open(c.model, c.reply);
    ASSERT_TRUE(until([&] { return !prompts.empty(); }));
    EXPECT_EQ(prompts, (std::vector<int>{c.prompt}));
    EXPECT_FALSE(h.tabsActive());
    ASSERT_TRUE(promptConfirm);
    // Plays the player's confirm, which has to take the hall off the scene.
    promptConfirm();
    settle(0.1);
    EXPECT_TRUE(ScenesM->realNamesOf(UILadderController::kName).empty());
  }
}

// ---- invitations ----

TEST_F(PvpHall, AnInvitationAfterTheHallHasClosedOpensTheMainCitysDialog) {
  // The city needs a layout to be added as a screen, so the smallest one, an empty root of 1136 by
  // 640, is written for this test.
  files.write("res/uitab/test/hallCity.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
                                               "anchor": [0, 0], "size": [1136, 640], "children": []}})");
  UIControlPtr city = ScenesM->addCCSUI(std::make_shared<HallTestCity>(), "res/uitab/test/hallCity.json", "city");
  ASSERT_TRUE(city);
  auto services = std::make_unique<MainCityServices>(city);
  // The city registers for the invitation push first, so the hall has a registration to take over
  // and later to give back.
  services->registerInvitations();
  open(1, ladderReply());
  // The hall's panel takes the invitation push over while the hall is open.
  int takenByHall = 0;
  // Registered with the hall's screen as its owner, which ties this handler to the hall: it takes
  // the push while the hall is open and is gone after the close.
  NetworkM->registerMsg(
      MsgID::msgid_P_BT_INVT_NTF, [&](int32_t, uint32_t, int32_t, MsgData&) { ++takenByHall; }, screen.get());
  const Json base = {{"PlayerID", 7001}, {"MID", 3}, {"Lvl", 31}, {"Nickname", "Rook"}};
  const Json heroFmt = {{"Num", 1}, {"HeroLst", {{{"HeroID", 101}, {"Lvl", 30}, {"Star", 2}, {"Color", 4}}}}};
  const Json push = {{"ChalIf", {{"PlayerIf", {{"BaseIf", base}, {"HeroFmt", heroFmt}}}, {"State", 1}}},
                     {"GuestIf", base}};
  peer.push("msgid_P_BT_INVT_NTF", push.dump());
  ASSERT_TRUE(until([&] { return takenByHall == 1; }));
  // The push reached the hall's handler alone; the city must not also open its dialog behind the
  // open hall.
  EXPECT_FALSE(services->invitation()->dialogOpen());

  closeHall();
  // The same push again, so the different outcome is due to the closed hall and not to the
  // message.
  peer.push("msgid_P_BT_INVT_NTF", push.dump());
  ASSERT_TRUE(until([&] { return services->invitation()->dialogOpen(); }));
  EXPECT_EQ(services->invitation()->inviterId(), std::optional<int64_t>(7001));
  // Still one, so the second push went to the city and did not pass through the hall's handler
  // too.
  EXPECT_EQ(takenByHall, 1);
  services->invitation()->close();
  services.reset();
  // With the city's service gone there is nothing to give back to.
  restoreCityInvitations();
}

// ---- the tester's option ----

TEST(PvpHallDevOpen, TheOptionTakesKnownEntriesWithTheirArgumentAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<int> arg;  // when it reads
    const char* errorPart;   // when it does not
  };
  // Each refusal has its own wording: a bare "pvpHall" lacks the argument, "pvpHall:" has an empty
  // one, "1x" is no number, and 0 and 3 fall outside the range. The value 99999999999 does not fit
  // a 32-bit int and must be reported as out of range, not wrap round to some other number.
  const Case cases[] = {
      {"pvpHall:1", 1, nullptr},
      {"pvpHall:2", 2, nullptr},
      {"pvpHall:0", std::nullopt, "1 to 2"},
      {"pvpHall:3", std::nullopt, "1 to 2"},
      {"pvpHall:", std::nullopt, "not \"\""},
      {"pvpHall:1x", std::nullopt, "not \"1x\""},
      {"pvpHall", std::nullopt, "needs :ARG"},
      {"pvpHall:99999999999", std::nullopt, "1 to 2"},
      {"climbTower:1", std::nullopt, "climbTower takes no argument"},
      {"altar:1", std::nullopt, "altar takes no argument"},
      {"nowhere:1", std::nullopt,
       "does not know the entry \"nowhere\" (known: pvpHall, climbTower, altar, privateShop, mine"},
      {"", std::nullopt, "does not know the entry \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto request = parseDevOpen(c.text, error);
    // A row without an error text is one that must parse. Such rows all name pvpHall, so the entry
    // is compared with that fixed name.
    if (!c.errorPart) {
      ASSERT_TRUE(request) << error;
      EXPECT_EQ(request->entry, "pvpHall");
      EXPECT_EQ(request->arg, c.arg);
      continue;
    }
    EXPECT_FALSE(request);
    // Searches for a part of the message, so the wording around it can change without breaking the
    // row.
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
#ifdef ORVANE_DEV_TOOLS  // a release client's command line knows no tester entry
  // Through the command line.
  std::string error;
  auto options = parseCommandLine({"--headless", "--dev-open", "pvpHall:2"}, error);
  ASSERT_TRUE(options) << error;
  ASSERT_TRUE(options->devOpen);
  EXPECT_EQ(options->devOpen->arg, std::optional<int>(2));
  // Two different failures: the option with nothing after it, and a value that the entry parser
  // refuses, whose error must come through to the command line.
  EXPECT_FALSE(parseCommandLine({"--dev-open"}, error));
  EXPECT_NE(error.find("--dev-open needs a value"), std::string::npos) << error;
  EXPECT_FALSE(parseCommandLine({"--dev-open", "nowhere"}, error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
#endif
}

TEST_F(PvpHall, TheRouterOpensTheHallUnderItsNameWithTheModel) {
  Player->setLvl(60);
  // The level is read when the router asks, not when the hook is set, so it follows the player set
  // up above.
  MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
  for (int model : {1, 2}) {
    UIControlPtr ui = MenuM->clickPvpHall(model);
    ASSERT_TRUE(ui) << model;
    auto* opened = dynamic_cast<UILadderController*>(ui->getControler());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->model(), model);
    // Exactly one hall under the name; the close at the end of each pass keeps the next model's
    // count at one.
    EXPECT_EQ(ScenesM->realNamesOf(UILadderController::kName).size(), 1u);
    opened->closePanel();
    settle(0.1);
  }
  // The router refuses an unknown model, whereas the controller built directly falls back to the
  // ladder.
  EXPECT_FALSE(MenuM->clickPvpHall(3));
  // The tester's entry ends in the same place: one hall registered under its usual name.
  EXPECT_TRUE(runDevOpen(DevOpenRequest{"pvpHall", 2}));
  EXPECT_EQ(ScenesM->realNamesOf(UILadderController::kName).size(), 1u);
}

}  // namespace
}  // namespace orv::app::pvp_hall_screen_test
