// The friends' constants: the daily limits at the edges of each reputation
// band (60-69 to 70 jumps to 20), and the row's rules refusing a file that
// breaks them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/friendbaseprop.h"

namespace orv::app::props {
namespace {

// Checks the friend limits by reading the loaded table and by feeding altered copies of the
// shipped file to the loader. The helper reads and parses that file. The refusal test then changes
// cells of its first row, dumps the document back to text and looks for the expected wording in
// the first error.
nlohmann::json shippedFriendBaseDoc() {
  const TableFileText read = readTableFile(TableSource{}.fileFor("friendbaseprop"));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

TEST(FriendBaseTable, TheLimitsStepWithTheReputationLevel) {
  const auto& t = friendbaseprop();
  EXPECT_EQ(t.getProp().GiveOrGetVit, 2);
  const std::pair<int, int> edges[] = {{1, 10},  {9, 10},  {10, 11}, {19, 11}, {20, 12}, {39, 13}, {40, 14},
                                       {59, 15}, {60, 16}, {69, 16}, {70, 20}, {200, 20}};
  for (auto [lvl, limit] : edges) {
    EXPECT_EQ(t.giveVitNum(lvl), limit) << lvl;
    EXPECT_EQ(t.getVitNum(lvl), limit) << lvl;
  }
}

TEST(FriendBaseTable, RefusesARowThatBreaksItsRules) {
  const auto shipped = shippedFriendBaseDoc();
  // The unchanged document has to load first, so that a refusal below can be put down to the
  // replaced cell.
  ASSERT_TRUE(FriendBaseProp::load(shipped.dump(), "f.json").ok());
  struct Case {
    int column;
    nlohmann::json cell;
    std::string fault;
  };
  const Case cases[] = {
      {1, 3, "GiveOrGetVit: expected 2"},
      {5, "return 11", "GetVitNum: expected the same limit as GiveVitNum at reputation level 1"},
      {4, "if level < 50 then return 12 else return 11 end", "at reputation level 50"},
      {4, "return 0", "GiveVitNum: expected a limit of at least 1 at reputation level 1"},
  };
  for (const auto& c : cases) {
    auto doc = shipped;
    doc["rows"][0][c.column] = c.cell;
    // Without this copy the loader could stop at the two limits differing. With both at 12 below
    // level 50 and 11 from there, they agree, and the drop at level 50 is what remains to be
    // reported.
    if (c.column == 4) doc["rows"][0][5] = c.cell;  // the two limits move together
    auto loaded = FriendBaseProp::load(doc.dump(), "f.json");
    ASSERT_FALSE(loaded.ok()) << c.fault;
    EXPECT_NE(loaded.errors.front().describe().find(c.fault), std::string::npos) << loaded.errors.front().describe();
  }
}

}  // namespace
}  // namespace orv::app::props
