// The world-boss screen over a fresh set of models and a scripted loopback
// game server, on the virtual clock: the router's entry asks for the record
// and opens the screen on its reply (a toast while the window is closed),
// the boss and its rewards drawn from the record, the countdown of the
// window's start or end, the redraw when the record changes, the fight that
// starts the battle against the boss's carried hit points, and the closing
// at the window's end with no tick reaching the closed screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/uitab/worldBoss/UIWorldBossController.h"
#include "app/worldBoss/WorldBossRouterHooks.h"

namespace orv::app::worldboss_screen_test {
namespace {

using Json = nlohmann::json;

class UIWorldBossScreen : public models_test::ScreenFixture {
 protected:
  UIWorldBossScreen() {
    connect();
    WorldBossM->setIsOpen(50);
    worldboss_test::wireWorldBossRouter();
    MenuM->hooks().toast = [this](const std::string& text, UIControl*) { toasts.push_back(text); };
  }
  ~UIWorldBossScreen() override {
    for (const auto& name : ScenesM->realNamesOf(UIWorldBossController::kName)) ScenesM->destroyCCSUI(name);
  }

  // Moves the server clock to that time of day and runs the city's status check.
  void at(int h, int m, int s) {
    TimeEventM->syncSevTime(1767225600);
    const int64_t now = TimeEventM->getTodayPassSecs();
    TimeEventM->syncSevTime(1767225600 + (h * 3600 + m * 60 + s - now));
    WorldBossM->checkOpenTime();
  }
  // A server time (as the server sends it) of today at that time of day.
  int64_t serverAt(int h, int m, int s) const {
    return TimeEventM->getSecTimeByHMS(h, m, s) - TimeEventM->timeZoneDifTime();
  }
  // Whole seconds of frames (the server clock runs with them), the city's
  // status check after each.
  void pass(int secs) {
    for (int i = 0; i < secs; ++i) {
      settle(1.0);
      WorldBossM->checkOpenTime();
    }
  }
  // The record of a level-`lvl` boss, fought in today's window at 21:06
  // down to `cur` of `max` when `fought`.
  Json record(int lvl, bool fought, double cur = 0, double max = 0) const {
    Json pub = {{"BossLvl", lvl}, {"lastChlgRes", 0}, {"FirstBT", fought ? serverAt(21, 6, 0) : 0}};
    if (fought) pub.update({{"CurHP", cur}, {"MaxHP", max}});
    return {{"ErrCode", 0},
            {"Info", {{"WBPubData", pub}, {"WBPerData", Json::object()}, {"RankLst", Json::array()}, {"Num", 2}}}};
  }
  // The router's entry with the server answering that record.
  std::shared_ptr<UIWorldBossController> open(const Json& reply) {
    peer.answer("msgid_P_GET_WB_INFO_REQ", "msgid_P_GET_WB_INFO_ACK", reply.dump());
    const size_t asked = bodies("msgid_P_GET_WB_INFO_REQ").size();
    MenuM->clickWorldBoss();
    EXPECT_TRUE(settleUntil([&] {
      return bodies("msgid_P_GET_WB_INFO_REQ").size() > asked && !WorldBossM->getIsOpenWorldBoss() &&
             (shown() || !toasts.empty());
    }));
    settle(0.1);
    return shown();
  }
  static std::shared_ptr<UIWorldBossController> shown() {
    for (const auto& name : ScenesM->realNamesOf(UIWorldBossController::kName))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<UIWorldBossController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  static double fullHP(int level) {
    auto side = battle::instance::getBattleData(luaDefine::WORLDBOSS_INS_ID, 0, {}, level);
    return side && !side->HeroIf.empty() ? std::floor(side->HeroIf.front().Attr2.HP) : -1;
  }

  std::vector<std::string> toasts;
};

TEST_F(UIWorldBossScreen, TheEntryOpensOnTheReplyOnlyWhileTheWindowIsComingOrOpen) {
  struct Case {
    int h, m, s;
    bool opens;
    std::string state, left;
  };
  const Case cases[] = {
      {20, 4, 59, false, "", ""},
      {20, 5, 1, true, getLangTxt("即将开启"), getLangTxt("距离开启") + ": 00:59:59"},
      {21, 5, 0, true, getLangTxt("挑战进行中"), getLangTxt("距离结束") + ": 00:30:00"},
      {21, 34, 59, true, getLangTxt("挑战进行中"), getLangTxt("距离结束") + ": 00:00:01"},
      {21, 35, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
    at(c.h, c.m, c.s);
    toasts.clear();
    auto screen = open(record(3, false));
    EXPECT_EQ(screen != nullptr, c.opens);
    if (!c.opens) {
      EXPECT_EQ(toasts, std::vector<std::string>{getLangTxt("世界BOSS尚未开启") + ", " + getLangTxt("每日开启时间") +
                                                 ": 21:05-21:35"});
      continue;
    }
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(screen->statusText(), c.state);
    EXPECT_EQ(screen->timeText(), c.left);
    EXPECT_EQ(screen->fightEnabled(), c.h == 21);
    ScenesM->destroyCCSUI(screen->uiCPtr()->getRealName());
    settle(0.1);
  }
}

TEST_F(UIWorldBossScreen, TheBossAndItsRewardBandsComeFromTheRecordAndRedrawOnUpdate) {
  at(21, 10, 0);
  auto screen = open(record(4, false));
  ASSERT_TRUE(screen);
  // Not fought in this window: the level's full hit points.
  EXPECT_EQ(screen->levelText(), "Lv.4");
  const double full = fullHP(4);
  EXPECT_EQ(screen->hpText(),
            std::to_string(static_cast<int64_t>(full)) + "/" + std::to_string(static_cast<int64_t>(full)));
  EXPECT_FLOAT_EQ(screen->hpPercent(), 100);
  EXPECT_FALSE(screen->nameText().empty());
  EXPECT_EQ(screen->awardRanks(),
            (std::vector<std::string>{"1", "2", "3", "4-5", "6-10", "11-20", "21-50", "51-100", "101-9999"}));
  // Level 4 pays (50 + 2 x 3) x 2 x 10000 coins to the first.
  EXPECT_EQ(screen->awardCoins().front(), std::to_string(112) + getLangTxt("万"));

  // A fight's record arrives: the server's hit points hold, the bands stay.
  WorldBossM->setData(record(4, true, 2500, 10000)["Info"]);
  ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
  EXPECT_EQ(screen->hpText(), "2500/10000");
  EXPECT_FLOAT_EQ(screen->hpPercent(), 25);
  // The killed boss: no fight, whatever the window says.
  WorldBossM->setData(record(4, true, 0, 10000)["Info"]);
  ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
  EXPECT_EQ(screen->statusText(), getLangTxt("世界BOSS已被击杀"));
  EXPECT_FALSE(screen->fightEnabled());
  screen->fight();
  EXPECT_EQ(models_test::ready::toastTextOn(*screen->uiCPtr()->getLayer()), getLangTxt("世界BOSS已被击杀"));
}

TEST_F(UIWorldBossScreen, TheLaunchersRunEventStartsTheBossBattleWithItsCarriedHitPoints) {
  HeroM->addHero({{"ID", 3}, {"Color", 10}, {"Star", 2}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  LineUp team;
  team.set(2, SlotRecord{Player->getID(), 3});
  FmtM->setWorldBoss(team);
  at(21, 10, 0);
  auto screen = open(record(5, true, 4000, 9000));
  ASSERT_TRUE(screen);
  ASSERT_EQ(WorldBossM->getBossIf().size(), 1u);
  // The automatic fight skips the launcher's not-full question.
  screen->setAutoFight(true);
  EXPECT_TRUE(WorldBossM->getIsAutoFight());
  EXPECT_TRUE(screen->autoFightShown());
  screen->fight();
  // A PvE fight on the boss's instance, so that its result is the boss's report.
  EXPECT_EQ(BattleM->pvpType, EPVP_PVEIns);
  EXPECT_EQ(BattleM->BattleInsID.ID, luaDefine::WORLDBOSS_INS_ID);
  EXPECT_EQ(BattleM->BattleInsID.SID, 0);
  ASSERT_EQ(BattleM->params.enemyHPMP.size(), 1u);
  EXPECT_EQ(BattleM->params.enemyHPMP[0].CurHP, 4000);
  EXPECT_EQ(BattleM->params.enemyHPMP[0].MaxHP, 9000);
}

TEST_F(UIWorldBossScreen, ARunEventOutsideTheWindowStartsNothing) {
  at(21, 10, 0);
  auto screen = open(record(5, false));
  ASSERT_TRUE(screen);
  at(21, 40, 0);  // closes the screen
  settle(0.2);
  EXPECT_FALSE(shown());
  BattleM->BattleInsID = {};
  ObjNotificationM->postEvent(WORLD_BOSS_BATTLE);
  EXPECT_NE(BattleM->BattleInsID.ID, luaDefine::WORLDBOSS_INS_ID);
}

TEST_F(UIWorldBossScreen, TheWindowsEndClosesTheScreenAndItsCountdownStops) {
  at(21, 34, 57);
  auto screen = open(record(2, false));
  ASSERT_TRUE(screen);
  pass(1);
  EXPECT_EQ(screen->timeText(), getLangTxt("距离结束") + ": 00:00:02");
  pass(1);
  EXPECT_TRUE(shown());
  pass(1);  // 21:35:00
  settle(0.2);
  EXPECT_FALSE(shown());
  // Its ticks and listeners are gone with it.
  const std::string last = screen->timeText();
  settle(3);
  ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
  EXPECT_EQ(screen->timeText(), last);
}

}  // namespace
}  // namespace orv::app::worldboss_screen_test
