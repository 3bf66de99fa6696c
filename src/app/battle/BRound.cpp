#include "app/battle/BRound.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace orv::app::battle {
namespace {

// The text route, for values the exact integer route below cannot take.
double round3ByText(double value) {
  char buf[400];  // "%.3f" of the largest double is 313 characters
  auto out = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
  if (out.ec != std::errc()) return value;
  double back = value;
  std::from_chars(buf, out.ptr, back);
  return back;
}

}  // namespace

double round3(double value) {
  if (!std::isfinite(value)) return value;
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return value;
  // The field's positions and times: the product's rounding (half a unit in
  // the last place, below 2^-13 for these magnitudes) cannot carry the
  // thousandths across a midpoint that lies more than 2^-10 away, so the
  // nearest whole number of the rounded product is that of the exact one.
  // Nearer a midpoint the exact route below decides.
  if (magnitude < 1e9) {
    const double scaled = magnitude * 1000.0;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) > 0x1p-10) {
      const double rounded = (fraction < 0.5 ? whole : whole + 1) / 1000.0;
      return std::copysign(rounded, value);
    }
  }
  // Below this, 1000 times the value's integer mantissa fits in 64 bits and
  // the rounded thousandths are exact in a double.
  if (magnitude >= 4.0e12) return round3ByText(value);
  // magnitude = mantissa * 2^exp exactly, read from the bits of the double
  // (frexp and ldexp would cost most of this function). A subnormal has no
  // implicit leading bit and is far below half a thousandth.
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
  const int exp = (biased == 0 ? 1 : biased) - 1075;  // negative: the magnitude is below 2^52
  const uint64_t scaled = mantissa * 1000u;  // < 2^63
  uint64_t thousandths;
  if (exp <= -64) {
    thousandths = 0;  // far below half a thousandth
  } else {
    // Round scaled / 2^-exp to the nearest whole number, ties to even, as the
    // formatter does with the exact binary value.
    const unsigned shift = static_cast<unsigned>(-exp);
    const uint64_t whole = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    // Bitwise, not short-circuit: the direction depends on the value, and a
    // branch on it would be mispredicted half the time.
    const uint64_t up = static_cast<uint64_t>(rest > half) | (static_cast<uint64_t>(rest == half) & whole & 1);
    thousandths = whole + up;
  }
  // One correctly rounded division gives the double nearest the decimal
  // thousandths / 1000, which is what reading the text back gives.
  const double rounded = static_cast<double>(thousandths) / 1000.0;
  return value < 0 ? -rounded : rounded;
}

}  // namespace orv::app::battle
