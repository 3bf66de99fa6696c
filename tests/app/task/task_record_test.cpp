// The task record over its type tables: target counts, progress keys, VIP
// and timed flags, the window test, rewards, go-to targets and the reasons a
// task is closed; the server record read through the checked readers; the
// task screens' time helpers and timer registry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/TaskEvents.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleFiles.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/models/goods/Goods.h"
#include "app/models/task/everyDayTime.h"
#include "app/models/task/taskObj.h"
#include "app/props/taskprop.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test {
namespace {

using namespace luaDefine;

class TaskRecord : public ModelsFixture {
 protected:
  TaskRecord() { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 10}}); }

  // Fields not set here keep the TaskRow defaults. A test that needs a level, a bar flag or
  // rewards sets them on its own copy before building the task.
  static props::TaskRow row(int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
    props::TaskRow r;
    r.LineID = 20002;
    r.Idx = 1;
    r.TaskKind = 2;
    r.Target_Param1 = p1;
    r.Target_Param2 = p2;
    r.Target_Param3 = p3;
    r.Target_Param4 = p4;
    return r;
  }
  // The type comes from the record and not from the row, so one row can serve several types. With
  // the default condition the record carries no progress under either key.
  static TaskData data(int type, int state = TASK_STATE_UNFINISH, nlohmann::json cond = nlohmann::json::object()) {
    TaskData d;
    d.TLineID = 20002;
    d.TIdx = 1;
    d.TType = type;
    d.TState = state;
    d.TCond = std::move(cond);
    return d;
  }
  // Moves the server clock so that today's server time of day is `secs`.
  void atSecondOfDay(int64_t secs) {
    // Works in two steps because the time of day at the fixed instant depends on the server's
    // zone. The first sync gives a reading, the second moves the clock by the difference: a
    // reading of 28800 with 43200 wanted adds 14400. A fatal failure in here only leaves this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    TimeEventM->syncSevTime(1767225600);
    const int64_t now = TimeEventM->getTodayPassSecs();
    TimeEventM->syncSevTime(1767225600 + (secs - now));
    ASSERT_EQ(TimeEventM->getTodayPassSecs(), secs);
  }
};

TEST_F(TaskRecord, TypesGiveTheirTargetCountProgressKeyAndFlags) {
  struct Case {
    int type;
    int maxCount;
    const char* key;
    bool vip, timed, gotoAction;
  };
  // The row below holds 1, 2, 3, 4 in its four target columns, so the expected count also tells
  // which column a type reads: ETT_Hero gives 3 from the third, ETT_GetGoodsAnyWay 2 from the
  // second. A 0 means that none of the columns is taken as a target.
  const Case cases[] = {
      {ETT_InstanceStar, 4, "Num", false, false, true},  // the fourth column
      {ETT_Instance, 1, "Num", false, false, true},
      {ETT_GetGoodsAnyWay, 2, "Num", false, false, false},  // goods 1 drops nowhere, so no way there
      {ETT_Hero, 3, "Num", false, false, true},
      {ETT_VitEnc, 0, "Ext", false, true, false},
      {ETT_LadderpvpInActiveTime, 1, "Num", false, true, true},
      {ETT_MonthCardLoginEnc, 0, "FstSendT", true, false, false},
      {ETT_VipLvlAchieve, 0, "Ext", true, false, false},
      {ETT_PlayerLvl, 1, "Ext", false, false, false},
      {ETT_InsChapterStar, 0, "Num", false, false, true},
      {999, 0, "Num", false, false, false},  // a type the client does not know
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    taskObj t(data(c.type), row(1, 2, 3, 4));
    EXPECT_EQ(t.getMaxCount(), c.maxCount);
    EXPECT_EQ(t.condKey(), c.key);
    EXPECT_EQ(t.isVip(), c.vip);
    EXPECT_EQ(t.isTime(), c.timed);
    EXPECT_EQ(t.getGotoEvent().has_value(), c.gotoAction);
  }
}

TEST_F(TaskRecord, GoToTargetsByType) {
  // The target carries the first two columns, 1 and 2. The star count of 3 in the fourth column is
  // left out of it.
  taskObj star(data(ETT_InstanceStar), row(1, 2, 0, 3));
  EXPECT_EQ(star.getGotoEvent(), TASK_GOTO_TYP_INS);
  ASSERT_TRUE(star.getGotoTab());
  EXPECT_EQ(*star.getGotoTab(), (taskType::TaskTarget{1, {1, 2}}));
  taskObj elite(data(ETT_EliteInstance), row(3));
  EXPECT_EQ(elite.getGotoEvent(), TASK_GOTO_TYP_ANY_INS);
  // Here the 3 in the row is the count and does not reach the target. Elite and normal tasks
  // differ only in the listed value, 1 against 0.
  EXPECT_EQ(*elite.getGotoTab(), (taskType::TaskTarget{0, {1}}));
  taskObj normal(data(ETT_Instance), row(3));
  EXPECT_EQ(*normal.getGotoTab(), (taskType::TaskTarget{0, {0}}));
  // The chapter stars have an action but no chapter.
  taskObj chapter(data(ETT_InsChapterStar), row());
  EXPECT_EQ(chapter.getGotoEvent(), TASK_GOTO_TYP_INSCHAPTER);
  EXPECT_FALSE(chapter.getGotoTab());
  // A done task gets no target.
  taskObj done(data(ETT_InstanceStar, TASK_STATE_UNGETENC), row(1, 2, 0, 3));
  EXPECT_EQ(done.getGotoEvent(), TASK_GOTO_TYP_INS);
  EXPECT_FALSE(done.getGotoTab());
}

TEST_F(TaskRecord, AGoodsTaskKeepsItsGoodsIdOrHasNoWayWhenItDropsNowhere) {
  // Only goods 24002 drop, in instances 3 and 1. The source is shared beyond this test, so the
  // guard below clears it in its destructor, which also runs when an ASSERT returns early.
  setDropInstancesSource([](int64_t id) { return id == 24002 ? std::vector<int>{3, 1} : std::vector<int>{}; });
  struct NoDrops {
    ~NoDrops() { setDropInstancesSource(nullptr); }
  } noDrops;
  taskObj goods(data(ETT_GetGoodsAnyWay), row(24002, 3));
  EXPECT_EQ(goods.getGotoEvent(), TASK_GOTO_TYP_GOODSSOURCE);
  ASSERT_TRUE(goods.getGotoTab());
  EXPECT_EQ(*goods.getGotoTab(), (taskType::TaskTarget{2, {24002}}));  // the goods, not a drop instance
  taskObj none(data(ETT_GetGoodsAnyWay), row(20001, 3));
  EXPECT_FALSE(none.getGotoEvent());
  EXPECT_FALSE(none.getGotoTab());
}

TEST_F(TaskRecord, ProgressShowsAboveOneUnlessTheBarIsHiddenAndAFullCountIsDone) {
  struct Case {
    int target, barFlag;
    nlohmann::json cond;
    bool per, ok;
  };
  // An unfinished record counts as done only if its progress is shown and has reached the target:
  // 4 of 5 is not enough, 5 and 9 are, and 5 of 5 behind a hidden bar is not.
  const Case cases[] = {
      {1, 0, {{"Num", 1}}, false, false},  // a count of 1 shows no progress, so it is not done by it
      {5, BAR_NOT_SHOW_FLAG, {{"Num", 5}}, false, false},
      {5, 0, {{"Num", 4}}, true, false},
      {5, 0, {{"Num", 5}}, true, true},
      {5, 0, {{"Num", 9}}, true, true},
      {5, 0, {{"Num", "5"}}, true, false},  // progress that is no number reads as 0
      {5, 0, {{"Ext", 5}}, true, false},    // under another key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cond.dump());
    props::TaskRow r = row(c.target);
    r.BarFlag = c.barFlag;
    taskObj t(data(ETT_Instance, TASK_STATE_UNFINISH, c.cond), r);
    EXPECT_EQ(t.isPer(), c.per);
    EXPECT_EQ(t.isOk(), c.ok);
    // Holds for the full counts too: isOk may be true while the state stays as the server sent it.
    EXPECT_EQ(t.getState(), TASK_STATE_UNFINISH);
  }
  // The claimable state is enough by itself; this record has no progress at all towards its target
  // of 5.
  taskObj claimable(data(ETT_Instance, TASK_STATE_UNGETENC), row(5));
  EXPECT_TRUE(claimable.isOk());
}

TEST_F(TaskRecord, ATimedTaskIsClaimableFromItsWindowsStartSecondToItsEndSecond) {
  const auto meals = props::taskprop().lineRows(TASK_LINE_VITENC_ID);
  // The count is fatal because the next line takes the first row by index.
  ASSERT_EQ(meals.size(), 3u);
  const props::TaskRow& noon = *meals[0];  // 12:00 to 14:00
  struct Case {
    int64_t second;
    int state;
  };
  // Both ends belong to the window: 43200 and 50400 are claimable, 43199 and 50401 are not.
  const Case cases[] = {{12 * 3600 - 1, TASK_STATE_UNFINISH},
                        {12 * 3600, TASK_STATE_UNGETENC},
                        {14 * 3600, TASK_STATE_UNGETENC},
                        {14 * 3600 + 1, TASK_STATE_UNFINISH}};
  // Within one day both modes must give the same answers at the four seconds.
  for (int mode : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(mode) + " at " + std::to_string(c.second));
      ASSERT_NO_FATAL_FAILURE(atSecondOfDay(c.second));
      // A copy, so that setting the mode does not write into the shared property table.
      props::TaskRow r = noon;
      r.isHMSeffect = mode;
      TaskData d = data(ETT_VitEnc, TASK_STATE_UNFINISH, {{"Ext", 0}});
      d.TLineID = TASK_LINE_VITENC_ID;
      taskObj t(d, r);
      EXPECT_EQ(t.getState(), c.state);
      // The state alone cannot tell too early from too late, as 11:59:59 and 14:00:01 both read
      // unfinished. Only the second of them has an ended window.
      EXPECT_EQ(t.windowEnded(), c.second > 14 * 3600);
    }
  }
  // A claimed meal stays claimed inside its window; nothing turns a task back.
  ASSERT_NO_FATAL_FAILURE(atSecondOfDay(13 * 3600));
  taskObj claimed(data(ETT_VitEnc, TASK_STATE_GOTENC), noon);
  EXPECT_EQ(claimed.getState(), TASK_STATE_GOTENC);
  // Read once at 13:00 it becomes claimable, and the same object is still claimable at 15:00. A
  // task first built after 14:00 stays unfinished, as the cases above show.
  taskObj open(data(ETT_VitEnc), noon);
  EXPECT_EQ(open.getState(), TASK_STATE_UNGETENC);
  ASSERT_NO_FATAL_FAILURE(atSecondOfDay(15 * 3600));
  EXPECT_EQ(open.getState(), TASK_STATE_UNGETENC);
  // A task that is not timed ignores the window.
  taskObj plain(data(ETT_Instance), noon);
  ASSERT_NO_FATAL_FAILURE(atSecondOfDay(13 * 3600));
  EXPECT_EQ(plain.getState(), TASK_STATE_UNFINISH);
}

TEST_F(TaskRecord, RewardsAddUpByKindInDisplayOrder) {
  props::TaskRow r = row(1);
  // Each entry is kind, amount and goods id. The coin kind appears twice on purpose: the sum must
  // be 100 + 100 = 200.
  r.TaskEnc = {{ERK_Coin, 100, 0}, {ERK_Item, 2, 24002}, {ERK_Coin, 100, 0}, {ERK_Gold, 5, 0}, {ERK_SkyCoin, 9, 0}};
  taskObj t(data(ETT_Instance), r);
  EXPECT_EQ(t.getEncour(ERK_Coin), 200);
  EXPECT_EQ(t.getEncour(ERK_Gold), 5);
  EXPECT_EQ(t.getEncour(ERK_SkyCoin), 0);  // counts nowhere
  // The ids keep the table's order and its duplicates, and even list ERK_SkyCoin, whose sum is 0.
  // They are not a set of the kinds that pay.
  EXPECT_EQ(t.getEncourIDs(), (std::vector<int>{ERK_Coin, ERK_Item, ERK_Coin, ERK_Gold, ERK_SkyCoin}));
  const auto& dir = t.getEncoursDirVector();
  // The display list has 14 entries although the row names only four kinds, so a position belongs
  // to a kind: coin at 0, items at 12, ERK_AlCoin at 13.
  ASSERT_EQ(dir.size(), 14u);
  EXPECT_EQ(dir[0].key, ERK_Coin);
  EXPECT_EQ(dir[0].value, 200);
  EXPECT_EQ(dir[12].key, ERK_Item);
  // Items are listed with the id first and the count second, the reverse of their order in the
  // row.
  EXPECT_EQ(dir[12].goods, (std::vector<TaskGoods>{{24002, 2}}));
  EXPECT_EQ(dir[13].key, ERK_AlCoin);
  taskObj bare(data(ETT_Instance), row(1));
  EXPECT_TRUE(bare.getEncourIDs().empty());
  for (const auto& e : bare.getEncoursDirVector()) EXPECT_EQ(e.value, 0);
}

TEST_F(TaskRecord, ClosedByLevelOrByAnInstanceNotYetOpen) {
  props::TaskRow r = row(1, 1, 0, 3);
  // The player is level 10, so a need of 11 closes the task and a need of 10, set below, does not:
  // the limit itself is enough.
  r.NeedPlayerLvl = 11;
  taskObj high(data(ETT_Instance), r);
  EXPECT_TRUE(high.getCloseBecause().isLvl);
  r.NeedPlayerLvl = 10;
  EXPECT_TRUE(taskObj(data(ETT_Instance), r).isMainOpen());
  taskObj star(data(TASK_LINE_ETT_INS), r);
  EXPECT_TRUE(star.getCloseBecause().isIns);
  // The task is not rebuilt after the campaign changes; the same object must give the new answer.
  orv::test::setCampaign(0);  // a new player: stage 1 is the next
  EXPECT_TRUE(star.isMainOpen());
  r.TaskKind = TASK_MAIN_LINE;
  EXPECT_TRUE(taskObj(data(ETT_Instance), r).isMainLine());
}

TEST_F(TaskRecord, TheServerRecordIsReadThroughTheCheckedReaders) {
  auto ok = TaskData::read({{"TLineID", 30001}, {"TIdx", 1}, {"TState", 1}, {"TType", 1}, {"TUpdateT", 5},
                            {"TCond", {{"Num", 2}}}});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->TLineID, 30001);
  EXPECT_EQ(ok->TCond["Num"], 2);
  // Writing a record out and reading it back must change nothing that toJson writes.
  EXPECT_EQ(TaskData::read(ok->toJson())->toJson(), ok->toJson());
  // Line and index are both required and must be whole numbers. A numeric string, a fraction, an
  // absent index, an array and null each refuse the whole record, with no conversion tried.
  for (const nlohmann::json& bad : {nlohmann::json{{"TLineID", "30001"}, {"TIdx", 1}},
                                    nlohmann::json{{"TLineID", 30001}, {"TIdx", 1.5}},
                                    nlohmann::json{{"TLineID", 30001}}, nlohmann::json::array(), nlohmann::json()}) {
    EXPECT_FALSE(TaskData::read(bad)) << bad.dump();
  }
  // With good ids the other fields are repaired instead of refused: the unknown state 9 becomes
  // locked, and the array given as condition becomes an object, so progress reads as 0 below.
  auto odd = TaskData::read({{"TLineID", 30001}, {"TIdx", 1}, {"TState", 9}, {"TCond", {1, 2}}});
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->TState, TASK_STATE_LOCK);
  EXPECT_TRUE(odd->TCond.is_object());
  EXPECT_EQ(taskObj(*odd, row(5)).getPerCount(), 0);
}

TEST_F(TaskRecord, TimeHelpersAndTheRegistryThatClosesWithTheTaskScreen) {
  // 3725 is 1 * 3600 + 2 * 60 + 5. Negative spans clamp to zero.
  EXPECT_EQ(everyDayTime::getNotYmdHMS(3725), (everyDayTime::HMS{1, 2, 5}));
  EXPECT_EQ(everyDayTime::getNotYmdHMS(59), (everyDayTime::HMS{0, 0, 59}));
  EXPECT_EQ(everyDayTime::getNotYmdHMS(-5), (everyDayTime::HMS{0, 0, 0}));

  int ticks = 0;
  EXPECT_EQ(everyDayTime::addTimeEvent([&] { ++ticks; }, 1.0), 1);
  // It adds 100 so that a single tick after its removal would push the sum past the limit checked
  // below.
  const int second = everyDayTime::addTimeEvent([&] { ticks += 100; }, 1.0);
  EXPECT_EQ(second, 2);
  everyDayTime::rmvTimeEvent(second);
  runFor(2.2);
  EXPECT_GE(ticks, 1);
  EXPECT_LT(ticks, 100);
  // The exit event empties the registry and also stops the ticking, which the second run of the
  // clock proves.
  ObjNotificationM->postEvent(TASK_EXIT);
  EXPECT_EQ(everyDayTime::timeEventCount(), 0u);
  const int before = ticks;
  runFor(2.2);
  EXPECT_EQ(ticks, before);
  // A new life counts from 1 again; so does the registry of a new model set,
  // whatever the last one left open.
  EXPECT_EQ(everyDayTime::addTimeEvent([] {}, 1.0), 1);
  // Both timers stay registered when the test returns, so their callbacks capture nothing that
  // dies with it.
  EXPECT_EQ(everyDayTime::addTimeEvent([] {}, 1.0), 2);
}

TEST_F(TaskRecord, ARegistryLeftOpenByAnEarlierSetStartsAfresh) {
  int ticks = 0;
  // Run after the test above, which leaves two timers open, the first handle must still be 1 and
  // not 3.
  EXPECT_EQ(everyDayTime::addTimeEvent([&] { ++ticks; }, 1.0), 1);
  EXPECT_EQ(everyDayTime::timeEventCount(), 1u);
  runFor(1.2);
  EXPECT_EQ(ticks, 1);
  // Closes the registry while `ticks`, which the callback holds by reference, is still alive.
  ObjNotificationM->postEvent(TASK_EXIT);
}

}  // namespace
}  // namespace orv::app::models_test
