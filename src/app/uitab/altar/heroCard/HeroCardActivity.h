#pragma once
// The card-flip activity's data object as the card-flip panels reach it: by
// the activity id, looked up in the activity model each time, since the
// model may replace its objects when the activity table changes.
#include <cstdint>

#include "app/models/activity/ActivityHeroCard.h"

namespace orv::app::cardFlip {

// The running card-flip object of that activity, or null (logged once per call).
ActivityObjHeroCard* heroCardObject(int64_t actId, const char* who);

}  // namespace orv::app::cardFlip
