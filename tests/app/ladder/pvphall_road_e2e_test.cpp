// The PvP hall against the built server as "23456", one server for the
// file's roads. The arena model opens on its panel with the offered
// opponents; its ranking lists the board's sixty places four rows at a
// time, the record asks for the log and the rules show the rank. The ladder
// model opens on the season, its countdowns and the two best players;
// "进入匹配" goes through the waiting dialog (Bramble, then Morrow in his
// place), Morrow's acceptance opens the duel's line-up, its countdown runs
// out into the duel the server runs, and the settled duel refreshes the
// hall. The server's clock runs in real time, so the client's frames are
// paced to it. Pictures: the hall in both models and the arena ranking.
#include <gtest/gtest.h>

#include "app/common/LangM.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/events/LadderEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/arena/arenaMainScreen.h"
#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/arena/arenaRuleScreen.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/ladder/UILadderController.h"
#include "app/uitab/ladder/ladderMainScreen.h"
#include "app/uitab/lineup/pvp/pvpLineupController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::pvphall_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kAccount = "23456";
constexpr int64_t kBramble = 30010, kMorrow = 30001;
constexpr size_t kArenaBoard = 60;

class PvpHallRoad : public SharedServerRoad<PvpHallRoad> {
 public:
  // The shipped worlds, the duel's battle three times as fast.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/ladder.json");
    Json f = text ? Json::parse(*text, nullptr, false) : Json();
    if (f.is_object()) {
      f["battleSpeed"] = 3;
      dir.write("fixtures/ladder.json", f.dump(1));
    }
    for (const char* name : {"arena.json", "pvpstart.json", "battleend.json"}) DevServerProcess::copyShipped(dir, name);
  }

 protected:
  PvpHallRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
    seen = std::make_shared<std::vector<std::string>>();
    for (std::string_view e : {FREEPK_BATTLE, LADDER_BATTLE_SETTLE})
      ObjNotificationM->addEventListener(
          e, [seen = seen, name = std::string(e)](EventData*) { seen->push_back(name); },
          "pvphall_road_" + std::string(e));
  }
  void TearDown() override {
    for (std::string_view e : {FREEPK_BATTLE, LADDER_BATTLE_SETTLE})
      ObjNotificationM->removeEventListener(e, ListenerKey("pvphall_road_" + std::string(e)));
    SharedServerRoad::TearDown();
  }

  bool saw(std::string_view event) const { return std::find(seen->begin(), seen->end(), event) != seen->end(); }

  // Opens the hall through the router and waits for its opening reply.
  std::shared_ptr<UILadderController> openHall(int model) {
    auto ui = MenuM->clickPvpHall(model);
    EXPECT_TRUE(ui);
    if (!ui) return nullptr;
    auto hall = std::dynamic_pointer_cast<UILadderController>(ui->controllerPtr());
    EXPECT_TRUE(hall);
    if (hall) {
      EXPECT_TRUE(paced([&] { return hall->tabsActive(); }, 20.0)) << "no opening reply";
    }
    return hall;
  }
  static std::shared_ptr<pvpLineupController> duelLineUp() {
    for (const auto& name : ScenesM->realNamesOf(pvpLineupController::kScreenName))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<pvpLineupController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  static std::shared_ptr<UILadderSettlementController> ladderResult() {
    for (const auto& name : ScenesM->realNamesOf("Ladder"))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<UILadderSettlementController>(ui->controllerPtr())) return c;
    return nullptr;
  }

  std::shared_ptr<std::vector<std::string>> seen;
  ShotKeeper shots{*director, "pvphall-road-shots"};
};

TEST_F(PvpHallRoad, TheArenaModelShowsItsPanelRankingRecordAndRules) {
  auto hall = openHall(2);
  ASSERT_TRUE(hall);
  ASSERT_TRUE(hall->arenaMain());
  ASSERT_TRUE(arenaM);
  EXPECT_FALSE(arenaM->getChlgerLst().empty());
  paced([] { return false; }, 0.5);  // the figures fade in
  EXPECT_GT(shots.keep("pvp_hall_arena.png", engine::Rect(180, 60, 776, 520)), 8u);

  // The ranking: the board's sixty places, four rows at once.
  hall->chooseTab(2);
  ASSERT_TRUE(hall->rankScreen());
  EXPECT_TRUE(paced([&] { return hall->rankScreen()->ranklst().size() == kArenaBoard; }, 10.0));
  EXPECT_EQ(hall->rankScreen()->idx(), 4u);
  EXPECT_EQ(hall->rankScreen()->rank(), std::optional<int64_t>(arenaM->getData().rank));
  paced([] { return false; }, 0.3);
  EXPECT_GT(shots.keep("pvp_hall_arena_ranking.png", engine::Rect(180, 60, 776, 520)), 8u);

  // The record asks for the log each time; the rules show the rank.
  hall->chooseTab(3);
  ASSERT_TRUE(hall->arenaRecord());
  paced([] { return false; }, 1.0);
  hall->chooseTab(4);
  ASSERT_TRUE(hall->arenaRules());
  EXPECT_EQ(hall->chosenTab(), 4);
  hall->closePanel();
  EXPECT_TRUE(paced([&] { return ScenesM->screenOf(UILadderController::kName) == nullptr; }, 5.0));
}

TEST_F(PvpHallRoad, TheLadderModelMatchesMorrowIntoADuelThatRefreshesTheHall) {
  auto hall = openHall(1);
  ASSERT_TRUE(hall);
  ladderMainScreen* main = hall->mainScreen();
  ASSERT_TRUE(main);
  // The season's campaign line in the player's language, its number filled in.
  const std::string campaign = getLangTxt("第%s届天梯战场战役");
  const size_t slot = campaign.find("%s");
  ASSERT_NE(slot, std::string::npos);
  EXPECT_TRUE(main->warText(0).starts_with(campaign.substr(0, slot)) &&
              main->warText(0).ends_with(campaign.substr(slot + 2)) && main->warText(0).size() > campaign.size() - 2)
      << main->warText(0);
  ASSERT_TRUE(main->king());
  paced([] { return false; }, 0.5);
  EXPECT_GT(shots.keep("pvp_hall_ladder.png", engine::Rect(180, 60, 776, 520)), 8u);

  // Bramble is matched first; Morrow takes his place 3 s later and accepts.
  main->clickEnter();
  EXPECT_TRUE(
      paced([&] { return main->invite() && main->ackHostIf() && main->ackHostIf()->playerId == kBramble; }, 10.0));
  EXPECT_TRUE(paced([&] { return main->ackHostIf() && main->ackHostIf()->playerId == kMorrow; }, 10.0));
  EXPECT_TRUE(paced([&] { return duelLineUp() != nullptr; }, 10.0)) << "no duel line-up";
  auto lineUp = duelLineUp();
  ASSERT_TRUE(lineUp);
  EXPECT_EQ(lineUp->fight().hostId(), kMorrow);

  // The line-up's countdown runs out into the duel the server runs.
  EXPECT_TRUE(paced([&] { return shownBattleScreen() != nullptr; }, 40.0)) << "no battle screen";
  if (shownBattleScreen()) {
    EXPECT_EQ(BattleM->pvpType, EPVP_Ladder);
  }
  EXPECT_TRUE(paced([&] { return saw(FREEPK_BATTLE); }, 150.0)) << "the duel did not end";
  EXPECT_TRUE(paced([&] { return ladderResult() != nullptr; }, 30.0)) << "no result screen";
  if (auto r = ladderResult()) {
    EXPECT_TRUE(paced([&] { return r->nextButton() && r->nextButton()->isVisible(); }, 20.0));
    if (r->nextButton()) tapNode(*r->nextButton());
  }
  // The hall asked for the ladder again; the applied reply settles it.
  EXPECT_TRUE(paced([&] { return saw(LADDER_BATTLE_SETTLE); }, 20.0));
}

}  // namespace
}  // namespace orv::app::pvphall_road
