// The task table and the liveness boxes: the content's shape (every kind,
// the meal windows, rewards in both tables), the kinds' lists and the
// refusals of rewards, kinds and windows that do not make sense.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/taskliveboxprop.h"
#include "app/props/taskprop.h"

namespace orv::app::props {
namespace {

// Reads the shipped task and liveness box tables, then feeds altered copies to the loaders. This
// helper supplies the shipped JSON, a test changes one spot in a copy, and faultsOf() turns the
// resulting errors into text for an exact comparison. Since the whole list of faults is compared,
// an edit must cause the expected fault and no other. If the file can't be read, the helper
// records a failure and returns a null document.
nlohmann::json shippedTaskDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

std::vector<std::string> faultsOf(const std::vector<LoadError>& errors) {
  std::vector<std::string> out;
  for (const auto& e : errors) out.push_back(e.describe());
  return out;
}

TEST(TaskTable, EveryKindHasTasksInLineOrderAndTheMealLineThreeWindows) {
  const auto& t = taskprop();
  // Adds up the lists of the five kinds. A row that no list holds would leave the sum short of the
  // row count.
  size_t listed = 0;
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    const auto refs = t.getLineIDByTaskKind(kind);
    EXPECT_GE(refs.size(), 3u);
    listed += refs.size();
    for (size_t i = 0; i < refs.size(); ++i) {
      const auto* row = t.getProp(refs[i].LineID, refs[i].Idx);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->TaskKind, kind);
      if (i > 0) {
        EXPECT_TRUE(refs[i - 1].LineID < refs[i].LineID || refs[i - 1].Idx < refs[i].Idx);
      }
    }
  }
  EXPECT_EQ(listed, t.rowCount());
  for (int kind : {0, 6, -1}) EXPECT_TRUE(t.getLineIDByTaskKind(kind).empty()) << kind;

  // Noon, evening and night in UTC+8: a stored time plus 28800 is the time of day.
  const auto meals = t.lineRows(luaDefine::TASK_LINE_VITENC_ID);
  // Stops the test on a wrong count, because the loop below indexes three rows.
  ASSERT_EQ(meals.size(), 3u);
  const int hours[3][2] = {{12, 14}, {18, 20}, {21, 23}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(meals[i]->Idx, i + 1);
    EXPECT_EQ(meals[i]->TaskKind, 3);
    EXPECT_EQ(meals[i]->isHMSeffect, 1);
    // Stored times are seconds shifted by eight hours: noon is 43200 and is stored as 14400, and
    // (14400 + 28800) / 3600 gives 12. The division drops minutes, so only the hour is checked.
    EXPECT_EQ((meals[i]->NeedStartTime + 28800) / 3600, hours[i][0]);
    EXPECT_EQ((meals[i]->NeedEndTime + 28800) / 3600, hours[i][1]);
    ASSERT_EQ(meals[i]->TaskEnc.size(), 1u);
    EXPECT_EQ(meals[i]->TaskEnc[0].ID, ERK_Vit);
  }
  EXPECT_TRUE(t.lineRows(99999).empty());
}

TEST(TaskTable, RewardsAreReadAsWholeEntriesInTheirOrder) {
  const auto* first = taskprop().getProp(10001, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->TaskEnc.size(), 2u);
  EXPECT_EQ(first->TaskEnc[0].ID, ERK_Coin);
  EXPECT_EQ(first->TaskEnc[0].Param1, 2000);
  EXPECT_EQ(first->TaskEnc[1].ID, ERK_Item);
  EXPECT_EQ(first->TaskEnc[1].Param1, 2);
  EXPECT_EQ(first->TaskEnc[1].Param2, 20001);
  EXPECT_EQ(first->TaskTile.en, "First Steps");

  struct Case {
    std::vector<int> cells;
    std::string fault;  // empty: read
  };
  // Cells are read in threes as kind, amount and id. An empty list is fine and a kind may repeat,
  // but two cells are no whole reward. Kind 4 needs an id while kind 1 must have 0 there, and the
  // number in the message counts rewards from 1: {1, 100, 0, 19, 1, 0} fails at reward 2.
  const Case cases[] = {
      {{}, ""},
      {{1, 100, 0, 1, 100, 0}, ""},
      {{4, 1, 24002}, ""},
      {{1, 100}, "expected whole rewards of three numbers (kind, amount, id)"},
      {{0, 100, 0}, "reward 1: expected a reward kind (1 to 18)"},
      {{1, 100, 0, 19, 1, 0}, "reward 2: expected a reward kind (1 to 18)"},
      {{2, 0, 0}, "reward 1: expected an amount above 0"},
      {{4, 1, 0}, "reward 1: expected a goods or hero id"},
      {{1, 5, 7}, "reward 1: expected id 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nlohmann::json(c.cells).dump());
    std::vector<TaskEncEntry> out;
    auto fault = readTaskEnc(c.cells, out);
    // No fault maps to an empty string, so accepted and refused cases share one comparison.
    EXPECT_EQ(fault.value_or(""), c.fault);
    if (c.fault.empty()) {
      EXPECT_EQ(out.size(), c.cells.size() / 3);
    }
  }
}

TEST(TaskTable, RefusesRowsThatCannotBeShown) {
  const nlohmann::json shipped = shippedTaskDoc("taskprop");
  // The unchanged table has to load first; otherwise the faults below could not be put down to the
  // edits.
  ASSERT_TRUE(TaskProp::load(shipped.dump(), "t.json").ok());
  struct Case {
    int column;
    nlohmann::json cell;
    std::string fault;
  };
  const Case cases[] = {
      {2, 0, "t.json: row 1 (LineID 10001, Idx 1), column TaskKind: expected a task kind (1 to 5)"},
      {2, 6, "t.json: row 1 (LineID 10001, Idx 1), column TaskKind: expected a task kind (1 to 5)"},
      {5, "", "t.json: row 1 (LineID 10001, Idx 1), column TaskTile: expected a title in both languages"},
      {12, nlohmann::json::array({1, 100}),
       "t.json: row 1 (LineID 10001, Idx 1), column TaskEnc: expected whole rewards of three numbers (kind, amount, id)"},
      {17, -1, "t.json: row 1 (LineID 10001, Idx 1), column NeedEndTime: expected a window that ends after it starts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh copy for each case keeps the edits from adding up.
    nlohmann::json doc = shipped;
    doc["rows"][0][c.column] = c.cell;
    EXPECT_EQ(faultsOf(TaskProp::load(doc.dump(), "t.json").errors), std::vector<std::string>{c.fault});
  }
  // Meal windows that overlap, and a table without the meal line.
  nlohmann::json overlap = shipped, none = shipped;
  auto& rows = overlap["rows"];
  // Moves the start of the second meal from 18:00 to 13:00, inside the first window of 12:00 to
  // 14:00. It still ends after it starts, so only the rule on the order of windows is broken.
  for (auto& row : rows)
    if (row[0] == luaDefine::TASK_LINE_VITENC_ID && row[1] == 2) row[16] = row[16].get<int>() - 5 * 3600;
  EXPECT_EQ(faultsOf(TaskProp::load(overlap.dump(), "t.json").errors),
            std::vector<std::string>{"t.json: column NeedStartTime: expected the stamina meals' windows 1, 2, 3 ... one "
                                     "after another (window 2)"});
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& row : none["rows"])
    if (row[0] != luaDefine::TASK_LINE_VITENC_ID) kept.push_back(row);
  none["rows"] = kept;
  EXPECT_EQ(faultsOf(TaskProp::load(none.dump(), "t.json").errors),
            std::vector<std::string>{"t.json: column LineID: no row for the stamina-meal line"});
}

TEST(TaskLiveBoxTable, OneBoxPerOpeningLevelWithRisingNeeds) {
  const auto& t = taskliveboxprop();
  ASSERT_GE(t.rowCount(), 3u);
  // Needs must rise strictly from here, so the first box already asks for more than 0.
  int need = 0;
  for (const auto& row : t.rows()) {
    EXPECT_GT(row.NeedLiveness, need);
    need = row.NeedLiveness;
    EXPECT_FALSE(row.BoxEnc.empty());
    // Compares addresses: the lookup returns the table's own row, not a copy.
    EXPECT_EQ(t.getPropByPlayerLvl(row.OpenLvl), &row);
  }
  EXPECT_EQ(t.getPropByPlayerLvl(2), nullptr);
  EXPECT_EQ(t.getPropByPlayerLvl(0), nullptr);

  const nlohmann::json shipped = shippedTaskDoc("taskliveboxprop");
  nlohmann::json twice = shipped, bare = shipped;
  // Gives the second box the opening level of the first. The fault is reported on row 2, where the
  // level turns up again.
  twice["rows"][1][1] = twice["rows"][0][1];
  EXPECT_EQ(faultsOf(TaskLiveBoxProp::load(twice.dump(), "b.json").errors),
            std::vector<std::string>{"b.json: row 2 (LiveBoxID 2), column OpenLvl: expected one box per opening level"});
  // A box without rewards is refused, although readTaskEnc() itself accepts an empty list.
  bare["rows"][0][3] = nlohmann::json::array();
  EXPECT_EQ(faultsOf(TaskLiveBoxProp::load(bare.dump(), "b.json").errors),
            std::vector<std::string>{"b.json: row 1 (LiveBoxID 1), column BoxEnc: expected a reward"});
}

}  // namespace
}  // namespace orv::app::props
