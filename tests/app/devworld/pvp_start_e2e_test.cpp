// The start of a battle the server starts, end to end against the built
// server: an arena challenge asks for its sides, starts the battle under the
// versus layer and closes the layer once both bars are full; a duel's layer
// follows both clients' progress through the server's reports, the
// opponent's full one second after the first.
#include <gtest/gtest.h>

#include "app/BattleM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/host/CommandLine.h"
#include "app/host/DevArena.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/devworld/ShotKeeper.h"
#include "app/battlem/ShownScreens.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

constexpr int64_t kRook = 20095;

class StartHost : public UIController {
 public:
  const char* className() const override { return "StartHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class PvpStartRoad : public DevServerClient {
 protected:
  PvpStartRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/pvpstart.json");
    ASSERT_TRUE(text);
    serverDir.write("fixtures/pvpstart.json", *text);
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
                                   "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<StartHost>(), "res/uitab/test/host.json", "startHost");
    ASSERT_TRUE(host);
  }
  PvpLoadingData challenge(int64_t target) const {
    PvpLoadingData d;
    d.myData = {Player->getNickname(), Player->getID(), 0, ""};
    d.tagerData = {"白鸦", target, 0, ""};
    d.myHeroLst = {{1, 6, 40, 2}, {2, 7, 40, 3}, {3, 8, 40, 4}};
    d.tagerHeroLst = {{3, 5, 10, 1}, {4, 5, 10, 1}, {5, 5, 10, 1}};
    d.loadingID = target;
    return d;
  }
  std::shared_ptr<UIBattleController> screen() const { return shownBattleScreen(); }

  UIControlPtr host;
  ShotKeeper shots{*director, "pvp-start-shots"};
};

TEST_F(PvpStartRoad, AnArenaChallengeStartsUnderTheVersusLayerWhichGoesWhenBothBarsAreFull) {
  // The layer as the player sees it while the sides come.
  // The arena's Rook, whom the shared record at rank 120 is offered.
  auto shown = basePvpLoading::create(host, challenge(kRook));
  host->getLayer()->addChild(shown, 999);
  runFor(0.1);
  EXPECT_GT(shots.keep("versus_layer.png", engine::Rect(100, 100, 936, 440)), 4u);
  shown->removeLayer();
  auto layer = myLoadingLayout::create(host, challenge(kRook), EPVP_Arean);
  host->getLayer()->addChild(layer, 999);
  ASSERT_TRUE(until([&] { return screen() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(BattleM->pvpType, EPVP_Arean);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{ARENA_INS_ID, 0}));
  EXPECT_EQ(BattleM->EnemyPlayerID, kRook);
  EXPECT_EQ(screen()->enemyData().Nickname, "白鸦");
  EXPECT_FALSE(screen()->myData().HeroIf.empty());
  ASSERT_TRUE(until([&] { return layer->removed(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(layer->goestLoad()->getPercent(), 100);
  EXPECT_EQ(layer->hostLoad()->getPercent(), 100);
  EXPECT_FALSE(layer->getParent());
}

TEST_F(PvpStartRoad, ADuelsLayerFollowsBothClientsThroughTheServersReports) {
  auto layer = myLoadingLayout::create(host, challenge(3003), EPVP_Ladder);
  host->getLayer()->addChild(layer, 999);
  ASSERT_TRUE(until([&] { return screen() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{LADDER_INS_ID, 0}));
  EXPECT_EQ(screen()->enemyData().Nickname, "鹪鹩");
  // The opponent is at 0 until the server says otherwise.
  ASSERT_TRUE(until([&] { return layer->goestLoad()->getPercent() > 0; }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([&] { return layer->hostLoad()->getPercent() == 100; }, 30.0, 1.0 / 32));
  EXPECT_FALSE(layer->removed() && layer->goestLoad()->getPercent() < 100);
  ASSERT_TRUE(until([&] { return layer->removed(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(layer->goestLoad()->getPercent(), 100);
}

TEST_F(PvpStartRoad, AStartTheServerRefusesShowsItsErrorAndStartsNothing) {
  PvpLoadingData d = challenge(2002);
  auto layer = myLoadingLayout::create(host, d, EPVP_Study);  // no kind the server starts
  host->getLayer()->addChild(layer, 999);
  ASSERT_TRUE(until([&] { return layer->removed(); }, 30.0, 1.0 / 32));
  runFor(1.0);
  EXPECT_FALSE(screen());
}

TEST_F(PvpStartRoad, TheTestersArenaEntryChallengesTheFilesOpponentFromTheMainCity) {
  std::string error;
#ifdef ORVANE_DEV_TOOLS  // a release client's command line knows no tester entry
  auto o = parseCommandLine({"--dev-arena", "arena.json"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->devArena, "arena.json");
  EXPECT_FALSE(parseCommandLine({"--dev-arena", ""}, error));
#endif
  files.write("arena.json", "[1]");
  EXPECT_FALSE(readDevArena(files.file("arena.json"), error));
  auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/../dev/arena-rook.json");
  ASSERT_TRUE(text);
  files.write("arena.json", *text);
  auto arena = readDevArena(files.file("arena.json"), error);
  ASSERT_TRUE(arena) << error;
  EXPECT_EQ(arena->enemyId, kRook);
  EXPECT_EQ(arena->heroes.size(), 3u);
  scheduleDevArena(*arena);
  ASSERT_TRUE(until([&] { return screen() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(BattleM->pvpType, EPVP_Arean);
  EXPECT_EQ(BattleM->EnemyPlayerID, kRook);
}

}  // namespace
}  // namespace orv::app
