// The arena screen over a scripted game server: the figures it shows from
// the open reply, the challenge checks, the cool-down and refresh waits,
// the top place, what a won, a lost and a quit fight redraw, the purchase
// checks, the three opponent cards and the refused open.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/arena/ArenaEntries.h"
#include "app/battle/BDefine.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/Decimal.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/arena/UIArena.h"
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/costDialongBox/arena/costArenaDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::arena_screen_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::toastTextOn;

// Both the scripted answers and the request counts go by these message names, so a name that
// differs from what the screen sends leaves the answer unused and the count at zero.
constexpr const char* kOpenReq = "msgid_P_OPENARENA_REQ";
constexpr const char* kOpenAck = "msgid_P_OPENARENA_ACK";
constexpr const char* kRefreshReq = "msgid_P_REFRESHCHLGERS_REQ";
constexpr const char* kRefreshAck = "msgid_P_REFRESHCHLGERS_ACK";

using arena_entries::entry;

// Rank and HTRank get the same value, and Num is measured from the list before the list is moved
// into the reply. The defaults describe a screen ready for a fight: five challenges left, no
// cool-down, and a refresh wait of one second.
Json openReply(int64_t rank, Json list, int64_t chlgNum = 5, int64_t failCD = 0, int64_t refrCD = 1) {
  const int64_t num = static_cast<int64_t>(list.size());
  return {
      {"ErrCode", 0},         {"Rank", rank},   {"HTRank", rank},  {"HTWS", 3},        {"CurWS", 1},
      {"LeftChlgN", chlgNum}, {"CanBuyNum", 5}, {"NxBuyGold", 10}, {"FailCD", failCD}, {"RefrCD", refrCD},
      {"LogIdx", 0},          {"Num", num},     {"ResetCDNum", 0}, {"LstResetCDT", 0}, {"ChlgerLst", std::move(list)}};
}

// The ranks come as 33, 12, 25 on purpose. The cards show the best rank on the left, so they must
// read 12, 25, 33: a test that taps card 0 expects rank 12, one that taps card 1 expects rank 25.
Json threeOpponents() { return Json::array({entry(20033, 33, 900), entry(20012, 12, 1200), entry(20025, 25, 1000)}); }

// Stands for the line-up screen the challenge opens; keeps the mode it was opened for.
class LineupStandIn : public UIController {
 public:
  explicit LineupStandIn(int mode) : mode(mode) {}
  const char* className() const override { return "LineupStandIn"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
  int mode;
};

// Opens the real arena screen against the scripted peer, with only the line-up screen replaced.
// One controller and one screen are held at a time, so a test that opens several must destroy or
// close the last one before opening the next.
class ArenaScreen : public models_test::ScreenFixture {
 protected:
  // Heroes 1, 2 and 3 are owned but only 1 and 2 defend, which leaves hero 3 free for the test
  // that changes the line-up.
  ArenaScreen() {
    models_test::ready::readyRoster({1, 2, 3});
    models_test::ready::readyLineUp(FMT_ARENA_DES_INS,
                                    {models_test::ready::readySlot(1), models_test::ready::readySlot(2)});
    record({ARENA_CHALLENGER});
    // The mode is the first argument when that is an integer. Any other shape of arguments is kept
    // as -1, so a wrong call shows up as a wrong mode in the comparison instead of throwing inside
    // the callback.
    MenuM->setController(menu_entry::Lineup, [this](const Menu::ScreenArgs& a) -> UIControllerPtr {
      lineupModes.push_back(a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : -1);
      return std::make_shared<LineupStandIn>(lineupModes.back());
    });
    connect();
  }
  // The answer is set up before the screen is added, because the screen sends its open request by
  // itself. The short settle lets the reply arrive and be drawn, so the callers can read the
  // figures straight away.
  UIArena& open(const Json& reply) {
    peer.answer(kOpenReq, kOpenAck, reply.dump());
    controller = std::make_shared<UIArena>();
    screen = ScenesM->addCCSUI(controller, UIArena::kLayout, UIArena::kName);
    settle(0.2);
    return *controller;
  }
  myArena::challengeEnemyItem& card(int i) { return *controller->cards()->card(i); }
  // The extra frame lets the result of the tap take effect before the caller looks at it.
  void tapWidget(engine::Node& w) {
    tapNode(w);
    frame(0.05);
  }
  engine::Node& layer() { return *screen->getLayer(); }
  std::optional<std::string> toast() { return toastTextOn(layer()); }
  // Looks at the direct children of the screen's layer only and gives the first one of the wanted
  // type. Null means that no such dialog is open, which the purchase test relies on for the three
  // dialogs it does not expect.
  template <class T>
  T* dialogOnLayer() {
    for (const auto& c : layer().getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }

  std::shared_ptr<UIArena> controller;
  UIControlPtr screen;
  std::vector<int> lineupModes;
};

TEST(ArenaCountdown, MinutesWithoutLeadingZeroAndTwoDigitSeconds) {
  // Minutes are never split into hours: 7500 seconds are 125 full minutes, hence "125:00". Zero
  // and negative values give an empty text, not "0:00".
  const std::pair<int64_t, const char*> cases[] = {{61, "1:01"}, {600, "10:00"}, {59, "0:59"}, {7500, "125:00"},
                                                   {1, "0:01"},  {0, ""},        {-3, ""}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(arenaCountdownText(seconds), text) << seconds;
}

TEST(ArenaNpcPower, TheScaledPowerIsTheExactFloorOfPowerTimesTheFactor) {
  struct Case {
    int64_t power;
    double factor;
    int64_t shown;
  };
  // The fraction is cut, not rounded: 999 x 2.5 is 2497.5 and shows 2497, 1001 x 0.8 is 800.8 and
  // shows 800. In the last row 2.8 times 2 to the power 62 no longer fits in 64 bits, so the
  // result stops at the largest int64_t.
  const Case cases[] = {
      {1000, 2.8, 2800}, {1001, 0.8, 800}, {7, 1.3, 9}, {3, 1.1, 3},
      {999, 2.5, 2497},  {0, 2.8, 0},      {1, 1, 1},   {int64_t{1} << 62, 2.8, std::numeric_limits<int64_t>::max()}};
  for (const Case& c : cases)
    EXPECT_EQ(myArena::scaledNpcPower(c.power, c.factor), c.shown) << c.power << " x " << c.factor;
}

TEST_F(ArenaScreen, TheOpenReplyFillsRankDefencePowerCountAndTheBestThreeCardsBestOnTheLeft) {
  // Five are offered with ranks 33, 12, 25, 38 and 5, so the screen has to sort as well as cut:
  // sorted they are 5, 12, 25, 33, 38, and the first three fill the cards.
  Json five = threeOpponents();
  five.push_back(entry(20038, 38, 500));
  five.push_back(entry(20005, 5, 3000));
  UIArena& s = open(openReply(40, five));
  EXPECT_EQ(requests(kOpenReq), 1u);
  EXPECT_EQ(bodies(kOpenReq)[0], (Json{{"Ext", 0}}));
  EXPECT_EQ(s.rankText(), "40");
  EXPECT_EQ(s.chlgNumText(), getLangTxt("剩余：") + "5" + getLangTxt("次  "));
  // The own heroes' powers as each is shown, summed: the line-up screen's and the boards' figure.
  const int64_t power = HeroM->getHeroById(1)->getPower() + HeroM->getHeroById(2)->getPower();
  EXPECT_EQ(s.powerText(), getLangTxt("防守战斗力") + getLangTxt("：") + std::to_string(power));
  EXPECT_EQ(arenaM->getArenaPower(), power);
  ASSERT_NE(s.defenceRow(), nullptr);
  const int64_t ranks[] = {5, 12, 25};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(card(i).isActive());
    EXPECT_EQ(card(i).rankText(), std::to_string(ranks[i]));
  }
  EXPECT_EQ(card(1).nameText(), "P20012");
  // Five challenges are left, so there is nothing to buy yet; the button appears only when the
  // count has reached zero.
  EXPECT_FALSE(s.buyButton()->isVisible());
  EXPECT_FALSE(s.cdShown());
}

TEST_F(ArenaScreen, NoControlStandsOverAnotherNorTheChallengeButtonsUnderTheLineUpStrip) {
  UIArena& s = open(openReply(40, threeOpponents()));
  std::vector<const engine::Node*> controls;
  // A lambda cannot name itself, so it is handed to itself as the first argument to recurse. It
  // stops at an invisible node and skips everything below, since children of a hidden node are not
  // drawn either.
  auto walk = [&](auto&& self, const engine::Node& n) -> void {
    if (!n.isVisible()) return;
    // The two arrows are also picked by node name, so they are compared whether or not they are
    // Button objects.
    if (dynamic_cast<const engine::ui::Button*>(&n) || n.getName() == "Image_left_icon" ||
        n.getName() == "Image_right_icon")
      controls.push_back(&n);
    for (const auto& k : n.getChildren()) self(self, *k);
  };
  walk(walk, *s.uiWidget());
  // Without a lower limit the pair check below would pass on an empty or nearly empty list, for
  // example after a node was renamed or the screen failed to build.
  ASSERT_GE(controls.size(), 8u);
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      // Only an overlap with both width and height counts. Two controls that merely share an edge
      // have an intersection of zero width or height and pass.
      const engine::Rect x = orv::test::worldBox(*controls[i]).intersection(orv::test::worldBox(*controls[j]));
      EXPECT_FALSE(x.size.width > 0 && x.size.height > 0) << controls[i]->getName() << " over " << controls[j]->getName();
    }
  const engine::Rect strip = orv::test::worldBox(*s.uiWidget()->seekByName("Panel_bottom"));
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(orv::test::worldBox(*card(i).fightButton()).intersects(strip)) << i;
}

TEST_F(ArenaScreen, ALineUpChangeRedrawsTheDefencePowerOfTheOwnHeroesOnly) {
  UIArena& s = open(openReply(40, threeOpponents()));
  LineUp l;
  l.set(2, SlotRecord{9001, 3});
  l.set(5, SlotRecord{7001, 9});  // a hired hero counts nothing
  // Storing the line-up changes only the model; the event is what makes the screen read it again.
  // Heroes 1 and 2 are no longer in the line-up, so the new figure is the power of hero 3 alone.
  FmtM->setArenaDes(l);
  ObjNotificationM->postEvent(ARENA_FMT_CHANGE);
  const int64_t power = HeroM->getHeroById(3)->getPower();
  EXPECT_EQ(s.powerText(), getLangTxt("防守战斗力") + getLangTxt("：") + std::to_string(power));
  EXPECT_EQ(arenaM->getArenaPower(), power);
}

TEST_F(ArenaScreen, AFiveFigureDefencePowerStaysInItsPanelInBothLanguages) {
  // The check depends on the real width of the drawn line, so a text service that measures actual
  // fonts is put in before any screen is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // The two defenders are replaced by much stronger ones so that their sum has at least five
  // digits, the long case the panel must hold. The assertion on 10000 below guards this: should
  // the hero figures drop, the test fails instead of quietly measuring a shorter line.
  HeroM->init(Json::array({{{"ID", 1}, {"Color", 50}, {"Star", 5}, {"Lvl", 90}, {"Exp", 0}},
                           {{"ID", 2}, {"Color", 50}, {"Star", 5}, {"Lvl", 90}, {"Exp", 0}}}));
  orv::test::inEachLanguage([&] {
    UIArena& s = open(openReply(40, threeOpponents()));
    ASSERT_GE(arenaM->getArenaPower(), 10000);
    auto* panel = s.uiWidget()->seekByName("Panel_power");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getChildren().size(), 1u);
    auto* power = dynamic_cast<engine::ui::Text*>(panel->getChildren()[0].get());
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->getString(), s.powerText());
    const engine::Rect box = orv::test::worldBox(*panel), line = orv::test::worldBox(*power);
    // Half a unit of slack on each side absorbs rounding in the measured text width.
    EXPECT_GE(line.minX(), box.minX() - 0.5f);
    EXPECT_LE(line.maxX(), box.maxX() + 0.5f);
    // The lambda runs once for each language, so this screen has to be gone before the next pass
    // opens its own. A failed ASSERT above returns from the lambda only, not from the whole test.
    controller->close();
    settle(0.2);
  });
}

TEST_F(ArenaScreen, TwoOfferedLeaveTheRightCardInactiveWithItsGlowAndTheBuiltInOpponentIsScaledOnce) {
  // A built-in opponent at rank 2 (id 3) stored with 1000 shows 2800.
  UIArena& s = open(openReply(40, Json::array({entry(3, 2, 1000), entry(20012, 12, 1200), entry(20025, 25, 900)})));
  // The model is cut down to two opponents behind the screen's back. Leaving a fight and the
  // server's notice of its end then cause the full redraw that has to empty the third card.
  ASSERT_TRUE(arenaM->setChlgerLst(Json{{"ChlgerLst", Json::array({entry(3, 2, 1000), entry(20012, 12, 1200)})}}));
  arenaM->setChlgerNum(Json{{"Num", 2}});
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  peer.push("msgid_P_ARENABTOVER_NTF", R"({"ErrCode":0,"BTRlt":1,"BLIdx":4,"NxBuyGold":10,"LeftChlgN":4})");
  settle(0.2);
  EXPECT_TRUE(card(0).isActive());
  EXPECT_TRUE(card(1).isActive());
  EXPECT_FALSE(card(2).isActive());
  EXPECT_TRUE(card(2).card().seekByName("Panel_player_eff_bottom")->isVisible());
  EXPECT_FALSE(card(2).fightButton()->isVisible());
  EXPECT_EQ(card(0).powerText(), getLangTxt("战斗力") + getLangTxt("：") + "2800");
  // Shown again after another quit: still 2800, and the model keeps it.
  const int before = s.fullRefreshes();
  ObjNotificationM->postEvent(ARENA_BATTLE_EXIT_BYSELF, Json::object());
  peer.push("msgid_P_ARENABTOVER_NTF", R"({"ErrCode":0,"BTRlt":1,"BLIdx":5,"NxBuyGold":10,"LeftChlgN":3})");
  settle(0.2);
  EXPECT_EQ(s.fullRefreshes(), before + 1);
  EXPECT_EQ(card(0).powerText(), getLangTxt("战斗力") + getLangTxt("：") + "2800");
  EXPECT_EQ(arenaM->getChlgerLst()[0].data.power, 2800);
  EXPECT_EQ(s.chlgNumText(), getLangTxt("剩余：") + "3" + getLangTxt("次  "));
}

TEST_F(ArenaScreen, TheChallengeChecksTheCoolDownFirstThenTheCountThenOpensTheAttackLineUp) {
  struct Case {
    int64_t chlgNum, failCD;
    std::optional<std::string> toast;
  };
  // The second row fails both checks at once, with no challenges left and a cool-down running. It
  // must show the cool-down text, which proves the order; the other rows fail one check or none.
  const Case cases[] = {
      {0, 0, getLangTxt("挑战次数不足")},
      {0, 61, getLangTxt("挑战冷却中，请稍候再战")},
      {3, 600, getLangTxt("挑战冷却中，请稍候再战")},
      {3, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chlgNum << " left, cool-down " << c.failCD);
    lineupModes.clear();
    UIArena& s = open(openReply(40, threeOpponents(), c.chlgNum, c.failCD));
    EXPECT_EQ(s.buyButton()->isVisible(), c.chlgNum <= 0);
    tapWidget(*card(0).fightButton());
    EXPECT_EQ(toast(), c.toast);
    // The opponent is remembered even when the challenge is refused, so a stored choice alone does
    // not mean that a line-up screen was opened.
    ASSERT_TRUE(s.chosen());
    EXPECT_EQ(s.chosen()->data.rank, 12);
    EXPECT_EQ(lineupModes, c.toast ? std::vector<int>{} : std::vector<int>{FMT_ARENA_CHLG_INS});
    // The toast lives on this screen's layer, so the screen is destroyed before the next row;
    // otherwise an old screen would still stand beneath the new one.
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  }
}

TEST_F(ArenaScreen, TheCoolDownCountsDownEverySecondAndHidesTheStripAtZero) {
  UIArena& s = open(openReply(40, threeOpponents(), 5, 2));
  EXPECT_TRUE(s.cdShown());
  EXPECT_EQ(s.cdText(), getLangTxt("冷却") + getLangTxt("：") + "0:02");
  settle(1.0);
  EXPECT_EQ(s.cdText(), getLangTxt("冷却") + getLangTxt("：") + "0:01");
  EXPECT_EQ(arenaM->getFailCD(), 1);
  settle(1.0);
  EXPECT_FALSE(s.cdShown());
  EXPECT_EQ(arenaM->getFailCD(), 0);
  // Two more seconds pass after the end, to show that the counter rests at zero and does not run
  // on to -1 and -2.
  settle(2.0);
  EXPECT_EQ(arenaM->getFailCD(), 0);
}

TEST_F(ArenaScreen, ARefreshWaitOfZeroStillBlocksTheArrowsForOneTickAndASubPanelHidesThem) {
  UIArena& s = open(openReply(40, threeOpponents(), 5, 0, 0));
  EXPECT_TRUE(s.arrowsShown());
  EXPECT_FALSE(s.arrowsTouchable());
  // Called directly, because the arrows take no touch yet. The method has to hold back by itself
  // during the wait, so no request may reach the server.
  s.refreshChallengers();
  EXPECT_EQ(requests(kRefreshReq), 0u);
  settle(1.0);
  EXPECT_TRUE(s.arrowsTouchable());
  s.openSubScreen(ArenaSubKind::Rules);
  EXPECT_TRUE(s.overlay()->isOpen());
  EXPECT_EQ(s.overlay()->title(), getLangTxt("竞技场规则"));
  EXPECT_FALSE(s.arrowsShown());
  s.closeSubScreen();
  EXPECT_TRUE(s.arrowsShown());
  EXPECT_TRUE(s.arrowsTouchable());

  // A refresh: three other opponents and the wait starts again.
  peer.answer(kRefreshReq, kRefreshAck,
              Json{{"ErrCode", 0},
                   {"RefrCD", 3},
                   {"Num", 3},
                   {"ChlgerLst", Json::array({entry(20030, 30, 1), entry(20020, 20, 1), entry(20010, 10, 1)})}}
                  .dump());
  tapWidget(*s.arrow(1));
  settle(0.3);
  EXPECT_EQ(bodies(kRefreshReq), (std::vector<Json>{Json{{"Ext", 0}}}));
  EXPECT_EQ(card(0).rankText(), "10");
  EXPECT_FALSE(s.arrowsTouchable());
  // Only about 0.35 seconds have gone by since the tap, so the new wait of three has not been
  // counted down yet.
  EXPECT_EQ(s.refreshCountdown(), 3);
}

TEST_F(ArenaScreen, AtRankOneNoCardNoArrowAndTheTitleAlsoAfterASubPanelCloses) {
  // The reply still offers three opponents. It is the rank of 1 that must empty the cards, and
  // here the glow goes too, unlike on a card left empty at a lower rank.
  UIArena& s = open(openReply(1, threeOpponents()));
  EXPECT_TRUE(s.isNoOne());
  EXPECT_TRUE(s.rankOneTitleShown());
  EXPECT_FALSE(s.arrowsShown());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(card(i).isActive());
    EXPECT_FALSE(card(i).card().seekByName("Panel_player_eff_bottom")->isVisible());
  }
  // Longer than the one-second refresh wait of the reply. At any other rank the arrows would be
  // touchable by now, so this shows that the end of the wait does not bring them back.
  settle(1.5);
  EXPECT_FALSE(s.arrowsTouchable());
  s.openSubScreen(ArenaSubKind::Record);
  s.closeSubScreen();
  EXPECT_FALSE(s.arrowsShown());
  EXPECT_FALSE(s.arrowsTouchable());
}

TEST_F(ArenaScreen, AWonFightAsksForNewOpponentsALostOneKeepsTheCards) {
  UIArena& s = open(openReply(40, threeOpponents()));
  // The lost fight has to come first, as requests are counted over the whole test: none after the
  // loss, then one after the win. In the other order the loss would still see the request of the
  // win.
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Result and cool-down go into the model before the event is posted, because the event carries
    // no data and the screen can only read them there.
    arenaM->setIsWin(Json{{"BTRlt", won ? battle::BWIN : battle::BLOSE}});
    arenaM->setFailCD(won ? 0 : 600);
    const int refreshes = s.fullRefreshes();
    ObjNotificationM->postEvent(ARENA_BATTLE_SETTLE);
    settle(0.1);
    EXPECT_EQ(requests(kRefreshReq), won ? 1u : 0u);
    EXPECT_EQ(s.fullRefreshes(), refreshes);
    // No answer to the refresh request is set up here, so even after the win the old cards must
    // stay until new opponents arrive.
    EXPECT_EQ(card(0).rankText(), "12");
    EXPECT_EQ(s.cdShown(), !won);
  }
}

TEST_F(ArenaScreen, TheFightButtonOfTheLineUpStartsTheLoadingOnlyForTheChosenOpponent) {
  UIArena& s = open(openReply(40, threeOpponents()));
  tapWidget(*card(1).fightButton());
  ASSERT_EQ(lineupModes, std::vector<int>{FMT_ARENA_CHLG_INS});
  // Any button type but BTN_TYP_NEXT must leave the current challenge empty, which shows as rank
  // 0. The second post, with the right type, takes over the opponent of card 1, rank 25 and id
  // 20025.
  ObjNotificationM->postEvent(UIArena::kAttackFight, Json{{"btnTyp", 1}});
  EXPECT_EQ(arenaM->getCurChlg().Rank, 0);
  ObjNotificationM->postEvent(UIArena::kAttackFight, Json{{"btnTyp", BTN_TYP_NEXT}});
  EXPECT_EQ(arenaM->getCurChlg().Rank, 25);
  EXPECT_EQ(arenaM->getCurSelf().Rank, 40);
  ASSERT_TRUE(s.chosen());
  settle(0.2);
  const std::vector<Json> asked = bodies("msgid_P_PVPB_REQ");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("EnemyID", int64_t{0}), 20025);
  EXPECT_EQ(asked[0].value("PvpType", 0), EPVP_Arean);
}

TEST_F(ArenaScreen, TheEmptyTemplateBeforeTheReplyDoesNothingOnTaps) {
  // The request gets no reply, so the screen keeps its bare template. The screen is built by hand
  // here because the helper would set up an answer.
  peer.drop(kOpenReq);
  controller = std::make_shared<UIArena>();
  screen = ScenesM->addCCSUI(controller, UIArena::kLayout, UIArena::kName);
  settle(0.2);
  // This holder is static and may still carry a panel from an earlier test, so it is emptied
  // first; otherwise the last check could fail for a reason outside this test.
  PanelShowPlayerInfo::lastOpened().reset();
  for (int i = 0; i < 3; ++i) {
    card(i).onFight();
    EXPECT_FALSE(card(i).onTouchPlayer());
  }
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(PanelShowPlayerInfo::lastOpened());
}

TEST_F(ArenaScreen, TheBuyButtonChecksVipPurchasesLeftAndDiamondsBeforeTheDialog) {
  struct Case {
    int64_t vip, canBuy, gold;
    const char* expect;  // "toast", "vip", "poor", "dialog"
  };
  // Each row gets one step further: VIP 15 with no purchases left ends in the toast, VIP 14 in the
  // VIP dialog, 5 diamonds fall short of the price of 10, and 500 reach the purchase dialog.
  const Case cases[] = {
      {15, 0, 500, "toast"},
      {14, 0, 500, "vip"},
      {3, 3, 5, "poor"},
      {3, 3, 500, "dialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", " << c.canBuy << " left, " << c.gold << " diamonds");
    Player->setVipLvl(c.vip);
    Player->setGold(c.gold);
    Json reply = openReply(40, threeOpponents(), 0);
    reply["CanBuyNum"] = c.canBuy;
    UIArena& s = open(reply);
    s.clickBuy();
    settle(0.1);
    const std::string e = c.expect;
    EXPECT_EQ(toast(), e == "toast" ? std::optional<std::string>(getLangTxt("购买挑战次数已用完")) : std::nullopt);
    auto* vip = dialogOnLayer<costVipDB>();
    EXPECT_EQ(vip != nullptr, e == "vip");
    if (vip) {
      EXPECT_NE(vip->shownText().find("15"), std::string::npos);
    }
    EXPECT_EQ(dialogOnLayer<costNotEnough>() != nullptr, e == "poor");
    EXPECT_EQ(dialogOnLayer<costArenaDB>() != nullptr, e == "dialog");
    // Opening the purchase dialog must not buy anything yet, so no row may send the request.
    EXPECT_EQ(requests("msgid_P_BUY_CHLG_REQ"), 0u);
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  }
}

TEST_F(ArenaScreen, ARefusedOpenShowsTheServersErrorAndItsConfirmationClosesTheScreen) {
  std::function<void()> confirm;
  std::vector<int> codes;
  // The hook replaces the real error prompt and keeps the callback, so the test itself decides
  // when the player confirms and can look at the screen before that.
  NetworkM->hooks().openErrorPrompt = [&](std::optional<int> code, std::function<void()> onConfirm) {
    codes.push_back(code.value_or(-1));
    confirm = std::move(onConfirm);
  };
  open(Json{{"ErrCode", 17}});
  EXPECT_EQ(codes, std::vector<int>{17});
  // Calling an empty std::function throws, so the test stops here if the screen never asked for a
  // prompt.
  ASSERT_TRUE(confirm);
  EXPECT_FALSE(ScenesM->realNamesOf(UIArena::kName).empty());
  confirm();
  settle(0.1);
  EXPECT_TRUE(ScenesM->realNamesOf(UIArena::kName).empty());
}

}  // namespace
}  // namespace orv::app::arena_screen_test
