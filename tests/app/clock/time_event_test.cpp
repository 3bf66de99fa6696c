#include <gtest/gtest.h>

#include <stdexcept>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/network/MsgID.h"
#include "native/QzDateTime.h"
#include "native/QzNetModule.h"
#include "native/QzTime.h"
#include "support/EngineFixture.h"

namespace orv::app {
namespace {

constexpr DeviceZone kShanghai{8 * 3600, false};
constexpr DeviceZone kKolkata{19800, false};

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
    t.syncSevTime(QzTimeSecs() + 100);     // the server runs 100 s ahead
    EXPECT_EQ(t.difTime(), 100);
    EXPECT_EQ(t.getYearTime(), "2026");
    EXPECT_EQ(t.getMonthTime(), "02");
    EXPECT_EQ(t.getDayTime(), "28");
    EXPECT_EQ(t.getHMSTime(), std::make_tuple(std::string("22"), std::string("31"), std::string("55")));
    int64_t serverNow = QzTimeSecs() + 100;
    EXPECT_EQ(t.getHourByTimes(serverNow), "22");
    EXPECT_EQ(t.time(2026, 2, 28, 22, 31, 55), serverNow);
  }
}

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
  EXPECT_EQ(TimeEvent::getPropHMS(0), std::make_tuple(8, 0, 0));
}

TEST_F(ServerClock, DelaysFireWhenTheWholeSecondClockHasMoved) {
  std::vector<std::string> fired;
  double start = runtime.clock.monotonicSeconds(), twoAt = -1;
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
  EXPECT_GE(repeats, 4);
  EXPECT_LE(repeats, 5);
}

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

TEST_F(ServerClock, ClearingDropsEverythingAndRestartsIds) {
  int fired = 0;
  clock.addOnceDealyEvent(1, [&] { ++fired; });
  clock.addOnceSpeTimeEvent(23, 59, 59, [&] { ++fired; });
  clock.syncSevTime(QzTimeSecs() + 50);
  clock.delAllEvent();
  EXPECT_EQ(clock.difTime(), 0);
  EXPECT_EQ(clock.addOnceDealyEvent(5, [] {}), 1);
  runFor(2.0);
  EXPECT_EQ(fired, 0);
}

TEST_F(ServerClock, CallsAddedOrRemovedByACallWaitForTheNextPoll) {
  std::vector<std::string> fired;
  int second = 0;
  clock.addOnceDealyEvent(0, [&] {
    fired.push_back("first");
    clock.delEvent(second);
    clock.addOnceDealyEvent(0, [&] { fired.push_back("added"); });
  });
  second = clock.addOnceDealyEvent(0, [&] { fired.push_back("second"); });
  runFor(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
  runFor(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
}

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
  NetworkM.install(&net);
  net.init();
  TimeEvent t(-4, kShanghai);
  t.init();
  std::string body = "{\"ErrCode\":0,\"SvrTime\":" + std::to_string(QzTimeSecs() - 30) + "}";
  net.dispatch(1, 1, MsgID::msgid_P_HEARTBEAT_ACK, nullptr, &body);
  EXPECT_EQ(t.difTime(), -30);
  NetworkM.uninstall(&net);
}

}  // namespace
}  // namespace orv::app
