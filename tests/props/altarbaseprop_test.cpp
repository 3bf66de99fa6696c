// The altar's constant row as shipped, and the refusals of rows that break
// its prices, cooldowns, daily count, pity runs or VIP gate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/altarbaseprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {
namespace {

// Null JSON comes back when the file cannot be read; the failure is recorded but the caller runs
// on.
nlohmann::json shippedAltarDoc() {
  const TableFileText read = readTableFile(TableSource{}.fileFor("altarbaseprop"));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

// Finds a column's position by its name, so the cases below do not depend on column order. An
// unknown name records a failure and yields 0, which lets the test run on with the first column.
int columnOf(const nlohmann::json& doc, const std::string& name) {
  const auto& cols = doc["columns"];
  for (size_t i = 0; i < cols.size(); ++i)
    if (cols[i]["name"] == name) return static_cast<int>(i);
  ADD_FAILURE() << "no column " << name;
  return 0;
}

TEST(AltarBaseTable, TheShippedRow) {
  const AltarBaseRow& r = altarbaseprop().getProp();
  EXPECT_EQ(r.CoinBuyOneCost, 10000);
  // Nine times the single price of 10000, a ratio the loader insists on.
  EXPECT_EQ(r.CoinBuyTenCost, 90000);
  EXPECT_EQ(r.CoinFreeBuyCD, 600);
  EXPECT_EQ(r.MaxCoinFreeBuyNum, 5);
  EXPECT_EQ(r.FirstFreeBuyCoinCD, 0);
  EXPECT_EQ(r.CoinBuyEncGoodsID, 12002);
  EXPECT_EQ(r.DmdBuyOneCost, 300);
  // Ten times the single price of 300, so the nine-times ratio of the coin prices does not apply
  // to diamonds.
  EXPECT_EQ(r.DmdBuyTenCost, 3000);
  EXPECT_EQ(r.DmdByOneNum, 10);
  EXPECT_EQ(r.DmdFreeBuyCD, 82800);
  EXPECT_EQ(r.FirstFreeBuyDmdCD, 1200);
  EXPECT_EQ(r.DmdBuyEncGoodsID, 12003);
  EXPECT_EQ(r.DmdTenNum, 3);
  EXPECT_EQ(r.SoulBuyCost, 998);
  EXPECT_EQ(r.SoulOpenVipLvl, 9);
  EXPECT_EQ(r.SoulHeroNum, 15);
  EXPECT_EQ(r.SoulBuyEncGoodsID, 12003);
  // With a single row, getProp needs no key and can return a reference.
  EXPECT_EQ(altarbaseprop().rows().size(), 1u);
}

TEST(AltarBaseTable, RefusesBrokenRows) {
  const auto shipped = shippedAltarDoc();
  ASSERT_TRUE(AltarBaseProp::load(shipped.dump(), "a.json").ok());
  // Limits are tried from both sides: a VIP level of 15 loads and 16 does not, 0 loads and -1 does
  // not. For the ten-buy price, 89999 and 100000 lie on either side of the required 90000.
  struct Case {
    const char* column;
    nlohmann::json cell;
    std::string fault;  // empty: the row loads
  } cases[] = {
      {"CoinBuyOneCost", 0, "column CoinBuyOneCost: expected a number above 0"},
      {"CoinBuyTenCost", 89999, "column CoinBuyTenCost: expected nine times CoinBuyOneCost"},
      {"CoinBuyTenCost", 100000, "column CoinBuyTenCost: expected nine times CoinBuyOneCost"},
      {"CoinFreeBuyCD", 0, "column CoinFreeBuyCD: expected a number above 0"},
      {"MaxCoinFreeBuyNum", 0, "column MaxCoinFreeBuyNum: expected a number above 0"},
      {"MaxCoinFreeBuyNum", 1, ""},
      {"FirstFreeBuyCoinCD", -1, "column FirstFreeBuyCoinCD: expected a number of 0 or more"},
      {"FirstFreeBuyDmdCD", 0, ""},
      {"FirstFreeBuyDmdCD", -1, "column FirstFreeBuyDmdCD: expected a number of 0 or more"},
      {"DmdBuyOneCost", -300, "column DmdBuyOneCost: expected a number above 0"},
      {"DmdBuyTenCost", 0, "column DmdBuyTenCost: expected a number above 0"},
      {"DmdByOneNum", 0, "column DmdByOneNum: expected a number above 0"},
      {"DmdFreeBuyCD", 0, "column DmdFreeBuyCD: expected a number above 0"},
      {"SoulBuyCost", 0, "column SoulBuyCost: expected a number above 0"},
      {"SoulOpenVipLvl", 16, "column SoulOpenVipLvl: expected a VIP level of 0 to 15"},
      {"SoulOpenVipLvl", -1, "column SoulOpenVipLvl: expected a VIP level of 0 to 15"},
      {"SoulOpenVipLvl", 15, ""},
      {"SoulOpenVipLvl", 0, ""},
      {"SoulHeroNum", 0, "column SoulHeroNum: expected a number above 0"},
      {"CoinBuyEncGoodsID", 0, "column CoinBuyEncGoodsID: expected a number above 0"},
      {"SoulBuyEncGoodsID", -2, "column SoulBuyEncGoodsID: expected a number above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.cell.dump());
    // Each case changes one cell of its own copy, so any fault stems from that cell.
    auto doc = shipped;
    doc["rows"][0][columnOf(doc, c.column)] = c.cell;
    auto loaded = AltarBaseProp::load(doc.dump(), "a.json");
    if (c.fault.empty()) {
      EXPECT_TRUE(loaded.ok());
      // A row that loads has no fault to compare, so the checks below are skipped.
      continue;
    }
    ASSERT_FALSE(loaded.ok());
    // Must stop the test when the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(loaded.errors.empty());
    // Only the first fault counts. A CoinBuyOneCost of 0 also breaks the nine-times rule, since
    // 90000 is not nine times 0, yet the fault expected first is the one on the single price.
    EXPECT_EQ(loaded.errors.front().describe(), "a.json: row 1 (ID 1), " + c.fault);
  }
}

}  // namespace
}  // namespace orv::app::props
