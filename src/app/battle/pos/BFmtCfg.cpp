/*
 * Turns line-up slot numbers into field points and clamps points into the rectangles that units,
 * effects and projectiles may occupy. slot() does the decoding and getPosByFmtIdx() scales its
 * result to field units, while the clamps share getValidPosByLimit() and differ only in their
 * bounds. Nothing here keeps state.
 */
#include "app/battle/pos/BFmtCfg.h"

#include <cmath>

#include "app/battle/BDefine.h"
#include "app/battle/pos/BFieldGeometry.h"

namespace orv::app::battle::BFmtCfg {
namespace {

constexpr double kFlyMarginX = 50, kFlyMarginY = 200;

}  // namespace

std::optional<FmtSlot> slot(int fmtIdx) {
  const int magnitude = fmtIdx < 0 ? -fmtIdx : fmtIdx;
  const bool side2 = magnitude >= 11 && magnitude <= 19;
  if (!(magnitude >= 1 && magnitude <= 9) && !side2) return std::nullopt;
  const int n = side2 ? magnitude - 10 : magnitude;  // 1 to 9 within its group
  const int group = (n - 1) / 3;                      // 0 front, 1 middle, 2 back
  // Rows count down within a group: slots 1, 2 and 3 are rows 3, 2 and 1.
  const int rowID = 3 - (n - 1) % 3;
  int columnID = 0;
  // Slot 5 is column 2, -5 column -2, 15 column 9 and -15 column 12.
  if (fmtIdx > 0) columnID = side2 ? 8 + group : 3 - group;
  else columnID = side2 ? 11 + group : -1 - group;
  return FmtSlot{columnID, rowID};
}

BPos getPosByFmtIdx(int fmtIdx) {
  auto s = slot(fmtIdx);
  if (!s) return BPos{0, 0};
  // No slot has column 0, so the half step changes sign to mirror the entry places: slot 5 lies at
  // x 171, slot -5 at x -171.
  const double x = s->columnID >= 0 ? (s->columnID - 0.5) * 2 * SceneGridWidth : (s->columnID + 0.5) * 2 * SceneGridWidth;
  return BPos{x, (s->rowID - 0.5) * 2 * SceneGridHight};
}

std::optional<int> walkInFmtIdx(int fmtIdx, bool challenger) {
  if (fmtIdx < 1 || fmtIdx > 9) return std::nullopt;
  // 2, 5 and 8 all give 8, or 18 for the side that is not the challenger.
  int target = fmtIdx <= 3 ? fmtIdx + 6 : fmtIdx <= 6 ? fmtIdx + 3 : fmtIdx;
  return challenger ? target : target + 10;
}

Range getMinMaxX() { return Range{-6 * SceneGridWidth, kFieldWidth + 6 * SceneGridWidth}; }
Range getMinMaxY() { return Range{0, kFieldHeight}; }

BPos getValidPosByLimit(std::optional<double> x, std::optional<double> y, double minX, double maxX, double minY,
                        double maxY) {
  auto clamp = [](std::optional<double> v, double lo, double hi) {
    // Not a number has no place to be clamped to: it counts as missing.
    if (!v || std::isnan(*v)) return 0.0;
    if (*v > hi) return hi;
    if (*v < lo) return lo;
    return *v;
  };
  return BPos{clamp(x, minX, maxX), clamp(y, minY, maxY)};
}

BPos getValidPos(const BPos& p) {
  const Range x = getMinMaxX(), y = getMinMaxY();
  return getValidPosByLimit(p.x, p.y, x.min, x.max, y.min, y.max);
}

BPos getValidMovePos1140(const BPos& p) { return getValidPosByLimit(p.x, p.y, 0, kWalkFieldWidth, 0, kFieldHeight); }

// A projectile may start a little beyond the walking field, and well above or
// below it.
BPos getValidFlyItemPos(const BPos& p) {
  return getValidPosByLimit(p.x, p.y, -kFlyMarginX, kWalkFieldWidth + kFlyMarginX, -kFlyMarginY,
                            kFieldHeight + kFlyMarginY);
}

BPos getGridPos(int row, int column, bool corner) {
  // Cell (2, 3) has its centre at (142.5, 75) and its corner at (114, 50).
  const double o = corner ? 1.0 : 0.5;
  return BPos{(column - o) * SceneGridWidth, (row - o) * SceneGridHight};
}

}  // namespace orv::app::battle::BFmtCfg
