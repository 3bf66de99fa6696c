/*
 * Reads the money tree's table, then checks rules that reach across columns and rows: box
 * thresholds must climb, prices and ids must be positive, and the row the tree uses must exist. A
 * failure from loadTable goes back at once, since the later checks need a filled table. Faults
 * found after that are gathered and returned together as one failure, so a table with a fault is
 * not handed on.
 */
#include "app/props/moneytreebaseprop.h"

#include <string>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MoneyTreeBaseProp> MoneyTreeBaseProp::load(std::string_view text, const std::string& file) {
  using R = MoneyTreeBaseRow;
  Schema<R> s("moneytreebaseprop", {"ID"});
  s.keyRange("ID", 1, 99, "a money-tree row from 1");
  s.col("ID", &R::ID);
  s.col("Box1GoodsID", &R::Box1GoodsID).col("Box1OpenNum", &R::Box1OpenNum);
  s.col("Box2GoodsID", &R::Box2GoodsID).col("Box2OpenNum", &R::Box2OpenNum);
  s.col("Box3GoodsID", &R::Box3GoodsID).col("Box3OpenNum", &R::Box3OpenNum);
  s.col("Box4GoodsID", &R::Box4GoodsID).col("Box4OpenNum", &R::Box4OpenNum);
  s.col("FreeNum", &R::FreeNum).col("RockGold", &R::RockGold);
  auto result = loadTable<MoneyTreeBaseProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    static const char* const kTreeGoods[] = {"Box1GoodsID", "Box2GoodsID", "Box3GoodsID", "Box4GoodsID"};
    static const char* const kTreeOpen[] = {"Box1OpenNum", "Box2OpenNum", "Box3OpenNum", "Box4OpenNum"};
    const auto goods = row.boxGoodsIds(), open = row.boxOpenNums();
    // Starting at 0 makes the first box need at least one shake.
    int before = 0;
    for (size_t b = 0; b < 4; ++b) {
      // The box bar divides by the step between two boxes.
      if (open[b] <= before)
        faults.push_back(LoadError{file, rowNo, where, kTreeOpen[b], "expected more shakes than the box before"});
      // Moves on even after a fault, so each box is judged against its direct neighbour: totals
      // 10, 20, 20, 50 blame Box3 alone, because 50 is again above 20.
      before = open[b];
      if (goods[b] <= 0) faults.push_back(LoadError{file, rowNo, where, kTreeGoods[b], "expected a box goods id"});
    }
    if (row.FreeNum < 0) faults.push_back(LoadError{file, rowNo, where, "FreeNum", "expected 0 or more"});
    if (row.RockGold <= 0) faults.push_back(LoadError{file, rowNo, where, "RockGold", "expected a price above 0"});
  }
  // A missing row has no position to point at, hence row 0 and an empty place.
  if (!result.table->getProp(kTreeRow))
    faults.push_back(LoadError{file, 0, "", "ID", "expected the money tree's row " + std::to_string(kTreeRow)});
  if (!faults.empty()) return LoadResult<MoneyTreeBaseProp>::failure(std::move(faults));
  return result;
}

const MoneyTreeBaseProp& moneytreebaseprop() { return shippedTable<MoneyTreeBaseProp>(); }

}  // namespace orv::app::props
