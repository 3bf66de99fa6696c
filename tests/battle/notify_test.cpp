// Battle-band notifications: rounding, their JSON form, the log hook and the
// handler map.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/battle/BRound.h"
#include "app/battle/BattleCommandMap.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

double viaText(double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return std::strtod(buf, nullptr);
}

TEST(BattleRounding, AgreesBitForBitWithFormattingAndReadingBack) {
  const double table[] = {12.34567, 3.0004, 0.0005, 2.0005, -2.5555, 1e9 + 0.0005, 0.0625, 0.0635, -0.0001,
                          -0.0, 0.0, 5e-324, 0.00049999999999999, 2.675, 1140, 4.0e12 - 0.0005, 4.0e12 + 0.25,
                          1e300, -1e18 - 0.5, 1.0 / 3.0, 123456.9995};
  for (double v : table) EXPECT_EQ(std::bit_cast<uint64_t>(round3(v)), std::bit_cast<uint64_t>(viaText(v))) << v;
  EXPECT_EQ(round3(12.34567), 12.346);
  EXPECT_EQ(round3(3.0004), 3.0);
  // Ties of the exact binary value go to the even thousandth.
  EXPECT_EQ(round3(0.0625), 0.062);
  std::mt19937_64 gen(99);
  std::uniform_real_distribution<double> field(-2000, 2000);
  for (int i = 0; i < 20000; ++i) {
    // Values near every thousandth's midpoint, where rounding is hardest.
    double v = std::round(field(gen) * 1000) / 1000 + (i % 2 ? 0.0005 : -0.0005) + (i % 7) * 1e-13;
    ASSERT_EQ(std::bit_cast<uint64_t>(round3(v)), std::bit_cast<uint64_t>(viaText(v))) << v;
  }
  // Either side of the distance from a midpoint where the quick route of
  // the field's magnitudes hands over to the exact one.
  std::uniform_real_distribution<double> far(-1e9, 1e9);
  for (int i = 0; i < 20000; ++i) {
    const double mid = std::round(far(gen) * 1000) / 1000 + 0.0005;
    const double step = (i % 5 + 1) * 0x1p-10 / 1000 * (i % 2 ? 1 : -1) * (i % 3 == 0 ? 0.999 : 1.001);
    const double v = i % 4 == 0 ? std::nextafter(mid + step, 0.0) : mid + step;
    ASSERT_EQ(std::bit_cast<uint64_t>(round3(v)), std::bit_cast<uint64_t>(viaText(v))) << v;
  }
  // Values already on a thousandth come back as they are; their neighbours
  // one unit in the last place away are rounded, up to the largest values
  // rounded without text.
  std::uniform_int_distribution<int64_t> thousandths(-4'000'000'000'000'000 + 1, 4'000'000'000'000'000 - 1);
  for (int i = 0; i < 20000; ++i) {
    const int64_t k = i % 3 == 0 ? thousandths(gen) : thousandths(gen) % 2'000'000;
    const double on = static_cast<double>(k) / 1000;
    for (double v : {on, std::nextafter(on, -INFINITY), std::nextafter(on, INFINITY)})
      ASSERT_EQ(std::bit_cast<uint64_t>(round3(v)), std::bit_cast<uint64_t>(viaText(v))) << v;
  }
}

// A sink that keeps each notification's JSON form.
struct CapturingSink final : BattleSink {
  std::vector<std::pair<int, MsgData>> got;
  void deliver(const BNotice& n) override { got.emplace_back(msgIdOf(n), toMsgData(n)); }
};

struct NotifierFixture : ::testing::Test {
  BattleClocks clocks;
  BNotifier notifier{clocks};
  CapturingSink sink;
  NotifierFixture() { notifier.setSink(&sink); }
};

TEST_F(NotifierFixture, PositionNotificationsCarryRoundedPositionsTimesAndBattleTime) {
  clocks.timeNoSB = 3.0004;
  notifier.changePos(7, 2, BPos{12.34567, 0.0005}, BPos{-2.5555, 150}, 1.0 / 12.0 + 0.01, -1);
  ASSERT_EQ(sink.got.size(), 1u);
  const MsgData& b = sink.got[0].second;
  EXPECT_EQ(sink.got[0].first, MSGID_change_pos_NTF);
  EXPECT_EQ(b["SPos"]["x"].get<double>(), 12.346);
  EXPECT_EQ(b["SPos"]["y"].get<double>(), viaText(0.0005));
  EXPECT_EQ(b["Pos"]["x"].get<double>(), viaText(-2.5555));
  EXPECT_EQ(b["Time"].get<double>(), 0.093);
  EXPECT_EQ(b["BTime"].get<double>(), 3.0);
  EXPECT_EQ(b["SkillF"], false);
  EXPECT_EQ(b["Dir"], -1);

  // A projectile keeps the positions it reported.
  BPos s{1.23456, 2}, e{700.0004, 10}, n{12.34567, 3};
  notifier.changePosFlyItem(4, s, e, n, 0.0935, 1);
  EXPECT_EQ(s.x, 1.235);
  EXPECT_EQ(e.x, 700.0);
  EXPECT_EQ(n.x, 12.346);
  EXPECT_EQ(sink.got[1].second["Time"].get<double>(), viaText(0.0935));
}

TEST_F(NotifierFixture, AbsentKeysAreLeftOutOfTheJsonForm) {
  notifier.battleExitNtf(0, BWIN, 3);
  EXPECT_EQ(sink.got.back().second.dump(), R"({"PID":0,"Params":{},"Ret":1,"Star":3})");
  // A tower's wind-up names no caster position.
  notifier.preAttack(FK_PID, 2, 5, 301, 1, BPos{300, 100}, std::nullopt);
  EXPECT_FALSE(sink.got.back().second.contains("MPos"));
  notifier.preAttack(7, 2, 5, 1, 1, BPos{300, 100}, BPos{250, 100});
  EXPECT_EQ(sink.got.back().second["MPos"], (MsgData{{"x", 250.0}, {"y", 100.0}}));
  // A refused move has no XDZ; an accepted one has 0.
  notifier.moveAck(1, 7, 2, BPos{9999, 10}, std::nullopt);
  EXPECT_FALSE(sink.got.back().second.contains("XDZ"));
  notifier.moveAck(0, 7, 2, BPos{100, 10}, 0);
  EXPECT_EQ(sink.got.back().second["XDZ"], 0);
  // A removal carries no interrupt type or halo flag.
  notifier.changeStatus(7, 2, 0, 0, 20, OPType_Del, 3, 2);
  EXPECT_FALSE(sink.got.back().second.contains("IntType"));
  EXPECT_FALSE(sink.got.back().second.contains("HFlag"));
  notifier.changeStatus(7, 2, 9, 1, 20, OPType_Add, 3, 2);
  EXPECT_EQ(sink.got.back().second["IntType"], 3);
  // Interrupted by a move order, or by anything else.
  notifier.lastAttack(7, 2, 1, 0, 1, BPos{}, IntFlag_BeIntByMove);
  EXPECT_EQ(sink.got.back().second["IntFlag"], IntFlag_BeIntByMove);
  notifier.lastAttack(7, 2, 1, 0, 1, BPos{}, kIntFlagInterrupted);
  EXPECT_EQ(sink.got.back().second["IntFlag"], true);
  notifier.lastAttack(7, 2, 1, 0, 1, BPos{}, std::nullopt);
  EXPECT_FALSE(sink.got.back().second.contains("IntFlag"));
  // A heal without a cause is not announced.
  const std::size_t before = sink.got.size();
  notifier.changeHP(7, 2, 50, 100, 500, 0, false);
  EXPECT_EQ(sink.got.size(), before);
  notifier.changeHP(7, 2, 50, 100, 500, HP_CType_vampire, false);
  EXPECT_EQ(sink.got.back().second["Type"], HP_CType_vampire);
}

TEST_F(NotifierFixture, TheLogSeesEveryNotificationButTheOtherSidesExit) {
  std::vector<int> logged;
  notifier.setSaveBLog([&logged](const BNotice& n) { logged.push_back(msgIdOf(n)); });
  notifier.setSide1PlayerID(1001);
  notifier.setSink(nullptr);  // nobody listens
  notifier.missNtf(1001, 1, 0, 3);
  notifier.battleExitNtf(0, BLOSE, 0);
  notifier.battleExitNtf(1001, BWIN, 2);
  EXPECT_EQ(logged, (std::vector<int>{MSGID_miss_NTF, MSGID_exit_battle_NTF}));
  EXPECT_EQ(notifier.delivered(), 3u);
}

TEST(BattleCommandMap, HandlersTakeTheJsonFormWithSessionAndSerialOne) {
  BattleClocks clocks;
  BNotifier notifier(clocks);
  BattleCommandMap map;
  notifier.setSink(&map);
  std::vector<std::string> calls;
  int replayCopies = 0;
  map.setReplayMapHook([&replayCopies](int, const BattleMsgHandler&) { ++replayCopies; });
  map.RegisterCommand(MSGID_speedup_ACK, 0, [&calls](int32_t sid, uint32_t serial, int32_t id, MsgData& body) {
    calls.push_back("old " + std::to_string(sid) + std::to_string(serial) + std::to_string(id) + body.dump());
  });
  map.RegisterCommand(MSGID_speedup_ACK, 5, [&calls](int32_t sid, uint32_t serial, int32_t id, MsgData& body) {
    calls.push_back("new " + std::to_string(sid) + std::to_string(serial) + std::to_string(id) + body.dump());
  });
  notifier.speedUpAck(1001, 3);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "new 11524{\"PID\":1001,\"SpeedRate\":3.0}");
  EXPECT_EQ(replayCopies, 2);

  // A relayed notification reaches the same handler with its own numbers.
  MsgData relayed = {{"PID", 5}, {"SpeedRate", 2}};
  map.dealReq(9, 44, MSGID_speedup_ACK, relayed);
  EXPECT_EQ(calls.back(), "new 944524{\"PID\":5,\"SpeedRate\":2}");
  ::orv::test::LogCapture log;
  map.dealReq(1, 1, MSGID_miss_NTF, relayed);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"BSBattle dealReq:629 not handle"}));
}

}  // namespace
}  // namespace orv::app::battle
