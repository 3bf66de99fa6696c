/*
 * Steers units around barriers one step at a time, without storing a path. init() takes a snapshot
 * of the grid into two barrier maps, half_ with high bars, towers and lower bars and complete_
 * without the lower bars, and finish() derives corner cells and full walls from each.
 * getNextPosByBar() asks waypoint() for an intermediate cell and steps towards it with
 * getNextPosNoBar(); the next call starts afresh from the new position. A changed grid has no
 * effect here until init() runs again.
 */
#include "app/battle/pos/BPathFinder.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BRound.h"
#include "app/battle/BattleContext.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr int kRows = 6;
constexpr int kCols = 20;

bool validCell(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

}  // namespace

bool BPathFinder::BarClass::isBar(int row, int col) const { return validCell(row, col) && bar[row][col]; }
bool BPathFinder::BarClass::isCorner(int row, int col) const { return validCell(row, col) && corner[row][col]; }

void BPathFinder::addCell(BarClass& c, int row, int col) {
  // A cell counts once: finish() recognises a full column by a count of exactly 6.
  if (c.bar[row][col]) return;
  c.bar[row][col] = true;
  ++c.barInColumn[col];
  c.minCol = std::min(c.minCol, col);
  c.maxCol = std::max(c.maxCol, col);
}

// Runs once all cells are added, while the corner flags are still false. Marking and clearing are
// separate passes, or a barrier handled later would bring back a corner already cleared. A wall on
// rows 3 and 4 of column 10 first marks rows 2 to 5 of columns 9 and 11; clearing leaves rows 2
// and 5, the cells around its ends.
void BPathFinder::finish(BarClass& c) {
  // Corner cells: the diagonal neighbours of barrier cells that are not
  // barrier cells themselves ...
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col) {
      if (!c.bar[r][col]) continue;
      for (int dr : {-1, 1})
        for (int dc : {-1, 1})
          if (validCell(r + dr, col + dc) && !c.bar[r + dr][col + dc]) c.corner[r + dr][col + dc] = true;
    }
  // ... less those beside a wall's side rather than beyond its ends.
  auto clear = [&c](int row, int col) {
    if (validCell(row, col)) c.corner[row][col] = false;
  };
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col) {
      if (!c.bar[r][col]) continue;
      if (c.isBar(r, col - 1) || c.isBar(r, col + 1)) {
        clear(r - 1, col);
        clear(r + 1, col);
      }
      if (c.isBar(r + 1, col - 1) || c.isBar(r + 1, col) || c.isBar(r + 1, col + 1)) {
        clear(r + 1, col - 1);
        clear(r + 1, col + 1);
      }
      if (c.isBar(r - 1, col - 1) || c.isBar(r - 1, col) || c.isBar(r - 1, col + 1)) {
        clear(r - 1, col - 1);
        clear(r - 1, col + 1);
      }
    }
  c.cornersInColumn.fill(0);
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col)
      if (c.corner[r][col]) ++c.cornersInColumn[col];
  // A cut column has all six rows barred.
  c.cutStart = c.cutEnd = 0;
  // cutStart 0 means no full wall. Columns between the first and the last full one need not be
  // full themselves.
  for (int col = 1; col <= kCols; ++col) {
    if (c.barInColumn[col] != kRows) continue;
    if (c.cutStart == 0) c.cutStart = col;
    c.cutEnd = col;
  }
}

void BPathFinder::init() {
  half_ = BarClass{};
  complete_ = BarClass{};
  haveBar_ = false;
  for (int r = 1; r <= kRows; ++r) {
    for (int col = 1; col <= kCols; ++col) {
      const BSceneGrid* cell = battle_.scene.getGrid(r, col);
      if (!cell) {
        logInfo("grid[%d_%d is nil", r, col);
        continue;
      }
      const int kind = cell->getBlockFieldKind();
      if (kind == FK_HightBar || kind == FK_Tower) addCell(complete_, r, col);
      if (kind == FK_HightBar || kind == FK_Tower || kind == FK_LowerBar) {
        addCell(half_, r, col);
        haveBar_ = true;
      }
    }
  }
  finish(half_);
  finish(complete_);
}

// Tests the rectangle of cells spanned by the two, not the line between them. From (2, 5) to (4,
// 12) a lone barrier at (3, 8) blocks and one at (5, 8) does not.
bool BPathFinder::between(const BarClass& c, GridRC f, GridRC t) {
  const int lo = c.minCol, hi = c.maxCol;
  int from = 0, to = 0, step = 1;
  if (f.col < t.col) {
    if (t.col <= lo || f.col >= hi) return false;
    from = std::max(f.col, lo);
    to = std::min(t.col, hi);
  } else if (f.col > t.col) {
    if (f.col <= lo || t.col >= hi) return false;
    from = std::min(f.col, hi);
    to = std::max(t.col, lo);
    step = -1;
  } else {
    if (f.col < lo || f.col > hi) return false;
    from = to = f.col;
  }
  const int r0 = std::min(f.row, t.row), r1 = std::max(f.row, t.row);
  for (int col = from;; col += step) {
    if (c.barInColumn[static_cast<std::size_t>(std::clamp(col, 0, kCols))] > 0)
      for (int r = r0; r <= r1; ++r)
        if (c.isBar(r, col)) return true;
    if (col == to) break;
  }
  return false;
}

// Handles full walls only. The scan runs from the start to the first barrier column; when that
// lies outside the wall, the answer is none and the corner search takes over. Otherwise the goal
// is the cell just before the wall in the target's row: with a wall in columns 9 and 10 alone, (2,
// 4) to (5, 15) gives (5, 8).
std::optional<GridRC> BPathFinder::wallWaypoint(const BarClass& c, GridRC f, GridRC t) {
  if (c.cutStart == 0) return std::nullopt;
  if ((f.col < c.cutStart && t.col < c.cutStart) || (f.col > c.cutEnd && t.col > c.cutEnd)) return std::nullopt;
  const int lo = c.minCol, hi = c.maxCol;
  int from = 0, to = 0, step = 1;
  if (f.col < t.col) {
    from = std::max(f.col, lo);
    to = hi;
  } else if (f.col > t.col) {
    from = std::min(f.col, hi);
    to = lo;
    step = -1;
  } else {
    from = to = f.col;
  }
  // The loop ends only on col == to, so a range that runs the wrong way has to be refused first.
  if ((step > 0 && from > to) || (step < 0 && from < to)) return std::nullopt;
  for (int col = from;; col += step) {
    if (col >= 1 && col <= kCols && c.barInColumn[static_cast<std::size_t>(col)] > 0) {
      if (col < c.cutStart || col > c.cutEnd) return std::nullopt;
      const int wayCol = c.cutEnd < f.col ? c.cutEnd + 1 : c.cutStart - 1;
      return GridRC{t.row, wayCol};
    }
    if (col == to) break;
  }
  return std::nullopt;
}

std::optional<GridRC> BPathFinder::cornerWaypoint(const BarClass& c, GridRC f, GridRC t) const {
  const int lo = c.minCol - 1, hi = c.maxCol + 1;
  const int rowStep = t.row < f.row ? -1 : 1;
  int from = 0, to = 0;
  auto hasBar = [&c](int col) { return col >= 1 && col <= kCols && c.barInColumn[static_cast<std::size_t>(col)] > 0; };
  if (f.col < t.col) {
    if (f.col <= lo) {
      from = lo;
    } else {
      // A unit right beside a barrier column may need a corner of its own column. With barriers in
      // columns 8 and 12, a start in column 11 searches from 11 and one in column 9 from 10.
      from = hasBar(f.col + 1) ? f.col : f.col + 1;
    }
    to = hi;
  } else if (f.col == t.col) {
    from = f.col + 1;
    to = hi;
  } else {
    if (f.col >= hi) {
      from = hi;
    } else {
      from = hasBar(f.col - 1) ? f.col : f.col - 1;
    }
    to = lo;
  }
  const int step = to < from ? -1 : 1;
  const BPos fromPos = [&] {
    const BSceneGrid* cell = battle_.scene.getGrid(f.row, f.col);
    return cell ? cell->getPos() : BPos{};
  }();
  // A unit standing on a corner cell looks past its own column: the other
  // corner of that column lies back along the barrier's side, and heading
  // there would send it to and fro between the two corners for ever.
  const bool onCorner = c.isCorner(f.row, f.col);
  for (int col = from;; col += step) {
    if (col >= 1 && col <= kCols && c.cornersInColumn[static_cast<std::size_t>(col)] > 0 &&
        !(onCorner && col == f.col)) {
      // A corner in a row between the two cells wins ...
      for (int r = f.row;; r += rowStep) {
        if (c.isCorner(r, col) && !(r == f.row && col == f.col)) return GridRC{r, col};
        if (r == t.row) break;
      }
      // ... else the corner of this column nearest to the start.
      std::optional<GridRC> best;
      double bestDis = 0;
      // The scan begins at the grid edge nearer the start, and the strict comparison keeps the
      // first of equals: from row 5, row 6 beats row 4.
      const bool downwards = f.row > 3;
      for (int i = 0; i < kRows; ++i) {
        const int r = downwards ? kRows - i : 1 + i;
        if (!c.isCorner(r, col) || (r == f.row && col == f.col)) continue;
        const BSceneGrid* cell = battle_.scene.getGrid(r, col);
        const double d = battle::getPointDis(fromPos, cell->getPos());
        if (!best || d < bestDis) {
          best = GridRC{r, col};
          bestDis = d;
        }
      }
      if (best) return best;
    }
    if (col == to) break;
  }
  return std::nullopt;
}

// straight separates the two reasons for an empty result: true for an open way, false for a
// blocked one without a detour, where getNextPosByBar() leaves the unit standing. The wall is
// tried first since a full column leaves no way round.
std::optional<BPathFinder::Waypoint> BPathFinder::waypoint(GridRC from, GridRC to, bool& straight) const {
  straight = true;
  if (!haveBar_ || !between(half_, from, to)) return std::nullopt;
  straight = false;
  if (auto wall = wallWaypoint(half_, from, to)) return Waypoint{*wall, true};
  if (auto corner = cornerWaypoint(half_, from, to)) return Waypoint{*corner, false};
  return std::nullopt;
}

std::pair<BPos, bool> BPathFinder::getNextPosByBar(const BPos& from, const BPos& to, double speed) const {
  if (!from.finite() || !to.finite() || !std::isfinite(speed)) return {getNextPosNoBar(from, to, speed), false};
  if (!haveBar_) return {getNextPosNoBar(from, to, speed), false};
  auto f = BScene::gridRCByPos(from), t = BScene::gridRCByPos(to);
  // Points off the grid have no barrier model: they walk straight.
  if (!f || !t) return {getNextPosNoBar(from, to, speed), false};
  bool straight = true;
  auto way = waypoint(*f, *t, straight);
  if (straight) return {getNextPosNoBar(from, to, speed), false};
  if (!way) return {from, false};
  const BSceneGrid* cell = battle_.scene.getGrid(way->cell.row, way->cell.col);
  // The flag is true when the step heads for the stop before a full wall.
  return {getNextPosNoBar(from, cell->getPos(), speed), way->cut};
}

BPos BPathFinder::getNextPosNoBar(const BPos& from, const BPos& to, double speed) const {
  if (!from.finite() || !to.finite() || !std::isfinite(speed)) {
    logError("path step refused: a coordinate or the speed is not a finite number");
    return from;
  }
  const double step = battle_.clocks.stepLength(speed);
  BPos next = from;
  if (from.x == to.x) {
    next.y = from.y + (to.y >= from.y ? step : -step);
  } else if (from.y == to.y) {
    next.x = from.x + (to.x >= from.x ? step : -step);
  } else {
    // The slope alone does not tell left from right, so d mirrors the step for a target to the
    // left: from (0, 0) to (-30, 40) with a step of 10, c is 0.6 and s is -0.8, which gives (-6,
    // 8).
    double c = 1, s = 0;
    cosSinOfAtan((to.y - from.y) / (to.x - from.x), c, s);
    const double d = to.x < from.x ? -1 : 1;
    next = BPos{from.x + c * step * d, from.y + s * step * d};
  }
  // Prevents overshooting: 18 away with a step of 10 leaves 8, which is within a step, so the
  // whole 18 are covered at once.
  if (battle::getPointDis(next, to) <= step) next = to;
  return round3(next);
}

double BPathFinder::getPointDis(const BPos& p, const BPos& q, int pathKind) const {
  const double plain = battle::getPointDis(p, q);
  if (!haveBar_ || pathKind == FPK_NoneBar) return plain;
  auto f = BScene::gridRCByPos(p), t = BScene::gridRCByPos(q);
  if (!f || !t) return plain;
  // No detour length is worked out: a barrier in between turns the distance into MaxDis.
  // FPK_LowerBar counts lower bars as well, while FPK_HightBar ignores them.
  if (pathKind == FPK_LowerBar) return between(half_, *f, *t) || between(complete_, *f, *t) ? MaxDis : plain;
  if (pathKind == FPK_HightBar) return between(complete_, *f, *t) ? MaxDis : plain;
  return plain;
}

}  // namespace orv::app::battle
