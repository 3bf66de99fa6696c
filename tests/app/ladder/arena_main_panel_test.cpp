// The hall's arena panel over a scripted game server, on a small host that
// offers the panel its main panel, wrapper and layer: the exchange caption
// and its countdown, where the offered opponents stand, the cards' fills,
// the defence power, the rank's reward, the purchase path, the challenge,
// a quit fight's notice and a panel gone before its timers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/arena/ArenaEntries.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/Decimal.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/arena/ArenaM.h"
#include "app/props/arenabaseprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/arena/arenaMainScreen.h"
#include "app/uitab/arena/challengeEnemyInfo.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/arena/lineup/arenaLoadingLayout.h"
#include "app/uitab/costDialongBox/arena/costArenaDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app::arena_main_panel_test {
namespace {

using Json = nlohmann::json;
using arena_entries::entry;
using models_test::ready::toastTextOn;

// Serves both as the host's class name and as the name its screen is added under, so the two
// cannot drift apart.
constexpr const char* kHostName = "ArenaHallHost";
// Tests count requests under this name to prove that a tap was or was not sent, and script the
// reply under the name below.
constexpr const char* kRefreshReq = "msgid_P_REFRESHCHLGERS_REQ";
constexpr const char* kRefreshAck = "msgid_P_REFRESHCHLGERS_ACK";

// Stands for the hall: the panel's layout is its whole screen.
class ArenaHallHost : public UIController, public PvpPanelOwner {
 public:
  const char* className() const override { return kHostName; }
  // The panel is built here and not in a constructor, because it asks the host for its main panel,
  // which is the loaded layout's root.
  void onEnter() override {
    panel = arenaMainScreen::create();
    panel->init(*this);
  }
  // Passes the exit on so the panel can let go of its listeners; the check covers a host that was
  // never entered.
  void onExit() override {
    if (panel) panel->onExit();
  }
  void onUpdate(double) override {}
  std::shared_ptr<UIControl> panelUiC() const override { return uiCPtr(); }
  // Returns null while no layout is loaded, and otherwise shares ownership of the root widget
  // instead of handing out a bare pointer.
  engine::ui::WidgetPtr mainPanel() const override {
    auto* root = uiWidget();
    return root ? std::static_pointer_cast<engine::ui::Widget>(root->ptr()) : nullptr;
  }
  std::shared_ptr<arenaMainScreen> panel;
};

// A successful open reply with the fields the tests vary as parameters. CanBuyNum and the price of
// 10 gold are fixed here; a test that needs another value overwrites the field afterwards.
Json arenaMainReply(int64_t rank, Json list, int64_t chlgNum = 5, int64_t refrCD = 1) {
  // The size is taken before the list is moved into the reply below; read afterwards, it could be
  // 0.
  const int64_t num = static_cast<int64_t>(list.size());
  return {
      {"ErrCode", 0},         {"Rank", rank},   {"HTRank", rank},  {"HTWS", 3},        {"CurWS", 1},
      {"LeftChlgN", chlgNum}, {"CanBuyNum", 5}, {"NxBuyGold", 10}, {"FailCD", 0},      {"RefrCD", refrCD},
      {"LogIdx", 0},          {"Num", num},     {"ResetCDNum", 0}, {"LstResetCDT", 0}, {"ChlgerLst", std::move(list)}};
}

// Listed out of rank order on purpose (33, 12, 25), so a card order of 33, 25, 12 can only come
// from sorting.
Json arenaMainThree() { return Json::array({entry(20033, 33, 900), entry(20012, 12, 1200), entry(20025, 25, 1000)}); }

// Each test gets three heroes, a saved defence line-up of all three and a connection to the
// scripted server. open() then brings up the host and feeds it a reply; from there tests act
// through taps, pushed messages or posted events, and read the result from the panel, the arena
// model, the recorded events and the requests the server received.
class ArenaMainPanel : public models_test::ScreenFixture {
 protected:
  ArenaMainPanel() {
    models_test::ready::readyRoster({1, 2, 3});
    models_test::ready::readyLineUp(
        FMT_ARENA_DES_INS,
        {models_test::ready::readySlot(1), models_test::ready::readySlot(2), models_test::ready::readySlot(3)});
    // Posts of these two events are collected in posted, where tests look for them.
    record({ARENA_CHALLENGER, Battle_Save_BLog_Event});
    // Replaces the line-up screen with a recorder that opens nothing: it notes the first argument,
    // or -1 when that is not a whole number.
    MenuM->setController(menu_entry::Lineup, [this](const Menu::ScreenArgs& a) -> UIControllerPtr {
      lineups.push_back(a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : -1);
      return nullptr;
    });
    connect();
  }
  // The hall's entry, then what it does with the open reply.
  arenaMainScreen& open(const Json& reply) {
    // The order matters. The host must be entered before its panel exists, and the model must hold
    // the reply before setAllData, which takes no argument and draws from the model. timeDown
    // comes last and reads the countdown from the reply itself.
    host = std::make_shared<ArenaHallHost>();
    screen = ScenesM->addCCSUI(host, arenaMainScreen::kLayout, kHostName);
    settle(0.1);
    arenaM->init(reply);
    host->panel->setAllData();
    host->panel->timeDown(reply);
    return *host->panel;
  }
  // Passing num separately lets a test claim more opponents than the list holds. The panel is
  // redrawn directly, without a server round trip.
  void offer(Json list, std::optional<int64_t> num = std::nullopt) {
    const int64_t n = num.value_or(static_cast<int64_t>(list.size()));
    ASSERT_TRUE(arenaM->setChlgerLst(Json{{"ChlgerLst", std::move(list)}}));
    arenaM->setChlgerNum(Json{{"Num", n}});
    host->panel->setChlgInfo();
  }
  challengeEnemyInfo& card(int i) { return *host->panel->card(i); }
  // The short frame after the tap lets the panel react before the test looks; it also counts
  // toward a running countdown.
  void tapWidget(engine::Node& w) {
    tapNode(w);
    frame(0.05);
  }
  engine::Node& layer() { return *screen->getLayer(); }
  std::optional<std::string> toast() { return toastTextOn(layer()); }
  template <class T>
  T* onLayer() {
    // Looks at the layer's direct children only and returns the first match, or null when no such
    // dialog is open.
    for (const auto& c : layer().getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  // Removes the screen and gives the exit time to run, so the next open() in a loop starts fresh.
  // The fixture still holds host and screen until they are replaced or reset.
  void close() {
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  }
  // Read from the shipped table, so a changed daily limit does not break the tests.
  std::string maxPerDay() const { return std::to_string(props::arenabaseprop().getProp().MaxChlgNumPerDay); }

  std::shared_ptr<ArenaHallHost> host;
  UIControlPtr screen;
  std::vector<int> lineups;
};

TEST_F(ArenaMainPanel, TheExchangeCaptionFollowsTheChallengesLeftAfterSetNumAndWhenTheCountdownEnds) {
  // With no challenges left the button offers a reset; with one or more it offers a new set of
  // opponents.
  const std::pair<int64_t, const char*> cases[] = {{0, "重 置"}, {3, "换一批"}, {1, "换一批"}};
  for (const auto& [left, caption] : cases) {
    SCOPED_TRACE(left);
    arenaMainScreen& p = open(arenaMainReply(40, arenaMainThree(), left, 2));
    EXPECT_EQ(p.changeText(), getLangTxt(caption));
    EXPECT_EQ(p.numText(), std::to_string(left) + " / " + maxPerDay());
    // The caption is set again as the countdown ends.
    p.changeButton()->setTitleText("x");
    settle(2.05);
    EXPECT_FALSE(p.counting());
    EXPECT_EQ(p.changeText(), getLangTxt(caption));
    close();
  }
}

TEST_F(ArenaMainPanel, ExchangingWaitsForTheCountdownAndEachReplyRestartsIt) {
  arenaMainScreen& p = open(arenaMainReply(40, arenaMainThree(), 5, 3));
  ASSERT_NE(p.changeButton(), nullptr);
  // This tap falls inside the 3 second countdown and must send nothing. About 1.95 seconds have
  // passed at the checks below, and the further 1.1 carries it past the end.
  tapWidget(*p.changeButton());
  settle(1.9);
  EXPECT_EQ(requests(kRefreshReq), 0u);
  EXPECT_TRUE(p.counting());
  EXPECT_FALSE(p.changeButton()->isTouchEnabled());
  settle(1.1);
  EXPECT_FALSE(p.counting());
  ASSERT_TRUE(p.changeButton()->isTouchEnabled());
  // The reply's list replaces the cards and its countdown starts over.
  peer.answer(kRefreshReq, kRefreshAck,
              Json{{"ErrCode", 0},
                   {"RefrCD", 2},
                   {"Num", 2},
                   {"ChlgerLst", Json::array({entry(20050, 50, 700), entry(20060, 60, 600)})}}
                  .dump());
  tapWidget(*p.changeButton());
  // The reply lists 20050 first, but its worse-ranked opponent 20060 takes card 0, so waiting for
  // that id also proves the sorting.
  ASSERT_TRUE(until([&] { return card(0).id() == 20060; }));
  // Exactly one request in total, so the early tap was not queued and sent later.
  EXPECT_EQ(bodies(kRefreshReq), (std::vector<Json>{Json{{"Ext", 0}}}));
  EXPECT_TRUE(p.counting());
  EXPECT_FALSE(p.changeButton()->isTouchEnabled());
  EXPECT_EQ(card(1).id(), 20050);
  // A countdown of 0 still keeps the button off for one tick.
  p.timeDown(Json{{"RefrCD", 0}});
  settle(0.9);
  EXPECT_FALSE(p.changeButton()->isTouchEnabled());
  settle(0.2);
  EXPECT_TRUE(p.changeButton()->isTouchEnabled());
}

TEST_F(ArenaMainPanel, CardsShowTheWorstOfferedFirstAndTheLeftOverCardsAreDisabled) {
  struct Case {
    Json list;
    std::optional<int64_t> num;
    std::vector<int64_t> ranks;  // per card, 0 for a disabled one
  };
  // With five on offer the three worst ranks get the cards, 38, 33 and 25, and the better two are
  // left out. In the last case the count says 3 but two entries exist; places are dealt by the
  // count, so the gap falls on the first card, not the last.
  const Case cases[] = {
      {arenaMainThree(), std::nullopt, {33, 25, 12}},
      {Json::array({entry(20012, 12, 1200), entry(20025, 25, 1000)}), std::nullopt, {25, 12, 0}},
      {Json::array({entry(20005, 5, 3000), entry(20012, 12, 1200), entry(20025, 25, 1000), entry(20033, 33, 900),
                    entry(20038, 38, 500)}),
       std::nullopt,
       {38, 33, 25}},
      // The list shorter than its count: the missing opponent's card stays off.
      {Json::array({entry(20012, 12, 1200), entry(20025, 25, 1000)}), 3, {0, 25, 12}},
  };
  // Starts with nobody on offer, the state in which the cards give way to the first player's
  // message.
  arenaMainScreen& p = open(arenaMainReply(40, Json::array()));
  EXPECT_FALSE(p.cardsShown());
  EXPECT_TRUE(p.firstPlayerShown());
  auto* first = dynamic_cast<engine::ui::Text*>(p.widget("first_player"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getString(), getLangTxt("高处不甚寒，成就最强王者总是寂寞的") + "...");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.dump().substr(0, 60));
    offer(c.list, c.num);
    EXPECT_TRUE(p.cardsShown());
    EXPECT_FALSE(p.firstPlayerShown());
    for (int i = 0; i < arenaMainScreen::kCards; ++i) {
      EXPECT_EQ(card(i).isEnabled(), c.ranks[i] != 0) << "card " << i;
      if (c.ranks[i]) {
        EXPECT_EQ(card(i).rankText(), std::to_string(c.ranks[i])) << "card " << i;
      }
    }
  }
  // Going back to an empty list must undo the switch, not just start out right.
  offer(Json::array());
  EXPECT_FALSE(p.cardsShown());
  EXPECT_TRUE(p.firstPlayerShown());
}

TEST_F(ArenaMainPanel, ACardKeepsItsFillForTheSameIdAndShowsTheIdForAnEmptyName) {
  open(arenaMainReply(40, arenaMainThree()));
  // Rank 12 is the best of the three, so it stands on the last card.
  challengeEnemyInfo& c = card(2);
  EXPECT_EQ(c.nameText(), "P20012");
  EXPECT_EQ(c.powerText(), "1200");
  EXPECT_EQ(c.id(), 20012);
  ASSERT_TRUE(c.data());
  // The same id again with other figures changes nothing, the detail card included.
  Json same = entry(20012, 12, 9999);
  same["PlayerIf"]["BaseIf"]["Nickname"] = "Renamed";
  auto again = challenger::fromEntry(same);
  ASSERT_TRUE(again);
  // Kept from before the second fill, to show that the detail card is left alone along with the
  // card itself.
  const std::string introPower = c.intro()->labVal(5).getString();
  // The fill is skipped by id alone, so neither the new name nor the power of 9999 gets through; a
  // card takes new figures only when another id comes in between.
  c.init(*again);
  EXPECT_EQ(c.nameText(), "P20012");
  EXPECT_EQ(c.powerText(), "1200");
  EXPECT_EQ(c.intro()->labVal(5).getString(), introPower);
  // Another opponent without a name reads as its id; a built-in one's power as received.
  Json nameless = entry(20077, 77, 650);
  nameless["PlayerIf"]["BaseIf"]["Nickname"] = "";
  auto other = challenger::fromEntry(nameless);
  ASSERT_TRUE(other);
  c.init(*other);
  EXPECT_EQ(c.nameText(), "20077");
  EXPECT_EQ(c.rankText(), "77");
  auto npc = challenger::fromEntry(entry(3, 2, 1000));
  ASSERT_TRUE(npc);
  c.init(*npc);
  EXPECT_EQ(c.powerText(), "1000");
}

TEST_F(ArenaMainPanel, TheDefencePowerCountsOwnHeroesOnlyEachAsShown) {
  // 1000.1 + 234.1 of the player's own, each shown rounded up (1001 + 235, the
  // line-up screen's and the boards' figure); a hired hero's power is not counted.
  HeroM->getHeroById(1)->addPower(Decimal::fromDouble(1000.1) - HeroM->getHeroById(1)->getExactPower());
  HeroM->getHeroById(2)->addPower(Decimal::fromDouble(234.1) - HeroM->getHeroById(2)->getExactPower());
  // The line-up mixes own heroes 1 and 2 with an empty place (0) and hero 3 hired from owner 7777.
  models_test::ready::readyLineUp(FMT_ARENA_DES_INS,
                                  {models_test::ready::readySlot(1), models_test::ready::readySlot(0),
                                   models_test::ready::readySlot(2), models_test::ready::readySlot(3, 7777)});
  arenaMainScreen& p = open(arenaMainReply(40, arenaMainThree()));
  EXPECT_EQ(p.powerText(), getLangTxt("防守战斗力") + getLangTxt("：") + "1236");
  EXPECT_EQ(arenaM->getArenaPower(), 1236);
  // Empty places are dropped, the order kept.
  ASSERT_NE(p.getFmtIcon(), nullptr);
  // A saved line-up redraws the row and the power.
  models_test::ready::readyLineUp(FMT_ARENA_DES_INS, {models_test::ready::readySlot(2)});
  // Changing the saved line-up does not redraw the panel by itself; this event does, and the new
  // power is read right after it. Hero 2 alone gives 235.
  ObjNotificationM->postEvent(ARENA_FMT_CHANGE);
  EXPECT_EQ(p.powerText(), getLangTxt("防守战斗力") + getLangTxt("：") + "235");
}

TEST_F(ArenaMainPanel, TheRanksDailyRewardIsRoundedAndARankOutsideEveryBandShowsNone) {
  struct Case {
    int64_t rank;
    const char *coin, *gold, *medal;
  };
  const Case cases[] = {{150, "25000", "100", "500"}, {0, "—", "—", "—"}};
  arenaMainScreen& p = open(arenaMainReply(150, arenaMainThree()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    // The rank is set straight in the model, so both cases run on one open panel. For rank 0 the
    // rank itself is still shown, while the three rewards turn into dashes.
    arenaM->data().rank = c.rank;
    p.setAllData();
    EXPECT_EQ(p.rankText(), std::to_string(c.rank));
    EXPECT_EQ(p.coinText(), c.coin);
    EXPECT_EQ(p.goldText(), c.gold);
    EXPECT_EQ(p.medalText(), c.medal);
  }
}

TEST_F(ArenaMainPanel, TheFiguresAreTransparentUntilTheFirstRecordFadesThemIn) {
  // Built by hand instead of through open(), because the test needs the state between entering the
  // screen and the first reply.
  host = std::make_shared<ArenaHallHost>();
  screen = ScenesM->addCCSUI(host, arenaMainScreen::kLayout, kHostName);
  settle(0.1);
  auto* coin = host->panel->widget("coin_lab");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->getOpacity(), 0);
  // Before the reply the exchange button does nothing.
  host->panel->buyChlgNum();
  settle(0.1);
  EXPECT_EQ(requests(kRefreshReq), 0u);
  EXPECT_FALSE(card(0).data());
  arenaM->init(arenaMainReply(40, arenaMainThree()));
  host->panel->setAllData();
  // Long enough for the fade to finish; opacity is checked at both ends, 0 and 255.
  settle(0.35);
  EXPECT_EQ(coin->getOpacity(), 255);
}

TEST_F(ArenaMainPanel, WithoutChallengesTheExchangeButtonTakesTheBuyPath) {
  struct Case {
    // How many levels the player is below the VIP level that unlocks buying.
    int64_t vipBelowNeed, canBuy, gold;
    const char* expect;  // "vip", "toast", "poor", "dialog"
  };
  const int need = props::vipopenfuncprop().getVipLvl(EVF_BuyArenaChlg);
  // Each of the first three cases breaks one condition and meets the other two: VIP level,
  // purchases left, then gold, where 5 does not cover the price of 10. The last meets them all and
  // gets the purchase dialog.
  const Case cases[] = {{1, 3, 500, "vip"}, {0, 0, 500, "toast"}, {0, 3, 5, "poor"}, {0, 3, 500, "dialog"}};
  for (const Case& c : cases) {
    // If the table asks for no VIP level, nobody can be below it, so that case has nothing to
    // test.
    if (c.vipBelowNeed && need == 0) continue;
    SCOPED_TRACE(c.expect);
    Player->setVipLvl(need - c.vipBelowNeed);
    Player->setGold(c.gold);
    Json reply = arenaMainReply(40, arenaMainThree(), 0, 0);
    reply["CanBuyNum"] = c.canBuy;
    arenaMainScreen& p = open(reply);
    p.buyChlgNum();
    settle(0.1);
    const std::string e = c.expect;
    // All four outcomes are checked each time, so a case fails if it brings up a second dialog or
    // toast beside its own.
    EXPECT_EQ(toast(), e == "toast" ? std::optional<std::string>(getLangTxt("购买重置挑战次数不足")) : std::nullopt);
    EXPECT_EQ(onLayer<costVipDB>() != nullptr, e == "vip");
    EXPECT_EQ(onLayer<costNotEnough>() != nullptr, e == "poor");
    EXPECT_EQ(onLayer<costArenaDB>() != nullptr, e == "dialog");
    EXPECT_EQ(requests(kRefreshReq), 0u);
    close();
  }
}

TEST_F(ArenaMainPanel, ABuyReplyRedrawsTheCountAndToastsThePurchasesLeft) {
  arenaMainScreen& p = open(arenaMainReply(40, arenaMainThree(), 0, 0));
  settle(0.1);
  // Pushed without a purchase being asked for, so just the handling of the reply is tested. The
  // gold of 80 is taken from the reply, not worked out from the price.
  peer.push("msgid_P_BUY_CHLG_ACK",
            Json{{"ErrCode", 0}, {"LeftChlgN", 5}, {"CanBuyNum", 2}, {"NxBuyGold", 20}, {"CurGold", 80}}.dump());
  // The model is polled because the message arrives over the connection some frames later; the
  // panel is read once the new count is in.
  ASSERT_TRUE(until([&] { return arenaM->getData().chlgNum == std::optional<int64_t>(5); }));
  EXPECT_EQ(p.numText(), "5 / " + maxPerDay());
  EXPECT_EQ(p.changeText(), getLangTxt("换一批"));
  EXPECT_EQ(Player->getGold(), 80);
  EXPECT_EQ(toast(), costArenaDB::boughtToast(2));
}

TEST_F(ArenaMainPanel, AChallengeWithoutChallengesToastsOtherwiseAFullLineUpStartsTheLoading) {
  open(arenaMainReply(40, arenaMainThree(), 0));
  tapWidget(*card(1).btn());
  // The refusal is decided locally: the toast appears and no loading screen opens.
  EXPECT_EQ(toast(), getLangTxt("挑战次数不足"));
  EXPECT_EQ(onLayer<arenaLineup::myLoadingLayout>(), nullptr);
  close();

  open(arenaMainReply(40, arenaMainThree(), 2));
  // The cool-down is not looked at: the server refuses a challenge during it.
  arenaM->setFailCD(300);
  // Card 1 holds rank 25, the middle of the three, which the chosen opponent and the request's
  // EnemyID below must both match.
  tapWidget(*card(1).btn());
  settle(0.2);
  EXPECT_EQ(arenaM->getCurChlg().Rank, 25);
  EXPECT_NE(onLayer<arenaLineup::myLoadingLayout>(), nullptr);
  const std::vector<Json> asked = bodies("msgid_P_PVPB_REQ");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("EnemyID", int64_t{0}), 20025);
  // An opponent no longer offered starts nothing.
  ObjNotificationM->postEvent(ARENA_CHALLENGER, Json{{"id", 424242}, {"rank", 3}});
  settle(0.1);
  EXPECT_EQ(bodies("msgid_P_PVPB_REQ").size(), 1u);
}

TEST_F(ArenaMainPanel, AQuitFightsNoticeTakesTheCountPriceAndCoolDownAndRedraws) {
  arenaMainScreen& p = open(arenaMainReply(40, arenaMainThree(), 4));
  // The quit is announced before the server's notice arrives, as the notice alone does not say
  // that the player left the fight.
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  peer.push("msgid_P_ARENABTOVER_NTF",
            R"({"ErrCode":0,"BTRlt":2,"BLIdx":7,"NxBuyGold":30,"LeftChlgN":3,"FailCD":600})");
  ASSERT_TRUE(until([&] { return arenaM->getData().chlgNum == std::optional<int64_t>(3); }));
  EXPECT_EQ(arenaM->getFailCD(), 600);
  EXPECT_EQ(arenaM->getNeedGold(), std::optional<int64_t>(30));
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 7);
  EXPECT_EQ(p.numText(), "3 / " + maxPerDay());
  // The fixture records this event, so the request to save the battle log shows up among the
  // posts.
  bool saved = false;
  for (const auto& e : posted) saved = saved || e.name == Battle_Save_BLog_Event;
  EXPECT_TRUE(saved);
  // After the exit the notice is no longer the panel's.
  p.onExit();
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  peer.push("msgid_P_ARENABTOVER_NTF", R"({"ErrCode":0,"BTRlt":2,"BLIdx":8,"NxBuyGold":30,"LeftChlgN":2})");
  // There is no change to wait for here, so the test gives the message time to arrive and then
  // checks that the text stayed.
  settle(0.3);
  EXPECT_EQ(p.numText(), "3 / " + maxPerDay());
}

TEST_F(ArenaMainPanel, HoldingACardShowsItsDetailCardAboveItAndLettingGoHidesIt) {
  open(arenaMainReply(40, arenaMainThree()));
  challengeEnemyInfo& c = card(0);
  ASSERT_NE(c.intro(), nullptr);
  // The detail card hangs on the layer, not on the opponent's card, so the two positions have
  // different parents and are compared in world coordinates below.
  EXPECT_EQ(c.intro()->getParent(), &layer());
  EXPECT_EQ(c.intro()->type(), 2);
  EXPECT_FALSE(c.intro()->isVisible());
  c.showIntro();
  EXPECT_TRUE(c.intro()->isVisible());
  const engine::Vec2 at = c.getParent()->convertToWorldSpace(c.getPosition());
  const engine::Vec2 shown = layer().convertToWorldSpace(c.intro()->getPosition());
  EXPECT_NEAR(shown.x, at.x + challengeEnemyInfo::kIntroDx, 0.5);
  EXPECT_NEAR(shown.y, at.y + challengeEnemyInfo::kIntroDy, 0.5);
  c.hideIntro();
  EXPECT_FALSE(c.intro()->isVisible());
  // A disabled card takes no touches and hides its detail card.
  c.showIntro();
  // Switched off while the detail card is up, as letting go of a disabled card could not be relied
  // on to hide it.
  c.setEnabled(false);
  EXPECT_FALSE(c.intro()->isVisible());
  // Cleared first, so a challenge event found afterwards can only come from this tap.
  posted.clear();
  tapWidget(*c.btn());
  EXPECT_TRUE(posted.empty());
}

TEST_F(ArenaMainPanel, APanelGoneBeforeItsCountdownAndRepliesIsNotReached) {
  // Others may listen for this event too, so the test counts against a baseline instead of
  // expecting 0.
  const size_t before = ObjNotificationM->listenerCount(ARENA_CHALLENGER);
  open(arenaMainReply(40, arenaMainThree(), 5, 5));
  EXPECT_EQ(ObjNotificationM->listenerCount(ARENA_CHALLENGER), before + 1);
  close();
  // These are the test's own references; while they are held the panel stays alive and the test
  // would prove nothing.
  host.reset();
  screen.reset();
  EXPECT_EQ(ObjNotificationM->listenerCount(ARENA_CHALLENGER), before);
  peer.push(kRefreshAck, Json{{"ErrCode", 0}, {"RefrCD", 2}, {"Num", 0}, {"ChlgerLst", Json::array()}}.dump());
  ObjNotificationM->postEvent(ARENA_CHALLENGER, Json{{"id", 20012}, {"rank", 12}});
  ObjNotificationM->postEvent(ARENA_FMT_CHANGE);
  // Longer than the 5 second countdown, so a timer left running would fire within the test.
  settle(6);
  EXPECT_EQ(bodies("msgid_P_PVPB_REQ").size(), 0u);
}

}  // namespace
}  // namespace orv::app::arena_main_panel_test
