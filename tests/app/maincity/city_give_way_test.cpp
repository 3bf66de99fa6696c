// The give-way rule of the city's floating labels: a label stands aside
// where it meets a bar or a shown label of higher rank by more than three
// points both ways, and comes back only once clear of them by six.
#include <gtest/gtest.h>

#include <vector>

#include "app/uitab/maincity/view/GiveWay.h"

namespace orv::app::give_way_test {
namespace {

using engine::Rect;

// A 100 x 30 label whose right end reaches `x` past a bar's left end at 500.
Rect labelInto(float x) { return Rect(400 + x, 100, 100, 30); }
const Rect kBar(500, 0, 80, 600);

TEST(CityGiveWay, ALabelStandsAsideUnderABarAndComesBackOnlyClearOfItsEdge) {
  struct Case {
    float into;  // how far the label reaches under the bar (negative: short of it)
    bool wasAway;
    bool away;
  };
  const Case cases[] = {
      {3, false, false}, {3.5f, false, true}, {60, false, true},    {-20, false, false}, {3, true, true},
      {0, true, true},   {-5.5f, true, true}, {-6.5f, true, false}, {-40, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.into << (c.wasAway ? " away" : " shown"));
    std::vector<GiveWayLabel> labels{{1, labelInto(c.into), true, c.wasAway}};
    GiveWay::settle(labels, {kBar});
    EXPECT_EQ(labels[0].away, c.away);
  }
}

TEST(CityGiveWay, ALabelGivesWayOnlyToAShownLabelOfHigherRank) {
  const Rect near(100, 100, 120, 35), crossing(150, 110, 120, 35);
  const Rect barOnNear(90, 0, 50, 600);  // meets the nearer caption only
  struct Case {
    const char* what;
    std::vector<GiveWayLabel> labels;
    std::vector<Rect> bars;
    std::vector<bool> away;
  };
  const std::vector<Case> cases = {
      {"a farther caption under a nearer one", {{3, crossing, true, false}, {1, near, true, false}}, {}, {true, false}},
      {"two captions of one rank", {{1, crossing, true, false}, {1, near, true, false}}, {}, {false, false}},
      {"the nearer one not shown", {{3, crossing, true, false}, {1, near, false, true}}, {}, {false, false}},
      // The nearer caption stands aside for a bar: nothing then stands over
      // the farther one, which shows.
      {"the nearer one under a bar", {{3, crossing, true, false}, {1, near, true, false}}, {barOnNear}, {false, true}},
      {"a name under a far caption", {{13, crossing, true, false}, {11, near, true, false}}, {}, {true, false}},
      {"a far caption over a name", {{11, crossing, true, false}, {13, near, true, false}}, {}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GiveWayLabel> labels = c.labels;
    GiveWay::settle(labels, c.bars);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i].away, c.away[i]) << i;
  }
}

}  // namespace
}  // namespace orv::app::give_way_test
