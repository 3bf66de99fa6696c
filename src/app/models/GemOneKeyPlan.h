#pragma once
// The one-key fitting plan of a worn item's gem holes, on plain records so
// that it can be checked without tables. The plan keeps the item's books:
// every hole it fills is empty or holds a gem it takes out, the taken-out
// list is exactly the gems of those holes, and the pairing by attribute only
// moves gems among those holes.
#include <array>
#include <vector>

#include "app/models/HeroEquip.h"

namespace orv::app {

// A gem as the planning weighs it. `rank` is the 1-based position of its
// attribute among the recommended ones, 0 when it is not recommended.
struct GemPlanGem {
  int id = 0;
  int attr = 0;
  int level = 0;
  int rank = 0;
};

struct GemOneKeyPlan {
  std::vector<InlayPair> pairs;  // {hole 1..4, gem to put there}, plan order
  std::vector<int> takenOut;     // the gems of the planned holes that leave
};

// `holes` holds the item's gem ids (0 empty) for holes 1 to `holeCount`;
// `info` gives the record of each gem in them (indexed like `holes`; id 0
// for a gem that could not be read, which then stays in its hole);
// `candidates` are the recommended candidates, best first.
GemOneKeyPlan planOneKey(const std::array<int, 4>& holes, int holeCount, const std::array<GemPlanGem, 4>& info,
                         const std::vector<GemPlanGem>& candidates);

// The candidate order: level highest first, then rank lowest first (a
// gem without a rank last), then id highest first.
bool gemBetter(const GemPlanGem& a, const GemPlanGem& b);

}  // namespace orv::app
