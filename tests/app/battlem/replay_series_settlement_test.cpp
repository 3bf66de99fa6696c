// The replay result screen (its sentence, title and replay button), the
// panel between the fights of an arena series, and the series' final
// screens (the peerless rows and rank, the sky marks and score).
#include "BattleFixture.h"

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/BattleEvents.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battleSettlement/UIReplaySettlementController.h"
#include "app/uitab/battleSettlement/UISeriesSellementControllers.h"
#include "app/uitab/battleSettlement/UIWushuangMidSellementController.h"
#include "app/uitab/battleSettlement/battleMSGBoard/BattleMSGBoard.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::battlem_test {
namespace {

// Runs a real battle screen, then calls its result router directly instead of fighting to the end.
// posted records the success and failure events, which tell a finished battle from a replay: the
// replay screens must post neither. Time is moved by hand with runFor, since titles, sentences and
// buttons appear one after another.
class ReplaySeries : public BattleFixture {
 protected:
  // The options go through to the base because the engine is set up there, before this body runs.
  // The listeners are keyed by this object.
  explicit ReplaySeries(engine::HeadlessOptions o = {}) : BattleFixture(o) {
    for (auto e : {BATTLE_SUCCESS, BATTLE_FAILURE})
      ObjNotificationM->addEventListener(
          e, [this, e](EventData*) { posted.emplace_back(e); }, ListenerKey::object(this));
  }
  // An ASSERT in here ends only this function, not the test, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE and stop before they use a screen that is not there. It may be called
  // again in one test once the previous battle screen has closed.
  void fightOn(int mode, InsKey ins) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, 2002), paramsOf(mode, ins));
    load();
    ASSERT_TRUE(screen());
  }
  // Needs a battle screen: it dereferences screen() without a check, so call fightOn first.
  UIBattleSettleController& router() { return *screen()->net()->router(); }
  template <class Screen>
  std::shared_ptr<Screen> find(const char* name) const {
    // One name can stand for several live screens, and the replay and series screens share names
    // such as "sky". The first one whose controller has the wanted type is returned, or null if
    // there is none.
    for (const auto& n : ScenesM->realNamesOf(name))
      if (auto ui = ScenesM->screenOf(n))
        if (auto c = std::dynamic_pointer_cast<Screen>(ui->controllerPtr())) return c;
    return nullptr;
  }
  // The panel between fights is no screen of its own but a child of the battle screen's layer, so
  // it is searched for there by type. Null means that the panel or the whole battle screen is
  // gone.
  UIWushuangMidSellementController* midPanel() const {
    if (!screen() || !screen()->uiCPtr()) return nullptr;
    for (const auto& child : screen()->uiCPtr()->getLayer()->getChildren())
      if (auto* p = dynamic_cast<UIWushuangMidSellementController*>(child.get())) return p;
    return nullptr;
  }
  std::vector<nlohmann::json> sent(int id) {
    // A request sent just now needs some frames to cross the loopback connection, so they are run
    // before the frames are collected.
    for (int i = 0; i < 4; ++i) pump();
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(id)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  // Line-ups 1 and 2 hold one hero each and line-up 3 holds both, so a screen that mixes up the
  // order of its rows shows the wrong number of heroes.
  std::vector<LineUp> threeLineUps() const {
    std::vector<LineUp> out(3);
    const int64_t me = Player->getID();
    out[0].set(1, FmtSlot(SlotRecord{me, 1}));
    out[1].set(1, FmtSlot(SlotRecord{me, 2}));
    out[2].set(1, FmtSlot(SlotRecord{me, 1}));
    out[2].set(2, FmtSlot(SlotRecord{me, 2}));
    return out;
  }
  static BuildConfig withLanguage(const char* lang) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = lang;
    return c;
  }
  // Holds views of the event name constants, not copies of the text.
  std::vector<std::string_view> posted;
};

TEST_F(ReplaySeries, AReplayTheChallengerLostReadsDefeatAndLeavesWithoutAnEvent) {
  // The sentence is built seconds after the screen opens, so the language has to stay set for the
  // whole test.
  ScopedBuildConfig cn(withLanguage("cn"));
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Arean, {30002, 0}));
  router().onPveBattleOver4Replay(BLOSE, 1, "Ann", "Bo");
  for (int i = 0; i < 4; ++i) pump();
  auto c = find<UIReplaySettlementController>("Ladder");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->nickname1(), "Ann");
  EXPECT_TRUE(c->heroList().empty());
  // The title appears about a second after the screen. Checking it at 1.05 seconds and the
  // sentence 3.5 seconds later follows the order in which the screen builds itself.
  runFor(1.05);
  ASSERT_TRUE(c->titleEffect());
  EXPECT_TRUE(dynamic_cast<FailureEffectUI*>(c->titleEffect()));
  EXPECT_FALSE(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()));
  runFor(3.5);
  ASSERT_TRUE(c->sentence());
  // The looked-up parts carry their own spaces and the opponent's name is followed by one, so a
  // changed blank in a key breaks both the lookup and this text.
  EXPECT_EQ(c->sentence()->text(), "Ann" + getLangTxt(" 挑战 ") + "Bo " + getLangTxt("失败"));
  EXPECT_FALSE(c->sentence()->plate()->isVisible());
  EXPECT_EQ(c->sentence()->labels()[0]->getTextColor(), (engine::Color4B{0, 255, 0, 255}));
  ASSERT_TRUE(c->replayButton());
  EXPECT_LT(c->replayButton()->getPosition().x, c->nextButton()->getPosition().x);
  EXPECT_TRUE(c->dpsButton()->isVisible());
  EXPECT_EQ(c->dpsType(), 1);
  // A press counts only as a pair, Began and then Ended on the same button.
  c->nextButton()->simulateTouch(engine::ui::TouchEventType::Began);
  c->nextButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  for (int i = 0; i < 4; ++i) pump();
  // Leaving a replay closes both the result and the battle screen but reports no outcome, even
  // though the replayed fight was lost.
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(find<UIReplaySettlementController>("Ladder"));
  EXPECT_FALSE(screen());
}

TEST_F(ReplaySeries, AWinByTheOpponentLeavingReadsVictoryWithTheTimeOutTitle) {
  // Held in an optional so that the Chinese setting can be ended in the middle of the test, before
  // the English one is put in place.
  std::optional<ScopedBuildConfig> cn(std::in_place, withLanguage("cn"));
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Arean, {30002, 0}));
  router().onPveBattleOver4Replay(BWIN_ESCAPE, 2, "Ann", "Bo");
  for (int i = 0; i < 4; ++i) pump();
  auto c = find<UIReplaySettlementController>("Ladder");
  ASSERT_TRUE(c);
  runFor(1.05);
  // The win is told by the sentence, while the title shows that the opponent left: BWIN_ESCAPE
  // gets the time-out effect and not the success one.
  EXPECT_TRUE(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()));
  runFor(3.5);
  EXPECT_EQ(c->sentence()->text(), "Ann" + getLangTxt(" 挑战 ") + "Bo " + getLangTxt("胜利"));
  // Closes the first result and its battle screen, which has to happen before fightOn starts the
  // second battle.
  c->onNext();
  for (int i = 0; i < 4; ++i) pump();

  // In English only the challenger and the outcome, not looked up.
  cn.reset();
  ScopedBuildConfig en(withLanguage("en"));
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Arean, {30002, 0}));
  router().onPveBattleOver4Replay(BWIN, 2, "Ann", "Bo");
  for (int i = 0; i < 4; ++i) pump();
  c = find<UIReplaySettlementController>("Ladder");
  ASSERT_TRUE(c);
  runFor(4.5);
  EXPECT_TRUE(dynamic_cast<SuccessEffectUI*>(c->titleEffect()));
  EXPECT_EQ(c->sentence()->text(), "Ann Won");
}

TEST_F(ReplaySeries, TheReplayButtonOfAWatchedSeriesWatchesItAgainFromTheFirstFight) {
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Sky, {SKY_SERIES_INS_ID, 0}));
  // The state of a series being watched. 5005 has to come back as EnemyID of the new request, and
  // the damage entry added below has to be cleared when the series starts over.
  skyM->setIsWatchBattle(true);
  skyM->startDpsList();
  skyM->setBeChlgerID(5005);
  router().setDpsData(DpsData{});
  // The third fight has ended and the series with it, so the result screen opens after the wait
  // instead of a panel that announces another fight.
  router().onPveBattleOver4BLogView(77, EPVP_Sky, 3, BWIN, 3, "Ann", "Bo", 3);
  runFor(UIBattleSettleController::kSeriesWait + 0.1);
  auto c = find<UIReplaySettlementController>("sky");
  ASSERT_TRUE(c);
  // The flag is taken down when the series ends. The replay button has to raise it again, or the
  // fights that follow would not be handled as a watched series.
  EXPECT_FALSE(skyM->getIsWatchBattle());
  EXPECT_EQ(c->dpsType(), 2);
  ASSERT_TRUE(c->replayInfo().extra);
  EXPECT_EQ(c->replayInfo().extra->type, "sky");
  runFor(4.5);
  ASSERT_TRUE(c->replayButton());
  // Taken before the button is pressed, so that the single request found afterwards can only come
  // from the press.
  EXPECT_TRUE(sent(MsgID::msgid_P_PVPB_LOG_START_REQ).empty());
  c->replayButton()->simulateTouch(engine::ui::TouchEventType::Began);
  c->replayButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  const auto asked = sent(MsgID::msgid_P_PVPB_LOG_START_REQ);
  ASSERT_EQ(asked.size(), 1u);
  // BSID 77 is the series just watched, and BattleIdx is 1 although the fight that ended was the
  // third: the series begins anew.
  EXPECT_EQ(asked[0], (nlohmann::json{{"BSID", 77}, {"BattleIdx", 1}, {"PvpType", EPVP_Sky}, {"EnemyID", 5005}}));
  EXPECT_TRUE(skyM->getIsWatchBattle());
  EXPECT_TRUE(skyM->getDpsData().empty());
  EXPECT_FALSE(find<UIReplaySettlementController>("sky"));
  EXPECT_TRUE(posted.empty());
}

TEST_F(ReplaySeries, TheMidSeriesPanelNamesTheFightAndTheNextOneUntilTheLast) {
  std::optional<ScopedBuildConfig> cn(std::in_place, withLanguage("cn"));
  struct Case {
    int64_t fight, count;
    std::optional<std::string> next;
  };
  // A count of 0 does not make a fight the last one: {1, 0} still announces fight 2, just as {1,
  // 3} does. The line is missing only when fight and count are equal, as in {3, 3} and {2, 2}.
  for (const Case& k : std::vector<Case>{{1, 0, "即将开始第 2 场"}, {1, 3, "即将开始第 2 场"}, {3, 3, std::nullopt},
                                          {2, 2, std::nullopt}}) {
    // Puts both numbers into one trace value: fight 1 of 3 reads 13.
    SCOPED_TRACE(k.fight * 10 + k.count);
    auto p = UIWushuangMidSellementController::create(BWIN, k.fight, k.count);
    EXPECT_EQ(p->title()->getString(), getLangTxt("第 " + std::to_string(k.fight) + " 场"));
    EXPECT_EQ(p->nextLine() ? std::optional<std::string>(p->nextLine()->getString()) : std::nullopt, k.next);
    EXPECT_EQ(p->getOpacity(), UIWushuangMidSellementController::kDim);
  }
  EXPECT_STREQ(UIWushuangMidSellementController::create(BWIN, 1, 0)->mark()->animation(), "tab_18");
  EXPECT_STREQ(UIWushuangMidSellementController::create(BLOSE, 1, 0)->mark()->animation(), "tab_19");
  cn.reset();
  {
    ScopedBuildConfig en(withLanguage("en"));
    auto p = UIWushuangMidSellementController::create(BWIN, 1, 0);
    ASSERT_TRUE(p->nextLine());
    // In English the fight's name is still looked up, but the rest of the line is fixed text.
    EXPECT_EQ(p->nextLine()->getString(), getLangTxt("第 2 场") + " is about to begin");
  }

  // On the battle layer: hidden for a second, shown, and gone with the battle screen.
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_AreanOnly, {WUSHUANG_SERIES_INS_ID, 0}));
  wushuangM->startDpsList();
  router().onPveBattleOver4BLogView(41, EPVP_AreanOnly, 1, BLOSE, 0, "Me", "Wren", 0);
  ASSERT_TRUE(midPanel());
  // The panel is added at once but kept invisible, so being found by midPanel() does not mean that
  // the player sees it.
  EXPECT_FALSE(midPanel()->isVisible());
  runFor(1.1);
  ASSERT_TRUE(midPanel());
  EXPECT_TRUE(midPanel()->isVisible());
  EXPECT_TRUE(midPanel()->nextLine());
  // After 3.2 seconds in all the battle screen is gone with its panel, and exactly one request for
  // the next fight has been sent.
  runFor(2.1);
  EXPECT_FALSE(screen());
  ASSERT_EQ(sent(MsgID::msgid_P_PVPB_LOG_START_REQ).size(), 1u);
}

TEST_F(ReplaySeries, ALostSkySeriesReadsNoChangeAndMarksEachFight) {
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Sky, {SKY_SERIES_INS_ID, 0}));
  // UpScore is 12 although the series was lost. The screen must not show it as a gain, which the
  // text checked below proves.
  skyM->setResultData(nlohmann::json{{"BTRlt", BLOSE}, {"BSID", 5}, {"UpScore", 12}, {"ChlgRlt", "0100"}});
  skyM->setResult("0100");
  auto c = std::make_shared<UISkySellementController>(*skyM->getResultData(), threeLineUps());
  ASSERT_TRUE(ScenesM->addCCSUI(c, UIBattleSettleController::kSettleLayout, "sky", screen()->uiCPtr()->getLayer()));
  // The outcome as a number: 2 for a lost series, 1 for a won one as in the second half of this
  // test.
  EXPECT_EQ(c->getWinOrLoseNum(), 2);
  runFor(1.05);
  EXPECT_FALSE(c->titleEffect());  // no title on the sky screen
  ASSERT_EQ(c->rows().size(), 3u);
  ASSERT_EQ(c->battles().size(), 3u);
  EXPECT_EQ(c->battles()[2].size(), 2u);
  // Line-up 3 at the bottom, then 2 and 1; fight 2 alone won.
  EXPECT_EQ(c->fightLabels()[0]->getString(), getLangTxt("第 3 场"));
  EXPECT_EQ(c->fightLabels()[2]->getString(), getLangTxt("第 1 场"));
  // Line-up 3's row takes the list's second item, line-up 1's the fourth.
  EXPECT_TRUE(c->marks()[0]->won());
  // Worked through for "0100": row 0 reads the second character, 1, and is won; row 2 reads the
  // fourth, 0, and is lost. The rows run from the last line-up to the first, while the characters
  // run from left to right.
  EXPECT_FALSE(c->marks()[1]->won());
  EXPECT_FALSE(c->marks()[2]->won());
  EXPECT_EQ(c->scoreValue()->getString(), getLangTxt("无变化"));
  EXPECT_EQ(c->scoreValue()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  // The button stays hidden until the rest of the screen has come in, so the player cannot leave
  // before the score and the marks are shown.
  EXPECT_FALSE(c->nextButton()->isVisible());
  runFor(UISkySellementController::kOthersSeconds + 0.1);
  EXPECT_TRUE(c->nextButton()->isVisible());
  ASSERT_TRUE(c->board());
  EXPECT_EQ(c->board()->showType(), 2);
  c->onNext();
  // Unlike a replay, the player's own series reports its outcome, and does so once. The check
  // stands before the second series, which would add to the list.
  EXPECT_EQ(posted, (std::vector<std::string_view>{BATTLE_FAILURE}));
  for (int i = 0; i < 4; ++i) pump();

  // Won: the score gained in green.
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Sky, {SKY_SERIES_INS_ID, 0}));
  skyM->setResultData(nlohmann::json{{"BTRlt", BWIN}, {"BSID", 6}, {"UpScore", 12}, {"ChlgRlt", "1110"}});
  skyM->setResult("1110");
  c = std::make_shared<UISkySellementController>(*skyM->getResultData(), threeLineUps());
  ASSERT_TRUE(ScenesM->addCCSUI(c, UIBattleSettleController::kSettleLayout, "sky", screen()->uiCPtr()->getLayer()));
  runFor(1.05);
  EXPECT_EQ(c->scoreValue()->getString(), "+12");
  EXPECT_EQ(c->getWinOrLoseNum(), 1);
}

TEST_F(ReplaySeries, APeerlessWinShowsItsRowsOneAfterAnotherAndTheRankOnlyWhenItMoved) {
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_AreanOnly, {WUSHUANG_SERIES_INS_ID, 0}));
  Player->getData()->lvl = 40;
  // Sets the old rank to 12, the same as in the result below, so the change is 0 and the rank row
  // has a single text.
  wushuangM->init(nlohmann::json{{"Rank", 12}, {"HTRank", 3}});
  auto c = std::make_shared<UIWushuangSellementController>(
      nlohmann::json{{"BTRlt", BWIN}, {"BSID", 5}, {"Rank", 12}, {"Enc", {{"EncNum", 0}, {"EncInfo", nlohmann::json::array()}}}},
      threeLineUps());
  ASSERT_TRUE(ScenesM->addCCSUI(c, UIBattleSettleController::kSettleLayout, "wushuang", screen()->uiCPtr()->getLayer()));
  runFor(1.05);
  ASSERT_TRUE(dynamic_cast<SuccessEffectUI*>(c->titleEffect()));
  // The rows come one after another at times this test does not fix, so it waits for them for up
  // to 200 frames; the check that follows fails if none has come.
  for (int i = 0; i < 200 && c->rows().empty(); ++i) pump();
  ASSERT_EQ(c->rows().size(), 3u);
  // Rank change 0: the row shows the level alone.
  ASSERT_TRUE(c->rankRow());
  ASSERT_EQ(c->rankRow()->texts().size(), 1u);
  EXPECT_EQ(c->rankRow()->texts()[0]->getString(), "40");
  // The last line-up's row is the lowest.
  EXPECT_LT(c->rows()[0]->getPosition().y, c->rows()[2]->getPosition().y);
  // The rank row is already built, as its text could be read above, but it comes into view last:
  // the button is visible after 0.95 seconds, the rank row after a further 0.2.
  EXPECT_FALSE(c->rankRow()->isVisible());
  EXPECT_FALSE(c->nextButton()->isVisible());
  runFor(0.95);
  EXPECT_TRUE(c->nextButton()->isVisible());
  ASSERT_TRUE(c->board());
  EXPECT_EQ(c->board()->showType(), 1);
  runFor(0.2);
  EXPECT_TRUE(c->rankRow()->isVisible());
  c->onNext();
  EXPECT_EQ(posted, (std::vector<std::string_view>{BATTLE_SUCCESS}));
}

class ReplayShots : public ReplaySeries {
 protected:
  // Renders at 1136 by 640, the size of the layouts, and with real glyphs. The text service can
  // only be replaced once the base has made the director.
  ReplayShots() : ReplaySeries(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Built after the base class and destroyed before it, so the director it was given exists for
  // its whole life.
  ShotKeeper shots{*director, "battle-results-shots"};
};

TEST_F(ReplayShots, AReplayResult) {
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_Arean, {30002, 0}));
  router().onPveBattleOver4Replay(BWIN, 3, "Ann", "Bo");
  for (int i = 0; i < 4; ++i) pump();
  ASSERT_TRUE(find<UIReplaySettlementController>("Ladder"));
  // Five seconds go past the title at 1.05 and the sentence at 4.55, so the picture shows the
  // finished screen.
  runFor(5.0);
  EXPECT_GT(shots.keep("replay.png", {400, 150, 600, 340}), 4u);
}

}  // namespace
}  // namespace orv::app::battlem_test
