// The union-instance chapters read from the player's and the union's
// records: statuses, the current instance, challenges and sweeps left, the
// opening cost, the free-sweep VIP level, the enemy HP kept between fights
// and the battle's share of the HP removed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/fanout/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class UnionChapters : public ModelsFixture {
 protected:
  UnionChapters() { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 0}}); }
  int64_t today() const { return TimeEventM->getTimes(); }
  // Chapter 1 holds 40001 to 40005, chapter 2 40006 to 40010.
  static Json pub(int64_t open, int64_t ins, int64_t lp, int pass = 0) {
    return {{"ChapterID", 1}, {"OpenTime", open}, {"InsID", ins}, {"LPInsID", lp}, {"PassFlag", pass}};
  }
};

TEST_F(UnionChapters, StatusesFollowTheOpeningAndThePreviousChapter) {
  struct Case {
    const char* what;
    Json one, two;
    std::string s1, s2;
    int64_t cur1;
  };
  const Case cases[] = {
      {"nothing opened", pub(0, 0, 0), pub(0, 0, 0), "close", "lock", 40001},
      {"chapter 1 passed once", pub(0, 0, 0, 1), pub(0, 0, 0), "close", "close", 40001},
      {"opened, no fight yet", pub(100, 0, 0), pub(0, 0, 0), "open", "lock", 40001},
      {"fighting the third", pub(100, 40003, 40002), pub(0, 0, 0), "open", "lock", 40003},
      {"third passed", pub(100, 40003, 40003), pub(0, 0, 0), "open", "lock", 40004},
      {"last passed", pub(100, 40005, 40005, 1), pub(0, 0, 0), "close", "close", 40005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnionM->setPubChapterInfo(1, c.one);
    UnionM->setPubChapterInfo(2, c.two);
    EXPECT_EQ(UnionM->getChapterStatus(1), c.s1);
    EXPECT_EQ(UnionM->getChapterStatus(2), c.s2);
    EXPECT_EQ(UnionM->getCurChapterCurInsID(1), c.cur1);
  }
  EXPECT_EQ(UnionM->getChapterStatus(99), "unopened");
  // A passed chapter costs its liveness to open again; an unpassed one nothing.
  UnionM->setPubChapterInfo(1, pub(100, 40005, 40005, 1));
  EXPECT_EQ(UnionM->getOpenChapterCost(1), 2000);
  EXPECT_EQ(UnionM->getCurChapterTodayLastChlgNums(1), 0);
  UnionM->setPubChapterInfo(1, pub(100, 40005, 40005, 0));
  EXPECT_EQ(UnionM->getOpenChapterCost(1), 0);
}

TEST_F(UnionChapters, InstanceStatusesAroundTheCurrentOne) {
  UnionM->setPubChapterInfo(1, pub(100, 40003, 40003));
  const std::pair<int64_t, const char*> cases[] = {
      {40001, "com"}, {40002, "com"}, {40003, "com"}, {40004, "open"}, {40005, "close"}};
  for (const auto& [id, status] : cases) EXPECT_EQ(UnionM->getCurChapterCurInsStatus(1, id), status) << id;
  UnionM->setPubChapterInfo(1, pub(100, 0, 0));
  EXPECT_EQ(UnionM->getCurChapterCurInsStatus(1, 40001), "open");
  EXPECT_EQ(UnionM->getCurChapterCurInsStatus(1, 40002), "close");
}

TEST_F(UnionChapters, ChallengesAndSweepsLeft) {
  const int64_t now = today();
  struct Case {
    const char* what;
    Json own;
    int left;
    int sweeps;
  };
  const Case cases[] = {
      {"two yesterday", {{"OpenTime", 100}, {"InsID", 40003}, {"Dmg", 500}, {"LstChlgT", now - 86400}, {"ChlgNum", 2}}, 2, 2},
      {"one today", {{"OpenTime", 100}, {"InsID", 40003}, {"Dmg", 500}, {"LstChlgT", now}, {"ChlgNum", 1}}, 1, 1},
      {"three today", {{"OpenTime", 100}, {"InsID", 40003}, {"Dmg", 500}, {"LstChlgT", now}, {"ChlgNum", 3}}, 0, 0},
      {"an earlier opening", {{"OpenTime", 50}, {"InsID", 40003}, {"Dmg", 500}}, 2, 0},
      {"another instance", {{"OpenTime", 100}, {"InsID", 40002}, {"Dmg", 500}}, 2, 0},
      {"no damage", {{"OpenTime", 100}, {"InsID", 40003}, {"Dmg", 0}}, 2, 0},
  };
  UnionM->setPubChapterInfo(1, pub(100, 40003, 40002));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnionM->setPriChapterInfo(1, c.own);
    EXPECT_EQ(UnionM->getCurChapterTodayLastChlgNums(1), c.left);
    EXPECT_EQ(UnionM->getCurChapterCurInsHookNums(1, 40003), c.sweeps);
  }
}

TEST_F(UnionChapters, EnemyHpSweepPricesAndTheBattlesShare) {
  UnionM->setPubChapterInfo(1, pub(100, 40003, 40003));  // the fourth is fresh
  EXPECT_EQ(UnionM->getChapterCurHP(1, 800), 800);
  Json hurt = pub(100, 40004, 40003);
  hurt["EnemyIf"] = {{"EnemyHM", {{{"Idx", 1}, {"MaxHP", 400}, {"CurHP", 100}}, {{"Idx", 3}, {"MaxHP", 400}, {"CurHP", 200}}}}};
  UnionM->setPubChapterInfo(1, hurt);
  EXPECT_EQ(UnionM->getChapterCurHP(1, 800), 300);
  hurt["EnemyIf"]["EnemyHM"] = Json::array();
  UnionM->setPubChapterInfo(1, hurt);
  EXPECT_EQ(UnionM->getChapterCurHP(1, 800), 800);

  // VIP 10 is the first level without a sweep price.
  EXPECT_EQ(UnionM->getHookFreeVipLvl(), 10);
  EXPECT_EQ(UnionM->getHookCostGold(), 20);
  Player->setVipLvl(10);
  EXPECT_EQ(UnionM->getHookCostGold(), 0);

  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(500, 300, 800), 25);
  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(500, 500, 800), 0);
  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(300, 500, 800), 0);
  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(500, 499, 3), 33.33);
}

}  // namespace
}  // namespace orv::app::models_test
