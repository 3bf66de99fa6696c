/*
 * Checks how server time is formed and how calls are scheduled on it. Server time is the device's
 * seconds plus an offset learned from the server plus the shift from the device's zone to the
 * server's UTC-4. The offset enters through syncSevTime, called directly or by a heartbeat reply,
 * and a refused value must leave the earlier offset in place. Scheduled calls are polled as frames
 * run, so a test has to let time pass before it can expect one. Tests that need another device
 * zone or an installed network build their own TimeEvent instead of using the fixture's.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/network/MsgID.h"
#include "native/QzDateTime.h"
#include "native/QzNetModule.h"
#include "native/QzTime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

constexpr DeviceZone kShanghai{8 * 3600, false};
constexpr DeviceZone kKolkata{19800, false};

// Members are built in the order they are declared, so the device zone is in force before the
// clock is constructed and is given back only after the clock is destroyed.
class ServerClock : public test::EngineFixture {
 protected:
  ServerClock() { clock.init(); }
  // Puts the device clock at an instant given in UTC fields.
  void setDeviceUtc(int y, int mo, int d, int h, int mi, int s) {
    runtime.clock.setDeviceMillis(CQzDateTime::FromFields(y, mo, d, h, mi, s).GetTimeValue() * 1000);
  }
  ScopedDeviceZone zone{kShanghai};
  TimeEvent clock{-4, kShanghai};
};

// The shift is the server's offset less the device's: for UTC+8 it is -14400 - 28800 = -43200. The
// flag in {3600, true} adds an hour to the device's side, so -14400 - 7200 = -21600. A device that
// is itself at UTC-4 gives 0.
TEST(ServerClockZones, ShiftBetweenServerAndDeviceZones) {
  struct Case {
    DeviceZone device;
    int64_t expected;
  };
  for (auto c : {Case{kShanghai, -43200}, Case{kKolkata, -34200}, Case{{0, false}, -14400},
                 Case{{3600, true}, -21600}, Case{{-4 * 3600, false}, 0}}) {
    TimeEvent t(-4, c.device);
    EXPECT_EQ(t.timeZoneDifTime(), c.expected) << c.device.standardOffsetSeconds;
  }
  EXPECT_DOUBLE_EQ(TimeEvent(-4, kKolkata).getLocalTimeZone(), 5.5);
}

TEST_F(ServerClock, ServerDateAndClockFollowTheServerZoneForEitherDeviceZone) {
  for (DeviceZone z : {kShanghai, kKolkata}) {
    ScopedDeviceZone scoped(z);
    TimeEvent t(-4, z);
    setDeviceUtc(2026, 3, 1, 2, 30, 15);  // 22:30:15 on 28 February in UTC-4
    // The device reads 02:30:15 UTC on 1 March. With 100 s added and four hours taken off, the
    // server shows 22:31:55 on 28 February, so day, month and minute all differ from the device's.
    // The result must be the same for both device zones.
    t.syncSevTime(QzTimeSecs() + 100);     // the server runs 100 s ahead
    EXPECT_EQ(t.difTime(), 100);
    EXPECT_EQ(t.getYearTime(), "2026");
    EXPECT_EQ(t.getMonthTime(), "02");
    EXPECT_EQ(t.getDayTime(), "28");
    EXPECT_EQ(t.getHMSTime(), std::make_tuple(std::string("22"), std::string("31"), std::string("55")));
    // These two take or give plain epoch seconds with the server's offset included but no zone
    // shift; time() turns the server's calendar fields back into the same instant.
    int64_t serverNow = QzTimeSecs() + 100;
    EXPECT_EQ(t.getHourByTimes(serverNow), "22");
    EXPECT_EQ(t.time(2026, 2, 28, 22, 31, 55), serverNow);
  }
}

// One second takes the server from 23:59:59 to 00:00:00, so the seconds passed go from 86399 to 0
// and the former second stops being today. A missing time is never today. havePassTimeByHMS counts
// the exact moment as passed, so 00:00:00 is true and 00:00:01 still false.
TEST_F(ServerClock, DayTestsTurnAtTheServersMidnight) {
  setDeviceUtc(2026, 6, 10, 3, 59, 59);  // 23:59:59 on 9 June in UTC-4
  int64_t lastSecondOfDay = QzTimeSecs();
  EXPECT_TRUE(clock.isToday(lastSecondOfDay));
  EXPECT_EQ(clock.getTodayPassSecs(), 86399);
  runtime.clock.advance(1.0);
  EXPECT_EQ(clock.getTodayPassSecs(), 0);
  EXPECT_FALSE(clock.isToday(lastSecondOfDay));
  EXPECT_TRUE(clock.isToday(QzTimeSecs()));
  EXPECT_FALSE(clock.isToday(std::nullopt));
  EXPECT_TRUE(clock.havePassTimeByHMS(0, 0, 0));
  EXPECT_FALSE(clock.havePassTimeByHMS(0, 0, 1));
  // Epoch second 0 reads as 08:00:00 because this call follows the device's UTC+8; the server's
  // zone would give 20:00:00.
  EXPECT_EQ(TimeEvent::getPropHMS(0), std::make_tuple(8, 0, 0));
}

TEST_F(ServerClock, DelaysFireWhenTheWholeSecondClockHasMoved) {
  std::vector<std::string> fired;
  double start = runtime.clock.monotonicSeconds(), twoAt = -1;
  // A delay of 0 does not run inside the add call but at the next poll, which falls within the
  // first 0.3 s.
  clock.addOnceDealyEvent(0, [&] { fired.push_back("zero"); });
  clock.addOnceDealyEvent(2, [&] {
    fired.push_back("two");
    twoAt = runtime.clock.monotonicSeconds() - start;
  });
  int repeats = 0;
  clock.addForeverDealyEvent(1, [&] { ++repeats; });
  runFor(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero"}));
  runFor(2.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero", "two"}));
  // The first poll (every 0.3 s, on 1/32 s frames) at or after two whole seconds.
  EXPECT_GE(twoAt, 2.0);
  EXPECT_LT(twoAt, 2.0 + 0.3 + 1.0 / 32);
  runFor(2.7);  // 5 s in all
  // A poll can come up to about a third of a second after a call is due, so five seconds of a
  // one-second repeat may show only four runs.
  EXPECT_GE(repeats, 4);
  EXPECT_LE(repeats, 5);
}

// A call that throws is removed after its first run, even a repeating one, and the exception must
// not escape the poll, or the healthy call beside it would stop as well.
TEST_F(ServerClock, AFailingCallIsDroppedAndOthersGoOn) {
  int failing = 0, fine = 0;
  clock.addForeverDealyEvent(1, [&] {
    ++failing;
    throw std::runtime_error("boom");
  });
  clock.addForeverDealyEvent(1, [&] { ++fine; });
  runFor(4.0);
  EXPECT_EQ(failing, 1);
  EXPECT_GE(fine, 3);
}

// The clock starts at 12:00:10. The 12:00:07 call is 3 s late and still fires, the 12:00:00 call
// is 10 s late and does not, and the 12:00:12 call fires when its moment comes. An hour of 25 is
// refused when the call is added.
TEST_F(ServerClock, WallClockCallsFireOnlyWithinFiveSecondsOfTheirMoment) {
  setDeviceUtc(2026, 6, 10, 16, 0, 10);  // 12:00:10 in UTC-4
  int late3 = 0, late10 = 0, future = 0;
  clock.addOnceSpeTimeEvent(12, 0, 7, [&] { ++late3; });
  clock.addOnceSpeTimeEvent(12, 0, 0, [&] { ++late10; });
  clock.addOnceSpeTimeEvent(12, 0, 12, [&] { ++future; });
  runFor(0.3);
  EXPECT_EQ(late3, 1);
  runFor(3.0);
  EXPECT_EQ(future, 1);
  runFor(10.0);
  EXPECT_EQ(late10, 0);
  EXPECT_EQ(clock.pendingCount(), 1u);  // the missed one stays until deleted
  EXPECT_FALSE(clock.addOnceSpeTimeEvent(25, 0, 0, [] {}));
}

// Delays are measured on the device's wall clock, so a jump of 3600 s makes a 600 s delay due at
// once. The difference is exactly 3600 because the few frames run here do not carry the clock into
// another whole second.
TEST_F(ServerClock, MovingTheDeviceClockForwardFiresPendingDelaysAtOnce) {
  int fired = 0;
  clock.addOnceDealyEvent(600, [&] { ++fired; });
  int64_t before = clock.getTimes();
  runtime.clock.setDeviceMillis(runtime.clock.deviceMillis() + 3600 * 1000);
  frame();
  runFor(0.3);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(clock.getTimes() - before, 3600);
}

// delAllEvent also sets the server offset back to 0 and starts the ids again at 1. An id kept from
// before the clearing may therefore name a different call afterwards, so callers must forget their
// old ids.
TEST_F(ServerClock, ClearingDropsEverythingAndRestartsIds) {
  int fired = 0;
  clock.addOnceDealyEvent(1, [&] { ++fired; });
  clock.addOnceSpeTimeEvent(23, 59, 59, [&] { ++fired; });
  clock.syncSevTime(QzTimeSecs() + 50);
  clock.delAllEvent();
  EXPECT_EQ(clock.difTime(), 0);
  // This new call is due after 5 s, beyond the 2 s run below, so it cannot disturb the count.
  EXPECT_EQ(clock.addOnceDealyEvent(5, [] {}), 1);
  runFor(2.0);
  EXPECT_EQ(fired, 0);
}

// All the delays are due at the same poll. The deletion works at once, so "second" is not run even
// though it was already due, while the call added from inside waits for the following poll. That
// keeps a call that re-adds itself with delay 0 from looping forever within one poll.
TEST_F(ServerClock, CallsAddedOrRemovedByACallWaitForTheNextPoll) {
  std::vector<std::string> fired;
  int second = 0;
  clock.addOnceDealyEvent(0, [&] {
    fired.push_back("first");
    // `second` is captured by reference because its id is known only after the next add; it has
    // been assigned before any poll runs this.
    clock.delEvent(second);
    clock.addOnceDealyEvent(0, [&] { fired.push_back("added"); });
  });
  second = clock.addOnceDealyEvent(0, [&] { fired.push_back("second"); });
  runFor(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
  runFor(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
}

// The clock does not keep the owner alive. Once the owner is gone its call is neither run nor left
// pending, so a callback tied to an object does not outlive it.
TEST_F(ServerClock, CallsOfAnOwnerThatIsGoneAreDropped) {
  int fired = 0;
  auto owner = std::make_shared<int>(0);
  clock.addOnceDealyEvent(0, [&] { ++fired; }, owner);
  owner.reset();
  runFor(0.6);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(ServerClock, HeartbeatAcknowledgementSetsTheOffset) {
  CQzNetModule module;
  Network net(module);
  // The network must be installed before t.init(), which is where the clock gets its handler for
  // the heartbeat reply.
  NetworkM.install(&net);
  net.init();
  TimeEvent t(-4, kShanghai);
  t.init();
  std::string body = "{\"ErrCode\":0,\"SvrTime\":" + std::to_string(QzTimeSecs() - 30) + "}";
  net.dispatch(1, 1, MsgID::msgid_P_HEARTBEAT_ACK, nullptr, &body);
  EXPECT_EQ(t.difTime(), -30);
  // `net` is a local object, so the global NetworkM has to let go of it before it is destroyed.
  NetworkM.uninstall(&net);
}


// The heartbeat's SvrTime is outside input: only a whole number of seconds
// from 1970 to the end of year 9999 moves the clock; anything else is logged
// and the offset stays.
TEST_F(ServerClock, HeartbeatTakesOnlyAServerTimeItCanUse) {
  CQzNetModule module;
  Network net(module);
  NetworkM.install(&net);
  net.init();
  TimeEvent t(-4, kShanghai);
  t.init();
  const int64_t now = QzTimeSecs();
  // Both ends of the range are accepted: 0 gives an offset of -now, and 253402300799 is the last
  // usable second, with the next one refused. A double passes only if it is whole, so "5.0" would
  // do and a value ending in .5 would not. Numbers beyond int64 must be refused without being
  // converted, and a string holding a good number is still not a number.
  struct Case {
    std::string svrTime;
    std::optional<int64_t> difTime;  // nothing: refused, the offset stays
  } cases[] = {
      {std::to_string(now - 30), -30},
      {std::to_string(now + 5) + ".0", 5},  // a whole number written as a double
      {"0", -now},
      {"253402300799", 253402300799 - now},
      {"253402300800", std::nullopt},
      {"-1", std::nullopt},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
      {"\"NaN\"", std::nullopt},
      {"9223372036854775807", std::nullopt},
      {"-9223372036854775808", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"9223372036854775808.0", std::nullopt},
      {std::to_string(now) + ".5", std::nullopt},
      {"true", std::nullopt},
      {"\"" + std::to_string(now) + "\"", std::nullopt},
      {"null", std::nullopt},
      {"{\"SvrTime\":" + std::to_string(now) + "}", std::nullopt},
      {"[" + std::to_string(now) + "]", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svrTime);
    // An offset of 7 is set before every case, so a refused value shows up as 7 and cannot be
    // confused with the offset an earlier case left.
    t.syncSevTime(now + 7);
    test::LogCapture logs;
    std::string body = "{\"ErrCode\":0,\"SvrTime\":" + c.svrTime + "}";
    net.dispatch(1, 1, MsgID::msgid_P_HEARTBEAT_ACK, nullptr, &body);
    EXPECT_EQ(t.difTime(), c.difTime.value_or(7));
    EXPECT_EQ(logs.contains("TimeEventM heartbeat: field SvrTime"), !c.difTime);
    // The clock reads as usual afterwards.
    EXPECT_EQ(t.getTimes(), QzTimeSecs() + t.difTime() + t.timeZoneDifTime());
  }
  // A reply with no SvrTime at all leaves the offset alone too; it is still the 7 that the last
  // refused case kept.
  std::string noTime = R"({"ErrCode":0})";
  net.dispatch(1, 1, MsgID::msgid_P_HEARTBEAT_ACK, nullptr, &noTime);
  EXPECT_EQ(t.difTime(), 7);
  NetworkM.uninstall(&net);
}

// Times handed to the clock by callers come from server records too: extreme
// values give far-off dates, never an overflow (the sanitizers watch).
TEST_F(ServerClock, ExtremeTimesNeverOverflow) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  clock.syncSevTime(QzTimeSecs() + 100);
  {
    test::LogCapture logs;
    // Each of the four values is refused with one error line, and the offset of 100 set above
    // survives them.
    for (int64_t bad : {kMax, kMin, TimeEvent::kLatestServerSecs + 1, int64_t{-1}})
      EXPECT_FALSE(clock.syncSevTime(bad)) << bad;
    EXPECT_EQ(logs.errors().size(), 4u);
    EXPECT_TRUE(logs.contains("TimeEventM.syncSevTime: server time 9223372036854775807 is outside"));
  }
  EXPECT_EQ(clock.difTime(), 100);
  // The limits themselves are allowed. The second call also leaves a large negative offset, which
  // the getServTimes check below then adds to the smallest value.
  EXPECT_TRUE(clock.syncSevTime(TimeEvent::kLatestServerSecs));
  EXPECT_TRUE(clock.syncSevTime(TimeEvent::kEarliestServerSecs));

  // Sums that would pass the end of int64 stop there: kMin plus a negative shift stays kMin, while
  // kMax plus the same shift fits and is exact. Years are likewise held at the limits of int.
  EXPECT_EQ(clock.getServTZTimes(kMin), kMin);  // the zone shift is negative here
  EXPECT_EQ(clock.getServTZTimes(kMax), kMax + clock.timeZoneDifTime());
  EXPECT_EQ(clock.getServTimes(kMin), kMin);
  for (int64_t t : {kMax, kMin, kMax - 1, kMin + 1}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(clock.isToday(t));
    EXPECT_EQ(clock.getYearByTimes(t), t > 0 ? "2147483647" : "-2147483648");
    EXPECT_EQ(clock.getMonthByTimes(t).size(), 2u);
    clock.getSecByTimes(t);
    EXPECT_FALSE(clock.isTodayLocal(t));
  }
  constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
  EXPECT_EQ(clock.time(kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax),
            CQzDateTime::FromFields(kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, 8 * 3600).GetTimeValue() -
                clock.timeZoneDifTime());
  // Nothing is compared here; the call only has to finish without an overflow.
  clock.time(kIntMin, kIntMin, kIntMin, kIntMin, kIntMin, kIntMin);

  // A device clock far in the future: the offset and the sums stay exact.
  runtime.clock.setDeviceMillis(kMax - 1000000);  // room for the frames below
  EXPECT_TRUE(clock.syncSevTime(0));
  // The offset is 0 less the device's whole seconds, with the milliseconds cut off by integer
  // division. Adding the device's time back cancels it exactly, which leaves just the zone shift
  // in getTimes().
  EXPECT_EQ(clock.difTime(), -((kMax - 1000000) / 1000));
  EXPECT_EQ(clock.getTimes(), clock.timeZoneDifTime());
  EXPECT_TRUE(clock.addOnceToadaySpeTimeEvent(23, 59, 59, [] {}));
  // Lets the polls run at this far-off time with a call pending, so their own arithmetic is
  // exercised as well.
  runFor(0.6);
}

}  // namespace
}  // namespace orv::app
