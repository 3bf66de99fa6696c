#pragma once
// What the activity manager asks of the screens: the summon display of a hero
// won in an activity. The shell installs its implementation; without one the
// hero still joins the roster (or its shards the bag) and nothing is shown.
#include "base/ServiceRef.h"

namespace orv::app {

// Where a hero display goes: over the activity screen while it is open, else
// over the main city.
enum class ActivityShowOver { ActivityScreen, MainCity };

class ActivityViews {
 public:
  virtual ~ActivityViews() = default;
  // The summon display of `heroId` (as shards when `isChip`), at z-order 1000
  // on that screen's layer.
  virtual void showHeroSummon(int heroId, bool isChip, ActivityShowOver over) = 0;
};

inline ServiceRef<ActivityViews> ActivityViewsM{"ActivityViewsM"};

}  // namespace orv::app
