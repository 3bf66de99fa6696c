// The series arenas' screens over a scripted game server: the open request
// and the record they show, the opponents' cards, watch against skip, the
// challenge checks, the watch button while the defence is challenged, the
// sky form's hidden line-ups and season fight lines, the arena's events,
// the line-up screen, and replies and timers that find the screen gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/Player.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "app/uitab/wushuang/SeriesTexts.h"
#include "app/uitab/wushuang/UISkyController.h"
#include "app/uitab/wushuang/UIWushuangController.h"
#include "app/uitab/wushuang/UIWushuangLineupController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::wushuang_screen_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::toastTextOn;

// One message serves two purposes: with BSID 0 and BattleIdx 0 it opens a new series, with the
// series' own BSID and BattleIdx 1 it asks for the first fight. A count of these frames therefore
// adds up starts and fights.
constexpr const char* kStartReq = "msgid_P_PVPB_LOG_START_REQ";
constexpr const char* kStartAck = "msgid_P_PVPB_LOG_START_ACK";

// The rank is written both beside BaseIf and inside it, and the name follows from the id: 20012
// becomes "P20012". The default powers add up to 600, the total the challenge panel is checked
// against.
Json wsOpponent(int64_t id, int64_t rank, Json powers = Json::array({100, 200, 300})) {
  return {{"Rank", rank},
          {"BaseIf",
           {{"PlayerID", id},
            {"MID", 2},
            {"Nickname", "P" + std::to_string(id)},
            {"Rank", rank},
            {"SelTltSkls", Json::array()}}},
          {"HeroFmt", Json::array()},
          {"DefPower", std::move(powers)},
          {"CurWS", 1}};
}

// The defaults describe a player who may challenge at once: five challenges left, no cool-down,
// and BSID and ChalID 0, so no series is under way. A test changes just the value whose effect it
// checks.
Json wsRecord(Json opponents, int64_t left = 5, int64_t failCD = 0) {
  return {{"ErrCode", 0},     {"Rank", 40},        {"HTRank", 12},     {"HTWS", 3},
          {"CurWS", 1},       {"LeftChlgN", left}, {"FailCD", failCD}, {"ResetCDNum", 0},
          {"LstResetCDT", 0}, {"NxBuyGold", 10},   {"CanBuyNum", 5},   {"AlCoin", 321},
          {"AlScore", 45},    {"BSID", 0},         {"ChalID", 0},      {"ChlgerLst", std::move(opponents)}};
}

// Sent out of order on purpose, ranks 33, 12 and 25, so that cards standing best first can only
// come from the screen's own sorting.
Json threeOpponents() { return Json::array({wsOpponent(20033, 33), wsOpponent(20012, 12), wsOpponent(20025, 25)}); }

// Each test scripts the server's replies, opens a screen through open(), then reads the screen,
// the shared model wushuangM and the requests that reached the peer.
class WushuangScreen : public models_test::ScreenFixture {
 protected:
  WushuangScreen() {
    models_test::ready::readyRoster({1, 2, 3});
    // Stands in for the menu's line-up entry and notes which line-up type was asked for. A call
    // without a whole number as its first argument is noted as -1, so it spoils the comparison
    // with the expected types instead of passing unseen.
    MenuM->setController(menu_entry::Lineup, [this](const Menu::ScreenArgs& a) -> UIControllerPtr {
      lineupTypes.push_back(a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : -1);
      return std::make_shared<UIWushuangLineupController>(false);
    });
    connect();
  }
  // Opens a screen and lets its opening request be answered. The returned reference is backed by
  // the controller member: a later open() replaces that pointer, so a reference from an earlier
  // call must not be used after it.
  template <class Screen>
  Screen& open(const char* req, const char* ack, const Json& reply) {
    // Scripted before the screen exists, because opening it is what sends the request; the 0.2
    // seconds below give the reply time to arrive and be drawn.
    peer.answer(req, ack, reply.dump());
    auto c = std::make_shared<Screen>();
    controller = c;
    screen = ScenesM->addCCSUI(c, SeriesScreen::kLayout, Screen::kName);
    settle(0.2);
    return *c;
  }
  UIWushuangController& openPeerless(const Json& reply) {
    return open<UIWushuangController>("msgid_P_OPENARENA_AL_REQ", "msgid_P_OPENARENA_AL_ACK", reply);
  }
  // Looks for the toast on the layer of the screen opened last, and gives nothing when no screen
  // is held.
  std::optional<std::string> toast() { return screen ? toastTextOn(*screen->getLayer()) : std::nullopt; }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  // Call this before startChallenge or the reply is not there when the start is asked for. The
  // bsid given here is the one the following fight request must carry.
  void answerStart(int64_t bsid, int64_t enemy) {
    peer.answer(kStartReq, kStartAck, Json{{"ErrCode", 0}, {"BSID", bsid}, {"EnemyID", enemy}}.dump());
  }

  // These two are owning pointers. A test that wants the screen really gone has to reset both
  // after destroying it, or the fixture itself keeps them alive.
  std::shared_ptr<SeriesScreen> controller;
  UIControlPtr screen;
  std::vector<int> lineupTypes;
};

TEST_F(WushuangScreen, OpeningAsksForTheArenaAndShowsTheRecordAndTheOpponentsBestFirst) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents()));
  // An assert, since the next line reads the first body and there is none if nothing was asked.
  ASSERT_EQ(requests("msgid_P_OPENARENA_AL_REQ"), 1u);
  EXPECT_EQ(bodies("msgid_P_OPENARENA_AL_REQ")[0], (Json{{"Ext", 0}}));
  EXPECT_EQ(s.text("Text_rank"), getLangTxt("当前排名：") + "40");
  EXPECT_EQ(s.text("Text_best_rank"), getLangTxt("最高排名：") + "12");
  EXPECT_EQ(s.text("Text_chlg_num"), getLangTxt("剩余挑战：") + "5");
  EXPECT_EQ(s.text("Text_coin"), getLangTxt("无双币：") + "321");
  EXPECT_EQ(s.text("Text_score"), getLangTxt("积分：") + "45");
  // These three follow from the record's defaults: FailCD 0 hides the cool-down strip, five
  // challenges left hide the buy button, and no running series hides the watch button.
  EXPECT_FALSE(s.shown("Panel_cd"));
  EXPECT_FALSE(s.shown("Button_buy"));
  EXPECT_FALSE(s.shown("Button_watch"));
  // The reply listed 33, 12, 25; the cards must run 12, 25, 33, so the first is P20012 and the
  // last P20033.
  ASSERT_EQ(s.cardCount(), 3u);
  EXPECT_EQ(s.cardText(0, "Text_card_name"), "P20012");
  EXPECT_EQ(s.cardText(2, "Text_card_name"), "P20033");
  EXPECT_EQ(s.cardText(0, "Text_power_3"), seriesPowerLine(3, 300, false));
}

TEST_F(WushuangScreen, TheTitleStandsClearOfTheResourceBarAndOfEveryTextAndButtonUnderIt) {
  // Box sizes depend on how text is measured, so the font-backed service goes in before the first
  // screen lays out its labels.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    // No challenge left and a cool-down: the buy button and the cool-down strip show too.
    UIWushuangController& s = openPeerless(wsRecord(threeOpponents(), 0, 30));
    ASSERT_TRUE(s.shown("Button_buy"));
    ASSERT_TRUE(s.shown("Panel_cd"));
    auto* title = s.uiWidget()->seekByName("Text_title");
    ASSERT_NE(title, nullptr);
    const engine::Rect mine = orv::test::worldBox(*title);
    auto bar = s.uiResMenu.lock();
    ASSERT_TRUE(bar && bar->getWidget());
    // Whatever shows of the bar (its counts, icons and buttons) and of the screen.
    std::vector<const engine::Node*> others;
    // Collects the visible parts under a node. A hidden node ends the descent, so its children are
    // not counted even if they are marked visible themselves. The title is left out, as it would
    // overlap itself. Pictures count for the bar only; on the screen they may lie behind the
    // title.
    auto walk = [&](auto&& self, const engine::Node& n, bool pictures) -> void {
      if (!n.isVisible()) return;
      const bool part = dynamic_cast<const engine::ui::Text*>(&n) || dynamic_cast<const engine::ui::Button*>(&n) ||
                        (pictures && dynamic_cast<const engine::ui::ImageView*>(&n));
      if (&n != title && part) others.push_back(&n);
      for (const auto& k : n.getChildren()) self(self, *k, pictures);
    };
    walk(walk, *bar->getWidget(), true);
    // Checked between the two walks: a bar that yields no parts would otherwise let the comparison
    // pass without testing the bar at all.
    ASSERT_FALSE(others.empty());
    walk(walk, *s.uiWidget(), false);
    for (const engine::Node* o : others) {
      const engine::Rect x = mine.intersection(orv::test::worldBox(*o));
      // Both sides of the intersection must be positive to count as an overlap, so boxes that
      // merely share an edge pass.
      EXPECT_FALSE(x.size.width > 0 && x.size.height > 0) << "over " << o->getName();
    }
    // The screen is closed in each round, so the next language builds its texts and boxes anew.
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  });
}

TEST_F(WushuangScreen, TheBottomButtonsStandClearOfTheChatButtonAndTheRoundMenu) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents(), 5, 0));
  settle(2.5);  // the bars come a frame apart and fade in
  std::vector<const engine::Node*> bars;
  auto walk = [&](auto&& self, const engine::Node& n) -> void {
    if (!n.isVisible()) return;
    if (dynamic_cast<const engine::ui::Button*>(&n)) bars.push_back(&n);
    for (const auto& k : n.getChildren()) self(self, *k);
  };
  for (const auto& bar : {s.uiChatMenu.lock(), s.uiMainMenu.lock()}) {
    ASSERT_TRUE(bar && bar->getWidget());
    walk(walk, *bar->getWidget());
  }
  // Guards against an empty comparison: with no buttons found in the bars, the loop below would
  // have nothing to fail on.
  ASSERT_GE(bars.size(), 2u);
  auto* row = s.uiWidget()->seekByName("Panel_buttons");
  ASSERT_NE(row, nullptr);
  size_t shown = 0;
  for (const auto& b : row->getChildren()) {
    if (!b->isVisible()) continue;
    ++shown;
    const engine::Rect mine = orv::test::worldBox(*b);
    for (const engine::Node* o : bars)
      EXPECT_FALSE(mine.intersects(orv::test::worldBox(*o))) << b->getName() << " under " << o->getName();
  }
  // The loop skips hidden buttons, so a row that failed to show would pass it; the count makes
  // sure at least five were really compared.
  EXPECT_GE(shown, 5u);
}

// Watching sends two requests, the start and then fight 1. Skipping sends the start alone and
// leaves the model's skip flag set. Both ways the series counts as running and the panel closes.
TEST_F(WushuangScreen, AChallengeOffersWatchOrSkipAndStartsTheSeriesEitherWay) {
  struct Case {
    bool watch;
    size_t startRequests;
    bool skipped;
  };
  for (const Case c : {Case{true, 2, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(c.watch);
    // The peer keeps its frames from one case to the next; without clearing, the second case would
    // count the first one's requests and read its bodies.
    peer.clearFrames();
    UIWushuangController& s = openPeerless(wsRecord(threeOpponents()));
    answerStart(55, 20012);
    s.chooseOpponent(20012);
    ASSERT_TRUE(s.shown("Panel_vs"));
    // The flag picks the side: false is the player's own, true the opponent's.
    EXPECT_EQ(s.vsText(false, "Text_vs_name"), "Aster");
    EXPECT_EQ(s.vsText(true, "Text_vs_name"), "P20012");
    // The total is the sum of the three default powers, 100 + 200 + 300.
    EXPECT_EQ(s.vsText(true, "Text_vs_power"), getLangTxt("总战斗力：") + "600");
    s.startChallenge(c.watch);
    settle(0.3);
    ASSERT_GE(requests(kStartReq), 1u);
    // A new series has no number yet, so the request carries BSID 0; the server's reply then names
    // it 55, which the fight request has to repeat.
    EXPECT_EQ(bodies(kStartReq)[0], (Json{{"BSID", 0}, {"BattleIdx", 0}, {"PvpType", 10}, {"EnemyID", 20012}}));
    EXPECT_EQ(requests(kStartReq), c.startRequests);
    if (c.watch) {
      // Fight 1 of the new series, asked for from inside the start's callback.
      const Json play = bodies(kStartReq)[1];
      EXPECT_EQ(play["BSID"], 55);
      EXPECT_EQ(play["BattleIdx"], 1);
      EXPECT_EQ(play["EnemyID"], 20012);
    }
    EXPECT_EQ(wushuangM->getSkipBattle(), c.skipped);
    EXPECT_TRUE(wushuangM->getIsBattling());
    EXPECT_FALSE(s.shown("Panel_vs"));
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
    // The model outlives the screen. Its running series and skip flag would otherwise carry over
    // into the next case, and a challenge is refused while a series runs.
    wushuangM->clear();
  }
}

// The resource bar stays over the challenge's veil, its peerless button at
// the corner: the veil's close button stands below the bar, clear of it.
TEST_F(WushuangScreen, TheChallengesCloseButtonStandsBelowTheResourceBar) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents()));
  answerStart(55, 20012);
  s.chooseOpponent(20012);
  ASSERT_TRUE(s.shown("Panel_vs"));
  // Lets the panel and the bar come to rest before their boxes are measured.
  settle(0.5);
  auto* close = s.uiWidget()->seekByName("Button_vs_close");
  ASSERT_TRUE(close && close->isVisible());
  auto bar = s.uiResMenu.lock();
  ASSERT_TRUE(bar && bar->getWidget());
  const engine::Rect mine = orv::test::worldBox(*close);
  EXPECT_FALSE(orv::test::boxesOverlap(mine, orv::test::worldBox(*bar->getWidget())));
  auto* peerless = bar->getWidget()->seekByName("freePKBtn");
  ASSERT_NE(peerless, nullptr);
  EXPECT_FALSE(orv::test::standOnEachOther(mine, orv::test::worldBox(*peerless)));
}

TEST_F(WushuangScreen, AChallengeIsRefusedDuringTheCoolDownWithoutChallengesAndWhileASeriesRuns) {
  struct Case {
    int64_t left, failCD;
    bool battling;
    const char* toast;
  };
  // Each case breaks exactly one condition, so the toast tells which check refused: 30 seconds of
  // cool-down with five challenges left, no challenge left without a cool-down, and a running
  // series with the record otherwise in order.
  const Case cases[] = {
      {5, 30, false, "挑战冷却中，请稍候再战"}, {0, 0, false, "挑战次数不足"}, {5, 0, true, "战斗进行中，请稍候"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    UIWushuangController& s = openPeerless(wsRecord(threeOpponents(), c.left, c.failCD));
    // Set after opening, because the flag belongs to the model and is not a field of the scripted
    // record.
    wushuangM->setIsBattling(c.battling);
    s.chooseOpponent(20012);
    EXPECT_FALSE(s.shown("Panel_vs"));
    EXPECT_EQ(toast(), getLangTxt(c.toast));
    // The frames are not cleared between cases, so a zero here also covers the cases before.
    EXPECT_EQ(requests(kStartReq), 0u);
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  }
}

TEST_F(WushuangScreen, TheCoolDownCountsDownOnTheScreenAndHidesAtZero) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents(), 5, 2));
  // Opening has used up 0.2 seconds, less than a full tick, so the strip still reads 0:02. The two
  // settles below then take it past the first and the second tick, to 0:01 and to hidden.
  EXPECT_TRUE(s.shown("Panel_cd"));
  EXPECT_EQ(s.text("Text_cd"), getLangTxt("冷却：") + "0:02");
  settle(1.0);
  EXPECT_EQ(wushuangM->getFailCD(), 1);
  EXPECT_EQ(s.text("Text_cd"), getLangTxt("冷却：") + "0:01");
  settle(1.0);
  EXPECT_EQ(wushuangM->getFailCD(), 0);
  EXPECT_FALSE(s.shown("Panel_cd"));
}

TEST_F(WushuangScreen, ClearingTheCoolDownNamesItsPriceAndNeedsTheDiamonds) {
  // Finds both kinds of dialog among the layer's direct children, so a wrong or a doubled dialog
  // shows in the count. The pointers are not owning; call it again after a dialog has been
  // removed.
  auto dialogs = [this]() {
    std::vector<engine::Node*> out;
    for (const auto& c : screen->getLayer()->getChildren())
      if (dynamic_cast<ConfirmDB*>(c.get()) || dynamic_cast<costNotEnough*>(c.get())) out.push_back(c.get());
    return out;
  };
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents(), 5, 30));
  // The table's price is 50 for every clearing: one diamond short opens the
  // not-enough dialog and asks nothing.
  Player->setGold(49);
  s.clickClearCD();
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_NE(dynamic_cast<costNotEnough*>(dialogs()[0]), nullptr);
  // Taken away so that the next count sees the new dialog alone.
  dialogs()[0]->removeFromParent();

  // Exactly the price is enough: 50 diamonds open the confirm dialog where 49 did not.
  Player->setGold(50);
  s.clickClearCD();
  ASSERT_EQ(dialogs().size(), 1u);
  auto* db = dynamic_cast<ConfirmDB*>(dialogs()[0]);
  ASSERT_NE(db, nullptr);
  std::string shown;
  // The dialog's text is laid out in separate pieces; joining the labels in order gives back the
  // whole sentence.
  for (const auto& placed : db->text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) shown += piece->getString();
  EXPECT_EQ(shown, getLangTxt("是否花费") + "50" + getLangTxt("钻石清除挑战冷却？"));
  // A press is a Began followed by an Ended, so both are sent.
  db->sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
  db->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  settle(0.5);
  // The single request also proves that neither the attempt with 49 diamonds nor opening the
  // confirm dialog sent one.
  EXPECT_EQ(requests("msgid_P_RESET_ARENA_CD_AL_REQ"), 1u);
}

TEST_F(WushuangScreen, TheWatchButtonShowsWhileAnotherPlayerChallengesTheDefenceAndWatchesThatSeries) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents()));
  EXPECT_FALSE(s.shown("Button_watch"));
  // The push names the series, 77, and the challenger, 20025. The watch button must pass on just
  // these two, as the opening record held 0 for both.
  peer.push("msgid_P_ARENABTSTART_AL_4BC_NTF",
            Json{{"ErrCode", 0}, {"BSID", 77}, {"ChalID", 20025}, {"ChalCName", "P20025"}, {"BTRlt", 0}}.dump());
  settle(0.2);
  ASSERT_TRUE(s.shown("Button_watch"));
  s.clickWatch();
  settle(0.2);
  ASSERT_EQ(requests(kStartReq), 1u);
  EXPECT_EQ(bodies(kStartReq)[0]["BSID"], 77);
  EXPECT_EQ(bodies(kStartReq)[0]["EnemyID"], 20025);
  EXPECT_TRUE(wushuangM->getIsWatchBattle());
  // The end of the defence's series takes the button away again without a new opening request.
  peer.push("msgid_P_ARENABTOVER_AL_4BC_NTF", Json{{"ErrCode", 0}, {"BTRlt", 1}}.dump());
  settle(0.2);
  EXPECT_FALSE(s.shown("Button_watch"));
}

TEST_F(WushuangScreen, TheArenaEventsRedrawTheScreen) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents()));
  peer.push("msgid_P_SCORE_COUNT_NTF", Json{{"ErrCode", 0}, {"AlCoin", 400}, {"AlScore", 60}}.dump());
  settle(0.2);
  EXPECT_EQ(s.text("Text_coin"), getLangTxt("无双币：") + "400");
  EXPECT_EQ(s.text("Text_score"), getLangTxt("积分：") + "60");
  // Scripted before the push below, because the won result makes the screen ask for new opponents
  // by itself.
  peer.answer("msgid_P_REFRESHCHLGERS_AL_REQ", "msgid_P_REFRESHCHLGERS_AL_ACK",
              Json{{"ErrCode", 0}, {"RefrCD", 1}, {"ChlgerLst", Json::array({wsOpponent(20005, 5)})}}.dump());
  // BTRlt 1 marks the series as won. The rank goes from 40 to 12 and the challenges left from 5 to
  // 4, so both texts must change.
  peer.push("msgid_P_ARENABTOVER_AL_NTF", Json{{"ErrCode", 0},
                                               {"BLIdx", 3},
                                               {"BTRlt", 1},
                                               {"Rank", 12},
                                               {"HTRank", 12},
                                               {"LeftChlgN", 4},
                                               {"NxBuyGold", 10},
                                               {"HTWS", 3},
                                               {"CurWS", 2}}
                                              .dump());
  settle(0.3);
  EXPECT_EQ(s.text("Text_rank"), getLangTxt("当前排名：") + "12");
  EXPECT_EQ(s.text("Text_chlg_num"), getLangTxt("剩余挑战：") + "4");
  // A won series brings the opponents of the new place.
  EXPECT_EQ(requests("msgid_P_REFRESHCHLGERS_AL_REQ"), 1u);
  // The new list replaces the old cards and is not added to them: three cards become one.
  ASSERT_EQ(s.cardCount(), 1u);
  EXPECT_EQ(s.cardText(0, "Text_card_name"), "P20005");
}

TEST_F(WushuangScreen, AStartAnsweredAfterTheScreenClosedRunsTheSeriesUnseen) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents(), 5, 3));
  // The record's three seconds have already started the screen's countdown. Setting the model to 0
  // lets the challenge through while that timer is still pending, so it fires after the screen has
  // gone.
  wushuangM->setFailCD(0);
  s.chooseOpponent(20012);
  answerStart(55, 20012);
  s.startChallenge(true);
  // No settle comes between the start and the closing, so the reply is still on its way when the
  // screen goes.
  ScenesM->destroyCCSUI(screen->getRealName());
  // Drops the fixture's own references as well. From here on s must not be touched, and only the
  // model and the peer are asked.
  controller.reset();
  screen.reset();
  settle(2.5);  // the reply and the cool-down's timer find nothing
  // Only the start was sent: with no screen to show it, fight 1 is not asked for, and the series
  // is marked as skipped although watching had been chosen.
  EXPECT_EQ(requests(kStartReq), 1u);
  EXPECT_TRUE(wushuangM->getSkipBattle());
  EXPECT_TRUE(wushuangM->getIsBattling());
}

TEST_F(WushuangScreen, ThePlainListsShowTheRankPointsAndLogReplies) {
  UIWushuangController& s = openPeerless(wsRecord(threeOpponents()));
  peer.answer("msgid_P_GETRANKLST_AL_REQ", "msgid_P_GETRANKLST_AL_ACK",
              Json{{"ErrCode", 0}, {"RankLst", Json::array({wsOpponent(20012, 2), wsOpponent(20005, 1)})}}.dump());
  s.openList(SeriesList::Rank);
  settle(0.2);
  ASSERT_TRUE(s.shown("Panel_list"));
  // The reply put rank 2 before rank 1; the rows are put in order, so P20005 comes first.
  ASSERT_EQ(s.listRows().size(), 2u);
  // rfind from position 0 compares the beginning only, so what follows the name in the row is left
  // open.
  EXPECT_EQ(s.listRows()[0].rfind(getLangTxt("第") + "1" + getLangTxt("名") + "  P20005", 0), 0u) << s.listRows()[0];
  s.closeList();
  EXPECT_FALSE(s.shown("Panel_list"));
  // A broken entry is left out; an empty list says so.
  Json points = Json::array({{{"BaseIf", {{"Nickname", "A"}, {"AlScore", 90}}}}, {{"BaseIf", {{"Nickname", "B"}}}}});
  peer.answer("msgid_P_GET_INTEGRALRANK_AL_REQ", "msgid_P_GET_INTEGRALRANK_AL_ACK",
              Json{{"ErrCode", 0}, {"RankLst", points}}.dump());
  s.openList(SeriesList::Points);
  settle(0.2);
  // B has no AlScore and keeps its row, with "--" in place of the points. The entries carry no
  // rank of their own, so the places 1 and 2 are counted.
  ASSERT_EQ(s.listRows().size(), 2u);
  EXPECT_EQ(s.listRows()[0], getLangTxt("第") + "1" + getLangTxt("名") + "  A  " + getLangTxt("积分 ") + "90");
  EXPECT_EQ(s.listRows()[1], getLangTxt("第") + "2" + getLangTxt("名") + "  B  " + getLangTxt("积分 ") + "--");
  peer.answer("msgid_P_GETCHLGLOG_AL_REQ", "msgid_P_GETCHLGLOG_AL_ACK",
              Json{{"ErrCode", 0}, {"LogLst", Json::array()}}.dump());
  s.openList(SeriesList::Log);
  settle(0.2);
  // An empty log still opens the panel; it merely has no rows.
  EXPECT_TRUE(s.shown("Panel_list"));
  EXPECT_TRUE(s.listRows().empty());
}

// ---- the sky form ----

Json skyRecord(Json opponents, int sType = 1, int64_t total = 100) {
  // Builds on the peerless record, nested under SIf. The error code moves to the outer level, and
  // the peerless coin and score give way to SkyCoin outside and SkyScore inside. SType 1, the
  // default, is a player who has joined the season; 0 is one who has not.
  Json sif = wsRecord(std::move(opponents));
  sif.erase("AlCoin");
  sif.erase("AlScore");
  sif.erase("ErrCode");
  sif["SkyScore"] = 2000;
  sif["NxBuyScore"] = 20;
  return {{"ErrCode", 0}, {"SType", sType}, {"SIf", sif}, {"ZoneRank", 0}, {"JoinTotal", total}, {"SkyCoin", 5}};
}

TEST_F(WushuangScreen, TheSkyFormHidesLineUpsByTheOpponentsBracket) {
  // With 100 players: rank 10 shows all, 11 hides line-up 3, 31 hides 2 and 3, 66 hides all.
  Json four = Json::array({wsOpponent(20010, 10), wsOpponent(20011, 11), wsOpponent(20031, 31), wsOpponent(20066, 66)});
  auto& s = open<UISkyController>("msgid_P_OPENARENA_SKY_REQ", "msgid_P_OPENARENA_SKY_ACK", skyRecord(four));
  ASSERT_EQ(requests("msgid_P_OPENARENA_SKY_REQ"), 1u);
  ASSERT_EQ(s.cardCount(), 4u);
  // One row for each opponent in the order 10, 11, 31, 66, one column for each line-up; true means
  // hidden.
  const bool hidden[4][3] = {{false, false, false}, {false, false, true}, {false, true, true}, {true, true, true}};
  const char* labels[3] = {"Text_power_1", "Text_power_2", "Text_power_3"};
  const int64_t powers[3] = {100, 200, 300};
  // The real power is passed even for a hidden line-up, as the flag alone decides that the line
  // shows question marks.
  for (size_t i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(s.cardText(i, labels[k]), seriesPowerLine(k + 1, powers[k], hidden[i][k])) << i << " " << k;
  // ZoneRank 0 stands for no place, so the text says unranked and not "0".
  EXPECT_EQ(s.text("Text_zone_rank"), getLangTxt("区服排名：") + getLangTxt("未上榜"));
  EXPECT_EQ(s.text("Text_join"), getLangTxt("已获得本赛季参战资格"));
  EXPECT_FALSE(s.shown("Panel_sky_log"));
  EXPECT_FALSE(s.shown("Button_refresh"));
}

TEST_F(WushuangScreen, APlayerWhoHasNotJoinedFollowsTheSeasonsFightsAndCannotChallenge) {
  struct Case {
    int sType;
    size_t lines;
  };
  // Of the two events posted below, a player who has not joined gets one line, since the second
  // names no loser. A player who has joined gets none, and may challenge instead.
  for (const Case c : {Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.sType);
    auto& s = open<UISkyController>("msgid_P_OPENARENA_SKY_REQ", "msgid_P_OPENARENA_SKY_ACK",
                                    skyRecord(threeOpponents(), c.sType));
    EXPECT_EQ(s.shown("Panel_sky_log"), c.sType == 0);
    // Posted straight to the notification centre, past the scripted server, so only the screen's
    // listening is tested here.
    ObjNotificationM->postEvent(
        SKY_LOG_PUSH,
        Json{{"data",
              {{"WinID", 1}, {"WinNi", "Ash"}, {"WinZID", 3}, {"LoseID", 2}, {"LoseNi", "Birch"}, {"LoseZID", 4}}}});
    ObjNotificationM->postEvent(SKY_LOG_PUSH, Json{{"data", {{"WinNi", "Ash"}}}});  // no loser: no line
    ASSERT_EQ(s.skyLogRows().size(), c.lines);
    if (c.lines) {
      // The expected line is built without WinID and LoseID, so the text must not depend on them.
      EXPECT_EQ(s.skyLogRows()[0],
                *skyFightLine(Json{{"WinNi", "Ash"}, {"WinZID", 3}, {"LoseNi", "Birch"}, {"LoseZID", 4}}));
    }
    s.chooseOpponent(20012);
    EXPECT_EQ(s.shown("Panel_vs"), c.sType == 1);
    if (c.sType == 0) {
      EXPECT_EQ(toast(), getLangTxt("本周无参战资格"));
    }
    // Runs in both cases, so closing the panel has to be harmless when it was never opened.
    s.closeVs();
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  }
}

// ---- the line-up screen ----

TEST_F(WushuangScreen, TheLineupScreenEditsEachOfTheSixLineUpsOfItsArena) {
  // The same screen class serves both arenas; the constructor's flag decides which set of line-up
  // types its rows edit.
  for (const bool sky : {false, true}) {
    SCOPED_TRACE(sky);
    lineupTypes.clear();
    auto c = std::make_shared<UIWushuangLineupController>(sky);
    auto ui = ScenesM->addCCSUI(c, UIWushuangLineupController::kLayout, UIWushuangLineupController::kName);
    settle(0.1);
    // The six types of an arena must be consecutive numbers starting at its AT1, because row n is
    // expected to ask for first + n.
    const int first = sky ? luaDefine::FMT_SKYARENA_AT1 : luaDefine::FMT_ALARENA_AT1;
    for (int row = 0; row < UIWushuangLineupController::kRows; ++row) {
      EXPECT_FALSE(c->nameText(row).empty());
      EXPECT_EQ(c->powerText(row).rfind(getLangTxt("战斗力"), 0), 0u);
      // Goes through the menu's line-up entry, where the fixture's factory notes the type.
      c->edit(row);
    }
    EXPECT_EQ(lineupTypes, (std::vector<int>{first, first + 1, first + 2, first + 3, first + 4, first + 5}));
    // Each edit opened a further screen, so all of them are closed, not only the one under test.
    ScenesM->destroyAllUI();
    settle(0.1);
  }
}

TEST(SeriesTexts, TheLogTellsTheOutcomeFromChlgRltAsDigitsOrAWholeNumber) {
  // A null result leaves ChlgRlt out of the entry altogether, which is how the missing field is
  // tested.
  auto entry = [](Json rlt) {
    Json log{{"ChlgTime", 1000}};
    if (!rlt.is_null()) log["ChlgRlt"] = std::move(rlt);
    return Json{{"LogIf", log}, {"ChaIf", {{"Nickname", "Ash"}}}, {"BeChaIf", {{"Nickname", "Birch"}}}};
  };
  const std::string head = "Ash" + getLangTxt(" 挑战 ") + "Birch";
  const std::string won = head + "  " + getLangTxt("挑战成功"), lost = head + "  " + getLangTxt("挑战失败");
  // The text "1101" and the number 1101 both read as won, and "0110" as lost. As a number that
  // last one shrinks to 110, which no longer tells the outcome, so only the names are shown. The
  // same holds for "x1", a missing field and true.
  const std::pair<Json, std::string> cases[] = {{"1101", won}, {1101, won},    {"0110", lost}, {110, head},
                                                {"x1", head},  {Json(), head}, {true, head}};
  for (const auto& [rlt, line] : cases) {
    const auto rows = seriesLogRows(Json::array({entry(rlt)}), 1000);
    ASSERT_EQ(rows.size(), 1u) << rlt.dump();
    EXPECT_EQ(rows[0], line) << rlt.dump();
  }
  // Without either side's record the entry is left out.
  Json half = entry("1101");
  half.erase("BeChaIf");
  EXPECT_TRUE(seriesLogRows(Json::array({half}), 1000).empty());
}

TEST(SeriesTexts, ListRowsReadOnlyWhatTheServerSentAsIntendedAndCapTheRows) {
  EXPECT_EQ(seriesPowerLine(2, std::nullopt, false), getLangTxt("阵容") + "2" + getLangTxt("：") + "--");
  EXPECT_EQ(seriesPowerLine(1, 5, true), getLangTxt("阵容") + "1: ???");
  // A negative count is shown as 0.
  EXPECT_EQ(seriesCountText(std::variant<int64_t, std::string>(int64_t{-2})), "0");
  // Minutes are not padded and seconds are, so 61 gives 1:01. Zero and below give an empty text,
  // not 0:00.
  const std::pair<int64_t, const char*> cd[] = {{61, "1:01"}, {1, "0:01"}, {0, ""}, {-5, ""}};
  for (const auto& [s, t] : cd) EXPECT_EQ(seriesCountdownText(s), t) << s;
  // The 250 readable entries are enough to reach the cap, so the number of rows must equal
  // kSeriesListRows.
  Json many = Json::array();
  for (int i = 0; i < 250; ++i) many.push_back(wsOpponent(30000 + i, i + 1));
  many.push_back({{"Rank", "1"}, {"BaseIf", {{"Nickname", "bad"}}}});  // a text rank does not read
  EXPECT_EQ(seriesRankRows(Json{{"RankLst", many}}, false).size(), kSeriesListRows);
  // A RankLst that is not an array counts as an empty list.
  EXPECT_TRUE(seriesRankRows(Json{{"RankLst", "none"}}, false).empty());
  // The entry with the text rank is tried alone as well, because in the long list the cap could
  // hide whether it was dropped.
  EXPECT_TRUE(seriesRankRows(Json{{"RankLst", Json::array({many.back()})}}, false).empty());
  // A name with a line break shows on one line.
  Json odd = wsOpponent(1, 3);
  odd["BaseIf"]["Nickname"] = "a\nb";
  EXPECT_EQ(seriesRankRows(Json{{"RankLst", Json::array({odd})}}, false)[0],
            getLangTxt("第") + "3" + getLangTxt("名") + "  a b");
}

}  // namespace
}  // namespace orv::app::wushuang_screen_test
