// The bag's counts and events, and the exact decimal the hero sums in.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/models/BagM.h"
#include "app/models/Decimal.h"

namespace orv::app {
namespace {

TEST(BagCounts, CountsAndTheEventsOfEachChange) {
  ObjNotification bus;
  // The installed bus is a local object, so it has to be uninstalled before this test returns.
  ObjNotificationM.install(&bus);
  std::vector<std::string> seen;
  // Each listener keeps its own copy of the event name and appends to one shared list, so the list
  // shows the order across events. The payload is dumped as text with its keys in alphabetical
  // order, which is why addedNum stands before goodID and name below.
  for (std::string_view ev : {SHOW_ADD_GOODS, GOODS_ADD_HERO_CHIP, NOTICE_VISIBLE, BOX_MARKER_SHOW})
    bus.addEventListener(ev, [&seen, ev](EventData* p) { seen.push_back(std::string(ev) + (p ? p->dump() : "")); }, "t");
  Bag bag;
  struct Case {
    int id;
    int64_t count;
    bool show;
    std::vector<std::string> events;
  };
  // Even an event posted without data arrives with its name in the payload.
  const std::string box = std::string(BOX_MARKER_SHOW) + R"({"name":"BOX_MARKER_SHOW"})";
  // All cases work on one bag and each count is a new total, not an amount to add: 24002 goes from
  // 3 to 1 to 5. The gain event needs both a rise and the show flag, so the rise to 5 without the
  // flag posts only the box marker. That marker closes every change.
  for (const Case& c : std::vector<Case>{
           {24002, 3, true, {std::string(SHOW_ADD_GOODS) + R"({"addedNum":3,"goodID":24002,"name":"SHOW_ADD_GOODS"})", box}},
           {24002, 1, true, {box}},  // a fall shows no gain
           {24002, 5, false, {box}},
           {30001, 2, false,
            {std::string(GOODS_ADD_HERO_CHIP) + R"({"goodID":30001,"name":"GOODS_ADD_HERO_CHIP"})",
             std::string(NOTICE_VISIBLE) + R"({"name":"NOTICE_VISIBLE","tag":0})", box}},
           {7, 1, false, {std::string(NOTICE_VISIBLE) + R"({"name":"NOTICE_VISIBLE","tag":0})", box}},
       }) {
    // Leaves only the events of the current change in the list.
    seen.clear();
    bag.setGoodsNumByID(c.id, c.count, c.show);
    EXPECT_EQ(bag.getNumById(c.id), c.count);
    EXPECT_EQ(seen, c.events) << c.id;
  }
  bag.removeGoods(24002, 6);  // more than held: nothing
  EXPECT_EQ(bag.getNumById(24002), 5);
  bag.removeGoods(24002, 5);
  EXPECT_EQ(bag.getNumById(24002), 0);
  // An item that falls to zero is removed from the map, not kept with a count of 0.
  EXPECT_EQ(bag.counts().count(24002), 0u);
  // A negative total is filed as zero.
  bag.setGoodsNumByID(24002, -4);
  EXPECT_EQ(bag.getNumById(24002), 0);
  // Has to come before the bus goes out of scope, or the global would point to a destroyed object.
  ObjNotificationM.uninstall(&bus);
}

TEST(ExactDecimal, RoundingIsSymmetricAndSumsAreExact) {
  const Decimal a = Decimal::fromDouble(0.1), b = Decimal::fromDouble(0.2);
  EXPECT_EQ(a + b, Decimal::fromDouble(0.3));
  // Subtracting gives back the very same value, with no residue from the addition.
  EXPECT_EQ(a + b - b, a);
  // Products keep nine places, rounded half away from zero on both signs.
  const Decimal third = Decimal::fromRaw(333333333);
  EXPECT_EQ(third * Decimal::fromDouble(1.5), Decimal::fromRaw(500000000));
  // Negating before or after the product makes no difference, which rounding towards one fixed
  // side would break.
  EXPECT_EQ((-third) * Decimal::fromDouble(1.5), -(third * Decimal::fromDouble(1.5)));
  EXPECT_EQ(Decimal::fromRaw(5) * Decimal::fromDouble(0.1), Decimal::fromRaw(1));
  EXPECT_EQ(Decimal::fromRaw(-5) * Decimal::fromDouble(0.1), Decimal::fromRaw(-1));
  struct Case {
    double v;
    double floor, ceil;
    const char* text;
  };
  // The text carries no trailing zeros and no exponent, even for the smallest negative step.
  for (const Case& c : {Case{2.5, 2, 3, "2.5"}, Case{-2.5, -3, -2, "-2.5"}, Case{3, 3, 3, "3"}, Case{0.125, 0, 1, "0.125"},
                        Case{-0.000000001, -1, 0, "-0.000000001"}, Case{160, 160, 160, "160"}}) {
    const Decimal d = Decimal::fromDouble(c.v);
    EXPECT_EQ(d.floor().toDouble(), c.floor) << c.v;
    EXPECT_EQ(d.ceil().toDouble(), c.ceil) << c.v;
    EXPECT_EQ(d.toString(), c.text);
  }
  // The half at the third place moves away from zero, to 0.001 and, below, to -0.001.
  EXPECT_EQ(Decimal::fromDouble(0.0005).roundTo(3), Decimal::fromDouble(0.001));
  EXPECT_EQ(Decimal::fromDouble(-0.0005).roundTo(3), Decimal::fromDouble(-0.001));
  // 16400 * 120 / 100 comes out whole at 19680, so the floor takes nothing away.
  EXPECT_EQ(Decimal::fromInt(16400).mulDivFloorWhole(Decimal::fromInt(120), Decimal::fromInt(100)), Decimal::fromInt(19680));
  EXPECT_EQ(Decimal::fromDouble(101).mulDivFloorWhole(Decimal::fromInt(135), Decimal::fromInt(100)), Decimal::fromInt(136));
  // Out of range saturates rather than wrapping; NaN is nothing.
  EXPECT_GT(Decimal::fromDouble(1e300), Decimal::fromInt(9'000'000'000));
  EXPECT_EQ(Decimal::fromDouble(1e300) + Decimal::fromDouble(1e300), Decimal::fromDouble(1e300));
  EXPECT_EQ(Decimal::fromDouble(std::nan("")), Decimal());
}

}  // namespace
}  // namespace orv::app
