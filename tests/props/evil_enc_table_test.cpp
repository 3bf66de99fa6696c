// The demon invasion's tables over the shipped files: the constants row
// (stay, cooldown, daily help battles by reputation, stars by kills) and
// the seven stage rewards, with the list picks and the reward preview drawn
// from a seeded source.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/props/evilbaseprop.h"
#include "app/props/evilencprop.h"
#include "app/props/formula/RandomSource.h"
#include "app/props/goodsprop.h"
#include "base/Random.h"

namespace orv::app::props {
namespace {

TEST(EvilBaseProp, StayCooldownHelpBattlesAndStarsStepWhereTheyShould) {
  const auto& t = evilbaseprop();
  EXPECT_EQ(t.getProp().EvilStayTime, 3600);
  EXPECT_EQ(t.getProp().SHFreezingTime, 15);
  EXPECT_EQ(t.getProp().MaxBaseEnemys, 50);
  struct Case {
    double arg, value;
  };
  // The arguments come in pairs around the steps at 20, 40, 60 and 80, so 19 gives 5 battles and
  // 20 gives 6. The value stays at 9 from 80 on, as 200 shows.
  for (const Case& c : std::vector<Case>{{0, 5}, {19, 5}, {20, 6}, {39, 6}, {40, 7}, {59, 7}, {60, 8}, {79, 8},
                                         {80, 9}, {200, 9}}) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(t.maxHBNumPerDay(c.arg), std::optional<double>(c.value));
  }
  // The steps lie at 10, 30 and 50 kills, and three stars is the top: 500 kills give no more than
  // 50 do.
  for (const Case& c : std::vector<Case>{{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {49, 2}, {50, 3}, {500, 3}}) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(t.chlgScore(c.arg), std::optional<double>(c.value));
  }
  // Purchases count from 1 and the array from 0, hence the n - 1: the 5th purchase reads
  // prices[4], which is 50, and the 9th reads prices[8], which is 100.
  const double prices[] = {10, 10, 20, 20, 50, 50, 50, 50, 100};
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(t.buyHBNumCostGold(n), std::optional<double>(prices[n - 1])) << n;
}

TEST(EvilEncProp, FixedRowsPayByStarsAndEveryItemIsAGood) {
  const auto& t = evilencprop();
  // Fatal on purpose, since the loop further down dereferences the rows of the whole id range
  // without a null check.
  ASSERT_EQ(t.rowCount(), 7u);
  struct Case {
    int id;
    double level, score, num, item;
  };
  // Amount and item are separate formulas, so a row can name its item while paying none of it: row
  // 2 at one star gives 0 of item 38002. Score 0 is a case of its own; for row 1 it pays 17000,
  // the same as three stars.
  for (const Case& c : std::vector<Case>{{1, 40, 1, 6000, 0},  {1, 40, 2, 11000, 0}, {1, 40, 3, 17000, 0},
                                         {1, 40, 0, 17000, 0}, {2, 40, 1, 0, 38002}, {2, 40, 2, 1, 38002},
                                         {2, 40, 3, 2, 38002}, {3, 10, 1, 20, 0},    {3, 10, 2, 30, 0},
                                         {3, 10, 3, 50, 0},    {5, 10, 1, 0, 18001}, {5, 10, 2, 0, 18001}}) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.level << " " << c.score);
    EXPECT_EQ(t.encNum(c.id, c.level, c.score), std::optional<double>(c.num));
    EXPECT_EQ(t.encItemId(c.id, c.level, c.score), std::optional<double>(c.item));
  }
  // Row 4 changes its item with the score. Its amount is drawn at random, so only the item can be
  // compared with a fixed value here.
  EXPECT_EQ(t.encItemId(4, 40, 1), std::optional<double>(12001));
  EXPECT_EQ(t.encItemId(4, 40, 2), std::optional<double>(12002));
  EXPECT_EQ(t.encItemId(4, 40, 3), std::optional<double>(12003));
  EXPECT_EQ(t.getProp(0), nullptr);
  EXPECT_EQ(t.getProp(8), nullptr);
  EXPECT_EQ(t.encNum(8, 10, 3), std::nullopt);
  // Every item any level and score may draw is in the goods table.
  Random random(7);
  // The formulas are called without a generator argument, so the source must be in place before
  // the draws and stay alive until the loops end.
  formula::ScopedRandomSource draws(random);
  for (int id = EvilEncProp::kFirstRow; id <= EvilEncProp::kLastRow; ++id) {
    if (t.getProp(id)->ResKind != ERK_Item) continue;
    // The levels include both sides of the edges where the drawn lists change, such as 35 and 36,
    // 49 and 50, 65 and 66, 75 and 76.
    for (int level : {1, 35, 36, 45, 49, 50, 55, 65, 66, 75, 76, 120})
      for (int score = 1; score <= 3; ++score)
        for (int draw = 0; draw < 8; ++draw) {
          // One call shows only one pick from a list, so each level and score is drawn eight
          // times.
          auto item = t.encItemId(id, level, score);
          ASSERT_TRUE(item);
          EXPECT_NE(goodsprop().getProp(static_cast<int>(*item)), nullptr) << id << " " << level << " " << *item;
        }
  }
}

TEST(EvilEncProp, DrawnAmountsAndListPicksStayInsideTheirRanges) {
  const auto& t = evilencprop();
  Random random(11);
  formula::ScopedRandomSource draws(random);
  struct Range {
    int id;
    double score, lo, hi;
  };
  for (const Range& c : std::vector<Range>{{4, 1, 5, 10}, {4, 2, 2, 5}, {4, 3, 2, 3}, {5, 3, 0, 1}, {6, 1, 1, 1},
                                           {6, 2, 1, 2}, {6, 3, 2, 3}, {7, 2, 1, 2}, {7, 3, 2, 3}}) {
    std::set<double> seen;
    // The set keeps distinct amounts in ascending order, so its first and last elements are the
    // smallest and largest amounts drawn.
    for (int i = 0; i < 200; ++i) seen.insert(*t.encNum(c.id, 40, c.score));
    EXPECT_EQ(*seen.begin(), c.lo) << c.id << " " << c.score;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.id << " " << c.score;
    // The count rules out gaps between the ends: row 4 at one star must show 10 - 5 + 1 = 6
    // different amounts. The fixed seed makes the outcome repeatable.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.id << " " << c.score;
  }
  struct Pick {
    int id, level;
    std::set<double> items;
  };
  // Row 6 works as a window of up to three items: at level 65 it has dropped 20501 and taken in
  // 20504. Row 7 only grows over the levels listed.
  for (const Pick& c : std::vector<Pick>{{6, 35, {20501}},
                                         {6, 45, {20501, 20502}},
                                         {6, 55, {20501, 20502, 20503}},
                                         {6, 65, {20502, 20503, 20504}},
                                         {6, 75, {20503, 20504, 20505}},
                                         {6, 76, {20504, 20505, 20506}},
                                         {7, 49, {20401}},
                                         {7, 65, {20401, 20402}},
                                         {7, 66, {20401, 20402, 20403}}}) {
    std::set<double> seen;
    for (int i = 0; i < 200; ++i) seen.insert(*t.encItemId(c.id, c.level, 3));
    // Set equality works both ways: an item outside the list fails, and so does a listed item that
    // 200 draws never produced.
    EXPECT_EQ(seen, c.items) << c.id << " at " << c.level;
  }
}

TEST(EvilEncProp, TheLevelFortyPreviewFollowsTheRowsAndItsSeed) {
  const auto& t = evilencprop();
  // Two generators with one seed must stay in step over all 100 rounds, so a preview that used up
  // a different number of draws for the same state would show in a later round.
  Random a(2024), b(2024);
  int withSeal = 0;
  for (int i = 0; i < 100; ++i) {
    const std::vector<int> icons = t.getInsEncs(40, a);
    EXPECT_EQ(icons, t.getInsEncs(40, b));  // the same seed, the same preview
    ASSERT_GE(icons.size(), 6u);
    ASSERT_LE(icons.size(), 7u);
    EXPECT_EQ((std::vector<int>(icons.begin(), icons.begin() + 4)), (std::vector<int>{ERK_Coin, 38002, 13, 12003}));
    const bool seal = icons.size() == 7;
    // Item 18001 belongs to row 5, which pays 0 or 1 at three stars, so its icon is there in only
    // some previews and moves the next one from index 4 to 5.
    if (seal) {
      ++withSeal;
      EXPECT_EQ(icons[4], 18001);
    }
    const int list = icons[seal ? 5 : 4];
    // At level 40 row 6 can pick from two items, while row 7 has a single one, which is why the
    // last icon is fixed.
    EXPECT_TRUE(list == 20501 || list == 20502) << list;
    EXPECT_EQ(icons.back(), 20401);
  }
  EXPECT_GT(withSeal, 25);  // about every second time
  EXPECT_LT(withSeal, 75);
}

TEST(EvilEncProp, ARowOutsideOneToSevenIsRefused) {
  const char* text = R"({"table": "evilencprop", "keys": ["ID"], "columns": [
      {"name": "ID", "type": "int"}, {"name": "ResKind", "type": "int"},
      {"name": "EncNum", "type": "formula", "args": ["L", "s"]},
      {"name": "GetEncItemID", "type": "formula", "args": ["L", "s"]}],
      "rows": [[8, 1, "return s", "return 0"]]})";
  EXPECT_FALSE(EvilEncProp::load(text, "evilencprop.json").ok());
}

}  // namespace
}  // namespace orv::app::props
