#pragma once
// An exact decimal number with nine places, for the running sums of hero
// attributes and battle power. Sums and differences are exact, so taking away
// what was added always returns the same value, and the rounded power shown to
// the player does not depend on the order of the additions. A product is
// rounded to nine places, half away from zero, so that (-a) * b is exactly
// -(a * b). Values beyond about +-9.2e9 saturate instead of wrapping.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace orv::app {

class Decimal {
 public:
  static constexpr int64_t kScale = 1'000'000'000;  // units per 1

  constexpr Decimal() = default;
  static constexpr Decimal fromRaw(int64_t units) { return Decimal(units); }
  static Decimal fromInt(int64_t whole);
  // The nearest multiple of 1e-9; NaN gives 0, values out of range saturate.
  static Decimal fromDouble(double v);

  constexpr int64_t raw() const { return units_; }
  double toDouble() const { return static_cast<double>(units_) / static_cast<double>(kScale); }
  bool isZero() const { return units_ == 0; }

  Decimal operator+(Decimal o) const;
  Decimal operator-(Decimal o) const;
  Decimal operator-() const;
  Decimal& operator+=(Decimal o) { return *this = *this + o; }
  Decimal& operator-=(Decimal o) { return *this = *this - o; }
  Decimal operator*(Decimal o) const;
  Decimal operator*(int64_t k) const;

  // Whole numbers toward minus and plus infinity.
  Decimal floor() const;
  Decimal ceil() const;
  // Rounded to `places` (0 to 9) decimal places, half away from zero.
  Decimal roundTo(int places) const;
  // The whole number floor(this * num / den), without intermediate rounding;
  // den > 0.
  Decimal mulDivFloorWhole(Decimal num, Decimal den) const;

  // The shortest exact text: "160", "2.5", "-0.125".
  std::string toString() const;

  friend constexpr bool operator==(Decimal a, Decimal b) { return a.units_ == b.units_; }
  friend constexpr auto operator<=>(Decimal a, Decimal b) { return a.units_ <=> b.units_; }

 private:
  constexpr explicit Decimal(int64_t units) : units_(units) {}
  int64_t units_ = 0;
};

// Writes toString() (test failure messages, log lines).
std::ostream& operator<<(std::ostream& os, Decimal d);

}  // namespace orv::app
