// The tasks on the server: claims and boxes paid from the player's record,
// the line's next task pushed, the stamina meal inside its window only, the
// control path's task change and new-day tasks, and the day change of
// liveness; the task section of the fixtures checked at start.
#include "ShippedFixture.h"
#include "WorldFixture.h"

#include <set>

#include "HonestEvidence.h"
#include "app/config/BuildConfig.h"
#include "app/props/taskprop.h"
#include "world/FixtureCheck.h"
#include "world/handlers/TaskLines.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

const json* taskIn(const json& section, int line, int idx) {
  for (const json& t : section["TaskInfo"])
    if (t["TLineID"] == line && t["TIdx"] == idx) return &t;
  return nullptr;
}

json rewardOf(const json& reply, int kind) {
  for (const json& e : reply["EncIf"]["EncInfo"])
    if (e["ID"] == kind) return e;
  return json();
}

class WorldTasks : public WorldFixture {
 protected:
  void SetUp() override {
    // The daily tasks are read at team level 5, where task 30004 is above the player.
    json own = orv::test::shippedFixture("entergame.json");
    own["PlayerIf"]["Lvl"] = 5;
    // Stamina above the cap: the hours the tests move the clock bring none back.
    own["PlayerIf"]["VitIf"]["CurVit"] = 100;
    dir.write("fixtures/entergame.json", own.dump(1));
    ASSERT_NO_FATAL_FAILURE(startServer(1));
    ASSERT_NO_FATAL_FAILURE(logIn(1));
    s = enter(1, &ack);
  }
  json player() { return state(1)[std::to_string(playerOf(1))]; }
  json claim(int line, int idx) { return ask(s, "msgid_P_GET_TASK_ENC_REQ", {{"TLineID", line}, {"TIdx", idx}}); }
  json box(int id) { return ask(s, "msgid_P_GET_LIVEBOX_REQ", {{"LiveBoxID", id}}); }
  void moveClock(const std::string& step) {
    std::string out;
    ASSERT_EQ(server->ctl({"clock", step}, &out), 0) << out;
  }
  size_t s = 0;
  json ack;
};

TEST_F(WorldTasks, ANewPlayersTasksAreTheFixturesWithTodaysLivenessAndTheLinesTheyLack) {
  const json& tasks = ack["TaskIf"];
  // The fixture's 20 records, and the first task of the 11 lines it has none of.
  EXPECT_EQ(tasks["TaskNum"], 31);
  EXPECT_EQ(tasks["TaskInfo"].size(), 31u);
  EXPECT_EQ((*taskIn(tasks, 30005, 1))["TState"], 0);  // level 8's, above the player's 5
  EXPECT_EQ((*taskIn(tasks, 30005, 1))["TType"], 16);
  EXPECT_EQ(tasks["Liveness"], 35);
  EXPECT_EQ(tasks["LiveBoxLst"], json::array({1}));
  const int64_t now = ack["SvrTime"];
  EXPECT_LE(now - tasks["LstLiveT"].get<int64_t>(), 5);
  EXPECT_GE(now - tasks["LstLiveT"].get<int64_t>(), 0);
  ASSERT_NE(taskIn(tasks, 30009, 1), nullptr);
  EXPECT_NEAR(static_cast<double>(now - (*taskIn(tasks, 30009, 1))["TUpdateT"].get<int64_t>()), 86400.0, 5.0);
}

TEST_F(WorldTasks, AClaimPaysItsRewardsAndLivenessOnceAndOnlyWhenClaimable) {
  const json reply = claim(30001, 1);
  EXPECT_EQ(reply["ErrCode"], 0);
  EXPECT_EQ(reply["TLineID"], 30001);
  EXPECT_EQ(reply["TIdx"], 1);
  EXPECT_EQ(reply["Liveness"], 55);
  EXPECT_EQ(rewardOf(reply, 1)["CurValue"], ack["PlayerIf"]["Coin"].get<int64_t>() + 2000);
  const json p = player();
  EXPECT_EQ((*taskIn(p["TaskIf"], 30001, 1))["TState"], 3);
  EXPECT_EQ(p["TaskIf"]["Liveness"], 55);
  EXPECT_EQ(p["PlayerIf"]["Coin"], rewardOf(reply, 1)["CurValue"]);

  struct Refused {
    const char* what;
    int line, idx;
  };
  for (const Refused& r : {Refused{"claimed already", 30001, 1}, Refused{"in progress", 30003, 1},
                           Refused{"locked", 30004, 1}, Refused{"not the player's", 30005, 1},
                           Refused{"no such task", 99999, 1}}) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(claim(r.line, r.idx)["ErrCode"], 53);
  }
  EXPECT_EQ(player()["PlayerIf"]["Coin"], p["PlayerIf"]["Coin"]);
}

TEST_F(WorldTasks, AClaimedTaskStartsTheLinesNextTaskAndPushesIt) {
  ASSERT_EQ(claim(10001, 1)["ErrCode"], 0);
  // The push of the line's next task (its coins move the coin task, pushed apart).
  auto linePush = [&] {
    for (const auto& f : peers.framesNamed(s, "msgid_P_TASK_CHANGE_NTF")) {
      json body = json::parse(f.body);
      if (!body["TaskInfo"].empty() && body["TaskInfo"][0]["TLineID"] == 10001) return body;
    }
    return json();
  };
  ASSERT_TRUE(peers.waitFor([&] { return !linePush().is_null(); }));
  const json push = linePush();
  EXPECT_EQ(push["TaskNum"], 1);
  ASSERT_EQ(push["TaskInfo"].size(), 1u);
  EXPECT_EQ(push["TaskInfo"][0]["TLineID"], 10001);
  EXPECT_EQ(push["TaskInfo"][0]["TIdx"], 2);
  EXPECT_EQ(push["TaskInfo"][0]["TState"], 1);
  EXPECT_EQ(push["TaskInfo"][0]["TType"], 2);
  EXPECT_EQ((*taskIn(player()["TaskIf"], 10001, 2))["TState"], 1);
  // A line without a next task pushes none of its own (its coins move the
  // coin task on, which comes as a push of that task).
  peers.clearFrames(s);
  ASSERT_EQ(claim(20001, 1)["ErrCode"], 0);
  ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}});
  for (const auto& f : peers.framesNamed(s, "msgid_P_TASK_CHANGE_NTF")) {
    const json body = json::parse(f.body);
    for (const json& t : body["TaskInfo"]) EXPECT_NE(t["TLineID"], 20001) << t;
  }
}

TEST_F(WorldTasks, ABoxNeedsItsLivenessAndLevelAndIsClaimedOnce) {
  EXPECT_EQ(box(2)["ErrCode"], 53);  // 35 of 40
  EXPECT_EQ(box(1)["ErrCode"], 53);  // claimed already
  ASSERT_EQ(claim(30001, 1)["Liveness"], 55);
  const json reply = box(2);
  EXPECT_EQ(reply["ErrCode"], 0);
  EXPECT_EQ(reply["LiveBoxLst"], json::array({1, 2}));
  EXPECT_EQ(rewardOf(reply, 3)["CurValue"], ack["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>() + 20);
  EXPECT_EQ(box(2)["ErrCode"], 53);
  EXPECT_EQ(box(3)["ErrCode"], 53);   // opens at level 10
  EXPECT_EQ(box(77)["ErrCode"], 53);  // no such box
  EXPECT_EQ(player()["TaskIf"]["LiveBoxLst"], json::array({1, 2}));
}

TEST_F(WorldTasks, TheStaminaMealIsClaimedInsideItsWindowOnce) {
  // Lunch opens at 12:00 of the server's day; 12:30 comes next.
  const int64_t now = ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}})["SvrTime"];
  const int64_t local = ((now + config().QzServTimeZone * 3600LL) % 86400 + 86400) % 86400;
  const int64_t toLunch = ((12 * 3600 + 1800 - local) % 86400 + 86400) % 86400;
  if (toLunch > 0) {
    ASSERT_NO_FATAL_FAILURE(moveClock("+" + std::to_string(toLunch)));
  }
  EXPECT_EQ(claim(30009, 2)["ErrCode"], 53);  // not dinner time
  const json lunch = claim(30009, 1);
  EXPECT_EQ(lunch["ErrCode"], 0);
  EXPECT_EQ(rewardOf(lunch, 3)["CurValue"], ack["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>() + 50);
  EXPECT_EQ(claim(30009, 1)["ErrCode"], 53);
  // Dinner is a new window.
  ASSERT_NO_FATAL_FAILURE(moveClock("+6h"));
  EXPECT_EQ(claim(30009, 2)["ErrCode"], 0);
  const json meal = *taskIn(player()["TaskIf"], 30009, 2);
  EXPECT_EQ(meal["TState"], 3);
}

TEST_F(WorldTasks, TheControlPathChangesATaskAndPushesIt) {
  std::string out;
  ASSERT_EQ(server->ctl({"task", accountName(1), "30003", "1", "2", "1"}, &out), 0) << out;
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_TASK_CHANGE_NTF").empty(); }));
  const json push = json::parse(peers.framesNamed(s, "msgid_P_TASK_CHANGE_NTF").front().body);
  EXPECT_EQ(push["TaskInfo"][0]["TState"], 2);
  EXPECT_EQ(push["TaskInfo"][0]["TCond"]["Num"], 1);
  EXPECT_EQ(claim(30003, 1)["ErrCode"], 0);
  EXPECT_NE(server->ctl({"task", accountName(1), "30009", "2", "2", "1"}, &out), 0);  // the player has none
  EXPECT_NE(server->ctl({"task", accountName(1), "30003", "1", "9", "1"}, &out), 0);  // no such state
  EXPECT_NE(server->ctl({"task", "nobody", "30003", "1", "2", "1"}, &out), 0);
}

TEST_F(WorldTasks, TheCrossDayAnswerCarriesNewTasksOnlyWhenSetTo) {
  ASSERT_EQ(claim(30001, 1)["ErrCode"], 0);
  ASSERT_NO_FATAL_FAILURE(moveClock("+1d"));
  const json plain = ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}});
  EXPECT_EQ(plain["TaskFlag"], 0);
  EXPECT_FALSE(plain.contains("TaskIf"));
  json p = player();
  EXPECT_EQ(p["TaskIf"]["Liveness"], 0);
  EXPECT_EQ(p["TaskIf"]["LiveBoxLst"], json::array());
  EXPECT_EQ((*taskIn(p["TaskIf"], 30009, 1))["TState"], 1);
  EXPECT_EQ((*taskIn(p["TaskIf"], 30001, 1))["TState"], 3);  // the tasks go on

  std::string out;
  ASSERT_EQ(server->ctl({"crossday", accountName(1)}, &out), 0) << out;
  ASSERT_NO_FATAL_FAILURE(moveClock("+1d"));
  const json renewed = ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}});
  EXPECT_EQ(renewed["TaskFlag"], 1);
  ASSERT_EQ(renewed["TaskIf"].size(), 1u);
  const json& tasks = renewed["TaskIf"][0];
  EXPECT_EQ(tasks["Liveness"], 0);
  EXPECT_EQ((*taskIn(tasks, 30001, 1))["TState"], 1);
  EXPECT_EQ((*taskIn(tasks, 30001, 1))["TCond"]["Num"], 0);
  EXPECT_EQ((*taskIn(tasks, 30004, 1))["TState"], 0);  // above the player's level
  EXPECT_EQ((*taskIn(tasks, 10001, 1))["TState"], 2);  // the main line is no daily task
  EXPECT_EQ(ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}})["TaskFlag"], 0);  // once
}

// A brand-new team: the world gives it the first task of every line, in
// progress where its level reaches it; the stages it wins, the coins it
// earns and its level move them, and each move comes as a push.
class NewPlayerTasks : public WorldFixture {
 protected:
  void SetUp() override {
    json fresh = orv::test::shippedFixture("newplayer.json");
    fresh["PlayerIf"]["Nickname"] = "鹪鹩";
    dir.write("fixtures/entergame.json", fresh.dump());
    dir.write("fixtures/battleend.json", *fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json"));
    ASSERT_NO_FATAL_FAILURE(startServer(1));
    ASSERT_NO_FATAL_FAILURE(logIn(1));
    s = enter(1, &ack);
  }
  json win(int64_t id, int64_t sid, int stars) {
    EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", id}, {"SID", sid}})["ErrCode"], 0);
    return ask(s, "msgid_P_INSTBO_REQ", {{"ItemID", 1}, {"BRet", 1}, {"Star", stars}, {"BoxNum", 0}, {"BossD", 0},
                                          {"BMData", devserver::world::test::stageEvidence(id, sid)}});
  }
  // The newest pushed state of a task; null when none came.
  json pushedTask(int line, int idx) {
    json found;
    for (const auto& f : peers.framesNamed(s, "msgid_P_TASK_CHANGE_NTF")) {
      const json body = json::parse(f.body);
      for (const json& t : body["TaskInfo"])
        if (t["TLineID"] == line && t["TIdx"] == idx) found = t;
    }
    return found;
  }
  size_t s = 0;
  json ack;
};

TEST_F(NewPlayerTasks, EveryLineGivesItsFirstTaskAndPlayMovesThem) {
  const json& tasks = ack["TaskIf"];
  std::set<int> lines;
  for (const auto& row : props::taskprop().rows()) lines.insert(row.LineID);
  ASSERT_EQ(tasks["TaskInfo"].size(), lines.size());
  EXPECT_EQ(tasks["TaskNum"], lines.size());
  // Each record made is one the client reads: its row, state, type and progress.
  for (const json& t : tasks["TaskInfo"]) {
    SCOPED_TRACE(t.dump());
    EXPECT_NE(props::taskprop().getProp(t["TLineID"].get<int>(), t["TIdx"].get<int>()), nullptr);
    EXPECT_GE(t["TState"].get<int>(), 0);
    EXPECT_LE(t["TState"].get<int>(), 1);
    EXPECT_GT(t["TType"].get<int>(), 0);
    EXPECT_EQ(t["TCond"].size(), 1u);
  }
  struct Want {
    int line, idx, state, type;
  };
  for (const Want& w : {Want{10001, 1, 1, 44}, Want{30001, 1, 1, 1}, Want{30013, 1, 1, 20}, Want{20001, 1, 0, 4},
                        Want{30009, 1, 1, 26}}) {
    SCOPED_TRACE(std::to_string(w.line) + "/" + std::to_string(w.idx));
    const json* t = taskIn(tasks, w.line, w.idx);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["TState"], w.state);
    EXPECT_EQ((*t)["TType"], w.type);
  }

  // A win counts for "any stage"; its coins for the coin task; its level
  // (2) opens the altar's task.
  ASSERT_EQ(win(1, 0, 3)["ErrCode"], 0);
  ASSERT_TRUE(peers.waitFor([&] { return pushedTask(20001, 1).is_object(); }));
  EXPECT_EQ(pushedTask(30001, 1)["TCond"]["Num"], 1);
  EXPECT_EQ(pushedTask(30013, 1)["TCond"]["Num"], 50);
  EXPECT_EQ(pushedTask(20001, 1)["TState"], 1);
  EXPECT_TRUE(pushedTask(10001, 1).is_null());  // another stage's stars

  // Three stars on the stage the main line names make it claimable; its
  // claim brings the line's next task, locked below level 5.
  ASSERT_EQ(win(1, 1, 3)["ErrCode"], 0);
  ASSERT_TRUE(peers.waitFor([&] { return pushedTask(10001, 1).value("TState", 0) == 2; }));
  EXPECT_EQ(pushedTask(10001, 1)["TCond"]["Num"], 3);
  ASSERT_EQ(ask(s, "msgid_P_GET_TASK_ENC_REQ", {{"TLineID", 10001}, {"TIdx", 1}})["ErrCode"], 0);
  ASSERT_TRUE(peers.waitFor([&] { return pushedTask(10001, 2).is_object(); }));
  EXPECT_EQ(pushedTask(10001, 2)["TState"], 0);
  EXPECT_EQ(pushedTask(10001, 2)["TType"], 2);
  EXPECT_EQ((*taskIn(record(1)["TaskIf"], 10001, 2))["TState"], 0);

  // A second entry holds the same, and nothing twice.
  json again;
  enter(1, &again);
  EXPECT_EQ(again["TaskIf"]["TaskInfo"].size(), lines.size() + 1);
}

TEST(WorldTaskLines, EveryRowOfTheTaskTableHasATypeTheWorldRuns) {
  for (const auto& row : props::taskprop().rows())
    EXPECT_NE(devserver::world::tasks::typeOf(row.LineID, row.Idx), 0) << row.LineID << "/" << row.Idx;
}

TEST(WorldTaskFixture, ATaskSectionOutOfFormStopsTheServer) {
  const json base = orv::test::shippedFixture("entergame.json");
  ASSERT_EQ(devserver::checkEnterGameRecord(base), "");
  struct Case {
    const char* what;
    std::function<void(json&)> plant;
    const char* fault;
  };
  const Case cases[] = {
      {"a task no table has", [](json& t) { t["TaskInfo"][0]["TLineID"] = 10999; },
       "TaskIf: task 10999/1 has no row in taskprop"},
      {"a task twice", [](json& t) { t["TaskInfo"][1] = t["TaskInfo"][0]; }, "TaskIf: task 10001/1 is given twice"},
      {"a count that is not the list's", [](json& t) { t["TaskNum"] = 3; },
       "TaskIf: TaskNum is not the number of TaskInfo records"},
      {"a state out of range", [](json& t) { t["TaskInfo"][0]["TState"] = 4; },
       "TaskIf: task 10001/1 has no TState from 0 to 3"},
      {"a progress that is no count", [](json& t) { t["TaskInfo"][0]["TCond"]["Num"] = "3"; },
       "TaskIf: task 10001/1: TCond Num is no count"},
      {"a box no table has", [](json& t) { t["LiveBoxLst"] = json::array({9}); },
       "TaskIf: LiveBoxLst: box 9 has no row in taskliveboxprop"},
      {"the old placeholder form", [](json& t) { t = {{"Num", 1}, {"TaskLst", json::array()}}; },
       "TaskIf: the key Num is not one the server knows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json r = base;
    c.plant(r["TaskIf"]);
    EXPECT_EQ(devserver::checkEnterGameRecord(r), c.fault);
  }
}

// A world started at its noon: the entry reads 12:00 on the server's clock
// (the zone's hours from UTC), and a step that does not read starts nothing.
class WorldClockAtStart : public WorldFixture {};

TEST_F(WorldClockAtStart, TheWorldStartsAtItsNoonAndABadStepIsRefused) {
  ASSERT_NO_FATAL_FAILURE(startServer(1, DevServerProcess::atNoon()));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  json ack;
  enter(1, &ack);
  const int64_t local = ack["SvrTime"].get<int64_t>() + int64_t{config().QzServTimeZone} * 3600;
  const int64_t ofDay = ((local % 86400) + 86400) % 86400;
  EXPECT_GE(ofDay, 43200);
  EXPECT_LT(ofDay, 43200 + 60) << "seconds into the server day: " << ofDay;

  orv::test::TempDir other;
  DevServerProcess refused(other, {"--clock", "soon"});
  EXPECT_EQ(refused.waitExit(), 2);
}

}  // namespace
}  // namespace orv::app::devworld_test
