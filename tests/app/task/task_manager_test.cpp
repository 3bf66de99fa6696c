// The task manager: loading the server's task section, the lists per kind
// with their hiding and order, the change push and its batches, the
// stamina-meal windows on the server clock, liveness and its boxes, the
// stored new-task list, the day change, and the claims against a loopback
// game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/task/TaskM.h"
#include "app/network/MsgID.h"
#include "support/LogCapture.h"
#include "app/common/events/TaskEvents.h"

namespace orv::app::models_test {
namespace {

using namespace luaDefine;
using Json = nlohmann::json;

// Builds one task record with the server's field names. The nested braces become a JSON object
// because each inner list is a pair that starts with a string.
Json taskRec(int line, int idx, int state, int type = ETT_Instance, Json cond = Json::object(), int64_t updated = 0) {
  return {{"TLineID", line}, {"TIdx", idx}, {"TState", state}, {"TType", type}, {"TUpdateT", updated}, {"TCond", cond}};
}

Json section(Json records, Json extra = Json::object()) {
  // A braced list is evaluated left to right, so size() is read before records is moved from. With
  // the two entries swapped, TaskNum would count an emptied array.
  Json s{{"TaskNum", records.size()}, {"TaskInfo", std::move(records)}};
  for (auto it = extra.begin(); it != extra.end(); ++it) s[it.key()] = it.value();
  return s;
}

// Keeps the order of the list, so comparing the result checks sorting as well as membership.
std::vector<std::pair<int, int>> refsOf(const std::vector<TaskModel::TaskPtr>& tasks) {
  std::vector<std::pair<int, int>> out;
  for (const auto& t : tasks) out.push_back({t->getLineID(), t->getIndex()});
  return out;
}

class TaskManager : public ScreenFixture {
 protected:
  // The tests read these events back through posted, names() and payloads(). A test for another
  // event has to add it here first.
  TaskManager() { record({TASK_UPDATA, TASK_RMV_ITEM, TASK_LIVE_REFRESH, TASK_LIVE_BOX_OPEN, TASK_RED_LIGHT}); }

  // Moves the server clock so that today's server time of day is `secs`.
  void atSecondOfDay(int64_t secs) {
    // The clock is first set to a fixed instant to learn which time of day that is under the
    // server's zone, then shifted by the difference. If the instant fell at 08:00 (28800) and secs
    // were 50400, it would move on by 21600 seconds. A failed ASSERT leaves just this helper,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    TimeEventM->syncSevTime(1767225600);
    const int64_t now = TimeEventM->getTodayPassSecs();
    TimeEventM->syncSevTime(1767225600 + (secs - now));
    ASSERT_EQ(TimeEventM->getTodayPassSecs(), secs);
  }
  // A server time (as the server sends it) of today at that time of day.
  int64_t serverAt(int h, int m, int s) const {
    return TimeEventM->getSecTimeByHMS(h, m, s) - TimeEventM->timeZoneDifTime();
  }
  // The present moment in the form of the server's own stamps. Used as LstLiveT it makes a section
  // count as today's.
  int64_t serverNow() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  std::vector<std::string> names(std::string_view only = {}) const {
    std::vector<std::string> out;
    for (const auto& p : posted)
      if (only.empty() || p.name == only) out.push_back(p.name);
    return out;
  }
  std::vector<Json> payloads(std::string_view name) const {
    std::vector<Json> out;
    for (const auto& p : posted)
      if (p.name == name) {
        // The name is erased from a copy, so posted stays intact for later checks.
        Json payload = p.payload;
        payload.erase("name");  // the bus adds the event's name
        out.push_back(std::move(payload));
      }
    return out;
  }
  // Reads the saved data and not the model, so it proves that a change was written. A null result
  // means nothing is stored under the key, which differs from a stored empty list.
  Json storedNewTasks() const {
    return GameDataM->peekDataByKey(GAMEDATA_SLOT_PLAYER, Player->getID(), TaskModel::kNewTasksKey).value_or(Json());
  }
  // Returns -1 for a task the manager does not hold, so a removed task can be checked with the
  // same call as a state.
  int stateOf(int line, int idx) const {
    auto t = TaskM->getTaskObjByLineID(line, idx);
    return t ? t->rawData().TState : -1;
  }
};

TEST_F(TaskManager, ListsHideClaimedLockedAndVipTasksAndPutClaimableFirst) {
  TaskM->init(section(Json::array({
      taskRec(30001, 1, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", 2}}),
      taskRec(30002, 1, TASK_STATE_GOTENC),
      taskRec(30003, 1, TASK_STATE_LOCK),
      taskRec(30004, 1, TASK_STATE_UNGETENC),  // a higher line, yet first
      taskRec(10001, 1, TASK_STATE_GOTENC),
      taskRec(10001, 2, TASK_STATE_LOCK),  // the main line shows its locked tasks
      taskRec(10002, 1, TASK_STATE_UNFINISH, ETT_VipLoginEnc),
      taskRec(50001, 1, TASK_STATE_UNFINISH, ETT_VipLoginEnc),
  })));
  ASSERT_TRUE(TaskM->loaded());
  using Refs = std::vector<std::pair<int, int>>;
  // Of the four kind 3 records, 30002 is claimed and 30003 locked, so both are hidden; 30004 can
  // be claimed and moves ahead of 30001.
  EXPECT_EQ(refsOf(TaskM->getTaskObjsByKind(3)), (Refs{{30004, 1}, {30001, 1}}));
  EXPECT_EQ(refsOf(TaskM->getTaskObjsByKind(1)), (Refs{{10001, 2}, {10002, 1}}));  // a main-line VIP task at VIP 0
  EXPECT_TRUE(TaskM->getTaskObjsByKind(5).empty());
  // One count for each of the kinds 1 to 5. The single 1 is task 30004, the one record waiting to
  // be claimed.
  EXPECT_EQ(TaskM->getOkCounts(), (std::vector<int>{0, 0, 1, 0, 0}));
  // There is no second init: raising the VIP level is enough for the already loaded task 50001 to
  // appear.
  Player->setVipLvl(1);
  EXPECT_EQ(refsOf(TaskM->getTaskObjsByKind(5)), (Refs{{50001, 1}}));
  // Kinds 0 and 6 lie just outside the range and give empty lists instead of an error.
  EXPECT_TRUE(TaskM->getTaskObjsByKind(0).empty());
  EXPECT_TRUE(TaskM->getTaskObjsByKind(6).empty());
  EXPECT_EQ(TaskM->kindOf(30004, 1), 3);
}

TEST_F(TaskManager, AChangeBatchPostsEachChangeAndOnlyTheLastCompletesIt) {
  ASSERT_NO_FATAL_FAILURE(connect());
  TaskM->init(section(Json::array({taskRec(30001, 1, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", 2}}),
                                   taskRec(30004, 1, TASK_STATE_UNGETENC)})));
  // The push handler has to be registered before the peer sends, and the events posted by init are
  // dropped so that the count of three below is exact.
  TaskM->setListenNetWork(&owner);
  posted.clear();
  peer.push("msgid_P_TASK_CHANGE_NTF",
            Json{{"TaskNum", 3},
                 {"TaskInfo", Json::array({taskRec(30001, 1, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", 3}}),
                                           taskRec(30005, 1, TASK_STATE_UNFINISH),
                                           taskRec(30006, 1, TASK_STATE_UNGETENC)})}}
                .dump());
  ASSERT_TRUE(until([&] { return names(TASK_UPDATA).size() == 3; }));
  std::vector<bool> success;
  for (const Json& p : payloads(TASK_UPDATA)) success.push_back(p["isPostSuccess"].get<bool>());
  // The flag is true on the last change alone, so a listener can wait for it before redrawing once
  // for the whole batch.
  EXPECT_EQ(success, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(payloads(TASK_UPDATA)[1], (Json{{"LineID", 30005}, {"Idx", 1}, {"Type", 3}, {"isPostSuccess", false},
                                            {"setType", "notRmv"}}));
  EXPECT_EQ(TaskM->getTaskObjByLineID(30001, 1)->getPerCount(), 3);
  // Only the task that arrived in progress is new.
  ASSERT_TRUE(TaskM->newTasks());
  EXPECT_EQ(*TaskM->newTasks(), (std::vector<props::TaskRef>{{30005, 1}}));
  EXPECT_EQ(storedNewTasks(), (Json::array({{{"LineID", 30005}, {"Idx", 1}}})));
  // A change for a done task waits until it is removed.
  posted.clear();
  // Task 30004 is waiting to be claimed, so the incoming unfinished state is neither applied nor
  // posted.
  TaskM->setTaskData(*TaskData::read(taskRec(30004, 1, TASK_STATE_UNFINISH)));
  EXPECT_TRUE(names(TASK_UPDATA).empty());
  EXPECT_EQ(stateOf(30004, 1), TASK_STATE_UNGETENC);
  // Seen by the player: the list empties and is stored so.
  TaskM->rmvAllNewTask();
  // The stored value is an empty array and not null: the list is overwritten, and its key remains.
  EXPECT_EQ(storedNewTasks(), Json::array());
}

TEST_F(TaskManager, BadRecordsAndStoredListsAreSkippedWithALogLine) {
  // save takes no player id, so the slot and player are selected first. The list is stored before
  // init because init reads it: 30001 is in progress and stays, 30004 is already done, and 39999
  // is not in the section.
  GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
  GameDataM->save(TaskModel::kNewTasksKey, Json::array({{{"LineID", 30001}, {"Idx", 1}}, {{"LineID", 30004}, {"Idx", 1}},
                                                        {{"LineID", 39999}, {"Idx", 1}}}));
  {
    test::LogCapture log;
    TaskM->init(section(Json::array({{{"TLineID", "x"}, {"TIdx", 1}, {"TState", 1}},
                                     taskRec(30001, 1, TASK_STATE_UNFINISH, ETT_Instance, {{"Num", "many"}}),
                                     taskRec(30004, 1, TASK_STATE_UNGETENC)})));
    // There is one error line for the section, although two records hold a value of the wrong
    // type. The record with a text TLineID cannot be loaded, while 30001 is kept in spite of its
    // text Num.
    EXPECT_EQ(log.errors().size(), 1u) << ::testing::PrintToString(log.errors());
  }
  EXPECT_NE(TaskM->getTaskObjByLineID(30001, 1), nullptr);
  EXPECT_NE(TaskM->getTaskObjByLineID(30004, 1), nullptr);
  // Kept only while the task is still in progress.
  EXPECT_EQ(storedNewTasks(), (Json::array({{{"LineID", 30001}, {"Idx", 1}}})));
  {
    test::LogCapture log;
    TaskM->setTaskData(*TaskData::read(taskRec(39999, 1, TASK_STATE_UNFINISH)));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("任务 LineID:39999 配置不存在...."), std::string::npos);
    // Both steps share one capture, so the counts add up: the unknown task logged the first error
    // when it was set, and removing it logs the second.
    TaskM->rmv(39999, 1);
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[1].find("[TaskM.rmv]\nlineID = 39999\nidx = 1"), std::string::npos);
  }
  // An object is stored where a list is expected. clear() then lets the next init read the stored
  // value afresh.
  GameDataM->save(TaskModel::kNewTasksKey, Json{{"LineID", 30001}});
  {
    test::LogCapture log;
    TaskM->clear();
    TaskM->init(section(Json::array({taskRec(30001, 1, TASK_STATE_UNFINISH)})));
    EXPECT_EQ(log.errors().size(), 1u);
  }
  ASSERT_TRUE(TaskM->newTasks());
  // The list is present but empty. Task 30001 is in progress, yet it does not count as new because
  // it came with the section and not with a later change.
  EXPECT_TRUE(TaskM->newTasks()->empty());
}

TEST_F(TaskManager, TheMealRecordIsPlacedInItsWindow) {
  // state and idx are the expected result. The record that is sent has index 1 in every case, so
  // an expected index of 2 or 3 shows that the manager moved it to another window.
  struct Case {
    const char* what;
    int64_t secondOfDay;
    bool dayChange;
    int updatedHour;  // TUpdateT today at that hour, or none (-1)
    int state, idx;
  };
  const Case cases[] = {
      {"midnight, by the day change", 0, true, -1, TASK_STATE_UNFINISH, 1},
      {"inside window 2, updated in window 1", 19 * 3600, false, 13, TASK_STATE_UNGETENC, 2},
      {"inside window 1, claimed in it", 13 * 3600, false, 12, TASK_STATE_GOTENC, 1},
      {"after the last window", 23 * 3600 + 1800, false, -1, ACTIVITY_STATE_GOTENC, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clock is set before init because the record is placed by the time of day. clear() then
    // drops the previous case's tasks and timers.
    ASSERT_NO_FATAL_FAILURE(atSecondOfDay(c.secondOfDay));
    TaskM->clear();
    const int64_t updated = c.updatedHour >= 0 ? serverAt(c.updatedHour, 0, 0) : 0;
    // Just the claimed case sends a claimed record; the others send an unfinished one, so their
    // expected states must come from the placement. At 19:00 an unfinished record with index 1,
    // updated at 13:00, becomes index 2 and claimable.
    const int state = c.state == TASK_STATE_GOTENC && !c.dayChange ? TASK_STATE_GOTENC : TASK_STATE_UNFINISH;
    if (c.dayChange) {
      // The section holds no meal record here, so the one found afterwards was created by
      // passToday().
      TaskM->init(section(Json::array()));
      TaskM->passToday();
    } else {
      TaskM->init(section(Json::array({taskRec(TASK_LINE_VITENC_ID, 1, state, ETT_VitEnc, {{"Ext", 0}}, updated)})));
    }
    EXPECT_EQ(stateOf(TASK_LINE_VITENC_ID, c.idx), c.state);
    // The number of timers is the same at each time of day, even after the last window, and it
    // does not grow from case to case.
    EXPECT_EQ(TaskM->timeEventCount(), 6u);
  }
}

TEST_F(TaskManager, AMealWindowsEndBringsTheNextWindowsRecordThenRemovesItsOwn) {
  ASSERT_NO_FATAL_FAILURE(atSecondOfDay(14 * 3600 - 2));
  TaskM->init(section(Json::array({taskRec(TASK_LINE_VITENC_ID, 1, TASK_STATE_UNFINISH, ETT_VitEnc, {{"Ext", 0}})})));
  // At 13:59:58 the first window is still open, so the record sent as unfinished is already
  // claimable.
  EXPECT_EQ(stateOf(TASK_LINE_VITENC_ID, 1), TASK_STATE_UNGETENC);
  EXPECT_EQ(refsOf(TaskM->getTaskObjsByKind(3)).front(), (std::pair<int, int>{TASK_LINE_VITENC_ID, 1}));
  posted.clear();
  ASSERT_NO_FATAL_FAILURE(atSecondOfDay(14 * 3600 + 1));
  // The clock now stands at 14:00:01, past the end of the first window. onUpdate() is what runs
  // the timers that have come due.
  TimeEventM->onUpdate();
  std::vector<std::string> order;
  for (const auto& p : posted)
    if (p.name == TASK_UPDATA || p.name == TASK_RMV_ITEM) order.push_back(p.name + " " + p.payload["Idx"].dump());
  // The order matters: the record with index 2 is announced before index 1 is removed, so a
  // listener learns of the next meal first.
  EXPECT_EQ(order, (std::vector<std::string>{std::string(TASK_UPDATA) + " 2", std::string(TASK_RMV_ITEM) + " 1"}));
  EXPECT_EQ(stateOf(TASK_LINE_VITENC_ID, 1), -1);  // the unclaimed meal is gone
  // Window 2 has not opened yet at 14:00:01, so its record is in progress and not claimable.
  EXPECT_EQ(stateOf(TASK_LINE_VITENC_ID, 2), TASK_STATE_UNFINISH);
  ASSERT_TRUE(TaskM->newTasks());
  EXPECT_EQ(*TaskM->newTasks(), (std::vector<props::TaskRef>{{TASK_LINE_VITENC_ID, 2}}));
  // Clearing stops the other windows' timers.
  TaskM->clear();
  EXPECT_EQ(TaskM->timeEventCount(), 0u);
  // Without timers, moving on to 18:00:01 and updating must post nothing.
  ASSERT_NO_FATAL_FAILURE(atSecondOfDay(18 * 3600 + 1));
  posted.clear();
  TimeEventM->onUpdate();
  EXPECT_TRUE(names(TASK_UPDATA).empty());
}

TEST_F(TaskManager, TheDayChangeEmptiesLivenessAndRebuildsTheBoxes) {
  // LstLiveT is today, so the 45 points and the claimed box count.
  TaskM->init(section(Json::array(), {{"LstLiveT", serverNow()}, {"Liveness", 45}, {"LiveBoxLst", {1}}}));
  using Box = TaskModel::LiveBox;
  ASSERT_EQ(TaskM->getLiveBoxLstOpen().size(), 4u);  // level 20 opens four
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().at(1), (Box{1, true, false}));
  // 45 points reach box 2 but not box 3. Box 1 is reached too, but it is already claimed and so
  // cannot be claimed again, which leaves one claimable box.
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().at(2), (Box{2, false, true}));
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().at(3), (Box{3, false, false}));
  EXPECT_EQ(TaskM->checkLiveBoxCanGet(), 1);
  posted.clear();
  TaskM->passToday();
  EXPECT_EQ(TaskM->getLiveness(), 0);
  EXPECT_TRUE(TaskM->getLiveBoxLst().empty());
  // The boxes stay open after the day change; what is reset is whether each one is claimed or
  // claimable.
  for (const auto& [id, box] : TaskM->getLiveBoxLstOpen()) EXPECT_EQ(box, (Box{id, false, false}));
  EXPECT_EQ(payloads(TASK_LIVE_REFRESH), (std::vector<Json>{{{"liveness", 0}}}));
  EXPECT_EQ(payloads(TASK_RED_LIGHT), (std::vector<Json>{{{"type", 3}, {"num", 0}}}));
  // A section of another day counts nothing either.
  TaskM->clear();
  // A stamp 86400 seconds back falls on the previous day at any time of day, so both the 45 points
  // and the claim on box 1 are ignored.
  TaskM->init(section(Json::array(), {{"LstLiveT", serverNow() - 86400}, {"Liveness", 45}, {"LiveBoxLst", {1}}}));
  EXPECT_EQ(TaskM->getLiveness(), 0);
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().at(1), (Box{1, false, false}));
}

TEST_F(TaskManager, ALevelUpOpensItsBoxOnce) {
  TaskM->init(section(Json::array(), {{"LstLiveT", serverNow()}, {"Liveness", 90}}));
  ASSERT_EQ(TaskM->getLiveBoxLstOpen().count(5), 0u);
  Player->setLvl(30);
  posted.clear();
  TaskM->checkLiveOpen();
  // The second call posts nothing, because box 5 is already among the open boxes after the first.
  TaskM->checkLiveOpen();
  ASSERT_EQ(payloads(TASK_LIVE_BOX_OPEN).size(), 1u);
  EXPECT_EQ(payloads(TASK_LIVE_BOX_OPEN)[0]["prop"]["LiveBoxID"], 5);
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().at(5), (TaskModel::LiveBox{5, false, false}));  // 100 points needed
}

TEST_F(TaskManager, ClaimsPayRemoveTheTaskAndFillTheBoxes) {
  ASSERT_NO_FATAL_FAILURE(connect());
  TaskM->init(section(Json::array({taskRec(30004, 1, TASK_STATE_UNGETENC), taskRec(30003, 1, TASK_STATE_UNGETENC),
                                   taskRec(30001, 1, TASK_STATE_UNFINISH)}),
                      {{"LstLiveT", serverNow()}, {"Liveness", 10}}));
  // Both claims are turned down before a request is made: the task is unfinished, and 10 points do
  // not reach box 1. The exact lists of request bodies below would show a stray request.
  EXPECT_FALSE(TaskM->getTaskEnc(30001, 1, &owner));  // not done: nothing is sent
  EXPECT_FALSE(TaskM->getLiveBox(1, &owner));
  peer.answer("msgid_P_GET_TASK_ENC_REQ", "msgid_P_GET_TASK_ENC_ACK",
              Json{{"ErrCode", 0}, {"TLineID", 30004}, {"TIdx", 1}, {"Liveness", 25},
                   {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"CurValue", 1500}}})}}}}
                  .dump());
  bool done = false;
  ASSERT_TRUE(TaskM->getTaskEnc(30004, 1, &owner, [&] { done = true; }));
  ASSERT_TRUE(until([&] { return done; }));
  EXPECT_EQ(bodies("msgid_P_GET_TASK_ENC_REQ"), (std::vector<Json>{{{"TLineID", 30004}, {"TIdx", 1}}}));
  // CurValue is the new balance and not an amount to add. Liveness works the same way: the reply's
  // 25 replaces the 10 from the section and does not make 35.
  EXPECT_EQ(Player->getCoin(), 1500);
  EXPECT_EQ(TaskM->getTaskObjByLineID(30004, 1), nullptr);
  EXPECT_EQ(TaskM->getLiveness(), 25);
  EXPECT_TRUE(TaskM->getLiveBoxLstOpen().at(1).canGet);
  EXPECT_EQ(payloads(TASK_RMV_ITEM).back(), (Json{{"LineID", 30004}, {"Idx", 1}, {"pType", 3}}));
  // A reply without rewards still removes its task.
  peer.answer("msgid_P_GET_TASK_ENC_REQ", "msgid_P_GET_TASK_ENC_ACK",
              Json{{"ErrCode", 0}, {"TLineID", 30003}, {"TIdx", 1}, {"Liveness", 30}}.dump());
  done = false;
  ASSERT_TRUE(TaskM->getTaskEnc(30003, 1, &owner, [&] { done = true; }));
  ASSERT_TRUE(until([&] { return done; }));
  EXPECT_EQ(TaskM->getTaskObjByLineID(30003, 1), nullptr);
  // The second reply has no EncIf, so the balance stays as the first claim left it.
  EXPECT_EQ(Player->getCoin(), 1500);
  // The box.
  peer.answer("msgid_P_GET_LIVEBOX_REQ", "msgid_P_GET_LIVEBOX_ACK",
              Json{{"ErrCode", 0}, {"LiveBoxLst", {1}}, {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Gold}, {"CurValue", 90}}})}}}}
                  .dump());
  done = false;
  ASSERT_TRUE(TaskM->getLiveBox(1, &owner, [&] { done = true; }));
  ASSERT_TRUE(until([&] { return done; }));
  EXPECT_EQ(bodies("msgid_P_GET_LIVEBOX_REQ"), (std::vector<Json>{{{"LiveBoxID", 1}}}));
  EXPECT_EQ(Player->getGold(), 90);
  // The claimed flag comes from the LiveBoxLst in the reply.
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().at(1), (TaskModel::LiveBox{1, true, false}));
  // Liveness is 30 by now. Box 1 is claimed and box 2 is not reached, so no box is left to claim.
  EXPECT_EQ(TaskM->checkLiveBoxCanGet(), 0);
}

TEST_F(TaskManager, AClaimReplyAfterTheTasksWereClearedPaysNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  TaskM->init(section(Json::array({taskRec(30004, 1, TASK_STATE_UNGETENC)})));
  peer.answer("msgid_P_GET_TASK_ENC_REQ", "msgid_P_GET_TASK_ENC_ACK",
              Json{{"ErrCode", 0}, {"TLineID", 30004}, {"TIdx", 1}, {"Liveness", 25},
                   {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"CurValue", 1500}}})}}}}
                  .dump());
  bool done = false;
  test::LogCapture log;
  ASSERT_TRUE(TaskM->getTaskEnc(30004, 1, &owner, [&] { done = true; }));
  // A new task section arrives before the reply.
  TaskM->clear();
  // The new section holds the very same task, so the reply's ids match a live, claimable record.
  // The reply must be rejected because the tasks were cleared after the claim was sent, not
  // because the task is missing.
  TaskM->init(section(Json::array({taskRec(30004, 1, TASK_STATE_UNGETENC)})));
  auto cleared = [&] {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [](const std::string& l) { return l.find("after the tasks were cleared") != std::string::npos; });
  };
  // The test waits for the log line because the callback must not run, so done cannot signal that
  // the reply has arrived.
  ASSERT_TRUE(until(cleared));
  EXPECT_FALSE(done);
  // Nothing from the reply is applied: the balance is not set to 1500, the task stays claimable
  // and liveness does not become 25.
  EXPECT_EQ(Player->getCoin(), 1000);
  EXPECT_NE(TaskM->getTaskObjByLineID(30004, 1), nullptr);
  EXPECT_EQ(TaskM->getLiveness(), 0);
}

}  // namespace
}  // namespace orv::app::models_test
