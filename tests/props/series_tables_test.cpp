// The peerless and sky arenas' tables: the constant rows and their prices,
// the hourly rank rewards at the edges of the bands and of the rounding, the
// sky brackets and line-up hiding, the sky rewards, and the band rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/props/alarenabase.h"
#include "app/props/alarenarankenc.h"
#include "app/props/skyarenabase.h"
#include "app/props/skyarenachlgplayer.h"
#include "app/props/skyarenarankenc.h"

namespace orv::app::props {
namespace series_tables_test {

// Pins the numbers of the two arenas' tables by asking each lookup or formula for values on both
// sides of every edge it is known to have. Formula results come back as optionals, so a rank, row
// or column outside the table shows as no value rather than as zero. The later tests build small
// band tables as text and run them through two separate stages: the loader, which checks single
// values, and checkAlArenaRankBands, which judges the bands as a set.
TEST(AlArenaBase, TheConstantRowAndItsPrices) {
  // The constant row is found under key 5 alone of the two keys tried; the assertion stops the
  // test before a null row is dereferenced below.
  ASSERT_NE(alarenabase().getProp(5), nullptr);
  EXPECT_EQ(alarenabase().getProp(1), nullptr);
  const AlArenaBaseRow& row = *alarenabase().getProp(5);
  EXPECT_EQ(row.MaxChlgNumPerDay, 5);
  EXPECT_EQ(row.ChlgNumPerBuy, 1);
  EXPECT_EQ(row.NoVipBuyNumPerDay, 5);
  EXPECT_EQ(row.ChlgFailCD, 600);
  EXPECT_EQ(row.RefreshChlgersCD, 1);
  EXPECT_EQ(row.TopNum2Sky, 15);
  // Each pair of neighbours brackets a step: the 2nd purchase costs 10 and the 3rd 20, the 6th 20
  // and the 7th 50. The 500th shows that the last price holds on.
  const std::pair<int, double> prices[] = {{1, 10}, {2, 10},  {3, 20},   {6, 20},
                                           {7, 50}, {12, 50}, {13, 100}, {500, 100}};
  for (const auto& [n, gold] : prices) {
    EXPECT_EQ(alarenabase().buyCostGold(n), std::optional<double>(gold)) << n;
    // The cooldown reset does not step: it costs 50 for every count tried here.
    EXPECT_EQ(alarenabase().resetCDCostGold(n), std::optional<double>(50)) << n;
  }
}

TEST(SkyArenaBase, TheConstantRowAndItsPrices) {
  ASSERT_NE(skyarenabase().getProp(5), nullptr);
  EXPECT_EQ(skyarenabase().getProp(6), nullptr);
  const SkyArenaBaseRow& row = *skyarenabase().getProp(5);
  EXPECT_EQ(row.MaxChlgNumPerDay, 5);
  EXPECT_EQ(row.ChlgNumPerBuy, 1);
  EXPECT_EQ(row.NoVipBuyNumPerDay, 5);
  EXPECT_EQ(row.InitScore, 2000);
  EXPECT_EQ(row.OpenNeedPlayerNum, 50);
  EXPECT_EQ(row.AutoRefershTime, 3600);
  // The price steps after every fifth purchase up to the 16th, then stays at 150.
  const std::pair<int, double> prices[] = {{1, 20},  {5, 20},  {6, 50},   {10, 50},
                                           {11, 80}, {15, 80}, {16, 150}, {99, 150}};
  for (const auto& [n, score] : prices) EXPECT_EQ(skyarenabase().buyCostScore(n), std::optional<double>(score)) << n;
}

TEST(AlArenaRankEnc, HourlyRewardsRoundHalfAnHourUp) {
  const AlArenaRankEncRow* first = alarenarankenc().getProp(1, 1);
  ASSERT_NE(first, nullptr);
  // The first rank earns 126 an hour. 5399 seconds is just under an hour and a half and pays one
  // hour, 5400 pays two, or 252; 1799 pays nothing and 1800 a full hour. A day pays 24 times 126,
  // or 3024.
  const std::pair<int64_t, int64_t> times[] = {{3600, 126}, {5399, 126}, {5400, 252},  {1799, 0},
                                               {1800, 126}, {0, 0},      {86400, 3024}};
  for (const auto& [seconds, coins] : times) {
    EXPECT_EQ(first->encAlCoin(1, seconds), coins) << seconds;
    EXPECT_EQ(first->encAlScore(1, seconds), coins) << seconds;
  }
  // A negative time gives no reward rather than a negative one.
  EXPECT_EQ(first->encAlCoin(1, -3600), std::nullopt);
}

TEST(AlArenaRankEnc, BandsAtTheirEdgesAndUnderBothKeys) {
  struct Case {
    int64_t rank;
    std::optional<std::pair<int, int>> band;
    int64_t perHour;
  };
  // Ranks are taken at both ends of a band and one step past it, such as 30, 31 and 600, 601.
  // Where no band is expected the hourly figure is not read.
  const Case cases[] = {
      {0, std::nullopt, 0},       {1, {{1, 1}}, 126},          {2, {{2, 2}}, 87},         {5, {{5, 5}}, 74},
      {6, {{6, 7}}, 71},          {7, {{6, 7}}, 71},           {8, {{8, 10}}, 69},        {30, {{21, 30}}, 60},
      {31, {{31, 40}}, 58},       {600, {{501, 600}}, 31},     {601, {{601, 800}}, 27},   {5000, {{3501, 5000}}, 6},
      {5001, {{5001, 99999}}, 4}, {99999, {{5001, 99999}}, 4}, {100000, std::nullopt, 0}, {-5, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    const AlArenaRankEncRow* row = alarenarankenc().bandOf(c.rank);
    // A row must be found exactly when the case names a band; the next line then skips the cases
    // without one, as there is nothing to dereference.
    ASSERT_EQ(row != nullptr, c.band.has_value());
    if (!row) continue;
    EXPECT_EQ(std::pair(row->MinRank, row->MaxRank), *c.band);
    // The pair of keys must lead to the same row object as the search by rank.
    EXPECT_EQ(alarenarankenc().getProp(c.band->first, c.band->second), row);
    EXPECT_EQ(row->encAlCoin(c.rank, 3600), c.perHour);
    EXPECT_EQ(row->encAlScore(c.rank, 7200), 2 * c.perHour);
  }
  // Either key alone, or two keys of different bands, find nothing.
  EXPECT_EQ(alarenarankenc().getProp(6, 6), nullptr);
  EXPECT_EQ(alarenarankenc().getProp(1, 2), nullptr);
  EXPECT_EQ(alarenarankenc().getProp(7, 7), nullptr);
}

TEST(SkyArenaChlgPlayer, BracketsByShareOfTheSeason) {
  using Range = SkyRankRange;
  struct Case {
    int64_t T;
    Range p1, p2, p3;
  };
  // The brackets end at 10, 30 and 65 percent of T, rounded down, and each starts one past the end
  // of the one before. For T = 321 the ends are 32, 96 and 208. For T = 9 the first end is 0, so
  // that bracket is the empty range 1 to 0 and the second starts at 1.
  const Case cases[] = {
      {9, {1, 0}, {1, 2}, {3, 5}}, {100, {1, 10}, {11, 30}, {31, 65}},  {5, {1, 0}, {1, 1}, {2, 3}},
      {0, {1, 0}, {1, 0}, {1, 0}}, {321, {1, 32}, {33, 96}, {97, 208}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    EXPECT_EQ(skyarenachlgplayer().player(1, c.T), c.p1);
    EXPECT_EQ(skyarenachlgplayer().player(2, c.T), c.p2);
    EXPECT_EQ(skyarenachlgplayer().player(3, c.T), c.p3);
  }
  // An empty bracket is still a value, a range that contains no rank. No value at all is kept for
  // a bracket number outside 1 to 3 or a negative T, as checked below.
  EXPECT_TRUE(skyarenachlgplayer().player(1, 9)->empty());
  EXPECT_FALSE(skyarenachlgplayer().player(1, 9)->contains(1));
  EXPECT_EQ(skyarenachlgplayer().player(0, 100), std::nullopt);
  EXPECT_EQ(skyarenachlgplayer().player(4, 100), std::nullopt);
  EXPECT_EQ(skyarenachlgplayer().player(1, -1), std::nullopt);
}

TEST(SkyArenaChlgPlayer, WhichLineUpsAreHidden) {
  // Rows: bracket 1 to 4; columns: line-up 1 to 3.
  const bool hidden[4][3] = {{false, false, false}, {false, false, true}, {false, true, true}, {true, true, true}};
  for (int bracket = 1; bracket <= 4; ++bracket)
    for (int lineup = 1; lineup <= 3; ++lineup)
      for (int64_t T : {0, 100})
        EXPECT_EQ(skyarenachlgplayer().player4Cli(lineup, bracket, T), hidden[bracket - 1][lineup - 1])
            << bracket << " " << lineup << " " << T;
}

TEST(SkyArenaRankEnc, DayAndWeekRewardsAtTheBandEdges) {
  struct Case {
    int64_t rank;
    double score;
    std::optional<double> day, week;
  };
  // A fifth of the score is added to the day reward: rank 20 with score 5 gets 500 + 1, rank 2001
  // with score 7 gets 200 + 1.4. The week reward ignores the score, and it stops falling at rank
  // 501 while the day reward still steps down after 1000 and 2000.
  const Case cases[] = {
      {1, 100, 1020, 7500},
      {2, 0, 900, 6000},
      {3, 0, 800, 5000},
      {4, 0, 700, 4500},
      {5, 0, 700, 4500},
      {6, 0, 600, 4000},
      {10, 0, 600, 4000},
      {11, 0, 500, 3750},
      {20, 5, 501, 3750},
      {21, 0, 450, 3500},
      {50, 0, 450, 3500},
      {51, 0, 400, 3250},
      {100, 0, 400, 3250},
      {101, 0, 360, 3000},
      {200, 0, 360, 3000},
      {201, 0, 320, 2750},
      {500, 0, 320, 2750},
      {501, 0, 280, 2500},
      {1000, 0, 280, 2500},
      {1001, 0, 240, 2500},
      {2000, 0, 240, 2500},
      {2001, 7, 201.4, 2500},
      {99999, 0, 200, 2500},
      {0, 0, std::nullopt, std::nullopt},
      {-3, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(skyarenarankenc().encSkyCoinDay(c.rank, c.score), c.day);
    EXPECT_EQ(skyarenarankenc().encSkyCoinWeek(c.rank, c.score), c.week);
  }
  // The fraction is exact to the shortest text: 201.4, never 201.39999.
  EXPECT_EQ(std::to_string(*skyarenarankenc().encSkyCoinDay(2001, 7)).substr(0, 8), "201.4000");
}

TEST(SkyArenaRankEnc, RobberyRewardsByRowAndColumn) {
  struct Case {
    double a, b;
    int row, column;
    std::optional<double> coins;
  };
  // The first two arguments are not interchangeable: 1000 and 900 give 70, swapped they give 72.
  // Row and column run from 1 to 3, and a number outside that gives no value.
  const Case cases[] = {
      {1000, 900, 1, 2, 70},      {900, 1000, 1, 2, 72},      {900, 1000, 1, 1, 27}, {900, 1000, 1, 3, 115},
      {0, 0, 2, 1, 19},           {0, 0, 2, 2, 53},           {0, 0, 2, 3, 85},      {0, 0, 3, 1, 13},
      {0, 0, 3, 2, 35},           {0, 0, 3, 3, 56},           {0, 1, 3, 3, 57},      {0, 0, 0, 1, std::nullopt},
      {0, 0, 1, 4, std::nullopt}, {0, 0, 4, 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skyarenarankenc().encSkyCoinRob(c.a, c.b, c.row, c.column), c.coins)
        << c.a << " " << c.b << " " << c.row << " " << c.column;
}

// A band table of the given (MinRank, MaxRank) bands, each paying 1 an hour.
std::string seriesTablesBandFile(const std::vector<std::pair<int, int>>& bands, const char* reward = nullptr) {
  std::string rows;
  for (const auto& [lo, hi] : bands) {
    if (!rows.empty()) rows += ", ";
    // The default formula rounds to whole hours, half up, so it yields whole numbers from 0 on and
    // passes the reward checks. A given formula replaces it in both reward columns of every band.
    const std::string f = reward ? reward : "return floor(seconds / 3600 + 0.5)";
    // The formula is put between quotes without escaping, so it must not hold a quote or a
    // backslash.
    rows += "[" + std::to_string(lo) + ", " + std::to_string(hi) + ", \"" + f + "\", \"" + f + "\"]";
  }
  return R"({"table": "alarenarankenc", "keys": ["MinRank", "MaxRank"], "columns": [
    {"name": "MinRank", "type": "int"}, {"name": "MaxRank", "type": "int"},
    {"name": "EncAlCoin", "type": "formula", "args": ["rank", "seconds"]},
    {"name": "EncAlScore", "type": "formula", "args": ["rank", "seconds"]}], "rows": [)" +
         rows + "]}";
}

// 31 bands: ranks 1 to 30 alone, then 31 to 99999.
std::vector<std::pair<int, int>> seriesTablesGoodBands() {
  std::vector<std::pair<int, int>> bands;
  for (int r = 1; r <= 30; ++r) bands.emplace_back(r, r);
  bands.emplace_back(31, 99999);
  return bands;
}

TEST(AlArenaRankEnc, TheBandRuleWantsThirtyOneBandsFromOneTo99999) {
  EXPECT_EQ(alarenarankenc().rowCount(), 31u);
  EXPECT_TRUE(checkAlArenaRankBands(alarenarankenc(), "alarenarankenc.json").empty());

  auto good = seriesTablesGoodBands();
  std::swap(good.front(), good.back());  // file order does not matter
  auto loaded = AlArenaRankEnc::load(seriesTablesBandFile(good), "alarenarankenc.json");
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(checkAlArenaRankBands(*loaded.table, "alarenarankenc.json").empty());

  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> bands;
    const char* reward;
    const char* column;
    const char* fault;
  };
  std::vector<std::pair<int, int>> gap;  // 31 bands, rank 5 in none
  // Leaving out rank 5 gives 29 single bands, and the two added below bring the number back to 31,
  // so the count is right and only the gap is wrong.
  for (int r = 1; r <= 30; ++r)
    if (r != 5) gap.emplace_back(r, r);
  gap.emplace_back(31, 40);
  gap.emplace_back(41, 99999);
  auto overlap = seriesTablesGoodBands();
  // Rank 30 now lies both in its own band and in the last one.
  overlap.back() = {30, 99999};
  auto shortEnd = seriesTablesGoodBands();
  shortEnd.back() = {31, 99998};
  auto thirty = seriesTablesGoodBands();
  thirty.pop_back();
  // The last single band is stretched to the end, so every rank is still covered once and only the
  // count, 30, is wrong.
  thirty.back() = {30, 99999};
  auto late = seriesTablesGoodBands();
  // Shifts every band up by one, which leaves rank 1 without a band. The final end stays at 99999,
  // because 100000 would already be refused by the loader.
  for (auto& b : late) b = {b.first + 1, b.second == 99999 ? 99999 : b.second + 1};
  auto reversed = seriesTablesGoodBands();
  reversed.back() = {31, 30};
  // The count fault has an empty column, as it concerns the whole table and not one cell.
  const Case cases[] = {
      {"a gap", gap, nullptr, "MinRank", "gap"},
      {"an overlap", overlap, nullptr, "MinRank", "overlaps"},
      {"ends short", shortEnd, nullptr, "MaxRank", "not at 99999"},
      {"thirty bands", thirty, nullptr, "", "not 31"},
      {"starts at 2", late, nullptr, "MinRank", "first starts at 1"},
      {"a band upside down", reversed, nullptr, "MaxRank", "below its start"},
      {"a negative reward", seriesTablesGoodBands(), "return 0 - 1", "EncAlCoin", "at least 0"},
      {"a fraction", seriesTablesGoodBands(), "return 0.5", "EncAlCoin", "whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto table = AlArenaRankEnc::load(seriesTablesBandFile(c.bands, c.reward), "alarenarankenc.json");
    // These tables must load: the faults looked for belong to the band check, which runs after
    // loading.
    ASSERT_TRUE(table.ok());
    const auto faults = checkAlArenaRankBands(*table.table, "alarenarankenc.json");
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].file, "alarenarankenc.json");
    // Only the first fault is compared, so a table that breaks several rules must report the
    // expected one first.
    EXPECT_EQ(faults[0].column, c.column);
    EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << faults[0].message;
  }
}

TEST(AlArenaRankEnc, KeysOutsideTheRankRangeAreALoadFault) {
  // One value too low and one too high, each a single step outside 1 to 99999. Here the loader
  // itself refuses, before any band check.
  for (const auto& bands : {std::vector<std::pair<int, int>>{{0, 5}}, std::vector<std::pair<int, int>>{{1, 100000}}}) {
    auto loaded = AlArenaRankEnc::load(seriesTablesBandFile(bands), "alarenarankenc.json");
    EXPECT_FALSE(loaded.ok()) << bands[0].first << " " << bands[0].second;
  }
}

}  // namespace series_tables_test
}  // namespace orv::app::props
