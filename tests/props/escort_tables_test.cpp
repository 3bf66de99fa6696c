// The escort's constants and grades over the shipped files: the day's
// allowances and the refresh prices on either side of each step, and the
// magic stones of each grade on either side of level 25.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/props/escortbaseprop.h"
#include "app/props/escortkindprop.h"

namespace orv::app::props {
namespace {

TEST(EscortTables, TheConstantsRowHoldsTheAllowancesAndTheRoadsPace) {
  const EscortBaseRow& r = escortbaseprop().getProp();
  EXPECT_EQ(r.MaxEscortNum, 5);
  EXPECT_EQ(r.MaxEscortLegendNum, 5);
  EXPECT_EQ(r.MaxRobNum, 8);
  EXPECT_EQ(r.MaxBeRobNum, 2);
  EXPECT_EQ(r.RobMagicStoneRate, 20);
  EXPECT_EQ(r.MaxEscortPlayerNum, 20);
  EXPECT_EQ(r.RefreshTime, 20);
  EXPECT_EQ(r.CallLegendKindCost, 250);
  EXPECT_EQ(r.MaxEctPlayerNum, 20);
  EXPECT_EQ(r.UnderEPNum, 10);
  EXPECT_EQ(r.AddNPCEPNumByOneTime, 1);
  EXPECT_EQ(r.CheckEPInterVal, 1);
  EXPECT_EQ(r.CheckEPNumInterval, 120);
  EXPECT_EQ(r.ModDataSaveInterval, 10);
}

TEST(EscortTables, GradeRefreshesAreFreeThreeTimesThenStepUpToFifty) {
  struct Case {
    double n, price;
  };
  // The counts sit on both sides of a price step: the 3rd refresh is the last free one and the 4th
  // costs 5, 7 still costs 20 and 8 costs 30, 14 costs 40 and 15 costs 50. The 99 shows that the
  // last price holds however far the count runs.
  for (const Case& c : std::vector<Case>{{1, 0}, {3, 0}, {4, 5}, {5, 10}, {6, 20}, {7, 20}, {8, 30}, {10, 30},
                                         {11, 40}, {14, 40}, {15, 50}, {99, 50}}) {
    SCOPED_TRACE(c.n);
    // Comparing with a filled optional catches a wrong price and a missing one alike, without
    // dereferencing an empty result.
    EXPECT_EQ(escortbaseprop().refreshCost(c.n), std::optional<double>(c.price));
  }
}

TEST(EscortTables, EachGradePaysItsStonesAndTheEpicJumpsAtLevelTwentyFive) {
  struct Case {
    int grade;
    double level, stones;
  };
  // Level 25 falls on different sides for different grades: grade 1 still pays 300 there and 310
  // only at 26, while grade 4 goes from 1000 at 24 to 1200 at 25. Grade 5 pays 2000 at both 24 and
  // 25.
  for (const Case& c : std::vector<Case>{{1, 1, 300},   {1, 24, 300},   {1, 25, 300},   {1, 26, 310},
                                         {2, 24, 500},  {2, 30, 600},   {3, 24, 800},   {3, 30, 1000},
                                         {4, 24, 1000}, {4, 25, 1200},  {4, 27, 1330},  {5, 24, 2000},
                                         {5, 25, 2000}, {5, 90, 8500}}) {
    SCOPED_TRACE(testing::Message() << c.grade << " at " << c.level);
    EXPECT_EQ(escortkindprop().encMagicStone(c.grade, c.level), std::optional<double>(c.stones));
  }
  EXPECT_EQ(escortkindprop().rowCount(), 5u);
  EXPECT_EQ(escortkindprop().getProp(5)->Name_EN, "Legendary");
  EXPECT_EQ(escortkindprop().getProp(4)->Color, 3);
  // A grade past the last row gives no value at all, which a caller can tell apart from a grade
  // that pays 0.
  EXPECT_EQ(escortkindprop().encMagicStone(6, 30), std::nullopt);
}

TEST(EscortTables, ARowWithoutAllowancesOrAGradeOutsideOneToFiveIsRefused) {
  // The lone row carries ID 6, one past the five grades.
  const char* kinds = R"({"table": "escortkindprop", "keys": ["ID"], "columns": [
      {"name": "ID", "type": "int"}, {"name": "Color", "type": "int"}, {"name": "NPCRate", "type": "int"},
      {"name": "Name_CN", "type": "text"}, {"name": "Name_EN", "type": "text"},
      {"name": "EncMagicStone", "type": "level", "arg": "L"}],
      "rows": [[6, 0, 0, "x", "x", "return 1"]]})";
  EXPECT_FALSE(EscortKindProp::load(kinds, "escortkindprop.json").ok());
}

}  // namespace
}  // namespace orv::app::props
