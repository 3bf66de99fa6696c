/*
 * Settles labels rank by rank, strongest first, against a growing list of boxes drawn over them.
 * The result is written back into each label and read again on the next call as its earlier state.
 */
#include "app/uitab/maincity/view/GiveWay.h"

#include <algorithm>
#include <numeric>

namespace orv::app {
namespace {

bool meetBy(const engine::Rect& a, const engine::Rect& b, float by) {
  // Boxes that stand apart give a negative width or height. With `by` at 0, edges that merely
  // touch do not count as meeting.
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > by && h > by;
}

engine::Rect grown(const engine::Rect& r, float by) {
  return engine::Rect(r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

}  // namespace

void GiveWay::settle(std::vector<GiveWayLabel>& labels, const std::vector<engine::Rect>& fixed) {
  std::vector<size_t> order(labels.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return labels[a].rank < labels[b].rank; });
  // The boxes drawn over the rank being settled: the bars, then every shown
  // label of a higher rank once its own rank is settled.
  std::vector<engine::Rect> over = fixed;
  size_t i = 0;
  while (i < order.size()) {
    const int rank = labels[order[i]].rank;
    size_t end = i;
    while (end < order.size() && labels[order[end]].rank == rank) ++end;
    for (size_t k = i; k < end; ++k) {
      GiveWayLabel& l = labels[order[k]];
      if (!l.wanted) {
        // Forgetting the old state means a label wanted again is tested by kOverlap, not by the
        // stricter return rule.
        l.away = false;
        continue;
      }
      // A hidden label 5 points from a bar stays hidden, as its grown box reaches 1 point in; at 6
      // points it returns.
      const engine::Rect probe = l.away ? grown(l.box, kReturn) : l.box;
      const float by = l.away ? 0 : kOverlap;
      l.away = std::any_of(over.begin(), over.end(), [&](const engine::Rect& o) { return meetBy(probe, o, by); });
    }
    // Boxes join the list after their whole rank is settled, so equals never hide each other.
    for (size_t k = i; k < end; ++k)
      if (labels[order[k]].wanted && !labels[order[k]].away) over.push_back(labels[order[k]].box);
    i = end;
  }
}

}  // namespace orv::app
