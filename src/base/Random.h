#pragma once
// A seedable random sequence. Draws map the raw outputs of mt19937, which the
// C++ standard fixes bit for bit, with arithmetic of our own: the standard's
// distributions are not fixed and differ between the phone and desktop
// libraries, which would let one battle roll differently on two devices.
#include <cstdint>
#include <random>

namespace orv {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // A whole number from 0 to n - 1, or 0 without a draw when n <= 0. One
  // call takes one raw output for n up to 2^32 and two above, whatever the
  // value, so the sequence never depends on what was drawn.
  int64_t below(int64_t n);
  // A real number in [0, 1) from one raw output.
  double unit();
  // The next raw output of the generator.
  uint32_t raw() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace orv
