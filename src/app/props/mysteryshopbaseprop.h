#pragma once
// The mystery shop's constants (one row): the merchant's stay, the guard's
// discounts, dividends and challenge fee, the soul-stone break-down rate and
// the day's refresh prices of both shops as functions of the refresh about
// to be bought.
#include <optional>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MysteryShopBaseRow {
  int ID = 1;
  int StaySeconds = 0;       // the server's stay length; the shop record's StayTime is used instead
  int RobRate = 0;           // the server's
  int ReturnRate = 0;        // the server's
  int RevengeNum = 0;        // most revenge challenges
  int ChlgCostGold = 0;      // gold of a challenge of the guard that is not free
  double Discnt = 1;         // price factor for the guard itself
  double UnionDiscnt = 1;    // price factor for the guard's union
  int GetHeroChipPerHC = 0;  // hero-spirit shards gained per soul stone broken down
  int EncCoinByHour = 0;     // the guard's coin dividend per hour held
  int EncGlodByHour = 0;     // the guard's gold dividend per hour held
  LevelFormula RefreshCost;      // of n, the grid shop's paid refresh about to be bought
  LevelFormula HPShopfreshCost;  // of n, the soul branch's
};

class MysteryShopBaseProp : public SettingsTable<MysteryShopBaseRow> {
 public:
  static constexpr std::string_view kName = "mysteryshopbaseprop";
  static LoadResult<MysteryShopBaseProp> load(std::string_view text, const std::string& file);

  // Gold of the n-th paid refresh of the day (n from 1); nothing when the
  // formula gives no number.
  std::optional<double> refreshCost(int n) const { return getProp().RefreshCost.at(n); }
  std::optional<double> heroChipRefreshCost(int n) const { return getProp().HPShopfreshCost.at(n); }
};

const MysteryShopBaseProp& mysteryshopbaseprop();

}  // namespace orv::app::props
