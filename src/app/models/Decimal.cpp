/*
 * Does fixed-point arithmetic on a signed 64-bit count of billionths. The operators widen to 128
 * bits first, compute and round there, and narrow through saturate last, so an intermediate
 * product cannot overflow and a result out of range stops at the limit.
 */
#include "app/models/Decimal.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace orv::app {
namespace {

using Wide = __int128;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = -kMax;  // symmetric, so negation never overflows

int64_t saturate(Wide v) {
  if (v > kMax) return kMax;
  if (v < kMin) return kMin;
  return static_cast<int64_t>(v);
}

// v / d rounded half away from zero; d > 0.
Wide divRound(Wide v, Wide d) {
  Wide q = v / d, r = v % d;
  if (r < 0) r = -r;
  // With v = -15 and d = 10, q is -1 and r is 5, so q moves to -2. The sign is taken from v
  // because q may be 0.
  if (2 * r >= d) q += v < 0 ? -1 : 1;
  return q;
}

Wide divFloor(Wide v, Wide d) {
  Wide q = v / d;
  // Division truncates toward zero, so -7 / 2 gives -3 and has to be lowered to -4.
  if (v % d != 0 && v < 0) --q;
  return q;
}

}  // namespace

Decimal Decimal::fromInt(int64_t whole) { return Decimal(saturate(Wide(whole) * kScale)); }

Decimal Decimal::fromDouble(double v) {
  if (std::isnan(v)) return Decimal();
  double scaled = std::nearbyint(v * static_cast<double>(kScale));
  // Casting a double outside the int64_t range is undefined, so the limits sit just inside 2^63;
  // infinities end here too.
  if (scaled >= 9.2e18) return Decimal(kMax);
  if (scaled <= -9.2e18) return Decimal(kMin);
  return Decimal(static_cast<int64_t>(scaled));
}

Decimal Decimal::operator+(Decimal o) const { return Decimal(saturate(Wide(units_) + o.units_)); }
Decimal Decimal::operator-(Decimal o) const { return Decimal(saturate(Wide(units_) - o.units_)); }
Decimal Decimal::operator-() const { return Decimal(saturate(-Wide(units_))); }

Decimal Decimal::operator*(Decimal o) const {
  return Decimal(saturate(divRound(Wide(units_) * o.units_, kScale)));
}

Decimal Decimal::operator*(int64_t k) const { return Decimal(saturate(Wide(units_) * k)); }

Decimal Decimal::floor() const { return Decimal(saturate(divFloor(units_, kScale) * kScale)); }

Decimal Decimal::ceil() const { return Decimal(saturate(-divFloor(-Wide(units_), kScale) * kScale)); }

Decimal Decimal::roundTo(int places) const {
  if (places >= 9) return *this;
  if (places < 0) places = 0;
  Wide step = 1;
  for (int i = places; i < 9; ++i) step *= 10;
  // For places = 2 the step is 10^7: 1.005 is 100.5 steps, rounded to 101, which is 1.01.
  return Decimal(saturate(divRound(units_, step) * step));
}

Decimal Decimal::mulDivFloorWhole(Decimal num, Decimal den) const {
  if (den.units_ <= 0) return floor();
  // Both products carry kScale twice, so their quotient is a plain whole number.
  return Decimal(saturate(divFloor(Wide(units_) * num.units_, Wide(den.units_) * kScale) * kScale));
}

std::string Decimal::toString() const {
  Wide v = units_;
  std::string sign = v < 0 ? "-" : "";
  if (v < 0) v = -v;
  int64_t whole = static_cast<int64_t>(v / kScale);
  int64_t frac = static_cast<int64_t>(v % kScale);
  std::string out = sign + std::to_string(whole);
  if (frac == 0) return out;
  std::string digits = std::to_string(frac);
  // Restores leading zeros: 0.05 has frac 50000000, eight digits, padded to 050000000 and then
  // trimmed to 05.
  digits.insert(0, 9 - digits.size(), '0');
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return out + "." + digits;
}

std::ostream& operator<<(std::ostream& os, Decimal d) { return os << d.toString(); }

}  // namespace orv::app
