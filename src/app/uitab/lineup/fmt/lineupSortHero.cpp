#include "app/uitab/lineup/fmt/lineupSortHero.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/props/heroprop.h"
#include "base/Log.h"

namespace orv::app::lineupSortHero {

namespace {

// The slots of each position type's heroes, by their number (1 to 5).
using Pattern = std::vector<int>;
const std::array<std::array<Pattern, 5>, 3> kPatterns{{
    {{{2}, {1, 3}, {1, 2, 3}, {1, 2, 3, 6}, {1, 2, 3, 4, 6}}},
    {{{6}, {4, 6}, {4, 5, 6}, {4, 5, 6, 7}, {4, 5, 6, 7, 8}}},
    {{{7}, {7, 9}, {7, 8, 9}, {4, 7, 8, 9}, {4, 5, 7, 8, 9}}},
}};

int heroIdOf(const FmtSlot& s) {
  if (const SlotRecord* r = s.record()) return r->HeroID;
  return s.bareId().value_or(0);
}

struct Placed {
  FmtSlot value;
  int hate = 0;
};

}  // namespace

HeroPlace placeOf(int heroId) {
  const props::HeroRow* row = props::heroprop().getProp(heroId);
  if (!row) {
    logError("lineupSortHero: hero %d has no row; it stands in front", heroId);
    return {};
  }
  HeroPlace p;
  p.posType = row->PosType >= 1 && row->PosType <= 3 ? row->PosType : 1;
  p.hate = row->InitHateValue;
  return p;
}

LineUp& Fmt(LineUp& lineUp) {
  std::array<std::vector<Placed>, 3> groups;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = lineUp.slot(k);
    if (s.empty()) continue;
    const HeroPlace p = placeOf(heroIdOf(s));
    groups[static_cast<size_t>(p.posType - 1)].push_back({s, p.hate});
  }
  LineUp out;
  for (size_t type = 0; type < groups.size(); ++type) {
    auto& group = groups[type];
    // Equal hate keeps slot order.
    std::stable_sort(group.begin(), group.end(), [](const Placed& a, const Placed& b) { return a.hate > b.hate; });
    const size_t n = std::min<size_t>(group.size(), 5);
    const Pattern& pattern = n ? kPatterns[type][n - 1] : Pattern{};
    for (size_t i = 0; i < group.size(); ++i) {
      // A line-up holds at most five heroes, so every pattern slot exists
      // and a free slot always follows a taken one; past that, the first
      // free slot keeps the hero rather than losing it.
      int k = i < pattern.size() ? pattern[i] : 1;
      while (k <= kLineUpSlots && !out.slot(k).empty()) ++k;
      if (k > kLineUpSlots) {
        k = 1;
        while (k <= kLineUpSlots && !out.slot(k).empty()) ++k;
      }
      if (k > kLineUpSlots) break;
      out.set(k, group[i].value);
    }
  }
  lineUp = out;
  return lineUp;
}

}  // namespace orv::app::lineupSortHero
