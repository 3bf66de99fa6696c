/*
 * Loads the altar's settings row and refuses it when its prices, waits, run lengths or item ids
 * are out of range. load binds column names to row fields, hands the schema to loadTable, and only
 * then checks the values that arrived. The checks share one fault list, so a single load reports
 * the bad values together instead of stopping at the first.
 */
#include "app/props/altarbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<AltarBaseProp> AltarBaseProp::load(std::string_view text, const std::string& file) {
  using R = AltarBaseRow;
  Schema<R> s("altarbaseprop", {});
  s.col("ID", &R::ID)
      .col("CoinBuyOneCost", &R::CoinBuyOneCost)
      .col("CoinBuyTenCost", &R::CoinBuyTenCost)
      .col("CoinFreeBuyCD", &R::CoinFreeBuyCD)
      .col("MaxCoinFreeBuyNum", &R::MaxCoinFreeBuyNum)
      .col("FirstFreeBuyCoinCD", &R::FirstFreeBuyCoinCD)
      .col("CoinBuyEncGoodsID", &R::CoinBuyEncGoodsID)
      .col("DmdBuyOneCost", &R::DmdBuyOneCost)
      .col("DmdBuyTenCost", &R::DmdBuyTenCost)
      .col("DmdByOneNum", &R::DmdByOneNum)
      .col("DmdFreeBuyCD", &R::DmdFreeBuyCD)
      .col("FirstFreeBuyDmdCD", &R::FirstFreeBuyDmdCD)
      .col("DmdBuyEncGoodsID", &R::DmdBuyEncGoodsID)
      .col("DmdTenNum", &R::DmdTenNum)
      .col("SoulBuyCost", &R::SoulBuyCost)
      .col("SoulOpenVipLvl", &R::SoulOpenVipLvl)
      .col("SoulHeroNum", &R::SoulHeroNum)
      .col("SoulBuyEncGoodsID", &R::SoulBuyEncGoodsID);
  auto result = loadTable<AltarBaseProp>(s, text, file);
  // The table may be read only after this test; a failed load goes back with the loader's own
  // errors.
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  const AltarBaseRow& row = result.table->getProp();
  const std::string where = "ID " + std::to_string(row.ID);
  // Captures by reference, so the checks below append to the same list. The row number is a fixed
  // 1 because the table has one row.
  auto fault = [&](const char* col, const char* what) { faults.push_back(LoadError{file, 1, where, col, what}); };
  auto above0 = [&](int v, const char* col) {
    if (v <= 0) fault(col, "expected a number above 0");
  };
  auto notBelow0 = [&](int v, const char* col) {
    if (v < 0) fault(col, "expected a number of 0 or more");
  };
  // A single price of 0 with a ten price of 0 would satisfy the nine-times rule below, so this
  // check is what refuses that pair. With a single price of 100 the ten price must be exactly 900;
  // the product is taken in 64 bits so that a large price cannot overflow.
  above0(row.CoinBuyOneCost, "CoinBuyOneCost");
  // The coin ten price is the fixed 90% of ten singles the panel's badge shows.
  if (int64_t{row.CoinBuyTenCost} != int64_t{row.CoinBuyOneCost} * 9)
    fault("CoinBuyTenCost", "expected nine times CoinBuyOneCost");
  above0(row.CoinFreeBuyCD, "CoinFreeBuyCD");
  above0(row.MaxCoinFreeBuyNum, "MaxCoinFreeBuyNum");
  notBelow0(row.FirstFreeBuyCoinCD, "FirstFreeBuyCoinCD");
  above0(row.DmdBuyOneCost, "DmdBuyOneCost");
  above0(row.DmdBuyTenCost, "DmdBuyTenCost");
  // The pity lines count down from these lengths to a certain hero.
  above0(row.DmdByOneNum, "DmdByOneNum");
  above0(row.DmdFreeBuyCD, "DmdFreeBuyCD");
  notBelow0(row.FirstFreeBuyDmdCD, "FirstFreeBuyDmdCD");
  above0(row.SoulBuyCost, "SoulBuyCost");
  // Both ends pass: 0 and 15 are accepted, 16 is not. The message spells out the 15, so it has to
  // change together with kHighestVipLvl.
  if (row.SoulOpenVipLvl < 0 || row.SoulOpenVipLvl > kHighestVipLvl)
    fault("SoulOpenVipLvl", "expected a VIP level of 0 to 15");
  above0(row.SoulHeroNum, "SoulHeroNum");
  above0(row.CoinBuyEncGoodsID, "CoinBuyEncGoodsID");
  above0(row.DmdBuyEncGoodsID, "DmdBuyEncGoodsID");
  above0(row.SoulBuyEncGoodsID, "SoulBuyEncGoodsID");
  if (!faults.empty()) return LoadResult<AltarBaseProp>::failure(std::move(faults));
  return result;
}

const AltarBaseProp& altarbaseprop() { return shippedTable<AltarBaseProp>(); }

}  // namespace orv::app::props
