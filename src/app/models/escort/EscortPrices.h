#pragma once
// What the escort's confirmations ask of the escort: the diamonds to call
// the legendary grade, the price of the n-th grade refresh of the day and
// the refreshes used today. Each answers from EscortM unless a test sets
// its hook; without the model, from the escort constants.
#include <cstdint>
#include <functional>

namespace orv::app {

struct EscortPriceHooks {
  std::function<int64_t()> getCallLegendKindCost;
  std::function<int64_t(int64_t n)> getRefreshCost;
  std::function<int64_t()> getRefreshNum;
};

// The installed hooks; a hook left empty answers with its default.
EscortPriceHooks& escortPriceHooks();

namespace escortPrices {
inline constexpr int64_t kCallLegendKindCost = 250;
// The escort constants' refresh price: free up to the third refresh of the
// day, then 5, 10, 20 up to 7, 30 up to 10, 40 up to 14 and 50 after.
int64_t defaultRefreshCost(int64_t n);
int64_t callLegendKindCost();
int64_t refreshCost(int64_t n);
int64_t refreshNum();
}  // namespace escortPrices

}  // namespace orv::app
