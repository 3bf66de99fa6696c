// The day change on the server: the control path moves the clock a day on,
// the heartbeat's server time follows, and the cross-day request gets the
// sections the client's day change reads, with the record's daily counts
// set to 0 once per day, also across a restart.
#include <chrono>
#include <thread>

#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

TEST_F(WorldFixture, TheCrossDayRequestFindsTheNewDayOnceTheClockMoves) {
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  json ack;
  const size_t s = enter(1, &ack);
  const int64_t before = ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"];
  const json p0 = state(1)[std::to_string(playerOf(1))];
  const int64_t day = p0["server"]["Day"];
  // The same day: the answer carries the sections as they are.
  json same = ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}});
  EXPECT_EQ(same["ErrCode"], 0);
  EXPECT_EQ(same["AltarIf"]["CoinFreeClNum"], 1);
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["CCostLst"], ack["CCostLst"]);

  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  const int64_t after = ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"];
  EXPECT_GE(after - before, 86400);
  EXPECT_LT(after - before, 86400 + 60);

  const json next = ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}});
  EXPECT_EQ(next["ErrCode"], 0);
  // The tasks go on: the client's own day change starts liveness afresh.
  EXPECT_EQ(next["TaskFlag"], 0);
  EXPECT_FALSE(next.contains("TaskIf"));
  EXPECT_EQ(next["AltarIf"]["CoinFreeClNum"], 0);
  EXPECT_EQ(next["AltarIf"]["CoinLastFreeClT"], ack["AltarIf"]["CoinLastFreeClT"]);
  EXPECT_EQ(next["OLBagIf"]["DrawNum"], 0);
  const json p1 = state(1)[std::to_string(playerOf(1))];
  EXPECT_EQ(p1["server"]["Day"], day + 1);
  for (const json& cost : p1["CCostLst"]["CostIf"]) EXPECT_EQ(cost["Num"], 0);
  EXPECT_EQ(p1["EscortIf"]["EscortNum"], 0);
  EXPECT_EQ(p1["EscortIf"]["RobNum"], 0);
  EXPECT_EQ(p1["TowerIf"]["ResetNum"], 0);
  EXPECT_EQ(p1["TowerIf"]["LstChlgLyr"], ack["TowerIf"]["LstChlgLyr"]);
  EXPECT_EQ(p1["EvilIf"]["HBNum"], 0);
  EXPECT_EQ(p1["EvilIf"]["KillNum"], ack["EvilIf"]["KillNum"]);

  // The offset is the world's: it stays through a restart, and the day does
  // not change twice.
  server->start();
  ready = server->waitReady();
  port = server->gamePort();
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t again = enter(1, &ack);
  EXPECT_GE(ask(again, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"].get<int64_t>() - before, 86400);
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["server"]["Day"], day + 1);
  ASSERT_EQ(server->ctl({"clock", "reset"}, &out), 0) << out;
  EXPECT_LT(ask(again, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"].get<int64_t>() - before, 60);
}

// A world whose clock is held (a player run on a virtual clock drives it):
// its time stands at the given second whatever the machine's time does, and
// moves by the control path's steps alone; a day's step turns its day.
TEST_F(WorldFixture, AHeldClockStandsStillAndMovesOnlyByItsSteps) {
  constexpr int64_t kHeld = 1799071200;  // 2027-01-04 10:00 in the server's zone
  ASSERT_NO_FATAL_FAILURE(startServer(1, {"--hold-clock", std::to_string(kHeld)}));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t s = enter(1);
  EXPECT_EQ(ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"], kHeld);
  const int64_t day = record(1)["server"]["Day"];
  // Well over a second of the machine's time passes: the world's does not.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"], kHeld);
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+95s"}, &out), 0) << out;
  EXPECT_EQ(ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"], kHeld + 95);
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  EXPECT_EQ(ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"], kHeld + 95 + 86400);
  (void)ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}});
  EXPECT_EQ(record(1)["server"]["Day"], day + 1);
}

// An elite stage's daily plays and resets go back to 0 with the day; its
// stars stay.
TEST_F(WorldFixture, TheDayChangeClearsTheEliteStagesDailyPlays) {
  json enterGame = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  enterGame["InstIf"]["Elite"] = {{"InstNum", 1}, {"InstIf", json::array({{{"ID", 10001}, {"Score", 3}, {"LPNum", 2}, {"ReNum", 1}}})}};
  dir.write("fixtures/entergame.json", enterGame.dump(1));
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t s = enter(1);
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  EXPECT_EQ(ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}})["ErrCode"], 0);
  const json elite = state(1)[std::to_string(playerOf(1))]["InstIf"]["Elite"]["InstIf"];
  ASSERT_EQ(elite.size(), 1u) << elite.dump();
  EXPECT_EQ(elite[0]["LPNum"], 0);
  EXPECT_EQ(elite[0]["ReNum"], 0);
  EXPECT_EQ(elite[0]["Score"], 3);
}

// An elite stage the fixtures write as played shortly before the record is
// made enters as played today, whatever the world's clock: its times are
// made absolute at the seeding, a stage never played keeps 0, and an
// absolute time stays as written.
TEST_F(WorldFixture, AnEliteStagesFixtureTimesBeforeTheSeedingEnterAsToday) {
  json enterGame = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  enterGame["InstIf"]["Elite"] = {
      {"InstNum", 3},
      {"InstIf", json::array({{{"ID", 10001}, {"Score", 3}, {"LPNum", 3}, {"LPTime", -600}, {"ReNum", 1}, {"ReTime", -1200}},
                              {{"ID", 10002}, {"Score", 2}, {"LPNum", 0}, {"LPTime", 0}, {"ReNum", 0}, {"ReTime", 0}},
                              {{"ID", 10003}, {"Score", 1}, {"LPNum", 1}, {"LPTime", 1000}, {"ReNum", 0}, {"ReTime", 0}}})}};
  dir.write("fixtures/entergame.json", enterGame.dump(1));
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  json ack;
  enter(1, &ack);
  const int64_t now = ack["SvrTime"].get<int64_t>();
  const json elite = ack["InstIf"]["Elite"]["InstIf"];
  ASSERT_EQ(elite.size(), 3u) << ack.dump();
  EXPECT_EQ(elite[0]["LPNum"], 3);
  EXPECT_LE(elite[0]["LPTime"].get<int64_t>(), now - 600);
  EXPECT_GE(elite[0]["LPTime"].get<int64_t>(), now - 660);
  EXPECT_EQ(elite[0]["ReTime"].get<int64_t>() + 600, elite[0]["LPTime"].get<int64_t>());
  EXPECT_EQ(elite[1]["LPTime"], 0);
  EXPECT_EQ(elite[1]["ReTime"], 0);
  EXPECT_EQ(elite[2]["LPTime"], 1000);
}

}  // namespace
}  // namespace orv::app::devworld_test
