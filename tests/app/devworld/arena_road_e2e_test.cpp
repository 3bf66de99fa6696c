// An arena challenge end to end against the built server: the versus layer
// starts the fight (801/802), the fight plays to its end on the battle
// screen, its result goes out (807), the server's battle-over notice opens
// the arena result with the rank change, and
// leaving it through "Next" leaves the board's note (1505) and closes the
// battle.
#include <gtest/gtest.h>

#include <optional>

#include "app/BattleM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battleSettlement/BonusVO.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/battleSettlement/UIArenaSettlementController.h"
#include "app/uitab/battleSettlement/battleMSGBoard/BattleMSGBoard.h"
#include "app/uitab/battleSettlement/pieces/SettleRows.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::arena_road {
namespace {

class ArenaRoadHost : public UIController {
 public:
  const char* className() const override { return "ArenaRoadHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class ArenaRoad : public DevServerClient {
 protected:
  ArenaRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    for (const char* name : {"pvpstart.json", "battleend.json"}) {
      auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name);
      ASSERT_TRUE(text) << name;
      serverDir.write(std::string("fixtures/") + name, *text);
    }
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
                                   "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<ArenaRoadHost>(), "res/uitab/test/host.json", "arenaRoadHost");
    ASSERT_TRUE(host);
    ObjNotificationM->addEventListener(BATTLE_SUCCESS, [this] { ++successes; }, "arena_road");
  }
  std::shared_ptr<UIBattleController> battleScreen() const { return shownBattleScreen(); }
  std::shared_ptr<UIArenaSettlementController> result() const {
    for (const auto& name : ScenesM->realNamesOf("Arena"))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<UIArenaSettlementController>(ui->controllerPtr())) return c;
    return nullptr;
  }

  UIControlPtr host;
  int successes = 0;
  ShotKeeper shots{*director, "arena-road-shots"};
};

TEST_F(ArenaRoad, AChallengeFightsToTheArenaResultWhoseNextLeavesTheBoardsNote) {
  PvpLoadingData d;
  d.myData = {Player->getNickname(), Player->getID(), 0, ""};
  // The arena's Rook at 95, whom the shared record at 120 is offered.
  d.tagerData = {"Rook", 20095, 0, ""};
  d.myHeroLst = {{1, 6, 40, 2}, {2, 7, 40, 3}, {3, 8, 40, 4}};
  d.tagerHeroLst = {{3, 5, 10, 1}, {4, 5, 10, 1}, {5, 5, 10, 1}};
  d.loadingID = 20095;
  // The arena screen's open reply has given the standing before the fight.
  arenaM->init(nlohmann::json{{"Rank", 120}, {"HTRank", 88}});
  auto layer = myLoadingLayout::create(host, d, EPVP_Arean);
  host->getLayer()->addChild(layer, 999);
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(BattleM->pvpType, EPVP_Arean);

  // The arena plays itself; the report's notice opens the result.
  ASSERT_TRUE(until([&] { return battleScreen() && battleScreen()->result(); }, 300.0, 1.0 / 24));
  EXPECT_EQ(battleScreen()->result()->first, battle::BWIN);
  ASSERT_TRUE(until([&] { return result() != nullptr; }, 30.0, 1.0 / 24));
  auto c = result();
  ASSERT_TRUE(c->VO());
  EXPECT_TRUE(c->VO()->pass);
  // The fixture's win takes the player from 120 to 95, short of the best
  // rank 88: the rank change shows, and the board comes without the panel.
  EXPECT_EQ(c->VO()->curRank, 95);
  EXPECT_EQ(c->VO()->rank, 25);
  ASSERT_TRUE(until([&] { return c->board() != nullptr; }, 30.0, 1.0 / 24));
  EXPECT_FALSE(c->rankLayer() && c->rankLayer()->isVisible());
  ASSERT_TRUE(c->playerRow());
  ASSERT_EQ(c->playerRow()->texts().size(), 3u);
  EXPECT_EQ(c->playerRow()->texts()[2]->getString(), "+25");
  EXPECT_GT(shots.keep("arena_result.png", engine::Rect(200, 100, 736, 440)), 4u);

  // "Next" leaves the board's note with the server and closes the battle;
  // the board takes the answer, and this hears it after.
  std::optional<MsgData> noteKept;
  NetworkM->regExtCB(MsgID::msgid_P_LVMSG_ACK, [&](MsgData& ack) { noteKept = ack; });
  ASSERT_TRUE(until([&] { return c->nextButton()->isVisible(); }, 10.0, 1.0 / 24));
  tapNode(*c->nextButton());
  ASSERT_TRUE(until([&] { return noteKept.has_value() && !battleScreen(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(noteKept->value("ErrCode", -1), 0);
  EXPECT_TRUE(c->board()->sent());
  EXPECT_FALSE(result());
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(host->getParent());
}

}  // namespace
}  // namespace orv::app::arena_road
