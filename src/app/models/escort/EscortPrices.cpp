#include "app/models/escort/EscortPrices.h"

namespace orv::app {

EscortPriceHooks& escortPriceHooks() {
  static EscortPriceHooks hooks;
  return hooks;
}

namespace escortPrices {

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
  return h.getCallLegendKindCost ? h.getCallLegendKindCost() : kCallLegendKindCost;
}

int64_t refreshCost(int64_t n) {
  auto& h = escortPriceHooks();
  return h.getRefreshCost ? h.getRefreshCost(n) : defaultRefreshCost(n);
}

int64_t refreshNum() {
  auto& h = escortPriceHooks();
  return h.getRefreshNum ? h.getRefreshNum() : 0;
}

}  // namespace escortPrices
}  // namespace orv::app
