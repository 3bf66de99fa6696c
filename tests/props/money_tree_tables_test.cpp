// The money tree's rewards by VIP level: a box for every level whose fixed
// entries grow with the level, the cumulative boxes' rows, and the refusals
// of rows and sets that break them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/TableRegistry.h"
#include "app/props/boxprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"
#include "app/props/moneytreebaseprop.h"
#include "app/props/moneytreevipprop.h"
#include "support/TempDir.h"

namespace orv::app::props {
namespace {

// Checks the money tree's rewards across four tables: a VIP level names a box goods id, and that
// id must have a row both in the goods table and in the box table. The first tests follow these
// links in the loaded tables and compare the boxes of neighbouring levels. The refusal tests edit
// a document parsed by this helper. Faults within one table are caught by its own loader, while
// broken links between tables show only when a whole set is checked, so that test stages a file in
// a temporary directory.
nlohmann::json shippedDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

// Joins the faults one per line, so a test can search for a fragment wherever it occurs and print
// everything on failure.
std::string faultsText(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.describe() + "\n";
  return out;
}

// The most of one reward kind (or goods) a box's fixed entries may give.
int mostOf(const BoxRow& box, int kind, int goods = 0) {
  // Stays 0 when no entry matches, so a check for more than 0 also proves that the entry exists.
  // The largest MaxNum counts; several matching entries are not added up.
  int most = 0;
  for (const BoxEntry& e : box.ItemCfg.Must)
    if (e.ID == kind && e.Param2 == goods) most = std::max(most, e.MaxNum);
  return most;
}

TEST(MoneyTreeVipTable, EveryLevelNamesABoxWhoseRewardsGrowWithTheLevel) {
  const auto& table = moneytreevipprop();
  // One row for each level from 0 to 15; the levels just outside, -1 and 16, give null.
  EXPECT_EQ(table.rows().size(), 16u);
  EXPECT_EQ(table.getProp(-1), nullptr);
  EXPECT_EQ(table.getProp(16), nullptr);
  // The box of the level below; null at level 0, which has nothing to be compared with.
  const BoxRow* before = nullptr;
  for (int lvl = 0; lvl <= MoneyTreeVipProp::kHighestVipLvl; ++lvl) {
    SCOPED_TRACE(lvl);
    const MoneyTreeVipRow* row = table.getProp(lvl);
    ASSERT_NE(row, nullptr);
    const GoodsRow* goods = goodsprop().getProp(row->BoxGoodsID);
    ASSERT_NE(goods, nullptr);
    EXPECT_FALSE(goods->Name.cn.empty() || goods->Name.en.empty());
    const BoxRow* box = boxprop().getProp(row->BoxGoodsID);
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->ItemCfg.Must.size(), 4u);
    // Coins, diamonds and stamina at every level.
    for (int kind : {1, 2, 3}) EXPECT_GT(mostOf(*box, kind), 0) << kind;
    if (before) {
      // Kinds 1, 2 and 3 must grow strictly with each level, whereas the number of fixed entries
      // may stay the same but not shrink.
      for (int kind : {1, 2, 3}) EXPECT_GT(mostOf(*box, kind), mostOf(*before, kind)) << kind;
      EXPECT_GE(box->ItemCfg.Must.size(), before->ItemCfg.Must.size());
    }
    before = box;
  }
  const BoxRow* top = boxprop().getProp(table.getProp(15)->BoxGoodsID);
  EXPECT_EQ(mostOf(*top, 1), 70000);
  EXPECT_EQ(mostOf(*top, 4, 12004), 4);
  EXPECT_EQ(mostOf(*boxprop().getProp(table.getProp(0)->BoxGoodsID), 4, 12001), 1);
}

TEST(MoneyTreeVipTable, TheCumulativeBoxesAreGoodsWithFixedEntries) {
  const MoneyTreeBaseRow* row = moneytreebaseprop().getProp(MoneyTreeBaseProp::kTreeRow);
  ASSERT_NE(row, nullptr);
  // The tree row names its cumulative boxes by goods id as well, so each id is looked up in both
  // tables.
  for (int box : row->boxGoodsIds()) {
    SCOPED_TRACE(box);
    const GoodsRow* goods = goodsprop().getProp(box);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->GoodsKind, 7);
    ASSERT_NE(boxprop().getProp(box), nullptr);
    EXPECT_FALSE(boxprop().getProp(box)->ItemCfg.Must.empty());
  }
}

TEST(MoneyTreeVipTable, RefusesBrokenRows) {
  const auto shipped = shippedDoc("moneytreevipprop");
  // The shipped rows must load, so each refusal below is due to its edit.
  ASSERT_TRUE(MoneyTreeVipProp::load(shipped.dump(), "m.json").ok());
  struct Case {
    const char* name;
    void (*edit)(nlohmann::json&);
    // Some cases give the full message and others only a fragment. Messages count rows from 1, so
    // editing rows[3] is reported as row 4 with VipLvl 3. Swapping the first and last rows loads:
    // the levels must be complete, but their order is free.
    std::string fault;  // empty: the table loads
  } cases[] = {
      {"no box", [](nlohmann::json& d) { d["rows"][3][1] = 0; },
       "m.json: row 4 (VipLvl 3), column BoxGoodsID: expected a box goods id"},
      {"negative box", [](nlohmann::json& d) { d["rows"][0][1] = -21800; },
       "m.json: row 1 (VipLvl 0), column BoxGoodsID: expected a box goods id"},
      {"level 0 missing", [](nlohmann::json& d) { d["rows"].erase(d["rows"].begin()); },
       "m.json: column VipLvl: expected a row for VIP level 0"},
      {"level 15 missing", [](nlohmann::json& d) { d["rows"].erase(d["rows"].begin() + 15); },
       "m.json: column VipLvl: expected a row for VIP level 15"},
      {"level 16", [](nlohmann::json& d) { d["rows"][15][0] = 16; }, "VIP level"},
      {"level -1", [](nlohmann::json& d) { d["rows"][0][0] = -1; }, "VIP level"},
      {"a level twice", [](nlohmann::json& d) { d["rows"][1][0] = 0; }, "VipLvl"},
      {"a text box", [](nlohmann::json& d) { d["rows"][2][1] = "21802"; }, "BoxGoodsID"},
      {"levels in another order", [](nlohmann::json& d) { std::swap(d["rows"][0], d["rows"][15]); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = shipped;
    c.edit(doc);
    auto loaded = MoneyTreeVipProp::load(doc.dump(), "m.json");
    if (c.fault.empty()) {
      EXPECT_TRUE(loaded.ok()) << faultsText(loaded.errors);
      // A case that must load is finished here; the refusal checks below would fail it.
      continue;
    }
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(faultsText(loaded.errors).find(c.fault), std::string::npos) << faultsText(loaded.errors);
  }
}

// These edits leave a level or the tree pointing at an id that another table lacks, or a box with
// nothing fixed in it. An id unknown to both tables, such as 21999, must be reported twice, once
// for each lookup; 12001 has a goods row and is missed only among the boxes.
TEST(MoneyTreeVipTable, TheSetRefusesBoxesWithoutGoodsRowsOrFixedEntries) {
  struct Case {
    const char* name;
    const char* file;  // the staged table
    void (*edit)(nlohmann::json&);
    std::vector<std::string> faults;  // empty: the set loads
    // Used where a box row is present but faulty: its own fault must be reported, without a second
    // one claiming that the box has no row.
    const char* absent = "";          // a fault the set must not report
  } cases[] = {
      {"a level names goods the catalogue lacks",
       "moneytreevipprop",
       [](nlohmann::json& d) { d["rows"][4][1] = 21999; },
       {"moneytreevipprop.json: row 5 (VipLvl 4), column BoxGoodsID: goods 21999 has no row in goodsprop",
        "moneytreevipprop.json: row 5 (VipLvl 4), column BoxGoodsID: box 21999 has no row in boxprop"}},
      {"a level names goods that are no box",
       "moneytreevipprop",
       [](nlohmann::json& d) { d["rows"][0][1] = 12001; },
       {"row 1 (VipLvl 0), column BoxGoodsID: box 12001 has no row in boxprop"}},
      {"a level's box lists no fixed entry",
       "boxprop",
       [](nlohmann::json& d) {
         // Empties the entry list of box 21807 and leaves its row in place, unlike the next case,
         // which removes a row.
         for (auto& r : d["rows"])
           if (r[0] == 21807) r[2] = nlohmann::json::array();
       },
       {"row 16 (BoxID 21807), column Must: expected five numbers per entry, at least one entry"},
       "has no row in boxprop"},
      {"a cumulative box without its box row",
       "boxprop",
       [](nlohmann::json& d) {
         auto& rows = d["rows"];
         for (auto it = rows.begin(); it != rows.end(); ++it)
           if ((*it)[0] == 21843) {
             // Erasing invalidates the iterator, so the loop has to stop right after it.
             rows.erase(it);
             break;
           }
       },
       {"moneytreebaseprop.json: row 1 (ID 5), column Box3GoodsID: box 21843 has no row in boxprop"}},
      {"a cumulative box the catalogue lacks",
       "moneytreebaseprop",
       [](nlohmann::json& d) { d["rows"][0][7] = 21998; },
       {"row 1 (ID 5), column Box4GoodsID: goods 21998 has no row in goodsprop"}},
      {"another box of the catalogue", "moneytreevipprop", [](nlohmann::json& d) { d["rows"][0][1] = 21841; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = shippedDoc(c.file);
    c.edit(doc);
    test::TempDir staged;
    // Only the edited table is written under the temporary root. The last case expects no fault at
    // all from such a root, so the tables not staged there must not be reported as missing.
    staged.write(std::string("res/props/") + c.file + ".json", doc.dump());
    const std::string faults = faultsText(checkTableFilesUnder(staged.path()));
    if (c.faults.empty()) {
      EXPECT_EQ(faults, "");
    }
    // Each listed fault must appear, but others may stand beside it, because one broken id can be
    // reported by more than one check.
    for (const std::string& f : c.faults) EXPECT_NE(faults.find(f), std::string::npos) << faults;
    // The default is an empty text, whose first character ends the string, so cases that name no
    // absent fault skip this check.
    if (*c.absent) {
      EXPECT_EQ(faults.find(c.absent), std::string::npos) << faults;
    }
  }
}

}  // namespace
}  // namespace orv::app::props
