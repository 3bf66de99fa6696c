/*
 * Loads the rank bands of the built-in opponents and looks up the attribute multiplier for a rank.
 * The key is a band's first rank, so a rank inside a band is found by comparing both ends, not by
 * key.
 */
#include "app/props/arenanpcprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArenaNpcProp> ArenaNpcProp::load(std::string_view text, const std::string& file) {
  using R = ArenaNpcRow;
  Schema<R> s("arenanpcprop", {"MinRank"});
  s.keyRange("MinRank", 1, 1000000, "an arena rank");
  s.col("MinRank", &R::MinRank).col("MaxRank", &R::MaxRank).col("AddAttrTimes", &R::AddAttrTimes);
  return loadTable<ArenaNpcProp>(s, text, file);
}

double ArenaNpcProp::getAddAttrTimes(int64_t rank) const {
  // Ten bands: a walk is as quick as any index.
  for (const ArenaNpcRow& r : rows())
    if (r.MinRank <= rank && rank <= r.MaxRank) return r.AddAttrTimes;
  // A rank outside the bands gets the multiplier 1, which is also the row's default.
  return 1;
}

const ArenaNpcProp& arenanpcprop() { return shippedTable<ArenaNpcProp>(); }

}  // namespace orv::app::props
