// The exact decimal the hero sums in.
#include <gtest/gtest.h>

#include <cmath>

#include "app/models/Decimal.h"

namespace orv::app {
namespace {

TEST(ExactDecimal, RoundingIsSymmetricAndSumsAreExact) {
  const Decimal a = Decimal::fromDouble(0.1), b = Decimal::fromDouble(0.2);
  // As plain doubles 0.1 + 0.2 is not equal to 0.3. Here each value is first brought to nine
  // places, so the sum is exact.
  EXPECT_EQ(a + b, Decimal::fromDouble(0.3));
  EXPECT_EQ(a + b - b, a);
  // Products keep nine places, rounded half away from zero on both signs.
  const Decimal third = Decimal::fromRaw(333333333);
  // 0.333333333 * 1.5 is 0.4999999995; the tenth place is a 5, so the result goes up to 0.5.
  EXPECT_EQ(third * Decimal::fromDouble(1.5), Decimal::fromRaw(500000000));
  EXPECT_EQ((-third) * Decimal::fromDouble(1.5), -(third * Decimal::fromDouble(1.5)));
  // Five of the smallest units times 0.1 is half a unit, which rounds out to a whole one.
  EXPECT_EQ(Decimal::fromRaw(5) * Decimal::fromDouble(0.1), Decimal::fromRaw(1));
  EXPECT_EQ(Decimal::fromRaw(-5) * Decimal::fromDouble(0.1), Decimal::fromRaw(-1));
  struct Case {
    double v;
    double floor, ceil;
    const char* text;
  };
  // Floor goes towards minus infinity, not towards zero: -2.5 gives -3, and even the smallest
  // negative value gives -1.
  for (const Case& c : {Case{2.5, 2, 3, "2.5"}, Case{-2.5, -3, -2, "-2.5"}, Case{3, 3, 3, "3"}, Case{0.125, 0, 1, "0.125"},
                        Case{-0.000000001, -1, 0, "-0.000000001"}, Case{160, 160, 160, "160"}}) {
    const Decimal d = Decimal::fromDouble(c.v);
    EXPECT_EQ(d.floor().toDouble(), c.floor) << c.v;
    EXPECT_EQ(d.ceil().toDouble(), c.ceil) << c.v;
    EXPECT_EQ(d.toString(), c.text);
  }
  EXPECT_EQ(Decimal::fromDouble(0.0005).roundTo(3), Decimal::fromDouble(0.001));
  EXPECT_EQ(Decimal::fromDouble(-0.0005).roundTo(3), Decimal::fromDouble(-0.001));
  EXPECT_EQ(Decimal::fromInt(16400).mulDivFloorWhole(Decimal::fromInt(120), Decimal::fromInt(100)), Decimal::fromInt(19680));
  // 101 * 135 / 100 is 136.35, and the fraction is cut off.
  EXPECT_EQ(Decimal::fromDouble(101).mulDivFloorWhole(Decimal::fromInt(135), Decimal::fromInt(100)), Decimal::fromInt(136));
  // Out of range saturates rather than wrapping; NaN is nothing.
  EXPECT_GT(Decimal::fromDouble(1e300), Decimal::fromInt(9'000'000'000));
  // Adding to the limit stays at the limit, so sums saturate as conversions do.
  EXPECT_EQ(Decimal::fromDouble(1e300) + Decimal::fromDouble(1e300), Decimal::fromDouble(1e300));
  EXPECT_EQ(Decimal::fromDouble(std::nan("")), Decimal());
}

}  // namespace
}  // namespace orv::app
