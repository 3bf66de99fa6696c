#pragma once
// The one seedable random sequence of the client. Battle rolls, table formulas
// and the helpers all draw from it, so a fixed seed replays a battle exactly.
#include <cstdint>
#include <random>

namespace orv {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // A whole number from 0 to n - 1; 0 when n <= 0.
  int64_t below(int64_t n);
  // A real number in [0, 1).
  double unit();

 private:
  std::mt19937 engine_;
};

}  // namespace orv
