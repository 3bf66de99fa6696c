// The world boss end to end: the built client against the built server as
// the side-mode account, its heroes raised and a world-boss line-up saved,
// the server's clock at 21:04:00. The city's entry opens the screen with the
// window coming; at 21:05 the fight opens, the automatic fight goes straight
// to the battle, its result is reported (the server's record comes back and
// the screen redraws with it) and the result screen closes by itself; the
// screen's ranking button then shows the player first with that damage.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/login/DevServerClient.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/uitab/battleSettlement/UIDamageSettlementControllers.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/uitab/worldBoss/UIWorldBossController.h"
#include "app/uitab/worldBoss/worldBossHurtRankItem.h"
#include "app/uitab/worldBoss/worldBossRankController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::worldboss_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kWorldBossRoadAccount = "50505";
// The battle-end fixture's boss.
constexpr int64_t kWorldBossRoadMaxHp = 100000;

class UIWorldBossRoad : public SharedServerRoad<UIWorldBossRoad> {
 public:
  // The side-mode record with its heroes raised and the shop's attack five
  // saved as the world-boss line-up.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto rec = strongSideModeRecord();
    if (!rec) return;
    copyLineUp(*rec, FMT_MSHOP_INS, FMT_WORLDBOSS_CHLG_INS);
    dir.write("fixtures/entergame.50505.json", rec->dump(1));
    DevServerProcess::copyShipped(dir, "battleend.json");
  }

 protected:
  UIWorldBossRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(takeServer()); }
  void ctl(std::vector<std::string> args) {
    std::string out;
    ASSERT_EQ(server->ctl(args, &out), 0) << out;
  }
  static std::shared_ptr<UIWorldBossController> bossScreen() {
    for (const auto& name : ScenesM->realNamesOf(UIWorldBossController::kName))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<UIWorldBossController>(ui->controllerPtr())) return c;
    return nullptr;
  }
};

TEST_F(UIWorldBossRoad, OpensAt2105FightsAutomaticallyAndRedrawsWithTheServersRecord) {
  // 2 h 56 min before the server's midnight: 21:04:00.
  server->waitReady();
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "midnight-10560s"}));
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kWorldBossRoadAccount));
  confirmPrompts();
  ASSERT_TRUE(until([] { return WorldBossM->getIsOpen() && WorldBossM->getWorldBossStatus() == 2; }, 30.0, 1.0 / 24));

  // The window is a minute away: the screen opens with its countdown, no fight.
  MenuM->clickWorldBoss();
  ASSERT_TRUE(until([] { return bossScreen() != nullptr; }, 30.0, 1.0 / 24));
  auto screen = bossScreen();
  EXPECT_EQ(screen->statusText(), getLangTxt("即将开启"));
  EXPECT_FALSE(screen->fightEnabled());
  EXPECT_EQ(screen->levelText(), "Lv.3");

  // 21:05: the next heartbeat brings the clock, the window opens.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+61s"}));
  ASSERT_TRUE(until([&] { return screen->statusText() == getLangTxt("挑战进行中"); }, 60.0, 1.0 / 24));
  EXPECT_TRUE(screen->fightEnabled());

  // The automatic fight: no question, straight into the battle.
  screen->setAutoFight(true);
  screen->fight();
  ASSERT_TRUE(until([] { return shownBattleScreen() && BattleM->session().running(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(BattleM->BattleInsID.ID, luaDefine::WORLDBOSS_INS_ID);
  shownBattleScreen()->sendSpeedUp(3);
  ASSERT_TRUE(until([] { return shownBattleScreen() && shownBattleScreen()->result().has_value(); }, 240.0, 1.0 / 12));

  // The report (2737) is answered (2738): the server's boss comes back.
  std::shared_ptr<UIWBSettlementController> result;
  ASSERT_TRUE(until([&] { return (result = shownSettlement<UIWBSettlementController>()) && result->content(); }, 60.0,
                    1.0 / 24));
  const WBPubData boss = WorldBossM->getBossData();
  EXPECT_EQ(boss.MaxHP, kWorldBossRoadMaxHp);
  EXPECT_LT(boss.CurHP, kWorldBossRoadMaxHp);
  EXPECT_TRUE(WorldBossM->getBenginFlag());
  ASSERT_EQ(WorldBossM->getBossIf().size(), 1u);
  EXPECT_EQ(screen->hpText(),
            std::to_string(static_cast<int64_t>(boss.CurHP)) + "/" + std::to_string(kWorldBossRoadMaxHp));

  // The automatic fight's result closes itself after 2 s, the battle with it.
  runFor(UIWBSettlementController::kAutoCloseSeconds - 0.5, 1.0 / 24);
  EXPECT_TRUE(shownSettlement<UIWBSettlementController>());
  ASSERT_TRUE(until([] { return !shownSettlement<UIWBSettlementController>(); }, 30.0, 1.0 / 24));
  EXPECT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(bossScreen(), screen);
  EXPECT_TRUE(screen->fightEnabled() || WorldBossM->getBossIsDied());

  // The damage ranking, by the screen's button: the only fighter is first,
  // with the damage the boss took, and is paid the first band's reward.
  const int64_t dealt = kWorldBossRoadMaxHp - static_cast<int64_t>(WorldBossM->getBossData().CurHP);
  auto* rankButton = screen->uiWidget()->seekByName(UIWorldBossController::kRankButton);
  ASSERT_NE(rankButton, nullptr);
  tapNode(*rankButton);
  std::shared_ptr<worldBossRankController> ranking;
  ASSERT_TRUE(until(
      [&] {
        for (const auto& name : ScenesM->realNamesOf(worldBossRankController::kName))
          if (auto ui = ScenesM->screenOf(name))
            ranking = std::dynamic_pointer_cast<worldBossRankController>(ui->controllerPtr());
        return ranking && ranking->selfRank().has_value();
      },
      30.0, 1.0 / 24));
  EXPECT_EQ(ranking->selfRank(), std::optional<int64_t>(1));
  EXPECT_EQ(ranking->selfDamage(), std::optional<int64_t>(dealt));
  ASSERT_EQ(ranking->rows().size(), 1u);
  EXPECT_EQ(ranking->rows()[0]->ljDmg(), std::optional<int64_t>(dealt));
  EXPECT_NE(ranking->selfAward(), nullptr);
}

}  // namespace
}  // namespace orv::app::worldboss_road
