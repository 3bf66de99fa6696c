// The versus layer and the start handshake against a loopback game server:
// the bars, the closing rules of the half-PvP modes and of the ladder, the
// start requests by kind, the answers that start a battle, close the
// pre-battle screen or start nothing, and the answer that never comes.
#include "BattleFixture.h"

#include "app/BattleViews.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/props/heroprop.h"
#include "app/models/EnemyM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/common/LangM.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::battlem_test {
namespace {

using Json = nlohmann::json;

// A controller with empty lifecycle hooks that serves as the pre-battle screen under the versus
// layer. The tests need only its presence: they look it up in ScenesM as "startScreen" to tell
// whether an answer closed it or left it standing.
class StartScreen : public UIController {
 public:
  const char* className() const override { return "StartScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

constexpr const char* kStartLayout = "res/uitab/test/start.json";

class PvpLoading : public BattleFixture {
 protected:
  // Puts the start screen up before any test body runs, since each layer is created with owner and
  // added to its layer. Each of the three events gets its own listener key, built from the event
  // name, so that the destructor can rebuild the same key and remove exactly that listener.
  PvpLoading() {
    files.write(kStartLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                  "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<StartScreen>(), kStartLayout, "startScreen");
    EXPECT_TRUE(owner);
    for (auto name : {LADDER_LOADING, MINE_CLOSE_FMT, INSTANCE_DISTORY_UI})
      ObjNotificationM->addEventListener(name, [this, n = std::string(name)](EventData*) { posted.push_back(n); },
                                         ListenerKey("pvp-test-" + std::string(name)));
  }
  // The listeners capture this and write to posted, so they must be gone before the fixture is; an
  // event posted later would otherwise write into a destroyed vector. The prompt is closed so that
  // it does not reach into the next test.
  ~PvpLoading() override {
    PromptPanel::close();
    for (auto name : {LADDER_LOADING, MINE_CLOSE_FMT, INSTANCE_DISTORY_UI})
      ObjNotificationM->removeEventListener(name, ListenerKey("pvp-test-" + std::string(name)));
  }

  // The player brings heroes 1 and 2, the target hero 3. loadingID is the target's ID and so
  // differs from the player's own, which makes the layer send the start request; with the player's
  // own ID it sends none and only waits.
  static PvpLoadingData arenaData(int64_t target = 2002) {
    PvpLoadingData d;
    d.myData = {"Aster", Player->getID(), 0, ""};
    d.tagerData = {"Rook", target, 0, ""};
    d.myHeroLst = {{1, 5, 10, 1}, {2, 5, 10, 1}};
    d.tagerHeroLst = {{3, 5, 10, 1}};
    d.loadingID = target;
    return d;
  }
  // A layer on the start screen's layer, as a mode's layer is put there.
  template <class L>
  std::shared_ptr<L> onScreen(std::shared_ptr<L> layer) {
    owner->getLayer()->addChild(layer, 999);
    return layer;
  }
  std::vector<Json> startRequests() const {
    std::vector<Json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_REQ)) out.push_back(Json::parse(f.body));
    return out;
  }
  static Json heroBlock(int id, int fmtIdx) {
    return {{"ID", id}, {"Lvl", 5}, {"Color", 10}, {"Star", 1}, {"Exp", 0}, {"FmtIdx", fmtIdx}, {"SkillLvl", {1, 1, 1, 1}}};
  }
  // FmtIdx counts from 1 because k is incremented before use: heroes {1, 2} get places 1 and 2.
  // The bag of skills stays an empty array rather than being left out.
  static Json sideBlock(int64_t pid, const std::string& name, std::vector<int> heroes) {
    Json list = Json::array();
    int k = 0;
    for (int h : heroes) list.push_back(heroBlock(h, ++k));
    return {{"PlayerID", pid}, {"Nickname", name}, {"TltSklBag", Json::array()}, {"HeroIf", list}};
  }
  void answer(const Json& body) {
    // Static, so the serial goes on rising from one answer to the next and across the tests of one
    // process; the first frame carries 101.
    static uint32_t serial = 100;
    peer.sendFrame(MsgID::msgid_P_PVPB_NTF, ++serial, body.dump());
    // The frame travels over the loopback connection, so a few frames must run before the client
    // has read it and acted on it. Callers can then check the outcome straight after this call.
    for (int i = 0; i < 6; ++i) pump();
  }
  // A complete answer that starts a battle. The failure cases copy it and spoil one part each, so
  // that nothing else can be the reason why no battle starts.
  Json arenaAnswer(int kind = EPVP_Arean) const {
    return {{"ErrCode", 0},
            {"PvpType", kind},
            {"MInfo", sideBlock(Player->getID(), "Aster", {1, 2})},
            {"EInfo", sideBlock(2002, "Rook", {3})}};
  }
  bool battling() const { return screen() != nullptr; }
  // Sends a progress report as the server does. A body names up to two players by PlayerID1 and
  // PlayerID2, each with its PerCent of the same number; the order does not tie a number to a side
  // of the layer.
  void percent(const Json& body) {
    static uint32_t serial = 500;
    peer.sendFrame(MsgID::msgid_P_PVPB_PERC_NTF, ++serial, body.dump());
    for (int i = 0; i < 4; ++i) pump();
  }

  UIControlPtr owner;
  std::vector<std::string> posted;
};

TEST_F(PvpLoading, ABarNeverMovesBackCountsAboveAHundredAsFullAndRunsItsFill) {
  auto bar = myNumLodingBar::create(false);
  runningScene()->addChild(bar);
  EXPECT_EQ(bar->label(), "0%");
  bar->setPercent(50);
  EXPECT_LT(bar->shownPercent(), 50.f);  // the fill runs after the value
  // The value is 50 at once while the drawn fill needs time to catch up; a quarter of a second is
  // enough for it to arrive.
  runFor(0.25);
  EXPECT_FLOAT_EQ(bar->shownPercent(), 50.f);
  // The return value tells whether the bar moved: a lower value and an equal one both give false
  // and leave value and label at 50.
  EXPECT_FALSE(bar->setPercent(30));
  EXPECT_FALSE(bar->setPercent(50));
  EXPECT_EQ(bar->getPercent(), 50);
  EXPECT_EQ(bar->label(), "50%");
  int full = 0;
  bar->setOnFull([&] { ++full; });
  // 120 is cut to 100, and the full notice is not sent at once. The two waits below pin it between
  // 0.25 and 0.35 seconds after this call.
  bar->setPercent(120);
  EXPECT_EQ(bar->getPercent(), 100);
  EXPECT_EQ(bar->label(), "100%");
  runFor(0.25);
  EXPECT_EQ(full, 0);
  runFor(0.1);
  EXPECT_EQ(full, 1);
  bar->setPercent(100);
  runFor(1.0);
  EXPECT_EQ(full, 1);  // once
  // A bar gone before its notice posts nothing.
  auto gone = myLoadingBar::create(true);
  // The callback would raise full to 2 if a pending notice outlived its bar, so the unchanged
  // count after a second proves that destroying the bar drops the notice.
  gone->setOnFull([&] { ++full; });
  gone->setPercent(100);
  gone.reset();
  runFor(1.0);
  EXPECT_EQ(full, 1);
}

TEST_F(PvpLoading, SixHeroesShowFiveNearestTheCentreFirstAndNoUnitFromAThousand) {
  PvpLoadingData d = arenaData();
  // Seven entries: 1001 is dropped as no hero, which leaves 1 to 6, and only the first five of
  // those get a card, so hero 6 is missing from both rows.
  d.myHeroLst = {{1, 1, 1, 1}, {2, 1, 1, 1}, {1001, 1, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}, {5, 1, 1, 1}, {6, 1, 1, 1}};
  d.tagerHeroLst = d.myHeroLst;
  auto layer = onScreen(basePvpLoading::create(owner, d));
  auto ids = [](heroIconLayout* row) {
    std::vector<int> out;
    for (const auto& c : row->cards()) out.push_back(c->heroId());
    return out;
  };
  // Left to right: the player's first hero stands right (nearest the
  // centre), the target's first stands left.
  EXPECT_EQ(ids(layer->goestCards()), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(ids(layer->hostCards()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(layer->goestPlate()->nickname(), "Aster");
  EXPECT_EQ(layer->hostPlate()->nickname(), "Rook");
  // The cards carry the heroes' Chinese names, none in English.
  for (const char* language : {"en", "cn"}) {
    BuildConfig b = config();
    b.ORVANE_LANGUAGE = language;
    // The language is read while the card is built, so the scoped configuration has to be in place
    // before create and last until the label has been checked.
    ScopedBuildConfig scoped(b);
    auto card = heroCard::create({5, 1, 1, 1}, true);
    if (std::string(language) == "en") {
      EXPECT_FALSE(card->nameLabel());
    } else {
      ASSERT_TRUE(card->nameLabel());
      EXPECT_EQ(card->nameLabel()->getString(), props::heroprop().getProp(5)->Name.cn);
    }
  }

  // Built from two battle sides: heroes only, in order.
  SideBattleData side = mySide({1, 2});
  // The monster with ID 10001 is the third entry of the side. getLoadData must skip it, so two
  // heroes come back and not three.
  side.HeroIf.push_back(monster(10001, 3));
  auto [player, heroes] = basePvpLoading::getLoadData(side);
  EXPECT_EQ(player.id, Player->getID());
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(heroes[0].id, 1);
  EXPECT_EQ(heroes[1].id, 2);
}

TEST_F(PvpLoading, InHalfPvpTheTargetIsFullAtOnceAndTheLayerGoesAFifthOfASecondAfterTheOwnBarFills) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto layer = onScreen(myLoadingLayout::create(owner, arenaData(), EPVP_Arean));
  for (int i = 0; i < 6; ++i) pump();
  ASSERT_EQ(startRequests().size(), 1u);
  // The arena request holds just the kind and the enemy. The comparison is of the whole body, so
  // an extra "P" block would fail here.
  EXPECT_EQ(startRequests()[0], (Json{{"PvpType", EPVP_Arean}, {"EnemyID", 2002}}));
  answer(arenaAnswer());
  ASSERT_TRUE(battling());
  EXPECT_EQ(BattleM->params.insID, (InsKey{ARENA_INS_ID, 0}));
  EXPECT_FALSE(layer->waitingForAnswer());
  // No progress report has been sent in this test, so the target's bar can fill only through the
  // rule of the half-PvP modes.
  for (int i = 0; i < 200 && layer->hostLoad()->getPercent() < 100; ++i) pump();
  EXPECT_EQ(layer->hostLoad()->getPercent(), 100);
  // The own bar follows the overlay; the layer stays until it is full.
  EXPECT_TRUE(layer->getParent());
  // Smaller frame steps make the loop stop close to the moment the own bar reaches 100. The
  // closing delay is measured from there: the layer is still up after 0.25 seconds and gone after
  // 0.35.
  for (int i = 0; i < 400 && layer->goestLoad()->getPercent() < 100; ++i) pump(1.0 / 96);
  ASSERT_EQ(layer->goestLoad()->getPercent(), 100);
  runFor(0.25);
  EXPECT_TRUE(layer->getParent());
  runFor(0.1);
  EXPECT_FALSE(layer->getParent());
  EXPECT_TRUE(layer->removed());
  EXPECT_EQ(std::count(posted.begin(), posted.end(), std::string(MINE_CLOSE_FMT)), 1);
  EXPECT_EQ(EnemyM->enemylst().size(), 1u);
  // Later reports change nothing.
  percent({{"PlayerID1", 2002}, {"PerCent1", 100}});
  // Both bars have been counted, one each, so the count stands at 2. A report that comes after the
  // layer was removed must not raise it to 3.
  EXPECT_EQ(layer->deviceOkNum(), 2);
}

TEST_F(PvpLoading, TheLadderWaitsForBothAndCountsOnlyItsOwnBarsNotices) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // An older layer of the same player still shown: its bars' notices are
  // its own. The newest layer holds the progress messages.
  auto other = onScreen(basePvpLoading::create(owner, arenaData(3003)));
  auto layer = onScreen(basePvpLoading::create(owner, arenaData()));
  percent({{"PlayerID1", Player->getID()}, {"PerCent1", 100}, {"PlayerID2", 2002}, {"PerCent2", 40}});
  other->onPercent({{"PlayerID1", Player->getID()}, {"PerCent1", 100}});
  runFor(0.5);
  // Both layers have one full bar now. If a layer counted the other's notice as well, it would
  // reach 2 and close although its target is still loading.
  EXPECT_EQ(layer->deviceOkNum(), 1);
  EXPECT_EQ(other->deviceOkNum(), 1);
  EXPECT_TRUE(layer->getParent());
  // A notice without a layer is nobody's.
  ObjNotificationM->postEvent(LADDER_LOADING);
  EXPECT_EQ(layer->deviceOkNum(), 1);
  // Two entries that must be ignored: 30 is below the 40 already shown for the target, and 777 is
  // neither of the two players, so its 100 must not fill a bar.
  percent({{"PlayerID1", 2002}, {"PerCent1", 30}, {"PlayerID2", 777}, {"PerCent2", 100}});
  runFor(0.5);
  EXPECT_EQ(layer->hostLoad()->getPercent(), 40);
  EXPECT_TRUE(layer->getParent());
  percent({{"PlayerID1", 2002}, {"PerCent1", 100}});
  runFor(0.5);
  EXPECT_FALSE(layer->getParent());
  // The closing of the newer layer leaves the older one alone: it still has one full bar and stays
  // on the screen.
  EXPECT_EQ(other->deviceOkNum(), 1);
  EXPECT_TRUE(other->getParent());
}

TEST_F(PvpLoading, TheInvitedSideSendsNothingAndStillStartsOnTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(connect());
  PvpLoadingData d = arenaData();
  // The player's own ID as loadingID marks the side that was invited. startBody then gives no
  // body, so no request leaves the client.
  d.loadingID = Player->getID();
  auto layer = onScreen(myLoadingLayout::create(owner, d, EPVP_Ladder));
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_TRUE(startRequests().empty());
  EXPECT_TRUE(layer->waitingForAnswer());  // for the server's battle data
  answer(arenaAnswer(EPVP_Ladder));
  ASSERT_TRUE(battling());
  EXPECT_EQ(BattleM->params.insID, (InsKey{LADDER_INS_ID, 0}));
  // On the ladder the start of the battle does not close the layer; it waits until both bars are
  // full, and no progress has been reported yet.
  EXPECT_TRUE(layer->getParent());
  EXPECT_FALSE(layer->waitingForAnswer());
}

TEST_F(PvpLoading, StartRequestsByKind) {
  PvpLoadingData d;
  d.loadingID = 1000;
  d.ID = 7;
  d.SID = 2;
  d.PlayeID = 88;
  d.ChapterID = 3;
  const int64_t me = Player->getID();
  // For this kind P1 is the player ID 88, P2 the ID 7 and P3 the SID 2, while EnemyID comes from
  // loadingID.
  EXPECT_EQ(*myLoadingLayout::startBody(d, EPVP_DevilInvade, me),
            (Json{{"PvpType", 5}, {"EnemyID", 1000}, {"P", {{"P1", 88}, {"P2", 7}, {"P3", 2}}}}));
  d.PlayeID = me;
  // Here P1 is the chapter 3 and the ID 7 moves to P5. There is no P4, and the server's block must
  // not get one as a filler.
  EXPECT_EQ(*myLoadingLayout::startBody(d, EPVP_UnionIns, me),
            (Json{{"PvpType", 6},
                  {"EnemyID", 1000},
                  {"P", {{"P1", 3}, {"P2", me}, {"P3", UnionM->getPerUnionID()}, {"P5", 7}}}}));
  d.mine = PvpLoadingData::MineRob{55, 4004, 6, 0, {}, {}};
  // The mine data decides here: EnemyID is 4004 from the mine and not the 1000 still held in
  // loadingID.
  EXPECT_EQ(*myLoadingLayout::startBody(d, EPVP_MineRob, me),
            (Json{{"PvpType", 8}, {"EnemyID", 4004}, {"P", {{"P1", 55}, {"P2", 4004}, {"P3", 6}}}}));
  d.loadingID = 3003;
  // The mine data is still set from the step before, yet the escort request ignores it and takes
  // its enemy from loadingID again.
  EXPECT_EQ(*myLoadingLayout::startBody(d, EPVP_Escort, me), (Json{{"PvpType", 4}, {"EnemyID", 3003}}));
  d.loadingID = me;
  // The result has to be tested before it is dereferenced, because a ladder start under the
  // player's own ID has no body at all.
  EXPECT_FALSE(myLoadingLayout::startBody(d, EPVP_Ladder, me));
}

TEST_F(PvpLoading, TheCoOperativeKindsCloseThePreBattleScreenOnTheAnswerAndTheUnionLayerIsNeverShown) {
  ASSERT_NO_FATAL_FAILURE(connect());
  struct Case {
    int kind;
    bool visible;
  };
  for (Case c : {Case{EPVP_DevilInvade, true}, Case{EPVP_UnionIns, false}}) {
    SCOPED_TRACE(c.kind);
    // The first pass ends with the start screen closed and owner reset, so the second pass has to
    // put a new one up.
    if (!owner) owner = ScenesM->addCCSUI(std::make_shared<StartScreen>(), kStartLayout, "startScreen");
    ASSERT_TRUE(owner);
    mySide({1, 2});  // the stage's fight line-up
    PvpLoadingData d;
    d.loadingID = 1000;
    d.ID = 1;
    d.SID = 1;
    d.PlayeID = Player->getID();
    d.fmtTyp = 1;
    int onBattle = 0;
    if (c.kind == EPVP_UnionIns) {
      d.PvpType = EPVP_UnionIns;
      // The hidden layer hands these on when the battle starts: 1234 must arrive as params.p1, and
      // the callback must run exactly once.
      d.unionIns = PvpLoadingData::UnionIns{Json(1234), nullptr, [&] { ++onBattle; }};
    }
    // Events of the pass before would be counted again below, where exactly one
    // INSTANCE_DISTORY_UI is expected for each kind.
    posted.clear();
    auto layer = onScreen(myLoadingLayout::create(owner, d, c.kind));
    EXPECT_EQ(layer->goestLoad()->getParent()->isVisible(), c.visible);
    // No EInfo here: these kinds fight the monsters of stage {1, 1}, so an answer without an enemy
    // side still starts a battle. For the arena kind the same gap starts nothing.
    Json body{{"ErrCode", 0}, {"PvpType", c.kind}, {"MInfo", sideBlock(Player->getID(), "Aster", {1, 2})}};
    // The inner braces make EnemyHM an array with one object, which has to come out as one entry
    // of enemyHPMP with CurHP 40.
    if (c.kind == EPVP_UnionIns) body["EnemyIf"] = {{"EnemyHM", {{{"Idx", 1}, {"CurHP", 40}, {"MP", 0}}}}};
    answer(body);
    EXPECT_TRUE(layer->removed());
    EXPECT_TRUE(ScenesM->realNamesOf("startScreen").empty()) << "the pre-battle screen goes with its layer";
    EXPECT_EQ(std::count(posted.begin(), posted.end(), std::string(INSTANCE_DISTORY_UI)), 1);
    ASSERT_TRUE(battling());
    EXPECT_EQ(BattleM->params.insID, (InsKey{1, 1}));
    EXPECT_EQ(BattleM->pvpType, c.kind);
    if (c.kind == EPVP_UnionIns) {
      ASSERT_EQ(BattleM->params.enemyHPMP.size(), 1u);
      EXPECT_EQ(BattleM->params.enemyHPMP[0].CurHP, 40);
      EXPECT_EQ(BattleM->params.p1, Json(1234));
      EXPECT_EQ(onBattle, 1);
    }
    // The battle screen must be gone before the next pass, or battling() would be true from the
    // battle of this one.
    closeBattleScreen();
    owner.reset();
  }
}

TEST_F(PvpLoading, AnswersThatStartNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  struct Case {
    const char* what;
    Json body;
    // Whether the player is told: the two error codes bring up a prompt, while the other answers
    // close the layer silently.
    bool prompt;
  };
  Json noHeroes = arenaAnswer();
  noHeroes["EInfo"]["HeroIf"] = Json::array();
  Json noSide = arenaAnswer();
  noSide.erase("EInfo");
  const Case cases[] = {
      {"an error code", {{"ErrCode", 18}}, true},
      {"a wrong-typed error code", {{"ErrCode", "x"}}, true},
      {"an unknown kind", [&] { Json b = arenaAnswer(); b["PvpType"] = 42; return b; }(), false},
      {"a side without heroes", noHeroes, false},
      {"a side missing", noSide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A prompt left by the case before would be found by the check below and hide that this case
    // shows none.
    PromptPanel::close();
    auto layer = onScreen(myLoadingLayout::create(owner, arenaData(), EPVP_Arean));
    answer(c.body);
    EXPECT_TRUE(layer->removed());
    EXPECT_FALSE(layer->getParent());
    EXPECT_FALSE(battling());
    EXPECT_EQ(!PromptPanel::last().empty(), c.prompt);
    EXPECT_EQ(ScenesM->realNamesOf("startScreen").size(), 1u) << "the screen beneath stays";
  }
}

TEST_F(PvpLoading, AnAnswerThatNeverComesClosesTheLayerAfterFifteenSecondsWithThePrompt) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto layer = onScreen(myLoadingLayout::create(owner, arenaData(), EPVP_Arean));
  EXPECT_TRUE(layer->waitingForAnswer());
  // The waits add up to 15.1 seconds, with the layer still up at 14.9, so the limit is held to
  // within a fifth of a second.
  runFor(14.9);
  EXPECT_TRUE(layer->getParent());
  runFor(0.2);
  EXPECT_FALSE(layer->getParent());
  bool prompted = false;
  for (const auto& child : runningScene()->getChildren())
    if (std::string(child->typeName()) == "PromptPanel") prompted = true;
  EXPECT_TRUE(prompted);
  // A complete answer that would start a battle in time. Once the wait has been given up, it must
  // be dropped.
  answer(arenaAnswer());  // too late: nothing starts
  EXPECT_FALSE(battling());
}

TEST_F(PvpLoading, TheQuestionToWatchABusyFightLiveStaysInsideItsDialogInBothLanguages) {
  // The check compares sizes of drawn text, so the text service with real font measures has to be
  // in place before the dialog is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&](const std::string& language) {
    SCOPED_TRACE(language);
    auto node = BattleViewsM->askToWatch(getLangTxt(BattleManager::kLiveBusyText), [] {});
    auto* dialog = dynamic_cast<dialogBoxNew*>(node.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->txtBg()->getChildren().empty());
    const engine::Rect area = orv::test::worldBox(*dialog->txtBg());
    // The question is the last child of the text background. Both boxes are in world coordinates,
    // so they can be compared edge by edge whatever their parents are.
    const engine::Rect text = orv::test::worldBox(*dialog->txtBg()->getChildren().back());
    EXPECT_GE(text.minX(), area.minX());
    EXPECT_LE(text.maxX(), area.maxX());
    EXPECT_GE(text.minY(), area.minY());
    EXPECT_LE(text.maxY(), area.maxY());
    // The body runs once for each language, so the dialog is taken down before the next one is
    // built.
    node->removeFromParent();
  });
}

TEST_F(PvpLoading, AReplaysLayerFillsFromThisClientsLoadingAndSendsNothingToTheDuelServer) {
  ASSERT_NO_FATAL_FAILURE(connect());
  SideBattleData me = mySide({1, 2});
  SideBattleData them = enemySide({1}, 2002);
  auto holder = BattleViewsM->makePvpLoading(me, them);
  auto* held = dynamic_cast<PvpLoadingHolder*>(holder.get());
  ASSERT_TRUE(held && held->layer());
  // A shared pointer of its own keeps the layer alive after it has left the screen, so that
  // removed() can still be read.
  std::shared_ptr<basePvpLoading> layer = std::static_pointer_cast<basePvpLoading>(held->layer()->shared_from_this());
  EXPECT_EQ(layer->getParent(), runningScene());
  BattleParams p = paramsOf(EPVP_Ladder, {LADDER_INS_ID, 0});
  p.playLogFlag = PlayLogFlag::Replay;
  BattleM->battle(me, them, p);
  for (int i = 0; i < 400 && !layer->removed(); ++i) pump();
  EXPECT_TRUE(layer->removed());
  // The kind is the ladder, whose layer otherwise waits for the server's reports; in a replay the
  // bars fill without any progress request being sent.
  EXPECT_TRUE(framesOf(MsgID::msgid_P_PVPB_PERC_REQ).empty());
  // The manager's hold removes a layer still shown.
  auto again = BattleViewsM->makePvpLoading(me, them);
  auto second = std::static_pointer_cast<basePvpLoading>(
      dynamic_cast<PvpLoadingHolder*>(again.get())->layer()->shared_from_this());
  // Destroying the holder takes the layer off the scene. second still owns the layer, so its
  // missing parent can be checked afterwards.
  again.reset();
  EXPECT_FALSE(second->getParent());
  closeBattleScreen();
}

}  // namespace
}  // namespace orv::app::battlem_test
