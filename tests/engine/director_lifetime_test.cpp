#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "support/VirtualRuntime.h"

namespace orv::engine {
namespace {

std::unique_ptr<Director> makeDirector() { return std::make_unique<Director>(std::make_unique<HeadlessBackend>()); }

TEST(DirectorLifetimeTest, CurrentIsAlwaysALiveDirectorWhateverOrderTheyGoIn) {
  test::VirtualRuntime runtime;
  // Every order of destroying three directors: after each destruction the
  // current director and scheduler are the newest ones left (or none).
  std::vector<int> order{0, 1, 2};
  do {
    SCOPED_TRACE(testing::Message() << "destroyed in the order " << order[0] << order[1] << order[2]);
    std::vector<std::unique_ptr<Director>> live;
    for (int i = 0; i < 3; ++i) live.push_back(makeDirector());
    EXPECT_EQ(Director::current(), live[2].get());
    EXPECT_EQ(Scheduler::current(), &live[2]->scheduler());
    for (int i : order) {
      live[i].reset();
      Director* newest = nullptr;
      for (auto& d : live)
        if (d) newest = d.get();
      EXPECT_EQ(Director::current(), newest);
      EXPECT_EQ(Scheduler::current(), newest ? &newest->scheduler() : nullptr);
      // The services reached through the current director work.
      if (newest) {
        EXPECT_EQ(&textureCache(), &newest->textureCache());
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(DirectorLifetimeTest, AStandaloneSchedulerLeavesTheCurrentOneAlive) {
  test::VirtualRuntime runtime;
  auto director = makeDirector();
  auto extra = std::make_unique<Scheduler>();
  EXPECT_EQ(Scheduler::current(), extra.get());  // the newest is current
  director->scheduler().makeCurrent();
  EXPECT_EQ(Scheduler::current(), &director->scheduler());
  extra.reset();  // not current: the current one stays
  EXPECT_EQ(Scheduler::current(), &director->scheduler());
  auto again = std::make_unique<Scheduler>();
  director.reset();  // the older one goes first
  EXPECT_EQ(Scheduler::current(), again.get());
  again.reset();
  EXPECT_EQ(Scheduler::current(), nullptr);
}

TEST(DirectorLifetimeTest, ADirectorDestroyedDuringAFadeExitsBothScenes) {
  test::VirtualRuntime runtime;
  auto director = makeDirector();
  auto newer = makeDirector();  // exit callbacks see their own director even when it is not the newest
  std::vector<std::string> log;
  auto from = Scene::create(), to = Scene::create();
  Director* seen = nullptr;
  from->setOnExitCallback([&] {
    log.push_back("from exit");
    seen = Director::current();
  });
  to->setOnExitCallback([&] { log.push_back("to exit"); });
  director->runWithScene(from);
  director->replaceScene(to, 0.6);
  director->stepFrame(1.0 / 32);
  ASSERT_TRUE(director->isInTransition());
  Director* dying = director.get();
  director.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"from exit", "to exit"}));
  EXPECT_EQ(seen, dying);
  EXPECT_FALSE(from->isRunning());
  EXPECT_FALSE(to->isRunning());
  EXPECT_EQ(Director::current(), newer.get());
}

}  // namespace
}  // namespace orv::engine
