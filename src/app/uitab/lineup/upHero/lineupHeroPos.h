#pragma once
// The line-up grid's geometry: where each of the nine slots stands on the
// 500 by 375 grid (drawn in perspective, y upwards), its depth, and which
// slot a touch in grid space falls on. The only state is the grid's origin
// on the screen, which the screen sets once the grid is placed.
//
// Slots 1 to 3 are the right column (the front line), 4 to 6 the middle and
// 7 to 9 the left; the first slot of a column is its top row.
#include <array>
#include <optional>

#include "engine/core/Geometry.h"

namespace orv::app {

class lineupHeroPos {
 public:
  struct SlotPos {
    float x = 0, y = 0;
    int z = 1;  // 1 the bottom row (drawn in front) to 3 the top row
  };

  // The slot's place and depth; slot 1 for a value outside 1..9.
  static SlotPos getPos(int slot);
  // The figure scale of a depth: 1, 0.85 or 0.8 (1 for any other depth).
  static float scaleOfDepth(int z);
  // The slot under a point in grid space, or nothing off the slots.
  static std::optional<int> getIdxByTouchPoint(engine::Vec2 point);

  void setLocalPos(engine::Vec2 origin) { localPos_ = origin; }
  engine::Vec2 localPos() const { return localPos_; }
  // The screen point a flying icon of the slot lands on or starts from:
  // centred 50 px left of the slot's point, as the icon is anchored at its
  // lower left.
  engine::Vec2 getWorldPos(int slot) const;

 private:
  engine::Vec2 localPos_;
};

}  // namespace orv::app
