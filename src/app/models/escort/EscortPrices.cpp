/*
 * Answers the escort's price questions from the first source available: a hook if one is set, then
 * the model, then a built-in fallback.
 */
#include "app/models/escort/EscortPrices.h"

#include "app/models/escort/EscortModel.h"

namespace orv::app {

// Built on the first call and shared afterwards, so a hook set through this reference affects
// every later price query.
EscortPriceHooks& escortPriceHooks() {
  static EscortPriceHooks hooks;
  return hooks;
}

namespace escortPrices {

// Here n is the refresh about to be made, counted from 1: the third is free and the fourth costs
// 5.
int64_t defaultRefreshCost(int64_t n) {
  if (n <= 3) return 0;
  if (n == 4) return 5;
  if (n == 5) return 10;
  if (n <= 7) return 20;
  if (n <= 10) return 30;
  if (n <= 14) return 40;
  return 50;
}

int64_t callLegendKindCost() {
  auto& h = escortPriceHooks();
  if (h.getCallLegendKindCost) return h.getCallLegendKindCost();
  return EscortM ? EscortM->getCallLegendKindCost() : kCallLegendKindCost;
}

int64_t refreshCost(int64_t n) {
  auto& h = escortPriceHooks();
  if (h.getRefreshCost) return h.getRefreshCost(n);
  return EscortM ? EscortM->getRefreshCost(n) : defaultRefreshCost(n);
}

int64_t refreshNum() {
  auto& h = escortPriceHooks();
  if (h.getRefreshNum) return h.getRefreshNum();
  return EscortM ? EscortM->getRefreshNum() : 0;
}

}  // namespace escortPrices
}  // namespace orv::app
