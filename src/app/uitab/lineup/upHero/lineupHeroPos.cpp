#include "app/uitab/lineup/upHero/lineupHeroPos.h"

namespace orv::app {
namespace {

constexpr std::array<lineupHeroPos::SlotPos, 9> kSlots{{
    {375, 190, 3},
    {393, 120, 2},
    {419, 10, 1},  // right column
    {250, 190, 3},
    {250, 120, 2},
    {250, 10, 1},  // middle column
    {128, 190, 3},
    {110, 120, 2},
    {83, 10, 1},  // left column
}};

constexpr float kRight = 492, kTop = 300;

// One row of the touch quadrilaterals: the x range each column covers
// (the column borders lean, so neighbouring ranges overlap in a narrow
// band), the slots from right to left, and half the row's height, which
// splits a band between its two columns.
struct Row {
  float bottom;  // the row's lowest y
  std::array<float, 2> right, middle, left;
  std::array<int, 3> slots;  // right, middle, left column
  float halfHeight;
};

constexpr Row kBottomRow{0, {326, kRight}, {160, 337}, {0, 171}, {3, 6, 9}, 41.5f};
constexpr Row kMiddleRow{83, {319, kRight}, {171, 326}, {0, 180}, {2, 5, 8}, 37};
constexpr Row kTopRow{157, {308, kRight}, {180, 319}, {0, 191}, {1, 4, 7}, 71.5f};

// Where two neighbouring ranges overlap the band is decided by the point's
// height against half the row's height, the height counted from the grid's
// bottom: in the top and middle rows every point of a band lies above it
// and goes to the outer column; only the bottom row's bands split.
constexpr float kRightBandFrom = 308, kLeftBandTo = 191;

constexpr bool within(const std::array<float, 2>& r, float x) { return x >= r[0] && x <= r[1]; }

}  // namespace

lineupHeroPos::SlotPos lineupHeroPos::getPos(int slot) {
  if (slot < 1 || slot > 9) slot = 1;
  return kSlots[static_cast<size_t>(slot - 1)];
}

float lineupHeroPos::scaleOfDepth(int z) {
  switch (z) {
    case 2: return 0.85f;
    case 3: return 0.8f;
    default: return 1.0f;
  }
}

std::optional<int> lineupHeroPos::getIdxByTouchPoint(engine::Vec2 p) {
  if (!(p.x >= 0 && p.x <= kRight && p.y >= 0 && p.y <= kTop)) return std::nullopt;  // NaN falls out too
  const Row& row = p.y < kMiddleRow.bottom ? kBottomRow : p.y < kTopRow.bottom ? kMiddleRow : kTopRow;
  const bool inRight = within(row.right, p.x), inMiddle = within(row.middle, p.x), inLeft = within(row.left, p.x);
  const bool lower = p.y < row.halfHeight;
  if (inRight && inMiddle) {
    if (p.x >= kRightBandFrom) return lower ? row.slots[1] : row.slots[0];
  }
  if (inMiddle && inLeft) {
    if (p.x <= kLeftBandTo) return lower ? row.slots[1] : row.slots[2];
  }
  if (inRight) return row.slots[0];
  if (inMiddle) return row.slots[1];
  if (inLeft) return row.slots[2];
  return std::nullopt;
}

engine::Vec2 lineupHeroPos::getWorldPos(int slot) const {
  SlotPos s = getPos(slot);
  return {localPos_.x + s.x - 50, localPos_.y + s.y};
}

}  // namespace orv::app
