#pragma once
// A point of the battlefield in field units (px): units walk within x 0 to
// 1140 and y 0 to 300, and y grows with the grid row.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>

namespace orv::app::battle {

struct BPos {
  double x = 0;
  double y = 0;
  bool operator==(const BPos&) const = default;
  bool finite() const { return std::isfinite(x) && std::isfinite(y); }
};

// A short list of points held in place (the strike points of a cast); past
// its room further points are dropped. Its room is left unset and a copy
// copies the points held alone: every wind-up notice carries one.
class PosList {
 public:
  static constexpr std::size_t kRoom = 64;
  PosList() = default;
  PosList(const PosList& o) : count_(o.count_) { std::copy_n(o.data(), count_, data()); }
  PosList& operator=(const PosList& o) {
    count_ = o.count_;
    std::copy_n(o.data(), count_, data());
    return *this;
  }
  void push(const BPos& p) {
    if (count_ < kRoom) data()[count_++] = p;
  }
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const BPos& operator[](std::size_t i) const { return data()[i]; }
  const BPos* begin() const { return data(); }
  const BPos* end() const { return data() + count_; }
  bool operator==(const PosList& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

 private:
  // Room for points that nothing clears (BPos clears itself when made): the
  // points live in these bytes, the first count_ of them set.
  BPos* data() { return std::launder(reinterpret_cast<BPos*>(room_)); }
  const BPos* data() const { return std::launder(reinterpret_cast<const BPos*>(room_)); }
  alignas(BPos) std::byte room_[kRoom * sizeof(BPos)];
  std::size_t count_ = 0;
};

}  // namespace orv::app::battle
