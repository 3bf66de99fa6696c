// Formation slots and position clamps.
#include <gtest/gtest.h>

#include <cmath>

#include "app/battle/BDefine.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/pos/BScene.h"

namespace orv::app::battle {
namespace {

// Positions are products of these cell sizes, so the table below can hold plain cell numbers.
constexpr double kSlotW = SceneGridWidth;
constexpr double kSlotH = SceneGridHight;

// A point on a cell's far edge belongs to that cell. Slot 1 lies at 5 cells by 5 and must give row
// 5, column 5, which spans 4 to 5 cells, since getGridPos puts the middle of column 3 at 2.5.
TEST(BattleSlots, EveryOneOfTheThirtySixSlotsLiesOnItsCorner) {
  struct Case {
    int slot;
    double x, y;  // in cells
    // Row pairs with y and column with x, so these two come in the opposite order to the point.
    int row, col;
  };
  const Case table[] = {
      {1, 5, 5, 5, 5},       {2, 5, 3, 3, 5},       {3, 5, 1, 1, 5},       {4, 3, 5, 5, 3},
      {5, 3, 3, 3, 3},       {6, 3, 1, 1, 3},       {7, 1, 5, 5, 1},       {8, 1, 3, 3, 1},
      {9, 1, 1, 1, 1},       {-1, -1, 5, 5, -1},    {-2, -1, 3, 3, -1},    {-3, -1, 1, 1, -1},
      {-4, -3, 5, 5, -3},    {-5, -3, 3, 3, -3},    {-6, -3, 1, 1, -3},    {-7, -5, 5, 5, -5},
      {-8, -5, 3, 3, -5},    {-9, -5, 1, 1, -5},    {11, 15, 5, 5, 15},    {12, 15, 3, 3, 15},
      {13, 15, 1, 1, 15},    {14, 17, 5, 5, 17},    {15, 17, 3, 3, 17},    {16, 17, 1, 1, 17},
      {17, 19, 5, 5, 19},    {18, 19, 3, 3, 19},    {19, 19, 1, 1, 19},    {-11, 21, 5, 5, 21},
      {-12, 21, 3, 3, 21},   {-13, 21, 1, 1, 21},   {-14, 23, 5, 5, 23},   {-15, 23, 3, 3, 23},
      {-16, 23, 1, 1, 23},   {-17, 25, 5, 5, 25},   {-18, 25, 3, 3, 25},   {-19, 25, 1, 1, 25},
  };
  for (const auto& c : table) {
    const BPos p = BFmtCfg::getPosByFmtIdx(c.slot);
    EXPECT_EQ(p, (BPos{c.x * kSlotW, c.y * kSlotH})) << c.slot;
    EXPECT_EQ(BScene::gridRCByPos(p), (GridRC{c.row, c.col})) << c.slot;
    // Side 2's slot n + 10 mirrors side 1's slot n about the field's middle.
    if (c.slot >= 1 && c.slot <= 9) {
      // Slot 1 at 5 cells gives slot 11 at 20 - 5 = 15. The negative slots start off the field, so
      // -1 at -1 gives -11 at 21.
      EXPECT_EQ(BFmtCfg::getPosByFmtIdx(c.slot + 10).x, 20 * kSlotW - p.x) << c.slot;
      EXPECT_EQ(BFmtCfg::getPosByFmtIdx(-(c.slot + 10)).x, 20 * kSlotW - BFmtCfg::getPosByFmtIdx(-c.slot).x) << c.slot;
    }
  }
  // No slot lies at the origin, so this result cannot be mistaken for a real place.
  for (int none : {0, 10, 20, -10, -20, 21, 100, -100}) EXPECT_EQ(BFmtCfg::getPosByFmtIdx(none), (BPos{0, 0})) << none;
}

TEST(BattleSlots, LineUpUnitsWalkInToTheColumnNearestTheirEdge) {
  // Index 0 is a filler so that slots index directly. A unit keeps its row and changes column:
  // slot 5 walks in to 8, or to 18 for the other side, both at 3 cells high.
  const int walkIn[10] = {0, 7, 8, 9, 7, 8, 9, 7, 8, 9};
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_EQ(BFmtCfg::walkInFmtIdx(slot, true), walkIn[slot]);
    EXPECT_EQ(BFmtCfg::walkInFmtIdx(slot, false), walkIn[slot] + 10);
  }
  EXPECT_FALSE(BFmtCfg::walkInFmtIdx(0, true));
  EXPECT_FALSE(BFmtCfg::walkInFmtIdx(10, true));
  EXPECT_FALSE(BFmtCfg::walkInFmtIdx(SpeFmtIdx, false));
}

TEST(BattleSlots, ClampsKeepPointsInTheirRectangles) {
  EXPECT_EQ(BFmtCfg::getValidMovePos1140({1200, 310}), (BPos{1140, 300}));
  EXPECT_EQ(BFmtCfg::getValidMovePos1140({-5, -5}), (BPos{0, 0}));
  EXPECT_EQ(BFmtCfg::getValidMovePos1140({1140, 300}), (BPos{1140, 300}));
  // An absent x becomes 0, while y is still held to its own limits.
  EXPECT_EQ(BFmtCfg::getValidPosByLimit(std::nullopt, 250, 0, 1140, 0, 300), (BPos{0, 250}));
  EXPECT_EQ(BFmtCfg::getValidPosByLimit(std::nullopt, 250, 10, 1140, 0, 300), (BPos{0, 250}));  // not clamped further
  // Flying items may leave the field further than units: this point passes unchanged, though
  // getValidMovePos1140 would pull it to the origin.
  EXPECT_EQ(BFmtCfg::getValidFlyItemPos({-40, -150}), (BPos{-40, -150}));
  EXPECT_EQ(BFmtCfg::getValidFlyItemPos({1300, 600}), (BPos{1190, 500}));
  // Here x may run six cells past either edge, but y stays within 0 to 300.
  EXPECT_EQ(BFmtCfg::getValidPos({-1000, 400}), (BPos{-6 * kSlotW, 300}));
  EXPECT_EQ(BFmtCfg::getValidPos({2000, 10}), (BPos{1136 + 6 * kSlotW, 10}));
  // A coordinate that is no number clamps to a place, never stays NaN.
  const BPos odd = BFmtCfg::getValidMovePos1140({std::nan(""), -std::numeric_limits<double>::infinity()});
  EXPECT_EQ(odd, (BPos{0, 0}));
  // The row comes first: row 2, column 3 has its middle at x = 3 - 0.5 and y = 2 - 0.5 cells. With
  // the flag set, the result is the cell's low corner instead.
  EXPECT_EQ(BFmtCfg::getGridPos(2, 3), (BPos{2.5 * kSlotW, 1.5 * kSlotH}));
  EXPECT_EQ(BFmtCfg::getGridPos(2, 3, true), (BPos{2 * kSlotW, kSlotH}));
}

}  // namespace
}  // namespace orv::app::battle
