// The pre-battle screen of a union instance over a scripted game server: the
// monsters with the hit points the union's fights left them, the chapter's
// tries and its current challenger, the automatic fight on either side of
// the VIP level that makes it free (and its BarValue), the closed and the
// completed instance, and the fight through the union's loading layer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/UnionEvents.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "ReadyTestSupport.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battleReadyNew/UIUnionInsBattleReady.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/costDialongBox/union/costUnionSweepDB.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app::models_test::union_ready {
namespace {

using Json = nlohmann::json;
constexpr int kChapter = 1;
constexpr int kIns = 40001;

template <class T>
T* unionFirstUnder(engine::Node& n) {
  if (auto* d = dynamic_cast<T*>(&n)) return d;
  for (const auto& c : n.getChildren())
    if (auto* d = unionFirstUnder<T>(*c)) return d;
  return nullptr;
}

UnionInsMonster unionMonster(double cur, double max, bool boss = false) {
  UnionInsMonster m;
  m.HeroID = 3;
  m.monsterID = 10003;
  m.Color = 30;
  m.CurHP = cur;
  m.MaxHP = max;
  m.isBoss = boss;
  return m;
}

class UnionReady : public ScreenFixture {
 protected:
  UnionReady() {
    ready::readyRoster({1, 2, 3});
    ready::readyLineUp(luaDefine::FMT_UNION_INS, {ready::readySlot(1), ready::readySlot(2), ready::readySlot(3)});
  }
  // Chapter 1 opened at 100 and fought on its first instance ("open"), or
  // with that instance passed ("com"); `extra` adds union-wide fields. The
  // union's fights left the three monsters 300 of 5000, the boss 800 of
  // 5000 and the last dead; the player hit the instance for `dmg` and made
  // `challengesToday` of the day's two challenges.
  void chapter(const std::string& status, Json extra = Json::object(), int challengesToday = 1, int64_t dmg = 1000) {
    Json pub{{"ChapterID", kChapter},
             {"OpenTime", 100},
             {"InsID", kIns},
             {"LPInsID", status == "com" ? kIns : 0},
             {"EnemyIf",
              {{"EnemyHM", Json::array({{{"Idx", 1}, {"MaxHP", 5000}, {"CurHP", 300}},
                                        {{"Idx", 2}, {"MaxHP", 5000}, {"CurHP", 800}},
                                        {{"Idx", 3}, {"MaxHP", 1000}, {"CurHP", 0}}})}}}};
    pub.update(extra);
    UnionM->setPubChapterInfo(kChapter, pub);
    UnionM->setPriChapterInfo(kChapter, {{"ChapterID", kChapter},
                                         {"OpenTime", 100},
                                         {"InsID", kIns},
                                         {"Dmg", dmg},
                                         {"LstChlgT", TimeEventM->getTimes()},
                                         {"ChlgNum", challengesToday}});
  }
  UIUnionInsBattleReady* open(int instance = kIns) {
    ui = UIUnionInsBattleReady::open(kChapter, instance);
    EXPECT_TRUE(ui);
    runFor(0.2);
    return ui ? dynamic_cast<UIUnionInsBattleReady*>(ui->getControler()) : nullptr;
  }
  bool isOpen() const { return !ScenesM->realNamesOf(UIUnionInsBattleReady::kName).empty(); }
  size_t hooksSent() const { return UnionM->network().lastOnhook() ? 1 : 0; }

  UIControlPtr ui;
};

TEST(UnionBarValue, TheRecordedDamageSpreadsOverTheLivingMonstersAsAShareOfTheChapter) {
  const std::vector<UnionInsMonster> two{unionMonster(300, 300), unionMonster(800, 800), unionMonster(0, 500)};
  EXPECT_EQ(UIUnionInsBattleReady::barValueOf(two, 1000, 10000), 8);
  EXPECT_EQ(UIUnionInsBattleReady::barValueOf(two, 0, 10000), 0);
  EXPECT_EQ(UIUnionInsBattleReady::barValueOf(two, std::nullopt, 10000), 0);
  EXPECT_EQ(UIUnionInsBattleReady::barValueOf({}, 1000, 10000), 0);
  EXPECT_EQ(UIUnionInsBattleReady::barValueOf({unionMonster(0, 500)}, 1000, 10000), 0);
  // Rounded down to two decimals: 1 of 3 is 33.33, not 33.34.
  EXPECT_DOUBLE_EQ(UIUnionInsBattleReady::barValueOf({unionMonster(100, 100)}, 1, 3), 33.33);
  // An odd damage leaves its remainder: 7 over two is 3 each.
  EXPECT_DOUBLE_EQ(UIUnionInsBattleReady::barValueOf({unionMonster(50, 50), unionMonster(50, 50)}, 7, 100), 6);
}

TEST_F(UnionReady, AnOpenInstanceShowsTheMonstersHitPointsTheChallengerAndTheChaptersTries) {
  chapter("open", {{"ChlgPIf", {{"PlayerID", 8008}, {"Nickname", "Rook"}, {"MID", 4}, {"Lvl", 33}}}});
  auto* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->titleLabel()->getString(), insObjOf(kIns, 0).name());
  EXPECT_EQ(s->timesLabel()->getString(), "1/2");
  EXPECT_FALSE(s->vitLabel()->isVisible());
  // The boss last, every icon with its hit points; the killed one at 0.
  const auto shown = UIBattleReadyControllerNewBase::shownEnemies(s->enemyTable(), UIBattleReadyControllerNewBase::kUnionIns);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown.back().Boss);
  EXPECT_EQ(shown.back().CurHP, 800);
  EXPECT_EQ(shown[1].CurHP, 0);
  EXPECT_EQ(s->enemyIcons().back()->mid(), 10010);
  ASSERT_NE(s->badge(), nullptr);
  EXPECT_EQ(s->badge()->nickname()->getString(), "Rook");
  EXPECT_TRUE(s->widget("Panel_sweep_btns")->isVisible());
  EXPECT_FALSE(s->widget("Button_sweep_more")->isVisible());
  EXPECT_TRUE(s->fightButton()->isVisible());
  // Another member's fight refuses the automatic fight too.
  s->onHook();
  runFor(0.1);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("其他会员挑战中，请稍候再试"));
  EXPECT_EQ(hooksSent(), 0u);
}

TEST_F(UnionReady, TheAutomaticFightIsFreeFromItsVipLevelAndCostsDiamondsBelowIt) {
  chapter("open");
  const int freeLvl = UnionM->getHookFreeVipLvl();
  // At the free level it goes at once, with the damage's share of the chapter.
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 0}, {"Vit", 40}, {"VipLvl", freeLvl}});
  auto* s = open();
  ASSERT_NE(s, nullptr);
  s->onHook();
  ASSERT_TRUE(UnionM->network().lastOnhook());
  // 1000 over the two living monsters: 300 + 500 of the instance's full HP.
  const double bar = std::floor(800 / UnionM->getChapterMonsterMaxHP(kChapter) * 10000) / 100;
  ASSERT_GT(bar, 0);
  EXPECT_EQ(*UnionM->network().lastOnhook(), (Json{{"ChapterID", kChapter}, {"InsID", kIns}, {"BarValue", bar}}));
  EXPECT_EQ(unionFirstUnder<costUnionSweepDB>(*scene), nullptr);
  ScenesM->destroyCCSUI(ui->getRealName());
  runFor(0.1);

  // One level below: the price first; without the diamonds the not-enough dialog.
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 5}, {"Vit", 40}, {"VipLvl", freeLvl - 1}});
  const Json sent = *UnionM->network().lastOnhook();
  s = open();
  ASSERT_NE(s, nullptr);
  s->onHook();
  runFor(0.5);
  auto* price = unionFirstUnder<costUnionSweepDB>(*scene);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->price(), UnionM->getHookCostGold());
  EXPECT_EQ(price->freeVipLvl(), freeLvl);
  ASSERT_TRUE(price->sBtn());
  const engine::Size size = price->sBtn()->getContentSize();
  const engine::Vec2 ok = price->sBtn()->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(ok.x, ok.y);
  runFor(0.3);
  EXPECT_NE(unionFirstUnder<costNotEnough>(*ui->getLayer()), nullptr);
  EXPECT_EQ(*UnionM->network().lastOnhook(), sent);

  // With the diamonds the confirmed price sends it.
  Player->setGold(500);
  s->onHook();
  runFor(0.5);
  price = unionFirstUnder<costUnionSweepDB>(*scene);
  ASSERT_NE(price, nullptr);
  const engine::Vec2 ok2 = price->sBtn()->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(ok2.x, ok2.y);
  runFor(0.3);
  EXPECT_EQ((*UnionM->network().lastOnhook())["InsID"], kIns);
}

TEST_F(UnionReady, ACompletedOrClosedInstanceOffersNoFightAndShowsItsMonstersDeadOrFull) {
  // Passed, or the third while the union fights the first.
  for (const char* status : {"com", "close"}) {
    const bool passed = std::string(status) == "com";
    chapter(passed ? "com" : "open", {{"ChlgPIf", {{"PlayerID", 8008}, {"Nickname", "Rook"}}}});
    auto* s = open(passed ? kIns : kIns + 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status(), status);
    for (const auto& [key, m] : s->enemyTable().entries) {
      EXPECT_EQ(m.MaxHP, 1) << status;
      EXPECT_EQ(m.CurHP, std::string(status) == "com" ? 0 : 1) << status;
    }
    EXPECT_EQ(s->badge(), nullptr) << status;
    EXPECT_FALSE(s->widget("Panel_sweep_btns")->isVisible()) << status;
    EXPECT_FALSE(s->fightButton()->isVisible()) << status;
    EXPECT_FALSE(s->lineupButton()->isVisible()) << status;
    EXPECT_FALSE(s->widget("Panel_talent")->isVisible()) << status;
    ScenesM->destroyCCSUI(ui->getRealName());
    runFor(0.1);
  }
}

TEST_F(UnionReady, AnInfoUpdateRereadsTheStatusTheBadgeTheTriesAndTheMonsters) {
  chapter("open", Json::object(), 1, 0);  // no damage of the player's own: no sweep
  auto* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->widget("Panel_sweep_btns")->isVisible());
  chapter("open", {{"ChlgPIf", {{"PlayerID", 8008}, {"Nickname", "Wren"}}}}, 0);
  ObjNotificationM->postEvent(UNION_INS_INFO_UPDATE);
  EXPECT_EQ(s->timesLabel()->getString(), "2/2");
  ASSERT_NE(s->badge(), nullptr);
  EXPECT_EQ(s->badge()->nickname()->getString(), "Wren");
  EXPECT_TRUE(s->widget("Panel_sweep_btns")->isVisible());
  // Completed meanwhile: the monsters fall, the buttons it hid stay as they were.
  chapter("com");
  ObjNotificationM->postEvent(UNION_INS_INFO_UPDATE);
  EXPECT_EQ(s->status(), "com");
  EXPECT_EQ(s->badge(), nullptr);
  EXPECT_FALSE(s->widget("Panel_sweep_btns")->isVisible());
  EXPECT_EQ(s->enemyTable().entries.front().second.CurHP, 0);
  EXPECT_TRUE(s->fightButton()->isVisible());
}

TEST_F(UnionReady, TheFightWaitsForATryAndAFreeChapterThenStartsTheUnionHandshake) {
  connect();
  chapter("open", Json::object(), 2);
  auto* s = open();
  ASSERT_NE(s, nullptr);
  s->doFight();
  runFor(0.1);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("今日已无此公会副本章节挑战次数"));
  chapter("open", {{"ChlgPIf", {{"PlayerID", 8008}, {"Nickname", "Rook"}}}});
  s->doFight();
  runFor(0.1);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("其他会员挑战中，请稍候再试"));
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_PVPB_REQ").empty());

  chapter("open");
  s->doFight();
  runFor(0.2);
  auto* loading = unionFirstUnder<basePvpLoading>(*ui->getLayer());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getLocalZOrder(), 999999);
  EXPECT_EQ(loading->data().PvpType, EPVP_UnionIns);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_PVPB_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_PVPB_REQ")[0],
            (Json{{"PvpType", EPVP_UnionIns},
                  {"EnemyID", 1000},
                  {"P", {{"P1", kChapter}, {"P2", 9001}, {"P3", 0}, {"P5", kIns}}}}));
  EXPECT_TRUE(isOpen());
}

}  // namespace
}  // namespace orv::app::models_test::union_ready
