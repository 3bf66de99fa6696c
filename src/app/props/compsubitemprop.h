#pragma once
// Composition recipes: for each composable product (equipment, gems,
// emblems, strengthening stones, artifact unlock stones) the coins one
// composition costs and the inputs it consumes; and the reverse, for each
// input the products that use it, in ascending product id. The file writes
// the inputs as one list of id, count pairs: [1, 1, 28001, 1].
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct CompSubItemRow {
  int ID = 0;  // the product
  int CostCoin = 0;
  std::vector<int> SubItems;  // as written: id, count, id, count ...

  std::map<int, int> subItems;  // input goods id -> count, built at load
};

class CompSubItemProp : public KeyedTable<CompSubItemRow, 1> {
 public:
  static constexpr std::string_view kName = "compsubitemprop";
  static LoadResult<CompSubItemProp> load(std::string_view text, const std::string& file);

  // The coins of one composition of `destId`; 0 when it has no recipe.
  int getCompNeedCoin(int64_t destId) const;
  // The inputs of one composition of `destId`; empty when it has no recipe.
  const std::map<int, int>& getCompNeedSubItems(int64_t destId) const;
  // The products whose recipes use `itemId`, ascending; empty for none.
  const std::vector<int>& getCanCompDestIDLst(int64_t itemId) const;
  // Every input of every recipe, ascending (the keys of the reverse index).
  std::vector<int> inputIds() const;

 private:
  const CompSubItemRow* rowOf(int64_t destId) const;
  std::unordered_map<int, std::vector<int>> productsOf_;
};

const CompSubItemProp& compsubitemprop();

}  // namespace orv::app::props
