#include "app/props/callerprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<CallerProp> CallerProp::load(std::string_view text, const std::string& file) {
  using R = CallerRow;
  Schema<R> s("callerprop", {"ID"});
  s.col("ID", &R::ID).col("ModelID", &R::ModelID);
  s.keyRange("ID", CALLER_MIN_ID, CALLER_MAX_ID, "a summon id");
  return loadTable<CallerProp>(s, text, file);
}

const CallerProp& callerprop() { return shippedTable<CallerProp>(); }

}  // namespace orv::app::props
