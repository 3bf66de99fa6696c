// The strengthening table: the three schedules its rows are built from, the
// stone index, and the nine price functions over them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>

#include "app/props/GoodsCatalogueRules.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/strensubitemprop.h"

namespace orv::app::props {
namespace {

const StrenSubItemProp& t() { return strensubitemprop(); }

struct Schedule {
  // Both ends belong to the range, and stone1 is the lowest of seven consecutive stone ids, so the
  // first schedule uses 26001 to 26007.
  int first, last, stone1;
};
constexpr Schedule kSchedules[] = {{1, 108, 26001}, {501, 536, 26101}, {1001, 1038, 26201}};

TEST(StrenTable, ExactlyTheStrengthenableItemsWithTheirFamiliesStoneIndex) {
  std::vector<int> ids;
  for (const Schedule& s : kSchedules)
    for (int i = s.first; i <= s.last; ++i) ids.push_back(i);
  // Vector equality also checks order, so itemIds() has to come back ascending and without
  // duplicates.
  ASSERT_EQ(t().itemIds(), ids);
  // 108 + 36 + 38 items; the literal catches an edit to kSchedules that the comparison above would
  // follow.
  EXPECT_EQ(ids.size(), 182u);
  for (int id : ids) EXPECT_NE(strengthenableSubKind(id), 0) << id;
  // Mostly the ids just outside each range, where an off-by-one in a bound would show.
  for (int id : {0, 109, 500, 537, 1000, 1039, 10001}) EXPECT_FALSE(t().hasRow(id)) << id;
  for (int id : {108, 501, 536, 1001, 1038}) EXPECT_TRUE(t().hasRow(id)) << id;
  // rowCount() counts band rows, not items, although hasRow() is asked by item id.
  EXPECT_EQ(t().rowCount(), 27u);  // three schedules of nine bands

  // The stone index: every stone of a series lists its whole family.
  for (const Schedule& s : kSchedules) {
    std::vector<int> family(s.last - s.first + 1);
    std::iota(family.begin(), family.end(), s.first);
    for (int n = 0; n < 7; ++n) EXPECT_EQ(t().getCanStrenDestIDLst(s.stone1 + n), family) << s.stone1 + n;
  }
  // One past the seventh stone of the first series; ids that are no strengthening stone give an
  // empty list.
  EXPECT_TRUE(t().getCanStrenDestIDLst(26008).empty());
  EXPECT_TRUE(t().getCanStrenDestIDLst(10001).empty());
  EXPECT_TRUE(t().getCanStrenDestIDLst(24001).empty());
}

TEST(StrenTable, TotalsAtTheEndOfEveryBand) {
  // Running totals from level 0, not prices per band: the second band of the last schedule costs
  // 14750 - 3250 = 11500.
  const int64_t coin[3][9] = {
      {4250, 16750, 45750, 107750, 235750, 482750, 934750, 1704750, 2951750},
      {6125, 23000, 62125, 138375, 288875, 574875, 1098875, 1979875, 3407375},
      {3250, 14750, 42750, 100500, 216000, 421000, 791000, 1426000, 2491000}};
  // Stone n (1 to 7) of the item's own series, by band end.
  const std::vector<std::vector<int64_t>> stones = {{},
                                                    {},
                                                    {10},
                                                    {20, 10},
                                                    {40, 20, 10},
                                                    {40, 40, 20, 10},
                                                    {40, 50, 40, 30, 10},
                                                    {40, 50, 60, 60, 30, 20},
                                                    {40, 50, 60, 80, 60, 50, 20}};
  for (int s = 0; s < 3; ++s) {
    // Both ends of a range must price alike, since a schedule's rows cover all its items.
    for (int item : {kSchedules[s].first, kSchedules[s].last}) {
      for (int b = 0; b < 9; ++b) {
        const int level = (b + 1) * 10;
        SCOPED_TRACE("item " + std::to_string(item) + " level " + std::to_string(level));
        EXPECT_EQ(t().getStrenCostCoin(item, level), coin[s][b]);
        EXPECT_EQ(t().getBackToPlayerCoin(item, level), coin[s][b]);
        MaterialMap want;
        // The list position picks the stone, so {20, 10} becomes 20 of stone1 and 10 of stone1 +
        // 1. The first two bands leave the map empty, as they cost coins only.
        for (std::size_t n = 0; n < stones[b].size(); ++n) want[kSchedules[s].stone1 + int(n)] = stones[b][n];
        EXPECT_EQ(t().getStrenSubItems(item, level), want);
        EXPECT_EQ(t().getEquipToDestLvlNeedCoin(item, 0, level), coin[s][b]);
        EXPECT_EQ(t().getEquipToDestLvlNeedStuffs(item, 0, level), want);
      }
      // Totals stop growing at level 90, so a higher level gets the level 90 sums; levels of 0 or
      // below get nothing.
      EXPECT_EQ(t().getStrenCostCoin(item, 95), coin[s][8]);
      EXPECT_EQ(t().getStrenSubItems(item, 95), t().getStrenSubItems(item, 90));
      EXPECT_EQ(t().getStrenCostCoin(item, 0), 0);
      EXPECT_EQ(t().getStrenCostCoin(item, -3), 0);
      EXPECT_TRUE(t().getStrenSubItems(item, 0).empty());
    }
  }
  EXPECT_EQ(t().getStrenCostCoin(1001, 25), 26250);
  EXPECT_EQ(t().getStrenSubItems(1001, 25), (MaterialMap{{26201, 5}}));
  // Level 40 has used 20 and 10 of the first two stones. The five steps from 40 to 45 take 2, 1
  // and 1 each, which gives 20 + 10, 10 + 5 and 5.
  EXPECT_EQ(t().getStrenSubItems(1001, 45), (MaterialMap{{26201, 30}, {26202, 15}, {26203, 5}}));
}

TEST(StrenTable, NextStepPrices) {
  // The level is the one the item has now. An empty coin means there is no such step, while 0 is a
  // step that exists and is free.
  struct Case {
    int item, level;
    std::optional<int64_t> coin;
    MaterialMap stones;
  };
  // Level -1 is the free step to 0, and 89 is the last priced one. The stones at 89 are a tenth of
  // what the last band adds to the totals: 20, 30, 30 and 20.
  const Case cases[] = {
      {1, 0, 200, {}},
      {1, 9, 650, {}},
      {1, 10, 800, {}},
      {1, 19, 1700, {}},
      {1, 20, 2000, {{26001, 1}}},
      {1, 89, 95000 + 10 * 5400, {{26004, 2}, {26005, 3}, {26006, 3}, {26007, 2}}},
      {1, 90, std::nullopt, {}},
      {1, 95, std::nullopt, {}},
      {1, -1, 0, {}},
      {1, -2, std::nullopt, {}},
      {501, 0, 275, {}},
      {534, 60, 39800, {{26102, 1}, {26103, 2}, {26104, 2}, {26105, 1}}},
      {1001, 0, 100, {}},
      {1001, 9, 550, {}},
      {1001, 10, 700, {}},
      {1001, 89, 129000, {{26204, 2}, {26205, 3}, {26206, 3}, {26207, 2}}},
      {1001, -1, 0, {}},
      {1001, -2, std::nullopt, {}},
      {200, 0, std::nullopt, {}},
      {10001, 0, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " level " + std::to_string(c.level));
    EXPECT_EQ(t().getEquipToNextLvlNeedCoin(c.item, c.level), c.coin);
    // The map is empty both for a coins-only step and for no step at all, so only the coin result
    // tells the two apart.
    EXPECT_EQ(t().getEquipToNextLvlNeedStuffs(c.item, c.level), c.stones);
  }
  // The highest level, by stepping until no step is priced.
  for (auto [item, highest] : {std::pair{1, 90}, {501, 90}, {1001, 90}, {109, 0}, {537, 0}, {1039, 0}}) {
    // The loop tests whether a price is present, not its amount, so a price of 0 would not end it.
    // Items without a schedule stay at 0.
    int level = 0;
    while (t().getEquipToNextLvlNeedCoin(item, level)) ++level;
    EXPECT_EQ(level, highest) << item;
  }
}

TEST(StrenTable, SpansOfLevels) {
  // A span pays the steps taken at from up to to - 1. Unlike the single step, it has no empty
  // result: an unknown item costs 0.
  struct Case {
    int item, from, to;
    int64_t coin;
    MaterialMap stones;
  };
  // From 25 to 35, five steps take one 26201 each and five more take one 26201 and one 26202,
  // hence 10 and 5. An equal or reversed span costs nothing, and starting at -1 adds only the free
  // step.
  const Case cases[] = {
      {1001, 25, 35, 41000, {{26201, 10}, {26202, 5}}},
      {1001, 19, 21, 3500, {{26201, 1}}},
      {1001, 10, 10, 0, {}},
      {1001, 12, 11, 0, {}},
      {1, 10, 35, t().getStrenCostCoin(1, 35) - t().getStrenCostCoin(1, 10), {{26001, 15}, {26002, 5}}},
      {1, -1, 3, 200 + 250 + 300, {}},
      {200, 0, 50, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " " + std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(t().getEquipToDestLvlNeedCoin(c.item, c.from, c.to), c.coin);
    EXPECT_EQ(t().getEquipToDestLvlNeedStuffs(c.item, c.from, c.to), c.stones);
  }
  // Every span from 0 equals the totals, and a span is the difference of two totals.
  for (int level = 0; level <= 90; ++level) {
    // This also covers levels inside a band, which the band-end totals do not reach.
    EXPECT_EQ(t().getEquipToDestLvlNeedCoin(534, 0, level), t().getStrenCostCoin(534, level)) << level;
    EXPECT_EQ(t().getEquipToDestLvlNeedStuffs(534, 0, level), t().getStrenSubItems(534, level)) << level;
  }
}

TEST(StrenTable, ReturnedMapsAreTheCallersOwn) {
  MaterialMap spent = t().getStrenSubItems(1001, 45);
  StrenSubItemProp::addSubItems(10001, 1, spent);  // a refund sheet adds the inlaid gems
  // An id already in the map is added to, 30 + 2 = 32, while a new one such as 10001 gets its own
  // entry.
  StrenSubItemProp::addSubItems(26201, 2, spent);
  EXPECT_EQ(spent.at(26201), 32);
  EXPECT_EQ(spent.at(10001), 1);
  EXPECT_EQ(t().getStrenSubItems(1001, 45), (MaterialMap{{26201, 30}, {26202, 15}, {26203, 5}}));
  // Clearing one result and asking again shows that the span query does not hand out shared
  // storage either.
  MaterialMap span = t().getEquipToDestLvlNeedStuffs(1, 20, 22);
  span.clear();
  EXPECT_EQ(t().getEquipToDestLvlNeedStuffs(1, 20, 22), (MaterialMap{{26001, 2}}));
}

// The shipped schedules with their rows replaced.
std::vector<std::string> strenFaultsOf(const nlohmann::json& rows) {
  // Everything except the rows stays as shipped, so the loader meets a real header and the faults
  // come from the rows alone.
  const TableFileText read = readTableFile(TableSource{}.fileFor("strensubitemprop"));
  nlohmann::json doc = nlohmann::json::parse(read.text.value_or("{}"));
  doc["rows"] = rows;
  std::vector<std::string> out;
  // The name passed here is the prefix of each expected message.
  for (const LoadError& e : StrenSubItemProp::load(doc.dump(), "s.json").errors) out.push_back(e.describe());
  return out;
}

// A family without faults, so a test sees only what it plants. Cells run first id, last id, band
// start, band end, price expression, stones; the tests below overwrite them by index.
nlohmann::json nineBands(int first, int last) {
  nlohmann::json rows = nlohmann::json::array();
  for (int b = 0; b < 9; ++b) rows.push_back({first, last, b * 10, b * 10 + 10, "return 100 + L", nlohmann::json::array()});
  return rows;
}

TEST(StrenTable, ScheduleFilesRefuseWhatCannotPrice) {
  {
    // Index 4 is the band from 40 to 50; the eight left no longer cover 0 to 90.
    nlohmann::json rows = nineBands(1, 10);
    rows.erase(rows.begin() + 4);
    EXPECT_EQ(strenFaultsOf(rows), std::vector<std::string>{"s.json: column BandStart: "
                                                       "the family 1 to 10 lacks some of the nine bands 0, 10, ... 80"});
  }
  {
    // Ranges include their last id, so sharing item 10 alone is already an overlap.
    nlohmann::json rows = nineBands(1, 10);
    for (const auto& r : nineBands(10, 20)) rows.push_back(r);
    EXPECT_EQ(strenFaultsOf(rows), std::vector<std::string>{"s.json: column FirstID: "
                                                       "the family 10 to 20 overlaps the one before it"});
  }
  {
    nlohmann::json rows = nineBands(1, 10);
    // L is the level being reached, so this band runs from 21: 21 / 3 = 7 passes and 22 is the
    // first to fail. Later failing levels add no further message.
    rows[2][4] = "return L / 3";
    rows[3][3] = 35;
    rows[5][5] = {24001, 1};
    rows[6][5] = {26001, 0};
    // Loading goes on after a fault and reports in row order, with rows counted from 1, so rows[2]
    // is row 3. Faulty rows still count as present, or a missing-band message would appear too.
    EXPECT_EQ(strenFaultsOf(rows),
              (std::vector<std::string>{
                  "s.json: row 3 (FirstID 1, LastID 10, BandStart 20), column ToNxLvlCostCoin: "
                  "expected a whole number of coins of 0 or more at level 22",
                  "s.json: row 4 (FirstID 1, LastID 10, BandStart 30), column EndLvl: expected the band start + 10",
                  "s.json: row 6 (FirstID 1, LastID 10, BandStart 50), column SubItems: 24001 is not a strengthening stone",
                  "s.json: row 7 (FirstID 1, LastID 10, BandStart 60), column SubItems: the count of 26001 is below 1"}));
  }
}

}  // namespace
}  // namespace orv::app::props
