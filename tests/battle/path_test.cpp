// Path finding around barriers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/battle/BattleContext.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

struct PathFixture : ::testing::Test {
  BattleContext battle;
  PathFixture() {
    battle.clocks.CurFrameCostTime = 1.0 / 12.0;
    battle.clocks.timeSpeed = 1;
  }
  // Lays field objects and builds the path model from them.
  void field(std::initializer_list<FieldSlot> slots) {
    FieldSceneLayout layout;
    std::size_t i = 0;
    for (const FieldSlot& s : slots) layout.slots[i++] = s;
    battle.scene.init({1, 1}, layout);
    battle.pathFinder.init();
  }
  static FieldSlot bar(int kind, int row, int col, int rows = 1, int cols = 1) {
    return FieldSlot{1, kind, row, col, rows, cols};
  }
  std::set<std::pair<int, int>> corners(const BPathFinder::BarClass& c) {
    std::set<std::pair<int, int>> out;
    for (int r = 0; r <= 7; ++r)
      for (int col = -1; col <= 22; ++col)
        if (c.isCorner(r, col)) out.emplace(r, col);
    return out;
  }
  BPos centre(int row, int col) { return battle.scene.getGrid(row, col)->getPos(); }
};

TEST_F(PathFixture, StraightStepsWithoutBarriers) {
  field({});
  struct Case {
    BPos to, next;
  };
  const Case cases[] = {{{100, 0}, {10, 0}},  {{15, 0}, {15, 0}},   {{0, -100}, {0, -10}},
                        {{0, 0}, {0, 0}},     {{-100, 0}, {-10, 0}}, {{0, 5}, {0, 5}}};
  for (const auto& c : cases) {
    auto [next, cut] = battle.pathFinder.getNextPosByBar(BPos{0, 0}, c.to, 120);
    EXPECT_EQ(next, c.next) << c.to.x << "," << c.to.y;
    EXPECT_FALSE(cut);
  }
  // Along a slope: 10 px towards (30, 40) is (6, 8).
  EXPECT_EQ(battle.pathFinder.getNextPosNoBar(BPos{0, 0}, BPos{30, 40}, 120), (BPos{6, 8}));
  // Rounded to three decimals as it goes.
  const BPos odd = battle.pathFinder.getNextPosNoBar(BPos{0, 0}, BPos{70, 10}, 120);
  EXPECT_EQ(odd.x, 9.899);
  EXPECT_EQ(odd.y, 1.414);
  // Bullet time and speed-up scale the step.
  battle.clocks.timeSpeed = 0.5;
  EXPECT_EQ(battle.pathFinder.getNextPosNoBar(BPos{0, 0}, BPos{100, 0}, 120), (BPos{5, 0}));
}

TEST_F(PathFixture, AStepFromOrToAPointThatIsNoNumberStaysWhereItIs) {
  field({bar(FK_LowerBar, 3, 10)});
  orv::test::LogCapture log;
  const BPos start{100, 100};
  EXPECT_EQ(battle.pathFinder.getNextPosByBar(start, BPos{std::nan(""), 5}, 120).first, start);
  EXPECT_EQ(battle.pathFinder.getNextPosNoBar(start, BPos{5, std::numeric_limits<double>::infinity()}, 120), start);
  EXPECT_EQ(battle.pathFinder.getNextPosNoBar(start, BPos{5, 5}, std::nan("")), start);
  EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(PathFixture, CornerCellsOfSingleCellsAndWalls) {
  field({bar(FK_LowerBar, 3, 10)});
  using S = std::set<std::pair<int, int>>;
  EXPECT_EQ(corners(battle.pathFinder.allBarriers()), (S{{2, 9}, {2, 11}, {4, 9}, {4, 11}}));
  EXPECT_TRUE(corners(battle.pathFinder.highBarriers()).empty());
  field({bar(FK_LowerBar, 3, 10, 1, 2)});
  EXPECT_EQ(corners(battle.pathFinder.allBarriers()), (S{{2, 9}, {4, 9}, {2, 12}, {4, 12}}));
  field({bar(FK_HightBar, 3, 10, 2, 1)});
  EXPECT_EQ(corners(battle.pathFinder.allBarriers()), (S{{2, 9}, {2, 11}, {5, 9}, {5, 11}}));
  EXPECT_EQ(corners(battle.pathFinder.highBarriers()), (S{{2, 9}, {2, 11}, {5, 9}, {5, 11}}));
  // At the field's edge there is no corner beyond the valid columns or rows.
  field({bar(FK_LowerBar, 1, 1)});
  EXPECT_EQ(corners(battle.pathFinder.allBarriers()), (S{{2, 2}}));
  field({bar(FK_Tower, 6, 20)});
  EXPECT_EQ(corners(battle.pathFinder.allBarriers()), (S{{5, 19}}));
  // A barrier in the off-field band does not exist for the path finder.
  field({bar(FK_HightBar, 1, 22, 6, 3)});
  EXPECT_FALSE(battle.pathFinder.haveBar());
}

TEST_F(PathFixture, AWallAcrossTheFieldSendsWalkersToTheCellInFrontOfIt) {
  field({bar(FK_LowerBar, 1, 10, 6, 1)});
  EXPECT_EQ(battle.pathFinder.allBarriers().cutStart, 10);
  EXPECT_EQ(battle.pathFinder.allBarriers().cutEnd, 10);
  bool straight = true;
  auto way = battle.pathFinder.waypoint(GridRC{4, 5}, GridRC{2, 15}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{2, 9}));
  EXPECT_TRUE(way->cut);
  way = battle.pathFinder.waypoint(GridRC{4, 15}, GridRC{5, 5}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{5, 11}));
  auto [next, cut] = battle.pathFinder.getNextPosByBar(centre(4, 5), centre(2, 15), 120);
  EXPECT_TRUE(cut);
  EXPECT_GT(next.x, centre(4, 5).x);
  EXPECT_LT(next.y, centre(4, 5).y);  // heading for row 2
  // Five barred rows of six cut nothing.
  field({bar(FK_LowerBar, 1, 10, 5, 1)});
  EXPECT_EQ(battle.pathFinder.allBarriers().cutStart, 0);
  way = battle.pathFinder.waypoint(GridRC{4, 5}, GridRC{2, 15}, straight);
  ASSERT_TRUE(way);
  EXPECT_FALSE(way->cut);
  EXPECT_EQ(way->cell, (GridRC{6, 9}));  // round the open end of the wall
}

TEST_F(PathFixture, CornerSearchPrefersTheRowsBetweenThenTheNearestCorner) {
  field({bar(FK_LowerBar, 3, 10)});
  bool straight = true;
  auto way = battle.pathFinder.waypoint(GridRC{3, 8}, GridRC{3, 12}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{2, 9}));  // equal distances: the first row tried
  way = battle.pathFinder.waypoint(GridRC{2, 8}, GridRC{4, 12}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{2, 9}));  // a corner between the rows wins at once
  // A walker on a corner cell looks past its own column, to the corner
  // beyond the barrier, not back to the other corner of its column.
  way = battle.pathFinder.waypoint(GridRC{2, 9}, GridRC{3, 12}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{2, 11}));
  way = battle.pathFinder.waypoint(GridRC{4, 11}, GridRC{3, 7}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{4, 9}));
  // From the upper half the rows are tried from the top down.
  field({bar(FK_LowerBar, 3, 10, 3, 1)});
  way = battle.pathFinder.waypoint(GridRC{4, 8}, GridRC{4, 12}, straight);
  ASSERT_TRUE(way);
  EXPECT_EQ(way->cell, (GridRC{6, 9}));
}

TEST_F(PathFixture, TheLowestBarrierColumnCountsAsUnobstructedWalkingRight) {
  field({bar(FK_LowerBar, 3, 10)});
  bool straight = false;
  EXPECT_FALSE(battle.pathFinder.waypoint(GridRC{1, 5}, GridRC{5, 10}, straight));
  EXPECT_TRUE(straight);
  EXPECT_TRUE(battle.pathFinder.waypoint(GridRC{1, 5}, GridRC{5, 11}, straight));
  EXPECT_FALSE(straight);
  // To the left the highest column is the open one.
  EXPECT_FALSE(battle.pathFinder.waypoint(GridRC{1, 15}, GridRC{5, 10}, straight));
  EXPECT_TRUE(straight);
}

TEST_F(PathFixture, ReachDistancesRespectTheBarriersOfTheirKind) {
  const BPos a = centre(3, 8), b = centre(3, 12);
  const double plain = getPointDis(a, b);
  struct Case {
    int kind;
    double lower, high;
  };
  const Case cases[] = {{FK_LowerBar, MaxDis, plain}, {FK_HightBar, MaxDis, MaxDis}, {FK_Tower, MaxDis, MaxDis},
                        {FK_Buff, plain, plain}};
  for (const auto& c : cases) {
    field({bar(c.kind, 3, 10)});
    EXPECT_EQ(battle.pathFinder.getPointDis(a, b, FPK_LowerBar), c.lower) << c.kind;
    EXPECT_EQ(battle.pathFinder.getPointDis(a, b, FPK_HightBar), c.high) << c.kind;
    EXPECT_EQ(battle.pathFinder.getPointDis(a, b, FPK_NoneBar), plain) << c.kind;
    EXPECT_EQ(battle.pathFinder.getPointDis(a, b), plain) << c.kind;
  }
}

TEST_F(PathFixture, ADestroyedBarrierLeavesStraightSteps) {
  field({FieldSlot{1, FK_HightBar, 1, 10, 6, 1}});
  battle.scene.enterScene(nullptr, nullptr);
  EXPECT_TRUE(battle.pathFinder.getNextPosByBar(centre(3, 5), centre(3, 15), 120).second);
  battle.scene.onFieldObjectDead(1);
  auto [next, cut] = battle.pathFinder.getNextPosByBar(centre(3, 5), centre(3, 15), 120);
  EXPECT_FALSE(cut);
  EXPECT_EQ(next, (BPos{centre(3, 5).x + 10, centre(3, 5).y}));
}

TEST_F(PathFixture, AWalkAroundABarrierReachesTheFarSide) {
  field({bar(FK_LowerBar, 2, 10, 3, 1)});
  BPos at = centre(3, 6);
  const BPos goal = centre(3, 14);
  for (int i = 0; i < 200 && at != goal; ++i) {
    const BPos next = battle.pathFinder.getNextPosByBar(at, goal, 120).first;
    ASSERT_NE(next, at) << "stuck at " << at.x << "," << at.y;
    const auto cell = BScene::gridRCByPos(next);
    ASSERT_TRUE(cell);
    // Steering is by cells: a step may clip a barrier's corner cell, never
    // cross its middle.
    EXPECT_NE(*cell, (GridRC{3, 10})) << next.x << "," << next.y;
    at = next;
  }
  EXPECT_EQ(at, goal);
}

}  // namespace
}  // namespace orv::app::battle
