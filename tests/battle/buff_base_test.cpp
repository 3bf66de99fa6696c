// The status-effect base: its runs on battle time, the debuff keep-time cut
// and its 1 s floor, refreshes, and removal.
#include "UnitBattle.h"

namespace orv::app::battle {
namespace {

struct Runs {
  std::vector<double> at;
  int cleared = 0;
  bool countRuns = true;
};
Runs gRuns;

template <int Id>
class CountingKind final : public BBuff {
 public:
  CountingKind() : BBuff(Id) {}
  std::optional<bool> effect() override {
    gRuns.at.push_back(bearer().battle().clocks.time);
    return gRuns.countRuns;
  }
  void onClrEffect() override { ++gRuns.cleared; }
};

template <int Id>
std::unique_ptr<BBuff> makeCounting() {
  return std::make_unique<CountingKind<Id>>();
}

// One that ends by its keep time alone: asleep between its runs.
class SleepingKind final : public BBuff {
 public:
  SleepingKind() : BBuff(7) { endsByTimeOnly(); }
  std::optional<bool> effect() override {
    gRuns.at.push_back(bearer().battle().clocks.time);
    return true;
  }
};

struct BuffBase : test::UnitBattle {
  BuffBase() {
    gRuns = Runs{};
    ctx().buffKinds.add(5, &makeCounting<5>);    // helpful
    ctx().buffKinds.add(9, &makeCounting<9>);    // harmful
    ctx().buffKinds.add(7, [] { return std::unique_ptr<BBuff>(std::make_unique<SleepingKind>()); });
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
    EXPECT_TRUE(enter());
  }
  BHeroBuff& buff() { return mine(1).buff(); }
};

TEST_F(BuffBase, AnEffectRunsWhenAppliedThenEachPeriodAndAHaloFromTheNextFrame) {
  while (time() < 3.0) frames(1);
  const double applied = time();
  buff().addStatus(std::nullopt, 5, 10, 1.0);
  ASSERT_EQ(gRuns.at.size(), 1u);
  EXPECT_EQ(gRuns.at[0], applied);
  while (time() < applied + 2.5) frames(1);
  ASSERT_EQ(gRuns.at.size(), 3u);
  EXPECT_GE(gRuns.at[1] - gRuns.at[0], 1.0);
  EXPECT_LT(gRuns.at[1] - gRuns.at[0], 1.0 + 0.1);

  gRuns.at.clear();
  buff().addStatus(std::nullopt, 5, 10, 1.0, HaloMark::Side);
  EXPECT_TRUE(gRuns.at.empty());
  frames(1);
  EXPECT_FALSE(gRuns.at.empty());
}

TEST_F(BuffBase, HarmfulKeepTimesAreCutAndFloored) {
  struct Case {
    double resist, asked, kept;
  };
  for (const Case& c : {Case{0, 0.1, 1}, Case{400, 10, 4}, Case{200, 10, 6}, Case{0, 10, 10}}) {
    BHeroAttr& a = mine(1).attr();
    a.decAttr(Attr_DecNBuff, a.changeAttr(Attr_DecNBuff));
    a.addAttr(Attr_DecNBuff, c.resist);
    BBuff* b = buff().addStatus(std::nullopt, 9, c.asked);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->keepTime(), c.kept) << c.resist << " " << c.asked;
    b->removeSelf();
  }
  // A helpful effect keeps what it was given; a refresh takes the new time as given.
  BBuff* help = buff().addStatus(std::nullopt, 5, 0.5);
  EXPECT_EQ(help->keepTime(), 0.5);
  BBuff* harm = buff().addStatus(std::nullopt, 9, 5);
  harm->resetParams(0.2, 1);
  EXPECT_EQ(harm->keepTime(), 0.2);
}

// A pass steps over the effects asleep between their runs: one among them
// refreshed from outside with a shorter period runs at its new period from
// the next frame, and one given a shorter keep time ends at it.
TEST_F(BuffBase, ASleepingEffectChangedFromOutsideRunsAndEndsAtItsNewTimes) {
  frames(3);  // an effect first run at time 0 would be due every frame
  for (int i = 0; i < 4; ++i) buff().addStatus(std::nullopt, 7, 100, 50.0);
  BBuff* changed = buff().addStatus(std::nullopt, 7, 100, 50.0);
  ASSERT_TRUE(changed);
  frames(3);
  gRuns.at.clear();
  changed->resetParams(100, 0.5);
  const double at = time();
  while (time() < at + 2.2) frames(1);
  ASSERT_GE(gRuns.at.size(), 3u);
  for (std::size_t i = 1; i < gRuns.at.size(); ++i) {
    EXPECT_GE(gRuns.at[i] - gRuns.at[i - 1], 0.5);
    EXPECT_LT(gRuns.at[i] - gRuns.at[i - 1], 0.5 + 0.1);
  }
  changed->resetParams(0.3, 50);
  const double cut = time();
  while (time() < cut + 0.3) frames(1);
  EXPECT_EQ(buff().statusCount(7), 5);
  frames(1);
  EXPECT_EQ(buff().statusCount(7), 4);
}

TEST_F(BuffBase, ClearingRunsOnlyAfterACountedRun) {
  gRuns.countRuns = false;
  BBuff* b = buff().addStatus(std::nullopt, 5, 10);
  frames(3);
  EXPECT_EQ(b->effectNum(), 0);
  EXPECT_EQ(gRuns.at.size(), 4u);  // not counted: tried again every frame
  b->removeSelf();
  EXPECT_EQ(gRuns.cleared, 0);

  gRuns.countRuns = true;
  buff().addStatus(std::nullopt, 5, 10);
  mine(1).attr().decHP(5000);  // death clears the container
  EXPECT_EQ(gRuns.cleared, 1);
  EXPECT_FALSE(buff().haveStatus(5));
}

}  // namespace
}  // namespace orv::app::battle
