/*
 * Loads a one-column table that serves as a set of activity types: finding a row under a type is
 * the whole answer, and load adds no checks beyond the schema's key range.
 */
#include "app/props/activitycreateroletypeprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ActivityCreateRoleTypeProp> ActivityCreateRoleTypeProp::load(std::string_view text, const std::string& file) {
  using R = ActivityCreateRoleTypeRow;
  Schema<R> s("activitycreateroletypeprop", {"ActivityType"});
  s.keyRange("ActivityType", 1, 1000, "an activity type");
  s.col("ActivityType", &R::ActivityType);
  return loadTable<ActivityCreateRoleTypeProp>(s, text, file);
}

const ActivityCreateRoleTypeProp& activitycreateroletypeprop() { return shippedTable<ActivityCreateRoleTypeProp>(); }

}  // namespace orv::app::props
