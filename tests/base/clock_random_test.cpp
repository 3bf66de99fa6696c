#include <gtest/gtest.h>

#include "base/LifeToken.h"
#include "base/OwnRandom.h"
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

TEST(Random, DrawsAreTheSameOnEveryStandardLibrary) {
  // The generator itself is fixed by the standard: its 10000th output from
  // the default seed is 4123659995.
  Random standard;
  for (int i = 1; i < 10000; ++i) standard.raw();
  EXPECT_EQ(standard.raw(), 4123659995u);
  // Our own mapping of its outputs, pinned for a fixed seed.
  Random r(12345);
  std::vector<int64_t> first;
  for (int i = 0; i < 6; ++i) first.push_back(r.below(100));
  EXPECT_EQ(first, (std::vector<int64_t>{92, 89, 31, 13, 18, 3}));
  Random wide(12345);
  EXPECT_EQ(wide.below(int64_t{1} << 32), 3992670690);  // the raw output itself
  EXPECT_EQ(wide.below(int64_t{1} << 40), 978735457616);  // two outputs above 2^32
  EXPECT_DOUBLE_EQ(wide.unit(), 0.13070729398168623);
}

TEST(Random, OneDrawPerCallAndNoneForAnEmptyRange) {
  Random a(7), b(7);
  for (int64_t n : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{100}, int64_t{1} << 31, int64_t{1} << 32}) {
    const int64_t v = a.below(n);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, n);
    b.raw();
  }
  EXPECT_EQ(a.below(0), 0);
  EXPECT_EQ(a.below(-5), 0);
  EXPECT_EQ(a.raw(), b.raw());  // the empty ranges drew nothing
  // The top of a range is reached: the mapping covers it.
  Random c(1);
  bool sawTop = false;
  for (int i = 0; i < 2000 && !sawTop; ++i) sawTop = c.below(3) == 2;
  EXPECT_TRUE(sawTop);
}

TEST(OwnRandom, EachRuntimeSeedsItAfreshAndASeedSetOnItHoldsUntilThen) {
  OwnRandom own("test");
  const auto draws = [&own] {
    std::vector<int64_t> out;
    for (int i = 0; i < 8; ++i) out.push_back(own.get().below(1000));
    return out;
  };
  std::vector<int64_t> first, again, other;
  {
    test::VirtualRuntime rt(7);
    first = draws();
    // Further draws under the same runtime go on along the sequence.
    EXPECT_NE(draws(), first);
  }
  {
    test::VirtualRuntime rt(7);
    again = draws();
  }
  {
    test::VirtualRuntime rt(8);
    other = draws();
  }
  EXPECT_EQ(again, first);
  EXPECT_NE(other, first);
  test::VirtualRuntime outer(7);
  own.get().seed(99);
  Random expected(99);
  EXPECT_EQ(own.get().below(1000), expected.below(1000));
  {
    test::VirtualRuntime inner(7);
    EXPECT_EQ(draws(), first);
  }
  // Back under the outer runtime: seeded from its source again, not the set seed.
  EXPECT_NE(own.get().below(1000), expected.below(1000));
}

TEST(OwnRandom, ItsSeedTakesNothingFromTheSharedSequenceAndTwoConsumersDrawApart) {
  test::VirtualRuntime rt(7);
  Random shared = rt.random;
  OwnRandom glow("glow"), tips("tips");
  const int64_t a = glow.get().below(1000000), b = tips.get().below(1000000);
  EXPECT_NE(a, b) << "seeded at the same moment, apart by their names";
  EXPECT_EQ(rt.random.raw(), shared.raw()) << "the shared sequence stays where it was";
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
