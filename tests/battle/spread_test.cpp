// Spreading attackers around their target.
#include <gtest/gtest.h>

#include "TestUnit.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::addUnit;
using test::TestUnit;

// GoogleTest builds a new fixture for each test, so units and reservations never carry over from
// one to the next. No battle loop runs: the frame time is set by hand, and a test plays a frame by
// calling adjustPos itself.
struct SpreadFixture : ::testing::Test {
  BattleContext battle;
  SpreadFixture() {
    battle.scene.init({1, 1}, {});
    battle.pathFinder.init();
    battle.adjustPos.clr();
    battle.clocks.CurFrameCostTime = 1.0 / 12.0;
  }
  // The row comes first, and the cell must exist, because the pointer is used at once.
  BPos centre(int row, int col) { return battle.scene.getGrid(row, col)->getPos(); }
};

TEST_F(SpreadFixture, AUnitTooCloseLooksOnItsOwnSideOfTheTargetFirst) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  // At 20 from the target the unit is inside the near limit of 30, so it has to move.
  TestUnit& u = addUnit(battle, 2, 1, BPos{centre(3, 10).x + 20, centre(3, 10).y});
  u.target = target.handle();
  EXPECT_TRUE(battle.adjustPos.adjustPos(u.handle()));
  auto cell = battle.adjustPos.reservedBy(u.handle());
  ASSERT_TRUE(cell);
  EXPECT_GT(cell->col, 10);  // the target's right, where the unit stands
  // The reservation is kept in both directions, unit to cell and cell to unit, and the two must
  // agree.
  EXPECT_EQ(battle.adjustPos.reserverOf(*cell), u.handle());
  EXPECT_EQ(u.moves, 1);
  // The reservation holds on the following frames until the unit lands.
  const GridRC first = *cell;
  // Only adjustPos runs here, so it must both walk the unit on and drop the reservation at the
  // end. The bound of 40 stops the loop if the unit never lands.
  for (int i = 0; i < 40 && battle.adjustPos.reservedBy(u.handle()); ++i) {
    EXPECT_EQ(battle.adjustPos.reservedBy(u.handle()), first);
    battle.adjustPos.adjustPos(u.handle());
  }
  // The loop also ends at its bound, so this check tells a landing from a timeout.
  EXPECT_FALSE(battle.adjustPos.reservedBy(u.handle()));
  EXPECT_EQ(u.getPos(), centre(first.row, first.col));
}

TEST_F(SpreadFixture, AUnitAtAGoodDistanceAndAngleStays) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  const BPos t = target.getPos();
  struct Case {
    BPos at;
    bool moves;
  };
  // A unit moves when it is too near or too steep. The last case is about 64 away, well past the
  // limit of 30, so only its angle of about 39 degrees makes it move.
  const Case cases[] = {
      {{t.x + 60, t.y + 10}, false},  // about 9.5 degrees
      {{t.x, t.y + 40}, false},       // straight above: angle 0, beyond the near limit
      {{t.x + 30, t.y}, true},        // exactly at the near limit
      {{t.x + 50, t.y + 40}, true},   // too steep
  };
  // Starts at 10 to stay clear of the target's id 1.
  UnitHandle unitId = 10;
  for (const auto& c : cases) {
    TestUnit& u = addUnit(battle, static_cast<int>(unitId++), 1, c.at);
    u.target = target.handle();
    // Drops the cell an earlier case reserved, so that it cannot sway this one. The earlier units
    // themselves stay in the battle.
    battle.adjustPos.clr();
    EXPECT_EQ(battle.adjustPos.adjustPos(u.handle()), c.moves) << c.at.x << "," << c.at.y;
    EXPECT_EQ(u.moves, c.moves ? 1 : 0);
  }
}

TEST_F(SpreadFixture, TwoUnitsAroundOneTargetGetTwoCells) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  TestUnit& a = addUnit(battle, 2, 1, BPos{target.getPos().x + 10, target.getPos().y});
  // Both units stand on the same side, 2 apart, so they would look for a cell in the same place.
  // The second search has to pass over what the first reserved.
  TestUnit& b = addUnit(battle, 3, 1, BPos{target.getPos().x + 12, target.getPos().y});
  a.target = b.target = target.handle();
  ASSERT_TRUE(battle.adjustPos.adjustPos(a.handle()));
  ASSERT_TRUE(battle.adjustPos.adjustPos(b.handle()));
  // Stops the test before an empty reservation is dereferenced below.
  ASSERT_TRUE(battle.adjustPos.reservedBy(a.handle()) && battle.adjustPos.reservedBy(b.handle()));
  EXPECT_NE(*battle.adjustPos.reservedBy(a.handle()), *battle.adjustPos.reservedBy(b.handle()));
}

TEST_F(SpreadFixture, WithNoFreeCellTheUnitStaysWithoutALine) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  // Fill every cell of both cones (dead units still occupy their cells).
  int id = 100;
  // Six rows of five cells less the target's own make 29 units, with ids 100 to 128, clear of 1
  // and 2.
  for (int r = 1; r <= 6; ++r)
    for (int c = 8; c <= 12; ++c)
      if (!(r == 3 && c == 10)) addUnit(battle, id++, 2, centre(r, c)).dead = true;
  TestUnit& u = addUnit(battle, 2, 1, BPos{target.getPos().x + 5, target.getPos().y});
  u.target = target.handle();
  // Capture begins after the set-up, so only lines written by adjustPos count.
  orv::test::LogCapture log;
  EXPECT_FALSE(battle.adjustPos.adjustPos(u.handle()));
  EXPECT_EQ(u.moves, 0);
  // It asks again every frame the crowd lasts: a line each time would flood the log.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpreadFixture, CloseTypesLineUpOrStepOntoTheTargetWithoutReserving) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  TestUnit& u = addUnit(battle, 2, 1, BPos{target.getPos().x + 15, target.getPos().y + 4});
  u.target = target.handle();
  u.close = CloseType::XY;
  EXPECT_TRUE(battle.adjustPos.adjustPos(u.handle()));
  EXPECT_EQ(u.getPos(), target.getPos());  // within one step
  EXPECT_FALSE(battle.adjustPos.reservedBy(u.handle()));
  // The XY step left the unit on the target, so it is placed afresh. At 200 away it is far beyond
  // the near limit, yet type Y still moves it, in height only.
  u.place(BPos{target.getPos().x + 200, target.getPos().y + 4});
  u.close = CloseType::Y;
  EXPECT_TRUE(battle.adjustPos.adjustPos(u.handle()));
  EXPECT_EQ(u.getPos(), (BPos{target.getPos().x + 200, target.getPos().y}));
  // Without a target there is nothing to spread around.
  u.target = kNoUnit;
  EXPECT_FALSE(battle.adjustPos.adjustPos(u.handle()));
}

TEST_F(SpreadFixture, LeavingTheAttackStateGivesTheCellBack) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  TestUnit& u = addUnit(battle, 2, 1, BPos{target.getPos().x + 10, target.getPos().y});
  TestUnit& other = addUnit(battle, 3, 1, BPos{target.getPos().x + 11, target.getPos().y});
  u.target = other.target = target.handle();
  battle.adjustPos.adjustPos(u.handle());
  // Copied before the release, since the cell can no longer be looked up from the unit afterwards.
  const GridRC taken = *battle.adjustPos.reservedBy(u.handle());
  battle.adjustPos.onExitAttack(u.handle());
  EXPECT_FALSE(battle.adjustPos.reservedBy(u.handle()));
  EXPECT_EQ(battle.adjustPos.reserverOf(taken), kNoUnit);
  // The freed cell is found again by the next search.
  battle.adjustPos.adjustPos(other.handle());
  // Getting the very same cell shows that the release reached the search: had it still been held,
  // this unit would have been given another, as in the two-unit test.
  EXPECT_EQ(battle.adjustPos.reservedBy(other.handle()), taken);
}

TEST_F(SpreadFixture, RangedUnitsKeepHalfTheirReach) {
  TestUnit& target = addUnit(battle, 1, 2, centre(3, 10));
  // Level with the target the angle is 0, so distance alone decides. The same 45 is inside the far
  // type's limit of 50 but outside the close limit of 30.
  TestUnit& u = addUnit(battle, 2, 1, BPos{target.getPos().x + 45, target.getPos().y});
  u.target = target.handle();
  u.disType = ADisType_Far;
  EXPECT_TRUE(battle.adjustPos.adjustPos(u.handle()));  // 45 is within 0.5 x 100
  u.disType = ADisType_Close;
  TestUnit& v = addUnit(battle, 3, 1, BPos{target.getPos().x - 45, target.getPos().y});
  v.target = target.handle();
  EXPECT_FALSE(battle.adjustPos.adjustPos(v.handle()));  // beyond 0.3 x 100
}

}  // namespace
}  // namespace orv::app::battle
