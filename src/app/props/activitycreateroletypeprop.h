#pragma once
// The activity types that run relative to the player's creation day: the
// activity manager gives their rows a start and an end counted from it.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ActivityCreateRoleTypeRow {
  int ActivityType = 0;
};

class ActivityCreateRoleTypeProp : public KeyedTable<ActivityCreateRoleTypeRow, 1> {
 public:
  static constexpr std::string_view kName = "activitycreateroletypeprop";
  static LoadResult<ActivityCreateRoleTypeProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const ActivityCreateRoleTypeProp& activitycreateroletypeprop();

}  // namespace orv::app::props
