#include <gtest/gtest.h>

#include "base/LifeToken.h"
#include "native/QzTime.h"
#include "support/VirtualRuntime.h"

namespace orv {

TEST(VirtualClock, ManySmallStepsAddUpToExactMilliseconds) {
  test::VirtualRuntime rt;
  int64_t start = QzTimeMilliSec();
  for (int i = 0; i < 96; ++i) rt.clock.advance(1.0 / 48.0);
  EXPECT_EQ(QzTimeMilliSec() - start, 2000);
  EXPECT_NEAR(rt.clock.processSeconds(), 2.0, 1e-9);
}

TEST(VirtualClock, ProcessClockMovesAlone) {
  test::VirtualRuntime rt;
  int64_t wall = QzTimeSecs();
  rt.clock.advanceProcess(3.5);
  EXPECT_EQ(QzTimeSecs(), wall);
  EXPECT_DOUBLE_EQ(rt.clock.processSeconds(), 3.5);
}

TEST(RandomReseed, FixedSeedGivesTheSameSequenceWithinBounds) {
  std::vector<int64_t> first, second;
  {
    test::VirtualRuntime rt(7);
    for (int i = 0; i < 50; ++i) first.push_back(RandomReseed(10));
  }
  {
    test::VirtualRuntime rt(7);
    for (int i = 0; i < 50; ++i) second.push_back(RandomReseed(10));
  }
  EXPECT_EQ(first, second);
  for (auto v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
  }
  test::VirtualRuntime rt;
  EXPECT_EQ(RandomReseed(0), 0);
  EXPECT_EQ(RandomReseed(1), 0);
}

TEST(LifeToken, GuardedCallbackDoesNothingAfterOwnerIsGone) {
  int calls = 0;
  std::function<void(int)> cb;
  {
    LifeToken token;
    cb = guarded(token, [&](int n) { calls += n; });
    cb(2);
  }
  cb(5);
  EXPECT_EQ(calls, 2);
}

}  // namespace orv
