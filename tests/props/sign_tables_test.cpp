// The sign-in and online-gift tables: the make-up prices and share rewards,
// the months' rewards (a row per month, an entry per day, goods of the goods
// table), the gift's steps, and the refusals of content that breaks them.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/TableRegistry.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/onlinebagdrawprop.h"
#include "app/props/signbaseprop.h"
#include "app/props/signgoodsprop.h"
#include "support/TempDir.h"

namespace orv::app::props {
namespace {

// Reads the table's file through a default TableSource and parses it into a document the cases can
// edit. A helper that returns a value cannot use ASSERT, so a missing file marks the test as
// failed and yields a null document instead of stopping here.
nlohmann::json shippedSignDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

// An accepted load gives the empty string, which equals no expected fault, so a case whose edit is
// let through fails. Errors after the first are not compared.
std::string firstFault(const std::vector<LoadError>& errors) { return errors.empty() ? "" : errors.front().describe(); }

TEST(SignBaseTable, MakeUpPricesAndShareRewardsFollowTheirFunctions) {
  const auto& t = signbaseprop();
  ASSERT_NE(t.getProp(), nullptr);
  EXPECT_EQ(t.getProp()->ID, 1);
  // No make-up sign-in costs nothing, and a negative count must not turn into a negative price.
  // From 1 on the price is 20 per step, so the third costs 60.
  EXPECT_EQ(t.reSignPrice(-1), 0);
  EXPECT_EQ(t.reSignPrice(0), 0);
  EXPECT_EQ(t.reSignPrice(1), 20);
  EXPECT_EQ(t.reSignPrice(2), 40);
  EXPECT_EQ(t.reSignPrice(3), 60);
  EXPECT_EQ(t.shareGold(1), 30);
  EXPECT_EQ(t.shareGold(90), 30);
  // The coins stay at 100000 up to level 25 and then rise by 5000 a level: level 30 is five levels
  // past it, 100000 + 5 * 5000 = 125000. Levels 25 and 26 pin the place where the rise begins.
  EXPECT_EQ(t.shareCoin(1), 100000);
  EXPECT_EQ(t.shareCoin(25), 100000);
  EXPECT_EQ(t.shareCoin(26), 105000);
  EXPECT_EQ(t.shareCoin(30), 125000);
}

TEST(SignBaseTable, RefusesPricesBelowZeroFallingOrFractional) {
  const auto shipped = shippedSignDoc("signbaseprop");
  // The unedited document has to load first; otherwise a fault seen below could come from the
  // shipped content and not from the case's edit.
  ASSERT_TRUE(SignBaseProp::load(shipped.dump(), "s.json").ok());
  struct Case {
    int column;
    // Held as JSON because a cell may be formula text or a plain number, as the -5 for ShareGold
    // is.
    nlohmann::json cell;
    std::string fault;
  };
  // Each formula breaks one rule. 20 * n is right at 0 but gives -20 at -1; the second gives 40 at
  // 2 and falls to 10 at 3; n / 3 is fractional at 1; level * 0.5 gives half a coin at level 1.
  const Case cases[] = {
      {1, "return 20 * n", "s.json: row 1 (ID 1), column ReSign: expected 0 diamonds below the first make-up sign-in"},
      {1, "if n < 0 then return 0 elseif n < 3 then return 20 * n else return 10 end",
       "s.json: row 1 (ID 1), column ReSign: expected a whole price above 0, not below the one before, for make-up 3"},
      {1, "if n <= 0 then return 0 else return n / 3 end",
       "s.json: row 1 (ID 1), column ReSign: expected a whole price above 0, not below the one before, for make-up 1"},
      {2, -5, "s.json: row 1 (ID 1), column ShareGold: expected whole diamonds at level 1"},
      {3, "return level * 0.5", "s.json: row 1 (ID 1), column ShareCoin: expected whole coins at level 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh copy per case keeps one edit from leaking into the next, where the first fault could
    // then belong to an earlier case.
    auto doc = shipped;
    doc["rows"][0][c.column] = c.cell;
    EXPECT_EQ(firstFault(SignBaseProp::load(doc.dump(), "s.json").errors), c.fault);
  }
}

TEST(SignGoodsTable, EveryMonthHasADayEntryWithTitlesInBothLanguages) {
  const auto& t = signgoodsprop();
  // February counts 29, so the rewards also last through a leap year.
  const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    const std::string key = SignGoodsProp::monthKey(m);
    ASSERT_EQ(key.size(), 2u);
    const SignGoodsRow* row = t.getProp(key);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Title.cn.empty());
    EXPECT_FALSE(row->Title.en.empty());
    // A month may hold more entries than days but not fewer, so the check is a lower bound.
    EXPECT_GE(static_cast<int>(row->SignGoods.size()), days[m - 1]);
    ASSERT_NE(t.entry(key, 1), nullptr);
    // Entries are counted from 1: day 0 and the day after the last entry give null, not a
    // neighbouring entry.
    EXPECT_EQ(t.entry(key, 0), nullptr);
    EXPECT_EQ(t.entry(key, static_cast<int>(row->SignGoods.size()) + 1), nullptr);
    // At least one entry of each month must name a VIP level above 0.
    bool vip = false;
    for (const auto& e : row->SignGoods) vip = vip || e.VipLvl > 0;
    EXPECT_TRUE(vip);
  }
  // Keys are matched as text, so the unpadded "1" does not find January's "01".
  EXPECT_EQ(t.getProp("1"), nullptr);
  EXPECT_EQ(t.getProp("13"), nullptr);
}

TEST(SignGoodsTable, RefusesMonthsAndEntriesThatDoNotMakeSense) {
  const auto shipped = shippedSignDoc("signgoodsprop");
  ASSERT_TRUE(SignGoodsProp::load(shipped.dump(), "g.json").ok());
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    std::string fault;
  };
  // SignGoods is one flat list with four numbers to an entry: cell 0 is the first entry's VIP
  // level, cell 1 its reward kind, and cell 7 the goods id of entry 2 (4 + 3). Erasing a single
  // cell therefore leaves a length that four does not divide.
  const Case cases[] = {
      {"a month written without its zero", [](nlohmann::json& d) { d["rows"][0][0] = "1"; },
       "g.json: row 1 (Month 1), column Month: expected a two-digit month from \"01\" to \"12\""},
      {"a title in one language", [](nlohmann::json& d) { d["rows"][1][2] = ""; },
       "g.json: row 2 (Month 02), column Title: expected the heading in both languages"},
      {"three numbers for an entry", [](nlohmann::json& d) { d["rows"][0][3].erase(d["rows"][0][3].begin()); },
       "g.json: row 1 (Month 01), column SignGoods: expected four numbers per entry"},
      {"a hero reward", [](nlohmann::json& d) { d["rows"][0][3][1] = 12; },
       "g.json: row 1 (Month 01), column SignGoods: entry 1: expected a reward kind of resources or goods"},
      {"a VIP level past the last", [](nlohmann::json& d) { d["rows"][0][3][0] = 16; },
       "g.json: row 1 (Month 01), column SignGoods: entry 1: expected a VIP level from 0 to 15"},
      {"goods without an id", [](nlohmann::json& d) { d["rows"][0][3][7] = 0; },
       "g.json: row 1 (Month 01), column SignGoods: entry 2: expected a goods id for goods alone"},
      {"January short of its 31 days",
       [](nlohmann::json& d) {
         auto& cells = d["rows"][0][3];
         // Removes four cells, which is exactly one entry, so the list still divides by four and
         // the day count is what gets refused.
         cells.erase(cells.end() - 4, cells.end());
       },
       "g.json: row 1 (Month 01), column SignGoods: expected an entry for each of the month's 31 days"},
      {"a month missing", [](nlohmann::json& d) { d["rows"].erase(d["rows"].end() - 1); },
       "g.json: column Month: expected a row for each of the twelve months"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = shipped;
    c.edit(doc);
    EXPECT_EQ(firstFault(SignGoodsProp::load(doc.dump(), "g.json").errors), c.fault);
  }
}

TEST(SignGoodsTable, GoodsRewardsNameRowsOfTheGoodsTable) {
  auto doc = shippedSignDoc("signgoodsprop");
  // Row index 2 is March and cell 7 is the goods id of its second entry, which is why the fault
  // names row 3 and entry 2.
  doc["rows"][2][3][7] = 99999;
  test::TempDir staged;
  staged.write("res/props/signgoodsprop.json", doc.dump());
  const auto faults = checkTableFilesUnder(staged.path());
  // Exactly one fault is expected although the staged directory holds this table alone, so the
  // tables not staged must add none.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].describe(), staged.file("res/props/signgoodsprop.json") +
                                      ": row 3 (Month 03), column SignGoods: entry 2: goods 99999 has no row in goodsprop");
}

TEST(OnlineBagDrawTable, FiveStepsFromAMinuteToAnHour) {
  const auto& t = onlinebagdrawprop();
  const int secs[5] = {60, 300, 900, 1800, 3600};
  ASSERT_EQ(t.rowCount(), 5u);
  for (int i = 1; i <= 5; ++i) {
    ASSERT_NE(t.getProp(i), nullptr);
    EXPECT_EQ(t.getProp(i)->OnlineT, secs[i - 1]);
    EXPECT_EQ(t.getProp(i)->DrawNum, i);
  }
}

TEST(OnlineBagDrawTable, RefusesStepsThatDoNotRiseOrLeaveAGap) {
  const auto shipped = shippedSignDoc("onlinebagdrawprop");
  struct Case {
    int row, column;
    nlohmann::json cell;
    std::string fault;
  };
  // The rise has to be strict: step 2 at 60 seconds merely equals step 1. A day is 86400 seconds,
  // so 90000 is too long. Two draws on step 3 repeat step 2's number, and ID 7 after 4 leaves a
  // gap.
  const Case cases[] = {
      {1, 1, 60, "o.json: row 2 (ID 2), column OnlineT: expected more seconds than the step before, within a day"},
      {4, 1, 90000, "o.json: row 5 (ID 5), column OnlineT: expected more seconds than the step before, within a day"},
      {2, 2, 2, "o.json: row 3 (ID 3), column DrawNum: expected more draws than the step before"},
      {4, 0, 7, "o.json: column ID: expected the steps numbered from 1 without a gap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    auto doc = shipped;
    doc["rows"][c.row][c.column] = c.cell;
    EXPECT_EQ(firstFault(OnlineBagDrawProp::load(doc.dump(), "o.json").errors), c.fault);
  }
}

}  // namespace
}  // namespace orv::app::props
