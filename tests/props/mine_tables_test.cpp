// The mines' constants and durations: the shipped row with its price steps
// and output formulas, the random bonus on a source of the test's own, the
// durations, and the refusals of rows the model could not run on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/formula/RandomSource.h"
#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
#include "base/Random.h"

namespace orv::app::props {
namespace {

// Checks the mines' two tables: constants and formulas of the single base row, and the rows of the
// three durations. The random formulas draw from whatever source is in force, so their test
// installs a seeded one for a scope and can replay it. The refusal test parses a shipped document
// through this helper, edits it, loads it with the loader of its table and searches the joined
// fault texts. A failed read marks the test as failed and returns a null document.
nlohmann::json shippedMineDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

std::string mineFaults(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.describe() + "\n";
  return out;
}

TEST(MineTables, TheConstantsOfTheShippedRow) {
  const MineBaseRow& row = minebaseprop().getProp();
  EXPECT_EQ(row.ID, 1);
  EXPECT_EQ(row.MaxEnergy, 30);
  EXPECT_EQ(row.EnergyRefreshCD, 1200);
  EXPECT_EQ(row.DecEnergyPerRob, 2);
  EXPECT_EQ(row.GetEnergyPerLog, 1);
  EXPECT_EQ(row.GiveEnergyNum, 5);
  EXPECT_EQ(row.RobKeepTime, 900);
  EXPECT_EQ(row.RobPlayerEarnTime, 2400);
  EXPECT_EQ(row.SHFreezingTime, 15);
  EXPECT_EQ(minebaseprop().sysRobEncCoin(), 3000);
  EXPECT_EQ(minebaseprop().sysRobEncExp(), 10);
}

TEST(MineTables, SearchAndEnergyPricesStepAtTheirCounts) {
  // The search price is asked by the number of the search, counted from 1, hence the nth - 1
  // below. The energy price is asked by how many were already bought, counted from 0: the first
  // three cost 20, the next four 50, and from seven bought on the price is 100.
  const int hunt[] = {100, 200, 300, 500, 500, 800, 800, 800, 1000, 1000, 1500, 1500};
  for (int nth = 1; nth <= 12; ++nth) EXPECT_EQ(minebaseprop().huntMineCost(nth), hunt[nth - 1]) << "search " << nth;
  const int buy[] = {20, 20, 20, 50, 50, 50, 50, 100, 100};
  for (int made = 0; made <= 8; ++made) EXPECT_EQ(minebaseprop().buyEnergyCost(made), buy[made]) << made << " bought";
}

// An hourly 31 over 60 seconds is 31 / 60, about 0.52, which would be lost if the formula itself
// cut to a whole number. Zero seconds give nothing, while a first argument of 0 still earns 1500
// in 1800 seconds.
TEST(MineTables, OutputIsFractionalUntilItsCallerCutsIt) {
  EXPECT_DOUBLE_EQ(*minebaseprop().coinEarn(10000, 3600), 3700);
  EXPECT_DOUBLE_EQ(*minebaseprop().expEarn(10000, 3600), 32);
  EXPECT_DOUBLE_EQ(*minebaseprop().coinEarn(10000, 0), 0);
  EXPECT_DOUBLE_EQ(*minebaseprop().coinEarn(0, 1800), 1500);
  EXPECT_DOUBLE_EQ(*minebaseprop().expEarn(5000, 60), 31.0 / 60.0);
}

TEST(MineTables, TheRandomColumnsDrawFromTheSourceInForce) {
  struct Case {
    double n;
    // Both bounds are inclusive. The range changes between n = 3 and n = 4, and 10 shares the
    // range of 4.
    int lo, hi;
  };
  for (const Case& c : {Case{3, 25, 44}, Case{4, 45, 74}, Case{10, 45, 74}}) {
    // Declared before the scope, so the generator is destroyed after it.
    Random seeded(1234);
    formula::ScopedRandomSource scope(seeded);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i) {
      const int v = static_cast<int>(*minebaseprop().addEarnValue(c.n));
      EXPECT_GE(v, c.lo);
      EXPECT_LE(v, c.hi);
      draws.push_back(v);
    }
    // The same seed gives the same draws.
    Random again(1234);
    formula::ScopedRandomSource scope2(again);
    // A fresh generator is used because the first has already advanced by 200 draws. The stored
    // draws were cut to int, so equality also shows that the formula gives whole numbers.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(*minebaseprop().addEarnValue(c.n), draws[i]);
  }
  Random seeded(7);
  formula::ScopedRandomSource scope(seeded);
  for (int i = 0; i < 100; ++i) {
    const double gold = *minebaseprop().sysRobEncGold();
    EXPECT_GE(gold, 1);
    EXPECT_LE(gold, 6);
  }
}

TEST(MineTables, TheThreeDurations) {
  struct Case {
    int type, seconds;
    const char *cn, *en;
  };
  for (const Case& c : {Case{1, 3600, "1个小时", "1 hour"}, Case{2, 21600, "6个小时", "6 hours"},
                        Case{3, 43200, "12个小时", "12 hours"}}) {
    const MineTimeTypeRow* row = minetimetypeprop().getProp(c.type);
    ASSERT_NE(row, nullptr) << c.type;
    EXPECT_EQ(row->NeedMineT, c.seconds);
    EXPECT_EQ(row->Desc.cn, c.cn);
    EXPECT_EQ(row->Desc.en, c.en);
    // The lower bound of the gold range must not pass the upper one.
    EXPECT_LE(row->MinGetGold, row->MaxGetGold);
  }
  EXPECT_EQ(minetimetypeprop().getProp(4), nullptr);
  EXPECT_EQ(minetimetypeprop().getProp(0), nullptr);
}

TEST(MineTables, RowsTheModelCannotRunOnAreRefused) {
  struct Case {
    const char* table;
    const char* name;
    // The edits capture nothing, so they convert to plain function pointers.
    void (*edit)(nlohmann::json&);
    const char* fault;
  };
  const Case cases[] = {
      {"minebaseprop", "no regeneration step", [](nlohmann::json& d) { d["rows"][0][3] = 0; }, "EnergyRefreshCD"},
      {"minebaseprop", "no energy cap", [](nlohmann::json& d) { d["rows"][0][2] = -1; }, "MaxEnergy"},
      {"minebaseprop", "a broken formula", [](nlohmann::json& d) { d["rows"][0][14] = "return p +"; }, "CoinEarn"},
      {"minetimetypeprop", "a duration missing", [](nlohmann::json& d) { d["rows"].erase(1); }, "time type 2"},
      {"minetimetypeprop", "a fourth duration", [](nlohmann::json& d) { d["rows"][2][0] = 4; }, "TimeType"},
      {"minetimetypeprop", "a mine of no time", [](nlohmann::json& d) { d["rows"][0][1] = 0; }, "NeedMineT"},
  };
  for (const Case& c : cases) {
    auto doc = shippedMineDoc(c.table);
    c.edit(doc);
    // The errors are kept by value, since the load result is a temporary that ends with this
    // statement. The name is wrapped in a string so that text is compared, not pointers.
    const std::vector<LoadError> errors = std::string(c.table) == "minebaseprop"
                                              ? MineBaseProp::load(doc.dump(), "t.json").errors
                                              : MineTimeTypeProp::load(doc.dump(), "t.json").errors;
    ASSERT_FALSE(errors.empty()) << c.name;
    EXPECT_NE(mineFaults(errors).find(c.fault), std::string::npos) << c.name << ": " << mineFaults(errors);
  }
}

}  // namespace
}  // namespace orv::app::props
