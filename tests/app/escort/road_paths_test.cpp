// Two caravans of one road keeping clear: read at now, at each arrival and
// at the first leave, on both sides of the gap, with one passing the other
// between the moments read.
#include <gtest/gtest.h>

#include "app/uitab/escort/playerList/roadPaths.h"

namespace orv::app::escort_road_paths_test {
namespace {

using escortUi::keepClear;
using escortUi::RoadPath;

// From `x` at 0 to the road's end (1000) at `end`, leaving `stay` seconds later.
RoadPath way(double x, int64_t end, int64_t stay = 0) { return {x, 1000, 0, end, end + stay}; }

TEST(RoadPaths, TwoCaravansKeepClearOnlyWhileNeitherComesWithinTheGapOrPasses) {
  struct Case {
    const char* what;
    RoadPath a, b;
    double gap;
    bool clear;
  } cases[] = {
      {"same speed, exactly the gap apart", way(0, 1000), way(100, 900), 100, true},
      {"same speed, a point short of the gap", way(0, 1000), way(99, 901), 100, false},
      {"the one ahead quicker: it draws away", way(0, 1000), way(100, 500), 100, true},
      {"the one behind quicker: it catches up and passes", way(0, 500), way(300, 1000), 100, false},
      {"the one behind within the gap when the one ahead arrives", way(0, 850), way(500, 800), 100, false},
      {"arriving far enough apart", way(0, 1000), way(500, 600), 100, true},
      {"both arriving together", way(0, 800), way(300, 800), 100, false},
      {"the own waits at the end while the other comes in", way(500, 100, 1000), way(0, 1000), 100, false},
      {"the own waits at the end, gone before the other is near", way(500, 100, 5), way(0, 1000), 100, true},
      {"one has left already", {0, 1000, -100, -10, -10}, way(0, 1000), 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keepClear(c.a, c.b, 0, c.gap), c.clear);
    EXPECT_EQ(keepClear(c.b, c.a, 0, c.gap), c.clear) << "either way round";
  }
}

}  // namespace
}  // namespace orv::app::escort_road_paths_test
