// The free duels' tables: the tier of a score at the tier edges, the level
// groups, the settings row with its share-price formula, the grades of a
// score and of a section, and the grade rule refusing broken grade tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/ladderbase.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/ladderrankprop.h"
#include "app/props/laddersectiongradeprop.h"

namespace orv::app::props {
namespace {

// Checks the free duels' tables by looking rows up and by breaking copies of the grade file. The
// score test asks the tier table and the grade table about the same score, since a grade's section
// must equal the tier. The refusal test starts from the document parsed here, changes one cell or
// row per case, loads the result and hands it with the tier table to the grade rule. A failed read
// is recorded as a test failure and yields a null document.
nlohmann::json ladderTablesShippedGrades() {
  const TableFileText read = readTableFile(TableSource{}.fileFor("laddersectiongradeprop"));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

TEST(LadderScoreTables, TheTierAndTheGradeOfAScore) {
  // An empty optional means the lookup must return null, as for -1. Scores sit on both sides of a
  // tier edge: 1199 is still tier 1 at grade 1, and 1200 opens tier 2 at grade 3, so grades count
  // down as the score rises.
  struct Case {
    int64_t score;
    std::optional<int> tier;
    std::optional<std::pair<int, int>> grade;  // section, grade
    const char* desc;
  };
  const Case cases[] = {
      {-1, std::nullopt, std::nullopt, ""},  {0, 1, std::pair{1, 3}, "青铜III"},
      {1199, 1, std::pair{1, 1}, "青铜I"},   {1200, 2, std::pair{2, 3}, "白银III"},
      {1230, 2, std::pair{2, 3}, "白银III"}, {1669, 3, std::pair{3, 1}, "黄金I"},
      {1670, 4, std::pair{4, 3}, "铂金III"}, {1999, 4, std::pair{4, 1}, "铂金I"},
      {2000, 5, std::pair{5, 3}, "钻石III"}, {2400, 5, std::pair{5, 1}, "钻石I"},
      {50000, 5, std::pair{5, 1}, "钻石I"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    const LadderRankRow* tier = ladderrankprop().getDesc(c.score);
    // A mismatch ends the test here, so the tier row is present wherever a case goes on to compare
    // it with the grade's section.
    ASSERT_EQ(tier != nullptr, c.tier.has_value());
    if (tier) {
      EXPECT_EQ(tier->RankField, *c.tier);
    }
    const LadderSectionGradeRow* grade = laddersectiongradeprop().getDesc(c.score);
    ASSERT_EQ(grade != nullptr, c.grade.has_value());
    if (!grade) continue;
    EXPECT_EQ(std::pair(grade->Section, grade->Grade), *c.grade);
    EXPECT_EQ(grade->Desc.cn, c.desc);
    // The grade's section is the tier of the same score.
    EXPECT_EQ(grade->Section, tier->RankField);
  }
}

TEST(LadderScoreTables, LevelGroupsSettingsAndSharePrices) {
  EXPECT_EQ(ladderlvlgroupprop().getProp(7), nullptr);
  ASSERT_NE(ladderlvlgroupprop().getProp(2), nullptr);
  EXPECT_EQ(ladderlvlgroupprop().getProp(2)->BeginLvl, 11);
  EXPECT_EQ(ladderlvlgroupprop().getProp(2)->EndLvl, 20);
  const LadderBaseRow& row = ladderbase().getProp();
  EXPECT_EQ(row.BattleEndReInvtCD, 10);
  EXPECT_EQ(row.WaitProcInvtCD, 20);
  EXPECT_EQ(row.DefaultScore, 900);
  EXPECT_EQ(row.MinScore, 2);
  EXPECT_EQ(row.WinScore, 15);
  EXPECT_EQ(row.OneDieScore, 3);
  EXPECT_EQ(row.HeroWinRatePerc, 60);
  EXPECT_EQ(row.ChlgLogSaveVPT, 100);
  EXPECT_EQ(row.ModDataSaveInterval, 10);
  EXPECT_EQ(row.MaxShareVDOCntPerDay, 3);
  // The price stays 0 up to n = 3, then 4 gives 20 and 5 gives 40. The expected value is wrapped
  // in an optional, so an empty result fails even where the price is 0.
  for (auto [n, coins] :
       {std::pair{0, 0.0}, std::pair{2, 0.0}, std::pair{3, 0.0}, std::pair{4, 20.0}, std::pair{5, 40.0}})
    EXPECT_EQ(ladderbase().nextShareVDOCoin(n), std::optional<double>(coins)) << n;
}

TEST(LadderScoreTables, GradesBySectionWithGradeZeroReadAsOne) {
  const auto& t = laddersectiongradeprop();
  EXPECT_EQ(t.rowCount(), 15u);
  ASSERT_NE(t.getProp(3, 2), nullptr);
  EXPECT_EQ(t.getProp(3, 2)->Desc.cn, "黄金II");
  EXPECT_EQ(t.getProp(3, 2)->Desc.en, "Gold II");
  // Pointers are compared: grade 0 must lead to the very row of grade 1.
  EXPECT_EQ(t.getProp(3, 0), t.getProp(3, 1));
  EXPECT_EQ(t.getProp(6, 1), nullptr);
  EXPECT_EQ(t.getProp(1, 4), nullptr);
  EXPECT_EQ(t.getProp(0, 1), nullptr);
  // Rewards rise from the lowest grade to the best.
  EXPECT_LT(t.getProp(1, 3)->EncCoinPerHour, t.getProp(1, 1)->EncCoinPerHour);
  // The rise holds across a tier border too: the best grade of section 4 earns less than the
  // lowest of section 5.
  EXPECT_LT(t.getProp(4, 1)->EncFWMedalPerHour, t.getProp(5, 3)->EncFWMedalPerHour);
  EXPECT_EQ(t.getProp(5, 1)->ScoreCeil, 0);  // open at the top
  EXPECT_TRUE(checkLadderGrades(t, ladderrankprop(), "laddersectiongradeprop.json").empty());
}

TEST(LadderScoreTables, TheGradeRuleRefusesBrokenBands) {
  const nlohmann::json shipped = ladderTablesShippedGrades();
  // The row indexes below, up to 14, rest on this count.
  ASSERT_EQ(shipped["rows"].size(), 15u);
  // Rows in file order: [Section, Grade, Desc, Desc_EN, ScoreFloor, ScoreCeil, Coin, Gold, Medal].
  struct Case {
    const char* what;
    int row;
    int column;  // -1: the row is removed
    nlohmann::json cell;
    // The column the fault is reported under, which can differ from the edited one: the overlap
    // changes ScoreCeil (column 5) but is expected under ScoreFloor.
    const char* faultColumn;
    const char* fault;
  };
  const Case cases[] = {
      {"a pair missing", 4, -1, nullptr, "", "each of its grades"},
      {"a gap", 1, 4, 401, "ScoreFloor", "one above"},
      {"an overlap", 0, 5, 400, "ScoreFloor", "one above"},
      {"a band leaving its tier", 5, 5, 1460, "ScoreFloor", "inside its section's tier"},
      {"an open band before the last", 12, 5, 0, "ScoreCeil", "only the best diamond"},
      {"a band ending below its start", 14, 5, 1500, "ScoreCeil", "at or above"},
      {"a falling reward", 7, 6, 1, "EncCoinPerHour", "never falls"},
      {"a negative reward", 0, 8, -1, "EncFWMedalPerHour", "at least 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits a fresh copy, so one broken cell never carries over into the next case.
    nlohmann::json doc = shipped;
    if (c.column < 0) doc["rows"].erase(doc["rows"].begin() + c.row);
    else doc["rows"][c.row][c.column] = c.cell;
    auto loaded = LadderSectionGradeProp::load(doc.dump(), "g.json");
    // Broken bands still load; they are caught by the rule, which also needs the tier table to
    // compare against.
    ASSERT_TRUE(loaded.ok());
    const auto faults = checkLadderGrades(*loaded.table, ladderrankprop(), "g.json");
    ASSERT_FALSE(faults.empty());
    // One edit may raise several faults, so any of them may match, but column and message must
    // match in the same one.
    bool found = false;
    for (const LoadError& e : faults)
      found = found || (e.column == c.faultColumn && e.message.find(c.fault) != std::string::npos);
    EXPECT_TRUE(found) << faults[0].describe();
  }
  // A duplicated pair is refused by the loader itself.
  nlohmann::json twice = shipped;
  twice["rows"].push_back(shipped["rows"][0]);
  EXPECT_FALSE(LadderSectionGradeProp::load(twice.dump(), "g.json").ok());
}

}  // namespace
}  // namespace orv::app::props
