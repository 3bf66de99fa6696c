/*
 * Loads the table that gives a goods id the picture number it is drawn with, and refuses the whole
 * table if a row's picture number is below 1. Columns and key ranges are checked by the schema
 * first, so the picture check sees only rows that passed.
 */
#include "app/props/GetNormalGoodsShowID.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<GetNormalGoodsShowID> GetNormalGoodsShowID::load(std::string_view text, const std::string& file) {
  using R = NormalGoodsShowRow;
  Schema<R> s("GetNormalGoodsShowID", {"ID"});
  // Shards are drawn by their hero or product, never through this table.
  s.keyRanges("ID", {{EQUIP_MIN_ID, SCROLL_MAX_ID}, {SHENYUAN_MIN_ID, SHENYUAN_MAX_ID}, {OTHER_GOODS_MIN_ID, OTHER_GOODS_MAX_ID}},
              "a goods id outside the shards");
  s.col("ID", &R::ID).col("ShowID", &R::ShowID);
  auto result = loadTable<GetNormalGoodsShowID>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  // Row numbers in faults count from 1. The loop gathers every bad row before failing, so one load
  // reports them together.
  int rowNo = 0;
  for (const NormalGoodsShowRow& row : result.table->rows()) {
    ++rowNo;
    if (row.ShowID < 1) faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), "ShowID", "expected a picture number of 1 or more"});
  }
  if (!faults.empty()) return LoadResult<GetNormalGoodsShowID>::failure(std::move(faults));
  return result;
}

const GetNormalGoodsShowID& normalgoodsshowid() { return shippedTable<GetNormalGoodsShowID>(); }

}  // namespace orv::app::props
