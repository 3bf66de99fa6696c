#include "app/props/goodskindprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<GoodsKindProp> GoodsKindProp::load(std::string_view text, const std::string& file) {
  using R = GoodsKindRow;
  Schema<R> s("goodskindprop", {"GoodsKindID"});
  s.col("GoodsKindID", &R::GoodsKindID).col("MinID", &R::MinID).col("MaxID", &R::MaxID);
  s.col("GoodsKindDesc", &R::GoodsKindDesc);
  return loadTable<GoodsKindProp>(s, text, file);
}

bool GoodsKindProp::inKind(int kind, int64_t goodsId) const {
  const GoodsKindRow* row = getProp(kind);
  return row && row->holds(goodsId);
}

const GoodsKindProp& goodskindprop() { return shippedTable<GoodsKindProp>(); }

}  // namespace orv::app::props
