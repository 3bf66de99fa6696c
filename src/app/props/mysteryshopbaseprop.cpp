/*
 * Loads the mystery shop's single row of constants and checks the numbers the shop computes with.
 * The row is fetched only after loadTable has succeeded; faults are then collected over the
 * columns and returned together. The two refresh prices stay formulas and are worked out later,
 * when a refresh number is given.
 */
#include "app/props/mysteryshopbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MysteryShopBaseProp> MysteryShopBaseProp::load(std::string_view text, const std::string& file) {
  using R = MysteryShopBaseRow;
  Schema<R> s("mysteryshopbaseprop", {});
  // The formulas take the variable n, the number of the refresh about to be bought, so the table's
  // text must use that name.
  s.col("ID", &R::ID)
      .col("StaySeconds", &R::StaySeconds)
      .col("RobRate", &R::RobRate)
      .col("ReturnRate", &R::ReturnRate)
      .col("RevengeNum", &R::RevengeNum)
      .col("ChlgCostGold", &R::ChlgCostGold)
      .col("Discnt", &R::Discnt)
      .col("UnionDiscnt", &R::UnionDiscnt)
      .col("GetHeroChipPerHC", &R::GetHeroChipPerHC)
      .col("EncCoinByHour", &R::EncCoinByHour)
      .col("EncGlodByHour", &R::EncGlodByHour)
      .level("RefreshCost", &R::RefreshCost, "n")
      .level("HPShopfreshCost", &R::HPShopfreshCost, "n");
  auto result = loadTable<MysteryShopBaseProp>(s, text, file);
  if (!result.ok()) return result;
  // Prices and dividends the shop multiplies by: factors within (0, 1], no
  // negative amounts.
  const R& row = result.table->getProp();
  std::vector<LoadError> faults;
  const std::string where = "ID " + std::to_string(row.ID);
  // The row number is fixed at 1 because the table has one row.
  auto bad = [&](const char* column, const char* what) { faults.push_back(LoadError{file, 1, where, column, what}); };
  // Only the first entry spells out its pair type; that fixes the list's type, and the bare braces
  // after it convert to it. A factor of 0.8 or 1 passes, while 0, 1.2 and NaN are refused.
  for (auto [column, v] : {std::pair<const char*, double>{"Discnt", row.Discnt}, {"UnionDiscnt", row.UnionDiscnt}})
    if (!(v > 0 && v <= 1)) bad(column, "expected a price factor above 0 and at most 1");
  // Zero is allowed for these amounts, unlike for the factors above.
  for (auto [column, v] : {std::pair<const char*, int>{"StaySeconds", row.StaySeconds},
                           {"RevengeNum", row.RevengeNum},
                           {"ChlgCostGold", row.ChlgCostGold},
                           {"GetHeroChipPerHC", row.GetHeroChipPerHC},
                           {"EncCoinByHour", row.EncCoinByHour},
                           {"EncGlodByHour", row.EncGlodByHour}})
    if (v < 0) bad(column, "expected 0 or more");
  if (!faults.empty()) return LoadResult<MysteryShopBaseProp>::failure(std::move(faults));
  return result;
}

const MysteryShopBaseProp& mysteryshopbaseprop() { return shippedTable<MysteryShopBaseProp>(); }

}  // namespace orv::app::props
