#pragma once
// Goods kinds and the range of goods ids each kind owns: a goods id belongs
// to a kind when MinID <= id <= MaxID.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct GoodsKindRow {
  int GoodsKindID = 0;
  int MinID = 0;
  int MaxID = 0;
  std::string GoodsKindDesc;

  bool holds(int64_t goodsId) const { return goodsId >= MinID && goodsId <= MaxID; }
};

class GoodsKindProp : public KeyedTable<GoodsKindRow, 1> {
 public:
  static constexpr std::string_view kName = "goodskindprop";
  static LoadResult<GoodsKindProp> load(std::string_view text, const std::string& file);
  // Whether the goods id lies in the range of that kind (false for a kind
  // the table lacks).
  bool inKind(int kind, int64_t goodsId) const;
};

const GoodsKindProp& goodskindprop();

}  // namespace orv::app::props
