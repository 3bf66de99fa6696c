/*
 * Loads the goods exchange table and refuses rows that could not work as an exchange. The schema
 * bounds the key, then load checks counts and target goods row by row and returns the faults
 * together.
 */
#include "app/props/actexchgcakeprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ActExchgCakeProp> ActExchgCakeProp::load(std::string_view text, const std::string& file) {
  using R = ActExchgCakeRow;
  Schema<R> s("actexchgcakeprop", {"GoodsID"});
  s.keyRange("GoodsID", 1, 99999999, "a goods id");
  s.col("GoodsID", &R::GoodsID).col("GoodsNum", &R::GoodsNum).col("DestGoodsID", &R::DestGoodsID).col("DestGoodsNum", &R::DestGoodsNum);
  auto result = loadTable<ActExchgCakeProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  for (const auto& row : result.table->rows()) {
    const std::string where = "GoodsID " + std::to_string(row.GoodsID);
    // One fault covers both counts and is filed under GoodsNum, even when only DestGoodsNum is 0
    // or less.
    if (row.GoodsNum <= 0 || row.DestGoodsNum <= 0)
      faults.push_back(LoadError{file, 0, where, "GoodsNum", "expected counts above 0 on both sides"});
    // A goods exchanged for itself is refused, as is a target left at 0.
    if (row.DestGoodsID <= 0 || row.DestGoodsID == row.GoodsID)
      faults.push_back(LoadError{file, 0, where, "DestGoodsID", "expected another goods to exchange for"});
  }
  if (!faults.empty()) return LoadResult<ActExchgCakeProp>::failure(std::move(faults));
  return result;
}

const ActExchgCakeProp& actexchgcakeprop() { return shippedTable<ActExchgCakeProp>(); }

}  // namespace orv::app::props
