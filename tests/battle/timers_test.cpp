// The battle's two timer queues: due tests, repeats, rescaling, and the
// pre-skill queue's hold on the battle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BattleTestSetup.h"
#include "app/battle/BattleContext.h"

namespace orv::app::battle {
namespace {

std::vector<int64_t> gFired;
BattleTimerQueue* gQueue = nullptr;

void record(BattleContext&, uint32_t, const TimerParams& p) { gFired.push_back(p.a); }
// Removes the entry named by b, then records itself.
void removeOther(BattleContext&, uint32_t, const TimerParams& p) {
  gQueue->delEvent(p.b);
  gFired.push_back(p.a);
}
// Adds a new entry of delay 0, then records itself.
void addAnother(BattleContext&, uint32_t, const TimerParams& p) {
  gQueue->addOnceEvent(0, record, 0, TimerParams{p.a * 10});
  gFired.push_back(p.a);
}

// Gives the entry named by b the delay x, then records itself.
void rescaleOther(BattleContext&, uint32_t, const TimerParams& p) {
  gQueue->resetEventTime(p.b, p.x);
  gFired.push_back(p.a);
}

struct TimerFixture : ::testing::Test {
  BattleContext battle;
  TimerFixture() {
    gFired.clear();
    gQueue = &battle.timers;
  }
  // One pass at the clock's time, then the clock moves on by a frame.
  void pass(double step = 1.0 / 12.0 + 0.01) {
    battle.timers.run(battle);
    battle.clocks.time += step;
  }
};

TEST_F(TimerFixture, DelayZeroFiresOnTheNextPassAndRepeatsFireOncePerPass) {
  battle.timers.addOnceEvent(0, record, 0, TimerParams{1});
  battle.timers.addForeverEvent(0.01, record, 0, TimerParams{2});
  battle.timers.run(battle);  // the same pass as the additions
  EXPECT_TRUE(gFired.empty());
  battle.clocks.time += 0.5;  // far more than the repeat's period
  pass();
  EXPECT_EQ(gFired, (std::vector<int64_t>{1, 2}));
  pass();
  pass();
  EXPECT_EQ(gFired, (std::vector<int64_t>{1, 2, 2, 2}));
  EXPECT_EQ(battle.timers.size(), 1u);
}

TEST_F(TimerFixture, APassFiresWhatWasDueAtItsStartInOrderOfAddition) {
  // Ids run from 1: the first entry removes the second before its turn.
  battle.timers.addOnceEvent(0, removeOther, 0, TimerParams{1, 2});
  battle.timers.addOnceEvent(0, record, 0, TimerParams{2});
  battle.timers.addOnceEvent(0, addAnother, 0, TimerParams{3});
  battle.clocks.time = 1;
  pass();
  EXPECT_EQ(gFired, (std::vector<int64_t>{1, 3}));  // 30 was added during the pass: it waits
  pass();
  EXPECT_EQ(gFired, (std::vector<int64_t>{1, 3, 30}));
  EXPECT_EQ(battle.timers.size(), 0u);
}

TEST_F(TimerFixture, RescalingKeepsTheFractionAlreadyRun) {
  const int64_t id = battle.timers.addOnceEvent(0.6, record, 0, TimerParams{1});
  battle.clocks.time = 0.3;
  EXPECT_TRUE(battle.timers.resetEventTime(id, 1.2));
  battle.clocks.time = 0.9 - 1e-9;  // 0.6 s later, not before
  battle.timers.run(battle);
  EXPECT_TRUE(gFired.empty());
  battle.clocks.time = 0.9 + 1e-9;
  battle.timers.run(battle);
  EXPECT_EQ(gFired, (std::vector<int64_t>{1}));

  EXPECT_TRUE(battle.timers.resetEventTime(0, 5));
  EXPECT_FALSE(battle.timers.resetEventTime(id, 5));  // fired and gone
  EXPECT_FALSE(battle.timers.resetEventTime(77, 5));
}

// A queue skips the passes in which nothing can be due: an entry brought
// forward, by a callback or from outside, still fires at the first pass past
// its new time, and not before.
TEST_F(TimerFixture, AnEntryBroughtForwardFiresAtTheFirstPassPastItsNewTime) {
  battle.timers.addOnceEvent(0.5, rescaleOther, 0, TimerParams{1, 2, 0.5});
  battle.timers.addOnceEvent(10, record, 0, TimerParams{2});  // 1.45 s once rescaled at 1 s
  const int64_t outside = battle.timers.addOnceEvent(50, record, 0, TimerParams{4});
  battle.clocks.time = 1;
  pass();
  EXPECT_EQ(gFired, (std::vector<int64_t>{1}));
  const double now = battle.clocks.time, delay = 0.3;
  EXPECT_TRUE(battle.timers.resetEventTime(outside, delay));  // the fraction run is kept
  const double outsideDue = now - now / 50 * delay + delay;
  std::vector<std::pair<int64_t, double>> fired;
  while (battle.clocks.time < 2) {
    const std::size_t before = gFired.size();
    const double at = battle.clocks.time;
    pass();
    for (std::size_t i = before; i < gFired.size(); ++i) fired.emplace_back(gFired[i], at);
  }
  auto firstFiring = [&](int64_t which) {
    for (const auto& [id, at] : fired)
      if (id == which) return at;
    return -1.0;
  };
  const double step = 1.0 / 12.0 + 0.01;
  // The first pass past each due time: 1 + k steps.
  auto firstPassAfter = [&](double due) { return 1 + std::ceil((due - 1) / step + 1e-9) * step; };
  EXPECT_NEAR(firstFiring(2), firstPassAfter(1.45), 1e-9);
  EXPECT_NEAR(firstFiring(4), firstPassAfter(outsideDue), 1e-9);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerFixture, AnEntryRescaledAtDelayZeroStaysDue) {
  const int64_t id = battle.timers.addOnceEvent(0, record, 0, TimerParams{1});
  EXPECT_TRUE(battle.timers.resetEventTime(id, 1.0));
  battle.clocks.time += 0.01;
  battle.timers.run(battle);
  EXPECT_EQ(gFired, (std::vector<int64_t>{1}));
  EXPECT_FALSE(battle.timers.resetEventTime(battle.timers.addOnceEvent(1, record, 0), std::nan("")));
}

TEST_F(TimerFixture, AfterClearingTheNextIdIsOne) {
  battle.timers.addOnceEvent(1, record, 0);
  battle.timers.addOnceEvent(1, record, 0);
  battle.timers.clrEvent();
  EXPECT_EQ(battle.timers.addOnceEvent(1, record, 0), 1);
  battle.psTimers.addOnceEvent(1, record, 0);
  battle.psTimers.clrEvent();
  EXPECT_EQ(battle.psTimers.refNum(), 0);
  EXPECT_EQ(battle.psTimers.addOnceEvent(1, record, 0), 1);
}

// The pre-skill queue as the battle frame drives it.
struct HoldFixture : ::testing::Test {
  BSBattle session;
  FixedStepSource steps{1.0 / 12.0};
  BattleContext& battle = session.context();
  HoldFixture() {
    gFired.clear();
    gQueue = &battle.psTimers;
    session.enterBattle(test::walkerSetup({1}, {1}), steps);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session.logicRunByCli();
  }
};

TEST_F(HoldFixture, TwoHeldWindUpsStopTheBattleUntilTheLongerIsDue) {
  frames(3);
  const double timeBefore = battle.clocks.time;
  const double psStart = battle.clocks.preSkillTime;
  battle.psTimers.addOnceEvent(0.5, record, 0, TimerParams{5});
  battle.psTimers.addOnceEvent(1.0, record, 0, TimerParams{10});
  EXPECT_EQ(battle.psTimers.refNum(), 2);
  // Each frame is 1/12 + 0.01 s of pre-skill time.
  while (gFired.empty()) {
    frames(1);
    ASSERT_LT(battle.clocks.preSkillTime - psStart, 1.2);
  }
  // The shorter one waited for the longer one; no battle time passed.
  EXPECT_GT(battle.clocks.preSkillTime - psStart, 1.0);
  EXPECT_EQ(battle.clocks.time, timeBefore);
  EXPECT_EQ(gFired.back(), 10);
  frames(1);
  EXPECT_EQ(gFired, (std::vector<int64_t>{10, 5}));
  EXPECT_EQ(battle.psTimers.refNum(), 0);
  frames(1);
  EXPECT_GT(battle.clocks.time, timeBefore);
}

TEST_F(HoldFixture, ARemovedHoldReleasesTheBattle) {
  const int64_t id = battle.psTimers.addOnceEvent(0.5, record, 0, TimerParams{1});
  frames(2);
  EXPECT_EQ(battle.clocks.time, 0);
  battle.psTimers.delEvent(id);
  battle.psTimers.delEvent(999);  // no such entry: nothing changes
  EXPECT_EQ(battle.psTimers.refNum(), 0);
  frames(1);
  EXPECT_GT(battle.clocks.time, 0);
  EXPECT_TRUE(gFired.empty());
}

TEST_F(HoldFixture, RemovingADueHoldLowersTheCountASecondTime) {
  const int64_t shortHold = battle.psTimers.addOnceEvent(0.2, record, 0, TimerParams{1});
  battle.psTimers.addOnceEvent(0.6, record, 0, TimerParams{2});
  // Until the short hold is due (counted), where it waits for the other.
  while (battle.psTimers.refNum() == 2 && battle.clocks.preSkillTime < 1) frames(1);
  EXPECT_EQ(battle.psTimers.refNum(), 1);
  EXPECT_LT(battle.clocks.preSkillTime, 0.6);
  EXPECT_TRUE(gFired.empty());
  battle.psTimers.delEvent(shortHold);
  EXPECT_EQ(battle.psTimers.refNum(), 0);
  // The pause is over before the long hold fires; it still fires on time.
  const double timeBefore = battle.clocks.time;
  frames(1);
  EXPECT_GT(battle.clocks.time, timeBefore);
  EXPECT_TRUE(gFired.empty());
  while (gFired.empty() && battle.clocks.preSkillTime < 1) frames(1);
  EXPECT_EQ(gFired, (std::vector<int64_t>{2}));
  EXPECT_GT(battle.clocks.preSkillTime, 0.6);
}

}  // namespace
}  // namespace orv::app::battle
