#pragma once
// Whether two caravans of one road keep clear of each other for as long as
// both are on it. Caravans glide at speeds of their own toward the same end
// of the road, so a quick one catches up with a slow one and two that arrive
// close together meet at the end: a caravan is placed only where it keeps a
// clear gap from every caravan of its road until one of the two leaves.
//
// Each caravan moves in a straight line at a constant speed from its start
// to the road's end and stands there until it leaves, so the distance of two
// caravans changes course only when one of them arrives: the gap is read at
// now, at each arrival before the first of the two leaves and at that leave.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace orv::app::escortUi {

// One caravan's way along its road, in road x and server seconds.
struct RoadPath {
  double startX = 0, endX = 0;
  int64_t startTime = 0, endTime = 0;
  // When it is taken off the road: another player's on arrival, the
  // player's own a little after it (it waits at the end for the screen).
  int64_t leaveTime = 0;

  double xAt(int64_t t) const {
    if (t >= endTime || endTime <= startTime) return endX;
    if (t <= startTime) return startX;
    return startX + (endX - startX) * static_cast<double>(t - startTime) / static_cast<double>(endTime - startTime);
  }
};

// Whether `a` and `b` stay at least `gap` apart, centre to centre, from
// `now` until the first of them leaves, neither passing the other.
inline bool keepClear(const RoadPath& a, const RoadPath& b, int64_t now, double gap) {
  const int64_t until = std::min(a.leaveTime, b.leaveTime);
  if (until < now) return true;
  int side = 0;
  auto clearAt = [&](int64_t t) {
    const double d = a.xAt(t) - b.xAt(t);
    if (std::fabs(d) < gap) return false;
    const int s = d > 0 ? 1 : -1;
    if (side != 0 && s != side) return false;
    side = s;
    return true;
  };
  if (!clearAt(now) || !clearAt(until)) return false;
  for (const int64_t t : {a.endTime, b.endTime})
    if (t > now && t < until && !clearAt(t)) return false;
  return true;
}

}  // namespace orv::app::escortUi
