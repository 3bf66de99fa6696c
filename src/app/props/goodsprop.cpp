#include "app/props/goodsprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<GoodsProp> GoodsProp::load(std::string_view text, const std::string& file) {
  using R = GoodsRow;
  Schema<R> s("goodsprop", {"ID"});
  s.keyRange("ID", 1, 65530, "a goods id");
  s.col("ID", &R::ID)
      .col("GoodsKind", &R::GoodsKind)
      .col("Color", &R::Color)
      .col("UseLvl", &R::UseLvl)
      .pair("Name", &R::Name)
      .col("Param1Val", &R::Param1Val);
  return loadTable<GoodsProp>(s, text, file);
}

const GoodsProp& goodsprop() { return shippedTable<GoodsProp>(); }

}  // namespace orv::app::props
