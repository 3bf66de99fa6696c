// The world boss's tables: the shipped row's windows and formulas, the
// refusal of window texts that hold no time of day (named by row and
// column), the rank bands and the zones' first levels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/worldbossbaseprop.h"
#include "app/props/worldbossrankencprop.h"
#include "app/props/worldbossstartlvlprop.h"

namespace orv::app::props {
namespace {

// Gives an empty object when the file cannot be read, with the failure already recorded, so that
// parse is never handed a missing text.
nlohmann::json shippedBossDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

TEST(WorldBossTables, TheShippedRowOpensAt45WithOneEveningWindow) {
  const auto& row = worldbossbaseprop().getProp();
  EXPECT_EQ(row.OpenLvl, 45);
  // Only the first window is set to evening times, 21:05 to 21:35; the ends checked of the other
  // two are midnight.
  EXPECT_EQ(row.windows[0].first, (WorldBossClock{21, 5, 0}));
  EXPECT_EQ(row.windows[0].second, (WorldBossClock{21, 35, 0}));
  EXPECT_EQ(row.windows[1].first, (WorldBossClock{0, 0, 0}));
  EXPECT_EQ(row.windows[2].second, (WorldBossClock{0, 0, 0}));
  EXPECT_EQ(row.ChlgCD, 0);
  EXPECT_EQ(row.MaxbuyInspireNum, 10);
  EXPECT_EQ(row.AddValueByOneInspire, 10);
  const auto& t = worldbossbaseprop();
  struct Case {
    double level, coin, gold;
  };
  // The coins fit 500000 plus 50000 a level, so level 80 gives 4500000. The gold fits 195 plus 5 a
  // level up to 600: level 80 gives 595, level 81 reaches 600, and level 89 stays there instead of
  // giving 640.
  for (const Case& c : {Case{1, 550000, 200}, Case{80, 4500000, 595}, Case{81, 4550000, 600}, Case{89, 4950000, 600},
                        Case{90, 5000000, 600}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(t.killBossEncCoin(c.level), c.coin);
    EXPECT_EQ(t.killBossEncGold(c.level), c.gold);
  }
  EXPECT_EQ(t.chlgInsEncCoin(1000), 50);
  EXPECT_EQ(t.inspireCostGold(7), 30);
  EXPECT_EQ(t.resetCDCostGold(3), 0);
  EXPECT_EQ(row.KillBossEncTalentStone.run({10}).number(), 0);
}

TEST(WorldBossTables, OnlyTheTimeOfDayOfAWindowTextIsRead) {
  // Two unreadable texts would compare equal as well, so the next check pins an actual time, and
  // does it with a date part that holds no digits.
  EXPECT_EQ(WorldBossBaseProp::parseClock("2016-09-08 21:05:00"), WorldBossBaseProp::parseClock("2031-02-28 21:05:00"));
  EXPECT_EQ(WorldBossBaseProp::parseClock("xxxx-yy-zz 07:08:09"), (WorldBossClock{7, 8, 9}));
  // The refused texts are an empty one, one without seconds, letters among the digits, and values
  // one past the range: hour 24 and minute 60.
  for (const char* bad : {"", "2016-09-08 21:05", "2016-09-08 2a:05:00", "2016-09-08 21:05:0x", "2016-09-08 24:00:00",
                          "2016-09-08 21:60:00"})
    EXPECT_EQ(WorldBossBaseProp::parseClock(bad), std::nullopt) << bad;
}

// Breaks two cells of the same row to show that loading does not stop at the first fault.
TEST(WorldBossTables, AWindowTextWithoutATimeIsAFaultNamingItsColumn) {
  auto doc = shippedBossDoc("worldbossbaseprop");
  doc["rows"][0][3] = "2016-09-08 21:xx:00";  // EndOpenTime1
  doc["rows"][0][6] = "soon";                 // StartOpenTime3
  const auto loaded = WorldBossBaseProp::load(doc.dump(), "res/props/worldbossbaseprop.json");
  ASSERT_FALSE(loaded.ok());
  std::vector<std::string> columns;
  for (const auto& e : loaded.errors) {
    // Rows in faults count from 1, so rows[0] is reported as row 1.
    EXPECT_EQ(e.row, 1);
    columns.push_back(e.column);
  }
  // The order is compared too: the faults must come in the order of the columns.
  EXPECT_EQ(columns, (std::vector<std::string>{"EndOpenTime1", "StartOpenTime3"}));
}

TEST(WorldBossTables, RankBandsCoverTheRanksOnceAndZonesStartAtTheirLevel) {
  const auto& bands = worldbossrankencprop();
  EXPECT_EQ(bands.rowCount(), 9u);
  const auto* first = bands.getProp(1, 1);
  ASSERT_NE(first, nullptr);
  // The formula takes the rank first and the level second.
  EXPECT_EQ(first->EncCoin.run({1, 1}).number(), 1000000);
  EXPECT_EQ(first->EncBSoul.run({1, 90}).number(), 1540);
  // Level 22 starts the second step of the coin base: 95.
  EXPECT_EQ(first->EncCoin.run({1, 22}).number(), 95 * 2 * 10000);
  const auto* tail = bands.getProp(101, 9999);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->EncBSoul.run({101, 1}).number(), 150);
  // Bands are found by their exact two bounds, not by a rank inside them: rank 4 belongs to the
  // band 4-5, yet (4, 4) finds nothing.
  EXPECT_EQ(bands.getProp(4, 4), nullptr);

  auto doc = shippedBossDoc("worldbossrankencprop");
  // Copying a shipped row keeps its other cells valid, so the new bounds 5 to 7 are the only
  // break: rank 5 is already in 4-5, and ranks 6 and 7 in 6-10.
  doc["rows"].push_back(doc["rows"][3]);
  doc["rows"].back()[0] = 5;
  doc["rows"].back()[1] = 7;  // overlaps 4-5 and 6-10
  EXPECT_FALSE(WorldBossRankEncProp::load(doc.dump(), "worldbossrankencprop.json").ok());

  ASSERT_NE(worldbossstartlvlprop().getProp(1), nullptr);
  EXPECT_EQ(worldbossstartlvlprop().getProp(1)->BossStartLvl, 1);
  EXPECT_EQ(worldbossstartlvlprop().getProp(2), nullptr);
}

}  // namespace
}  // namespace orv::app::props
