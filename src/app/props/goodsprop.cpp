#include "app/props/goodsprop.h"

#include <limits>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {
namespace {

// The row of an id that may come from outside (any 64-bit value).
const GoodsRow* rowOf(const GoodsProp& t, int64_t goodsId) {
  if (goodsId < std::numeric_limits<int>::min() || goodsId > std::numeric_limits<int>::max()) return nullptr;
  return t.getProp(static_cast<int>(goodsId));
}

}  // namespace

LoadResult<GoodsProp> GoodsProp::load(std::string_view text, const std::string& file) {
  using R = GoodsRow;
  Schema<R> s("goodsprop", {"ID"});
  s.keyRange("ID", EQUIP_MIN_ID, SHENYUAN_MAX_ID, "a goods id");
  s.col("ID", &R::ID)
      .col("GoodsKind", &R::GoodsKind)
      .col("Color", &R::Color)
      .col("UseLvl", &R::UseLvl)
      .pair("Name", &R::Name)
      .col("Param1Val", &R::Param1Val);
  return loadTable<GoodsProp>(s, text, file);
}

std::optional<int> GoodsProp::colorOf(int64_t goodsId) const {
  const GoodsRow* row = rowOf(*this, goodsId);
  return row ? std::optional<int>(row->Color) : std::nullopt;
}

std::optional<int> GoodsProp::useLvlOf(int64_t goodsId) const {
  const GoodsRow* row = rowOf(*this, goodsId);
  return row ? std::optional<int>(row->UseLvl) : std::nullopt;
}

const GoodsProp& goodsprop() { return shippedTable<GoodsProp>(); }

}  // namespace orv::app::props
