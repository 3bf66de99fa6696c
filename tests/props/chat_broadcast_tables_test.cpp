// The system broadcasts' template table and the free-PK tiers they name:
// the shipped rows and the rules that hold each table together.
#include <gtest/gtest.h>

#include <string>

#include "app/props/ladderrankprop.h"
#include "app/props/syschatprop.h"

namespace orv::app::props {
namespace {

// Wraps ready-made JSON rows in the table's header. The text is pasted in as it stands, so the
// caller writes each row in brackets, separated by commas and in the column order given here.
std::string ladderTierFile(const std::string& rows) {
  return R"({"table": "ladderrankprop", "keys": ["RankField"], "columns": [
    {"name": "RankField", "type": "int"}, {"name": "FieldName", "type": "text"},
    {"name": "FieldName_EN", "type": "text"}, {"name": "MinScore", "type": "int"},
    {"name": "MaxScore", "type": "int"}], "rows": [)" + rows + "]}";
}

// Checks the rule on the shipped tiers first, then the scores on both sides of each threshold.
TEST(LadderRankTable, TheShippedTiersAndTheScoresBetweenThem) {
  const auto& t = ladderrankprop();
  EXPECT_TRUE(checkLadderRanks(t, "ladderrankprop").empty());
  // A tier begins exactly at its threshold: 1199 is still tier 1 and 1200 is tier 2. The top tier
  // has no upper end, so even 2000000000, which still fits a 32-bit int, belongs to it.
  struct Case {
    int score;
    int tier;
  } cases[] = {{0, 1}, {1199, 1}, {1200, 2}, {1449, 2}, {1450, 3}, {1669, 3}, {1670, 4}, {1999, 4}, {2000, 5},
               {5000, 5}, {2000000000, 5}};
  for (const auto& c : cases) {
    ASSERT_TRUE(t.getDesc(c.score)) << c.score;
    EXPECT_EQ(t.getDesc(c.score)->RankField, c.tier) << c.score;
  }
  // Scores below 0 have no tier, so a caller must expect null.
  EXPECT_EQ(t.getDesc(-1), nullptr);
  EXPECT_EQ(t.getDesc(1450)->FieldName.cn, "黄金");
  EXPECT_EQ(t.getDesc(1450)->FieldName.en, "Gold");
}

// Tiers must start at 0 and follow each other without a gap, and only the last may be open,
// written as a MaxScore of 0. After 0 to 99 the next must start at 100: 101 leaves a score out and
// 50 overlaps.
TEST(LadderRankTable, TheRuleRefusesGapsOverlapsAndABoundedTop) {
  struct Case {
    const char* rows;
    const char* column;
  } cases[] = {
      {R"([1, "a", "a", 0, 99], [2, "b", "b", 101, 0])", "MinScore"},
      {R"([1, "a", "a", 0, 99], [2, "b", "b", 50, 0])", "MinScore"},
      {R"([1, "a", "a", 0, 99], [2, "b", "b", 100, 200])", "MaxScore"},
      {R"([1, "a", "a", 0, 0], [2, "b", "b", 1, 0])", "MaxScore"},
      {R"([1, "a", "a", 5, 0])", "MinScore"},
  };
  for (const auto& c : cases) {
    auto loaded = LadderRankProp::load(ladderTierFile(c.rows), "ladderrankprop.json");
    // These rows must load: the rule on neighbouring tiers belongs to checkLadderRanks, not to the
    // loader.
    ASSERT_TRUE(loaded.ok()) << c.rows;
    const auto faults = checkLadderRanks(*loaded.table, "ladderrankprop.json");
    ASSERT_FALSE(faults.empty()) << c.rows;
    // Only the first fault is compared, so the order in which the rule reports matters here.
    EXPECT_EQ(faults[0].column, c.column) << c.rows;
  }
}

// Checks the shipped kinds, then a broken table for the whole-table rule and another for the
// loader.
TEST(SysChatTable, ThirtyKindsInOrderWithPiecesInBothLanguages) {
  const auto& t = syschatprop();
  EXPECT_EQ(t.rows().size(), 30u);
  EXPECT_TRUE(checkSysChatRows(t, "syschatprop").empty());
  EXPECT_EQ(t.getProp(1)->Title, "竞技场的排名更替");
  EXPECT_EQ(t.getProp(30)->Title, "天空跨服战掠夺积分");
  // A sentence opening with a value begins with an empty piece.
  EXPECT_EQ(t.getProp(2)->Content.pieces.front(), "");
  EXPECT_EQ(t.getProp(1)->Content.pieces.front(), "竞技场爆发了一场激烈的决斗！");
  // Stops inside the open list of rows; the text added to it must close both the list and the
  // object.
  const std::string head = R"({"table": "syschatprop", "keys": ["SysChatType"], "columns": [
    {"name": "SysChatType", "type": "int"}, {"name": "Title", "type": "text"},
    {"name": "Content", "type": "pieces"}, {"name": "Content_EN", "type": "pieces"}], "rows": [)";
  // Two rows carry four faults: kind 2 stands before kind 1, kind 1 has an empty title and no
  // English pieces, and the kinds from 3 on have no row.
  auto loaded = SysChatProp::load(head + R"([2, "t", ["a"], ["b"]], [1, "", ["a"], []]]})", "syschatprop.json");
  ASSERT_TRUE(loaded.ok());
  const auto faults = checkSysChatRows(*loaded.table, "syschatprop.json");
  std::string all;
  // Joined into one text, so the wanted phrases may come from any fault and in any order.
  for (const auto& f : faults) all += f.describe() + "\n";
  for (const char* want : {"kind 3 has no row", "in order", "has a title", "English sentence has no pieces"})
    EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
  // A kind past 30 is refused by the loader itself, while the faults above pass loading and are
  // found only by the separate check.
  EXPECT_FALSE(SysChatProp::load(head + R"([31, "t", ["a"], ["b"]]]})", "syschatprop.json").ok());
}

}  // namespace
}  // namespace orv::app::props
