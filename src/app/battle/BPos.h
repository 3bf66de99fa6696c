#pragma once
// A point of the battlefield in field units (px): units walk within x 0 to
// 1140 and y 0 to 300, and y grows with the grid row.
#include <cmath>

namespace orv::app::battle {

struct BPos {
  double x = 0;
  double y = 0;
  bool operator==(const BPos&) const = default;
  bool finite() const { return std::isfinite(x) && std::isfinite(y); }
};

}  // namespace orv::app::battle
