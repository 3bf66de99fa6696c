#include "app/models/GemOneKeyPlan.h"

#include <algorithm>
#include <limits>

namespace orv::app {
namespace {

int rankKey(int rank) { return rank > 0 ? rank : std::numeric_limits<int>::max(); }

struct Current {
  int hole = 0;
  GemPlanGem gem;
};

}  // namespace

bool gemBetter(const GemPlanGem& a, const GemPlanGem& b) {
  if (a.level != b.level) return a.level > b.level;
  if (rankKey(a.rank) != rankKey(b.rank)) return rankKey(a.rank) < rankKey(b.rank);
  return a.id > b.id;
}

GemOneKeyPlan planOneKey(const std::array<int, 4>& holes, int holeCount, const std::array<GemPlanGem, 4>& info,
                         const std::vector<GemPlanGem>& candidates) {
  GemOneKeyPlan out;
  const int count = std::clamp(holeCount, 0, static_cast<int>(holes.size()));
  if (count == 0) return out;

  // The best candidate of up to `count` different attributes.
  std::vector<GemPlanGem> picks;
  for (const GemPlanGem& c : candidates) {
    if (static_cast<int>(picks.size()) >= count) break;
    const bool seen = std::any_of(picks.begin(), picks.end(), [&](const GemPlanGem& p) { return p.attr == c.attr; });
    if (!seen) picks.push_back(c);
  }

  // The fitted gems, worst first; ties by hole so that the plan is stable.
  // A gem that could not be read (record id 0) stays where it is.
  std::vector<Current> current;
  for (int h = 0; h < count; ++h) {
    const auto i = static_cast<size_t>(h);
    if (holes[i] != 0 && info[i].id != 0) current.push_back({h + 1, info[i]});
  }
  std::stable_sort(current.begin(), current.end(), [](const Current& a, const Current& b) {
    if (a.gem.level != b.gem.level) return a.gem.level < b.gem.level;
    return rankKey(a.gem.rank) > rankKey(b.gem.rank);
  });
  auto isCurrent = [&](int id) {
    return std::any_of(current.begin(), current.end(), [&](const Current& c) { return c.gem.id == id; });
  };
  auto isPicked = [&](int id) {
    return std::any_of(picks.begin(), picks.end(), [&](const GemPlanGem& p) { return p.id == id; });
  };

  // A pick already fitted stays where it is and is no replacement.
  std::vector<GemPlanGem> usable;
  for (const GemPlanGem& p : picks)
    if (!isCurrent(p.id)) usable.push_back(p);
  size_t next = 0;

  struct Planned {
    int hole;
    GemPlanGem gem;
  };
  std::vector<Planned> planned;
  std::vector<int> freeHoles;  // the holes the plan may use, empty or emptied
  for (const Current& c : current) {
    if (next >= usable.size()) break;
    if (isPicked(c.gem.id)) continue;
    planned.push_back({c.hole, usable[next++]});
    out.takenOut.push_back(c.gem.id);
    freeHoles.push_back(c.hole);
  }
  for (int h = 1; h <= count && next < usable.size(); ++h) {
    if (holes[static_cast<size_t>(h - 1)] != 0) continue;
    planned.push_back({h, usable[next++]});
    freeHoles.push_back(h);
  }

  // Pairing by attribute: a planned gem goes into the hole of a leaving gem
  // of its attribute when there is one; the other holes in order after.
  std::vector<int> holeOf(planned.size(), 0);
  for (size_t e = 0; e < planned.size(); ++e) {
    for (const Current& c : current) {
      if (c.gem.attr != planned[e].gem.attr) continue;
      const auto it = std::find(freeHoles.begin(), freeHoles.end(), c.hole);
      if (it == freeHoles.end()) continue;
      holeOf[e] = c.hole;
      freeHoles.erase(it);
      break;
    }
  }
  size_t f = 0;
  for (size_t e = 0; e < planned.size(); ++e)
    if (holeOf[e] == 0) holeOf[e] = freeHoles[f++];
  for (size_t e = 0; e < planned.size(); ++e) out.pairs.push_back({holeOf[e], planned[e].gem.id});
  return out;
}

}  // namespace orv::app
