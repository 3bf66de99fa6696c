// The battles the engine's benchmark times: each does what its benchmark
// claims (its end, every unit acting, the deaths, revivals, summons and
// wind-ups it names), and each replays to a pinned hash, so that making the
// engine faster is seen to leave every result as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "battle/BenchBattles.h"

namespace orv::app::battle {
namespace {

TEST(BenchBattles, EachReachesItsEndWithEveryUnitActingAndReplaysToItsPinnedHash) {
  std::vector<std::string> missing;
  const std::vector<bench::BenchBattle> battles = bench::allBenchBattles(&missing);
  EXPECT_TRUE(missing.empty()) << missing.front() << ": a row of its set-up is missing";
  const std::map<std::string, uint64_t> pinned = {
      {"2x10 plain", 0x0cdf55b903e42421},
      {"2x10, 3 statuses each", 0xe9bcac7415d1ca9d},
      {"2x10, effects and summons", 0xf86b9b8281424d4f},
      {"heroes 1-20, shipped rows", 0x76187cb46d2994d9},
      {"heroes 26-47, shipped rows", 0xb7644f30adb3951f},
      {"5 heroes vs models 10030-10049", 0x02572f47e6884129},
      {"10 heroes vs the boss 10500", 0xf73dd986b7d92a4c},
      {"10 level-75 heroes vs 10 elite", 0xa4e630397a6de86a},
      {"two full line-ups, shipped rows, to the end", 0x264447c6216141d5},
  };
  for (const bench::BenchBattle& b : battles) {
    bench::BenchRun run(b, true);
    ASSERT_TRUE(run.enter()) << b.name;
    run.run();
    std::printf("%s: hash %016llx, %.2f s, %llu frames (%llu held), %llu deaths, %llu revivals, %llu births\n",
                b.name.c_str(), static_cast<unsigned long long>(run.battle.hash()), run.btime,
                static_cast<unsigned long long>(run.frames), static_cast<unsigned long long>(run.heldFrames),
                static_cast<unsigned long long>(run.tally.deaths), static_cast<unsigned long long>(run.tally.revivals),
                static_cast<unsigned long long>(run.tally.births));
    EXPECT_EQ(run.fault(), "") << b.name;
    const auto it = pinned.find(b.name);
    if (it == pinned.end()) ADD_FAILURE() << b.name << ": no pinned hash";
    else EXPECT_EQ(run.battle.hash(), it->second) << b.name;
  }
}

}  // namespace
}  // namespace orv::app::battle
