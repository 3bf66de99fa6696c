#pragma once
// A point of the battlefield in field units (px): units walk within x 0 to
// 1140 and y 0 to 300, and y grows with the grid row.
#include <array>
#include <cmath>
#include <cstddef>

namespace orv::app::battle {

struct BPos {
  double x = 0;
  double y = 0;
  bool operator==(const BPos&) const = default;
  bool finite() const { return std::isfinite(x) && std::isfinite(y); }
};

// A short list of points held in place (the strike points of a cast); past
// its room further points are dropped.
class PosList {
 public:
  static constexpr std::size_t kRoom = 64;
  void push(const BPos& p) {
    if (count_ < kRoom) pts_[count_++] = p;
  }
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const BPos& operator[](std::size_t i) const { return pts_[i]; }
  const BPos* begin() const { return pts_.data(); }
  const BPos* end() const { return pts_.data() + count_; }
  bool operator==(const PosList& o) const {
    if (count_ != o.count_) return false;
    for (std::size_t i = 0; i < count_; ++i)
      if (!(pts_[i] == o.pts_[i])) return false;
    return true;
  }

 private:
  std::array<BPos, kRoom> pts_{};
  std::size_t count_ = 0;
};

}  // namespace orv::app::battle
