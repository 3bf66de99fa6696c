// The sky-arena board: the share text (two decimals rounded half up, a
// zone total of 0 reading "0.00%").
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/uitab/rankList/sky/skyShare.h"

namespace orv::app::boards_sky_test {
namespace {

TEST(SkyShareText, TwoDecimalsRoundedHalfUpAndNothingOfAnEmptyZone) {
  struct Case {
    int64_t score, total;
    const char* text;
  };
  const Case cases[] = {
      {25, 200, "12.50%"},
      {1, 8, "12.50%"},
      {1, 3, "33.33%"},
      {2, 3, "66.67%"},
      {3, 3, "100.00%"},
      {0, 200, "0.00%"},
      // Half of a hundredth rounds up; just below it rounds down.
      {1, 20000, "0.01%"},
      {1, 20001, "0.00%"},
      {5, 4, "125.00%"},
      {0, 0, "0.00%"},
      {25, 0, "0.00%"},
      {25, -200, "0.00%"},
      {-25, 200, "0.00%"},
      {kSkyShareMaxScore, kSkyShareMaxScore, "100.00%"},
      {kSkyShareMaxScore + 1, 200, "0.00%"},
  };
  for (const Case& c : cases) EXPECT_EQ(skyShareText(c.score, c.total), c.text) << c.score << " of " << c.total;
}

}  // namespace
}  // namespace orv::app::boards_sky_test
