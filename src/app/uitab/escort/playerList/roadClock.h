#pragma once
// The server clock as the escort roads and the target panel read it: now,
// and a time the server sent on the same server-zone scale.
#include <cstdint>

#include "app/TimeEventM.h"

namespace orv::app::escortUi {

inline int64_t escortNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
inline int64_t escortServerZone(int64_t serverEpochSecs) {
  return TimeEventM ? TimeEventM->getServTZTimes(serverEpochSecs) : serverEpochSecs;
}

}  // namespace orv::app::escortUi
