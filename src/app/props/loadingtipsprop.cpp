/*
 * Loads the loading tips, each an ID with a Chinese and an English text, and hands out the shared
 * table; no rule beyond the schema is added here.
 */
#include "app/props/loadingtipsprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<LoadingTipsProp> LoadingTipsProp::load(std::string_view text, const std::string& file) {
  using R = LoadingTipsRow;
  Schema<R> s("loadingtipsprop", {"ID"});
  s.col("ID", &R::ID).pair("Msg", &R::Msg, PairNaming::BareChinese);
  return loadTable<LoadingTipsProp>(s, text, file);
}

const LoadingTipsProp& loadingtipsprop() { return shippedTable<LoadingTipsProp>(); }

}  // namespace orv::app::props
