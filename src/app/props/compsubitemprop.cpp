/*
 * Reads composition recipes and answers lookups from product to inputs and from input to products.
 * The load checks each row, turns its flat list into a map of input to count, and files the
 * product under each of its inputs. One fault anywhere refuses the whole table, so the lookups do
 * no checking of the recipes themselves.
 */
#include "app/props/compsubitemprop.h"

#include <algorithm>
#include <limits>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<CompSubItemProp> CompSubItemProp::load(std::string_view text, const std::string& file) {
  using R = CompSubItemRow;
  Schema<R> s("compsubitemprop", {"ID"});
  s.keyRange("ID", EQUIP_MIN_ID, SHENYUAN_MAX_ID, "a goods id");
  s.col("ID", &R::ID).col("CostCoin", &R::CostCoin).col("SubItems", &R::SubItems);
  auto result = loadTable<CompSubItemProp>(s, text, file);
  if (!result.ok()) return result;
  // Faults are gathered over the rows instead of stopping at the first, so one load reports them
  // together.
  std::vector<LoadError> faults;
  CompSubItemProp& t = *result.table;
  int rowNo = 0;
  for (CompSubItemRow& row : t.rows_) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    if (row.CostCoin < 0) faults.push_back(LoadError{file, rowNo, where, "CostCoin", "expected 0 or more"});
    if (row.SubItems.empty() || row.SubItems.size() % 2 != 0) {
      faults.push_back(LoadError{file, rowNo, where, "SubItems", "expected one or more pairs of goods id and count"});
      // An odd list must not reach the pair loop, where i + 1 would run past its end.
      continue;
    }
    for (std::size_t i = 0; i < row.SubItems.size(); i += 2) {
      const int id = row.SubItems[i], count = row.SubItems[i + 1];
      if (id < EQUIP_MIN_ID || id == row.ID) {
        faults.push_back(LoadError{file, rowNo, where, "SubItems", std::to_string(id) + " is not an input of this product"});
      } else if (count < 1) {
        faults.push_back(LoadError{file, rowNo, where, "SubItems", "the count of " + std::to_string(id) + " is below 1"});
      } else if (!row.subItems.emplace(id, count).second) {
        faults.push_back(LoadError{file, rowNo, where, "SubItems", std::to_string(id) + " is listed twice"});
      }
    }
    // The map holds an input once, so one row adds its product at most once to that input's list.
    for (const auto& [id, count] : row.subItems) t.productsOf_[id].push_back(row.ID);
  }
  if (!faults.empty()) return LoadResult<CompSubItemProp>::failure(std::move(faults));
  // Products were added in row order, while callers are promised ascending ids.
  for (auto& [id, products] : t.productsOf_) std::sort(products.begin(), products.end());
  return result;
}

const CompSubItemRow* CompSubItemProp::rowOf(int64_t destId) const {
  // The range check must precede the cast: 4294967297 would otherwise wrap to 1 and find the
  // recipe of another id.
  if (destId < std::numeric_limits<int>::min() || destId > std::numeric_limits<int>::max()) return nullptr;
  return getProp(static_cast<int>(destId));
}

int CompSubItemProp::getCompNeedCoin(int64_t destId) const {
  const CompSubItemRow* row = rowOf(destId);
  return row ? row->CostCoin : 0;
}

const std::map<int, int>& CompSubItemProp::getCompNeedSubItems(int64_t destId) const {
  // Static, because the result is a reference that must outlive the call.
  static const std::map<int, int> kNone;
  const CompSubItemRow* row = rowOf(destId);
  return row ? row->subItems : kNone;
}

const std::vector<int>& CompSubItemProp::getCanCompDestIDLst(int64_t itemId) const {
  static const std::vector<int> kNone;
  if (itemId < std::numeric_limits<int>::min() || itemId > std::numeric_limits<int>::max()) return kNone;
  auto it = productsOf_.find(static_cast<int>(itemId));
  return it == productsOf_.end() ? kNone : it->second;
}

std::vector<int> CompSubItemProp::inputIds() const {
  std::vector<int> out;
  out.reserve(productsOf_.size());
  for (const auto& [id, products] : productsOf_) out.push_back(id);
  // An unordered map yields its keys in no fixed order.
  std::sort(out.begin(), out.end());
  return out;
}

const CompSubItemProp& compsubitemprop() { return shippedTable<CompSubItemProp>(); }

}  // namespace orv::app::props
