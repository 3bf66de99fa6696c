/*
 * Loads the single row of activity settings and turns its step formulas into whole numbers. load
 * checks the plain numbers and then tries each formula over a range of arguments, using the same
 * actBaseWhole that the getters use later. The getters replace a missing value with 0, so the load
 * checks are what keeps a broken formula from showing as a price of 0 within the checked range.
 */
#include "app/props/activitybaseprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

// A step column's value as a whole number of 0 or more; nothing otherwise.
std::optional<int64_t> actBaseWhole(const LevelFormula& f, int arg) {
  // The value may be at most 1e12. The tests stand before the cast, because converting a double
  // that int64_t cannot hold is undefined.
  auto v = f.at(arg);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1e12 || std::floor(*v) != *v) return std::nullopt;
  return static_cast<int64_t>(*v);
}

// The counts the step columns are checked over at load.
constexpr int kCheckedCounts = 100;

}  // namespace

LoadResult<ActivityBaseProp> ActivityBaseProp::load(std::string_view text, const std::string& file) {
  using R = ActivityBaseRow;
  Schema<R> s("activitybaseprop", {"ID"});
  // Both bounds are 1, so a row under another ID is refused by the schema.
  s.keyRange("ID", 1, 1, "the activity settings row");
  s.col("ID", &R::ID)
      .col("LvlFundNeedGold", &R::LvlFundNeedGold)
      .col("LvlFundNeedVipLvl", &R::LvlFundNeedVipLvl)
      .col("MaxFreeOpenNum", &R::MaxFreeOpenNum)
      .col("MaxBuyOpenNum", &R::MaxBuyOpenNum)
      .col("MaxBuyOHCNum", &R::MaxBuyOHCNum)
      .col("ExtractHCGetGoodsRate", &R::ExtractHCGetGoodsRate)
      .col("VipAnsNumByDay", &R::VipAnsNumByDay)
      .level("VipExp", &R::VipExp, "k")
      .level("ExtractHCCostGold", &R::ExtractHCCostGold, "n")
      .level("BuyOHCNumCostGold", &R::BuyOHCNumCostGold, "n");
  auto result = loadTable<ActivityBaseProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  const ActivityBaseRow* row = result.table->getProp();
  if (!row) {
    faults.push_back(LoadError{file, 0, "", "ID", "expected the row of ID 1"});
    // Returns at once, since the checks below read through the row pointer.
    return LoadResult<ActivityBaseProp>::failure(std::move(faults));
  }
  const std::string where = "ID 1";
  auto positive = [&](int v, const char* col) {
    if (v <= 0) faults.push_back(LoadError{file, 1, where, col, "expected a number above 0"});
  };
  positive(row->LvlFundNeedGold, "LvlFundNeedGold");
  positive(row->MaxFreeOpenNum, "MaxFreeOpenNum");
  positive(row->MaxBuyOpenNum, "MaxBuyOpenNum");
  positive(row->VipAnsNumByDay, "VipAnsNumByDay");
  if (row->LvlFundNeedVipLvl < 0 || row->LvlFundNeedVipLvl > 15)
    faults.push_back(LoadError{file, 1, where, "LvlFundNeedVipLvl", "expected a VIP level of 0 to 15"});
  // The answer kinds tried are 0 to 4, and the first bad one ends the check, so VipExp gets one
  // fault at most.
  for (int k = 0; k <= 4; ++k)
    if (!actBaseWhole(row->VipExp, k)) {
      faults.push_back(LoadError{file, 1, where, "VipExp", "expected whole experience for answer kind " + std::to_string(k)});
      break;
    }
  // Costs are whole diamonds that never fall as the count grows.
  for (auto [f, col] : {std::pair{&row->ExtractHCCostGold, "ExtractHCCostGold"},
                        std::pair{&row->BuyOHCNumCostGold, "BuyOHCNumCostGold"}}) {
    // Starts again at 0 for each cost column, so the two are not compared with each other. Costs
    // of 10, 10, 20 pass, while 10, 20, 15 fail at count 3, where 15 is below the 20 before it.
    int64_t last = 0;
    for (int n = 1; n <= kCheckedCounts; ++n) {
      auto v = actBaseWhole(*f, n);
      if (!v || *v < last) {
        faults.push_back(LoadError{file, 1, where, col,
                                   "expected whole diamonds, not below the count before, for count " + std::to_string(n)});
        // Leaves only the count loop, so a fault in the first column does not hide one in the
        // second.
        break;
      }
      last = *v;
    }
  }
  if (!faults.empty()) return LoadResult<ActivityBaseProp>::failure(std::move(faults));
  return result;
}

// A 0 can mean no experience, no row or no whole value, and the caller cannot tell these apart.
// Kinds outside 0 to 4 were not tried at load.
int64_t ActivityBaseProp::vipExp(int k) const {
  const ActivityBaseRow* row = getProp();
  return row ? actBaseWhole(row->VipExp, k).value_or(0) : 0;
}

// Counts above kCheckedCounts were not tried at load, so there a formula without a whole value
// gives 0.
int64_t ActivityBaseProp::extractHCCostGold(int n) const {
  const ActivityBaseRow* row = getProp();
  return row ? actBaseWhole(row->ExtractHCCostGold, n).value_or(0) : 0;
}

int64_t ActivityBaseProp::buyOHCNumCostGold(int n) const {
  const ActivityBaseRow* row = getProp();
  return row ? actBaseWhole(row->BuyOHCNumCostGold, n).value_or(0) : 0;
}

const ActivityBaseProp& activitybaseprop() { return shippedTable<ActivityBaseProp>(); }

}  // namespace orv::app::props
