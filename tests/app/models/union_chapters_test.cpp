// The union-instance chapters read from the player's and the union's
// records: statuses, the current instance, challenges and sweeps left, the
// opening cost, the free-sweep VIP level, the enemy HP kept between fights
// and the battle's share of the HP removed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "app/TimeEventM.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/instanceprop.h"
#include "platform/FileSystem.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "support/CheckoutPaths.h"

namespace orv::app::union_chapters_test {
namespace {

using Json = nlohmann::json;

// Feeds chapter records to the union model and reads back what the instance screens show. Two
// records meet in most answers: the public one, shared by the union, says which instance is
// current and what its enemies have left, and the private one holds the player's own damage and
// challenges. A later set for the same chapter replaces the earlier state, so the tests step
// through cases on one model. The battle tests go on to hand a result block to the model, which
// compares the HP in it with the public record.
class UnionChapters : public models_test::ModelsFixture {
 protected:
  // Level 30 and VIP 0 are the starting point; the sweep price test raises the VIP level itself.
  UnionChapters() { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 0}}); }
  int64_t today() const { return TimeEventM->getTimes(); }
  // Chapter 1 holds 40001 to 40005, chapter 2 40006 to 40010.
  static Json pub(int64_t open, int64_t ins, int64_t lp, int pass = 0) {
    // An OpenTime of 0 means the chapter is not open. An LPInsID equal to InsID means that the
    // current instance has been passed, and PassFlag 1 that the whole chapter has been passed.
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
  // Passing 40003 moves the current instance on to 40004, but 40005 is the last of chapter 1, so
  // passing it stays at 40005. PassFlag on chapter 1 is what turns chapter 2 from "lock" to
  // "close"; merely opening chapter 1 does not. The last case also shows that a passed chapter
  // reads "close" although its OpenTime is still set.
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
  // A chapter without a row answers "unopened" as well, the same word as for one not released yet.
  EXPECT_EQ(UnionM->getChapterStatus(99), "unopened");
  {
    // A chapter whose first instance is not released yet.
    Json table = Json::parse(*orv::fs::readFile(orv::fs::joinPath(orv::test::sourceRoot(), "res/props/instanceprop.json")));
    const auto& cols = table["columns"];
    // The column is looked up by name, so the test survives a change of column order. The search
    // stops at the end of the list when the name is missing, and the check after it keeps that
    // index from being used.
    size_t flag = 0;
    while (flag < cols.size() && cols[flag]["name"] != "OpenFlag") ++flag;
    ASSERT_LT(flag, cols.size());
    for (auto& row : table["rows"])
      if (row[0] == 40001) row[flag] = Json::array({0});
    auto closed = props::InstanceProp::load(table.dump(), "instanceprop.json");
    ASSERT_TRUE(closed.ok());
    // The changed table replaces the shipped one only until this block ends. It is declared after
    // the table it refers to, so it is taken down first.
    props::ScopedTableStandIn<props::InstanceProp> standIn(*closed.table);
    EXPECT_EQ(UnionM->getChapterStatus(1), "unopened");
  }
  // A passed chapter costs its liveness to open again; an unpassed one nothing.
  UnionM->setPubChapterInfo(1, pub(100, 40005, 40005, 1));
  EXPECT_EQ(UnionM->getOpenChapterCost(1), 2000);
  // A passed chapter has no challenges left, whatever the day's count says.
  EXPECT_EQ(UnionM->getCurChapterTodayLastChlgNums(1), 0);
  UnionM->setPubChapterInfo(1, pub(100, 40005, 40005, 0));
  EXPECT_EQ(UnionM->getOpenChapterCost(1), 0);
}

TEST_F(UnionChapters, InstanceStatusesAroundTheCurrentOne) {
  // 40003 is both current and passed, so the open one is 40004. With no instance recorded, as
  // below, the first of the chapter is open.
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
  // A day allows two challenges, and ChlgNum counts only if LstChlgT falls on today: two used
  // yesterday leave 2, three used today give 0 and not -1. Sweeps equal the challenges left, but
  // only if the player's record has the public record's OpenTime, names the instance asked for and
  // holds damage above 0. The last three cases each break one of those conditions.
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

// Instance 40001 is the only union instance with monsters: 10003, the boss
// 10010 and 10012 in its line-up, so the union's HP records name them 1 to 3.
TEST_F(UnionChapters, EnemyHpFromTheBattleDataAndTheUnionsRecords) {
  const auto side = battle::instance::getBattleData(40001, 0);
  ASSERT_TRUE(side);
  double full = 0;
  for (const auto& unit : side->HeroIf) full += unit.Attr2.HP;
  // The tests below take 300 HP as what remains, so the full line-up must hold more than that for
  // the progress to be above zero.
  ASSERT_GT(full, 300);
  UnionM->setPubChapterInfo(1, pub(100, 40001, 0));
  EXPECT_DOUBLE_EQ(UnionM->getChapterMonsterMaxHP(1), full);
  EXPECT_EQ(UnionM->getChapterMonsterHP(1), std::make_pair(full, full));  // no enemy list: whole

  Json hurt = pub(100, 40001, 0);
  // Enemy 2 is left out on purpose. A non-empty list counts a missing enemy as fallen, so the HP
  // left is 100 + 200 = 300. If the full HP were 1200, the progress would be 900 / 1200, or 75.
  hurt["EnemyIf"] = {{"EnemyHM", {{{"Idx", 1}, {"MaxHP", 400}, {"CurHP", 100}}, {{"Idx", 3}, {"CurHP", 200}}}}};
  UnionM->setPubChapterInfo(1, hurt);
  EXPECT_EQ(UnionM->getChapterMonsterHP(1), std::make_pair(300.0, full));
  EXPECT_EQ(UnionM->getCurInsProgress(1), static_cast<int>(std::floor((full - 300) / full * 100)));

  const UnionInsTeam team = UnionM->getCurInsMonsterInfo(1, 40001, true);
  ASSERT_EQ(team.Fmt.size(), 3u);
  // The team takes its MID from the boss, who stands second in the line-up, not from the first
  // enemy.
  EXPECT_EQ(team.MID, 10010);
  EXPECT_EQ(team.Lvl, 25);
  EXPECT_FALSE(team.Nickname.empty());
  EXPECT_EQ((std::vector<int>{team.Fmt[0].monsterID, team.Fmt[1].monsterID, team.Fmt[2].monsterID}),
            (std::vector<int>{10003, 10010, 10012}));
  EXPECT_TRUE(team.Fmt[1].isBoss);
  EXPECT_EQ(team.Fmt[0].MaxHP, 400);
  EXPECT_EQ(team.Fmt[0].CurHP, 100);
  EXPECT_EQ(team.Fmt[1].CurHP, 0) << "left out of a non-empty list: fallen";
  EXPECT_EQ(team.Fmt[2].MaxHP, 1) << "a missing MaxHP reads 1";
  EXPECT_EQ(team.Fmt[2].CurHP, 200);
  // With the last argument false the HP records are ignored and each enemy reads 1 of 1.
  for (const auto& m : UnionM->getCurInsMonsterInfo(1, 40001, false).Fmt) EXPECT_EQ(std::make_pair(m.CurHP, m.MaxHP), std::make_pair(1.0, 1.0));

  // An empty list means the opposite of a missing entry: nobody has been hurt, so the HP is the
  // full value again.
  hurt["EnemyIf"]["EnemyHM"] = Json::array();
  UnionM->setPubChapterInfo(1, hurt);
  EXPECT_EQ(UnionM->getChapterMonsterHP(1), std::make_pair(full, full));
  for (const auto& m : UnionM->getCurInsMonsterInfo(1, 40001, true).Fmt) EXPECT_EQ(m.CurHP, 1) << "an empty list: whole";

  // The third was just passed: the fourth starts full, whatever the record
  // still says of the third's enemies; it builds no units, so its HP is 1.
  hurt = pub(100, 40003, 40003);
  hurt["EnemyIf"] = {{"EnemyHM", {{{"Idx", 1}, {"CurHP", 5}}}}};
  UnionM->setPubChapterInfo(1, hurt);
  EXPECT_EQ(UnionM->getChapterMonsterHP(1), std::make_pair(1.0, 1.0));
  EXPECT_EQ(UnionM->getCurInsProgress(1), 0);
}

TEST_F(UnionChapters, TheBattleReportGetsTheLineUpAndTheShareOfHpRemoved) {
  Json hurt = pub(100, 40001, 0);
  // Before the battle the enemies hold 500 in all, since only enemy 1 is listed. The first case
  // ends with 150 + 50 = 200, so 300 was removed.
  hurt["EnemyIf"] = {{"EnemyHM", {{{"Idx", 1}, {"CurHP", 500}}}}};
  UnionM->setPubChapterInfo(1, hurt);
  const double max = UnionM->getChapterMonsterMaxHP(1);
  struct Case {
    const char* what;
    Json P4;
    double P7;
  };
  // P7 is a percentage of the full HP, cut down and not rounded to two places. HP that grew gives
  // 0, never a negative share. The last case passes a text instead of an object, which counts as
  // no record.
  const Case cases[] = {
      {"300 removed", {{"MonsterIf", {{{"Idx", 1}, {"CurHP", 150}}, {{"Idx", 2}, {"CurHP", 50}}}}}, std::floor(300 / max * 10000) / 100},
      {"nothing removed", {{"MonsterIf", {{{"Idx", 1}, {"CurHP", 500}}}}}, 0},
      {"more after than before", {{"MonsterIf", {{{"Idx", 1}, {"CurHP", 900}}}}}, 0},
      {"no HP record", "{}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh block for each case, because the call writes its answers, P6 and P7, into the block
    // it is given.
    battle::HalfPvpResultBlock p;
    p.P4 = c.P4;
    UnionM->endbcbf(p);  // no battle chapter set: chapter 1
    EXPECT_DOUBLE_EQ(p.P7, c.P7);
    const Json summary = Json::parse(p.P6);
    EXPECT_EQ(summary["HeroFmt"]["Num"], 0);
    EXPECT_EQ(summary["Power"], 0);
  }
  // Another chapter's battle reads that chapter's HP.
  UnionM->setBattleChapterID(2);
  battle::HalfPvpResultBlock p;
  p.P4 = {{"MonsterIf", {{{"Idx", 1}, {"CurHP", 0}}}}};
  UnionM->endbcbf(p);
  EXPECT_DOUBLE_EQ(p.P7, 100) << "chapter 2's current instance builds no units: its HP is 1 of 1";

  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(500, 300, 800), 25);
  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(500, 500, 800), 0);
  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(300, 500, 800), 0);
  // 1 of 3 is 33.333 percent, cut to 33.33.
  EXPECT_DOUBLE_EQ(UnionModel::unionInsDamagePercent(500, 499, 3), 33.33);
}

TEST_F(UnionChapters, SweepPricesChallengersAndTheDaysChallenges) {
  // VIP 10 is the first level without a sweep price.
  EXPECT_EQ(UnionM->getHookFreeVipLvl(), 10);
  EXPECT_EQ(UnionM->getHookCostGold(), 20);
  Player->setVipLvl(10);
  EXPECT_EQ(UnionM->getHookCostGold(), 0);
  EXPECT_EQ(UnionM->getKillBossExtConV(), 300);
  EXPECT_EQ(UnionM->getPassExtConVinLT(), 200);

  Json fighting = pub(100, 40001, 0);
  fighting["ChlgPIf"] = {{"PlayerID", 0}, {"Nickname", "nobody"}};
  UnionM->setPubChapterInfo(1, fighting);
  EXPECT_FALSE(UnionM->getCurChapterChlgPIf(1)) << "PlayerID 0 is nobody";
  fighting["ChlgPIf"] = {{"PlayerID", 77}, {"Nickname", "Rowan"}, {"MID", 4}, {"Lvl", 31}};
  UnionM->setPubChapterInfo(1, fighting);
  ASSERT_TRUE(UnionM->getCurChapterChlgPIf(1));
  EXPECT_EQ(UnionM->getCurChapterChlgPIf(1)->Nickname, "Rowan");
  EXPECT_EQ(UnionM->getCurChapterChlgPIf(1)->Lvl, 31);

  // Chapter 1 open with two challenges; the others not opened.
  EXPECT_EQ(UnionM->getTodayLastChlgNums(), 0) << "in no union";
  // Both conditions are needed before challenges are counted: membership of a union and a union
  // level of at least 5. The level alone, raised from 4 to 5, turns the answer from 0 to 2.
  UnionM->setPerIf({{"UnionID", 5}});
  UnionM->setUnionIf({{"Lvl", 4}});
  EXPECT_EQ(UnionM->getTodayLastChlgNums(), 0) << "below the instances' union level";
  UnionM->setUnionIf({{"Lvl", 5}});
  EXPECT_EQ(UnionM->getTodayLastChlgNums(), 2);
}

TEST_F(UnionChapters, RecordsKeepTheirFieldsAndComeWithTheUnionsRecords) {
  // Fields the record does not know, such as Extra, are dropped, so the stored record equals the
  // input without them.
  UnionM->setPriChapterInfo(1, {{"ChapterID", 1}, {"Dmg", 40}, {"Extra", 1}});
  ASSERT_TRUE(UnionM->getPriChapterInfo(1));
  EXPECT_EQ(*UnionM->getPriChapterInfo(1), (Json{{"ChapterID", 1}, {"Dmg", 40}}));
  UnionM->setPubChapterInfo(99, pub(100, 0, 0));
  EXPECT_FALSE(UnionM->getPubChapterInfo(99)) << "no chapter row: nothing changes";

  // The list is read entry by entry. One without a ChapterID and one that is no object are passed
  // over without losing the good entry before them.
  UnionM->setPerIf({{"UnionID", 5}, {"InsLst", {{{"ChapterID", 2}, {"Dmg", 7}}, {{"Dmg", 8}}, "junk"}}});
  ASSERT_TRUE(UnionM->getPriChapterInfo(2));
  EXPECT_EQ((*UnionM->getPriChapterInfo(2))["Dmg"], 7);
  UnionM->setUnionIf({{"Lvl", 5}, {"InsIf", {{"InsLst", {{{"ChapterID", 2}, {"OpenTime", 300}}}}}}});
  EXPECT_EQ(UnionM->getCurChapterOpenTime(2), 300);
  EXPECT_EQ(UnionM->getCurChapterOpenTime(3), 0);

  // Chapter data are made on first use, each instance a record of its own.
  EXPECT_EQ(UnionM->getChapterOneInsData(1, 40003), nullptr) << "not made yet";
  const UnionInsChapterData* d = UnionM->getChapterInsData(1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->InsIDKey, (std::vector<int64_t>{40001, 40002, 40003, 40004, 40005}));
  ASSERT_TRUE(UnionM->getChapterOneInsData(1, 40003));
  EXPECT_EQ(UnionM->getChapterOneInsData(1, 40003)->id(), 40003);
  EXPECT_EQ(UnionM->getChapterOneInsData(1, 40006), nullptr);
  EXPECT_EQ(UnionM->getInsIdxByInsID(1, 40003), 3);
  // 40009 belongs to chapter 2, so chapter 1 does not find it and answers with position 1.
  // Positions count from 1, which makes this the same answer as for 40001.
  EXPECT_EQ(UnionM->getInsIdxByInsID(1, 40009), 1);
  EXPECT_EQ(UnionM->getChapterInsData(99), nullptr);
  EXPECT_EQ(UnionM->getChapterNums(), 5);
  EXPECT_EQ(UnionM->getChapterLimitTime(1), 172800);
  EXPECT_EQ(UnionM->getChapterTitle(1), UnionM->getChapterProp(1)->Name.pick() + ": " + UnionM->getChapterTitleWithoutIdx(1));
  EXPECT_EQ(UnionM->getChapterTitle(99), "");

  // Leaving the union takes the chapters' data and records with it.
  UnionM->setBattleChapterID(2);
  UnionM->clearUnionData("quit");
  EXPECT_FALSE(UnionM->getPriChapterInfo(2));
  EXPECT_FALSE(UnionM->getPubChapterInfo(2));
  EXPECT_EQ(UnionM->getChapterOneInsData(1, 40003), nullptr);
  // The chosen battle chapter is not part of what is cleared and stays at 2.
  EXPECT_EQ(UnionM->getBattleChapterID(), 2);
}

}  // namespace
}  // namespace orv::app::union_chapters_test
