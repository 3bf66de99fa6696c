/*
 * Loads the box goods given for each VIP level and checks, across tables, that the boxes of both
 * money-tree tables can be opened. load() judges one text alone: ids above 0 and no level left
 * out. checkMoneyTreeBoxes() needs the goods, box and both money-tree tables in the set, and looks
 * up each named id in the first two.
 */
#include "app/props/moneytreevipprop.h"

#include <string>

#include "app/props/boxprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"
#include "app/props/moneytreebaseprop.h"

namespace orv::app::props {

LoadResult<MoneyTreeVipProp> MoneyTreeVipProp::load(std::string_view text, const std::string& file) {
  using R = MoneyTreeVipRow;
  Schema<R> s("moneytreevipprop", {"VipLvl"});
  // The range keeps out levels beyond 0 to 15, and the loop below asks for each level within it. A
  // file with levels 0 to 14 is therefore refused for lacking 15.
  s.keyRange("VipLvl", 0, kHighestVipLvl, "a VIP level");
  s.col("VipLvl", &R::VipLvl).col("BoxGoodsID", &R::BoxGoodsID);
  auto result = loadTable<MoneyTreeVipProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    if (row.BoxGoodsID <= 0)
      faults.push_back(
          LoadError{file, rowNo, "VipLvl " + std::to_string(row.VipLvl), "BoxGoodsID", "expected a box goods id"});
  }
  // The screen reads the row of whatever level the player has reached.
  for (int lvl = 0; lvl <= kHighestVipLvl; ++lvl)
    if (!result.table->getProp(lvl))
      faults.push_back(LoadError{file, 0, "", "VipLvl", "expected a row for VIP level " + std::to_string(lvl)});
  if (!faults.empty()) return LoadResult<MoneyTreeVipProp>::failure(std::move(faults));
  return result;
}

const MoneyTreeVipProp& moneytreevipprop() { return shippedTable<MoneyTreeVipProp>(); }

namespace {

// Appends what is wrong with one box id to faults, under the file, row and column the caller
// names. The two lookups are independent, so an id found in neither table yields two faults.
void needTreeBox(const GoodsProp& goods, const BoxProp& boxes, int box, const std::string& file, int rowNo,
                 const std::string& where, const char* column, std::vector<LoadError>& faults) {
  const std::string id = std::to_string(box);
  if (!goods.getProp(box))
    faults.push_back(LoadError{file, rowNo, where, column, "goods " + id + " has no row in goodsprop"});
  // The Must list is looked at only once the row is known to exist; the else keeps a null row from
  // being read.
  const BoxRow* row = boxes.getProp(box);
  if (!row) faults.push_back(LoadError{file, rowNo, where, column, "box " + id + " has no row in boxprop"});
  else if (row->ItemCfg.Must.empty())
    faults.push_back(LoadError{file, rowNo, where, column, "box " + id + " lists no Must entry"});
}

}  // namespace

// Runs apart from load() because a single table's text cannot show whether an id exists in another
// table. An empty result can also mean that the check was skipped because goods or boxes had
// errors of their own.
std::vector<LoadError> checkMoneyTreeBoxes(TableSet& set) {
  std::vector<LoadError> faults;
  const auto* goodsSlot = set.slot<GoodsProp>();
  const auto* boxSlot = set.slot<BoxProp>();
  // A table refused on its own is reported already; its rows are not here.
  if (!goodsSlot->errors.empty() || !boxSlot->errors.empty()) return faults;
  const auto& goods = goodsSlot->table;
  const auto& boxes = boxSlot->table;
  {
    // Faults are filed under the table that names the box, not under goodsprop or boxprop, as that
    // is where the id was written.
    const std::string file = set.source().fileFor(MoneyTreeVipProp::kName);
    int rowNo = 0;
    for (const auto& row : set.slot<MoneyTreeVipProp>()->table.rows())
      needTreeBox(goods, boxes, row.BoxGoodsID, file, ++rowNo, "VipLvl " + std::to_string(row.VipLvl), "BoxGoodsID",
                  faults);
  }
  const std::string file = set.source().fileFor(MoneyTreeBaseProp::kName);
  static const char* const kBoxColumns[] = {"Box1GoodsID", "Box2GoodsID", "Box3GoodsID", "Box4GoodsID"};
  int rowNo = 0;
  for (const auto& row : set.slot<MoneyTreeBaseProp>()->table.rows()) {
    ++rowNo;
    const auto ids = row.boxGoodsIds();
    // The index ties an id to its column name, so kBoxColumns must keep the order of
    // boxGoodsIds().
    for (size_t b = 0; b < ids.size(); ++b)
      needTreeBox(goods, boxes, ids[b], file, rowNo, "ID " + std::to_string(row.ID), kBoxColumns[b], faults);
  }
  return faults;
}

}  // namespace orv::app::props
