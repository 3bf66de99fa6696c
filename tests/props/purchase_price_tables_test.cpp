// The escort's and the demon invasion's purchase prices: the diamonds of the
// n-th escort run, robbery and help battle bought in a day, on either side
// of each step.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/props/escortbaseprop.h"
#include "app/props/evilbaseprop.h"

namespace orv::app::props {
namespace {

struct PriceCase {
  double n;
  double price;
};

TEST(PurchasePriceTables, EscortRunsAndRobberiesStepUpWithTheDaysCount) {
  const auto& t = escortbaseprop();
  for (const PriceCase& c : std::vector<PriceCase>{{0, 20}, {1, 20}, {2, 50}, {3, 100}, {4, 100}, {5, 200}, {6, 200},
                                                  {7, 400}, {8, 400}, {9, 800}, {30, 800}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(t.buyENumCostGold(c.n), std::optional<double>(c.price));
  }
  for (const PriceCase& c : std::vector<PriceCase>{{1, 10}, {2, 10}, {3, 20}, {5, 20}, {6, 50}, {9, 50}, {10, 100},
                                                  {25, 100}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(t.buyRobNumCostGold(c.n), std::optional<double>(c.price));
  }
}

TEST(PurchasePriceTables, HelpBattlesStepUpWithTheDaysCount) {
  const auto& t = evilbaseprop();
  for (const PriceCase& c : std::vector<PriceCase>{{1, 10}, {2, 10}, {3, 20}, {4, 20}, {5, 50}, {8, 50}, {9, 100},
                                                  {40, 100}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(t.buyHBNumCostGold(c.n), std::optional<double>(c.price));
  }
  EXPECT_EQ(t.extEnemyGetCoin(12), std::optional<double>(220));  // the older columns read as before
}

}  // namespace
}  // namespace orv::app::props
