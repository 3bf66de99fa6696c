// The tasks end to end: the built client in the built server's world. A
// daily claim pays and fills liveness until a box may open, the box claims,
// the control path's change and a line's next task arrive as change pushes,
// the stamina meal claims inside its window, and both day-change forms reach
// the task manager (the plain one empties liveness; the one with new tasks
// loads them).
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/PlayerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/task/TaskM.h"

namespace orv::app {
namespace {

using namespace luaDefine;

class TaskRoad : public DevServerClient {
 protected:
  void ctl(std::vector<std::string> args) {
    std::string out;
    ASSERT_EQ(server->ctl(args, &out), 0) << out;
  }
  bool wait(const std::function<bool()>& done) { return until(done, 60.0, 1.0 / 32); }
  int stateOf(int line, int idx) const {
    auto t = TaskM ? TaskM->getTaskObjByLineID(line, idx) : nullptr;
    return t ? t->getState() : -1;
  }
  // Claims a task through the main city, as the task screen does; done once paid.
  bool claim(int line, int idx) {
    auto city = screenGlobals().MaincityUIC.lock();
    bool done = false;
    if (!city || !TaskM->getTaskEnc(line, idx, city.get(), [&done] { done = true; })) return false;
    return wait([&] { return done; });
  }
};

TEST_F(TaskRoad, ClaimsBoxesPushesTheMealAndBothDayChanges) {
  ASSERT_NO_FATAL_FAILURE(writeEnterGameAtLevel(5));
  server = std::make_unique<DevServerProcess>(serverDir, std::vector<std::string>{"--mail-push-secs", "3600"});
  ASSERT_TRUE(server->started());
  (void)server->waitReady();
  // The server's day stands at 11:58, two minutes before lunch.
  const int64_t zone = orv::app::config().QzServTimeZone * 3600LL;
  const int64_t local = ((static_cast<int64_t>(std::time(nullptr)) + zone) % 86400 + 86400) % 86400;
  const int64_t toMorning = ((11 * 3600 + 58 * 60 - local) % 86400 + 86400) % 86400;
  if (toMorning > 0) {
    ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+" + std::to_string(toMorning)}));
  }
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(wait([] { return TaskM && TaskM->loaded(); }));
  EXPECT_EQ(TaskM->getLiveness(), 35);
  ASSERT_EQ(TaskM->getLiveBoxLstOpen().size(), 2u);  // level 5 opens boxes 1 and 2
  EXPECT_FALSE(TaskM->getLiveBoxLstOpen().at(2).canGet);
  EXPECT_EQ(stateOf(30009, 1), TASK_STATE_UNFINISH);

  // A daily claim pays and brings box 2 within reach.
  const int64_t coin = Player->getCoin();
  ASSERT_TRUE(claim(30001, 1));
  EXPECT_EQ(Player->getCoin(), coin + 2000);
  EXPECT_EQ(TaskM->getTaskObjByLineID(30001, 1), nullptr);
  EXPECT_EQ(TaskM->getLiveness(), 55);
  EXPECT_TRUE(TaskM->getLiveBoxLstOpen().at(2).canGet);
  bool boxed = false;
  ASSERT_TRUE(TaskM->getLiveBox(2, screenGlobals().MaincityUIC.lock().get(), [&] { boxed = true; }));
  ASSERT_TRUE(wait([&] { return boxed; }));
  EXPECT_TRUE(TaskM->getLiveBoxLstOpen().at(2).hasGet);
  EXPECT_EQ(Player->getCoin(), coin + 2000 + 8000);

  // The server's changes come as pushes: one from the control path, and the
  // main line's next task once the first is claimed.
  ASSERT_NO_FATAL_FAILURE(ctl({"task", "12345", "30003", "1", "2", "1"}));
  ASSERT_TRUE(wait([&] { return stateOf(30003, 1) == TASK_STATE_UNGETENC; }));
  ASSERT_TRUE(claim(10001, 1));
  ASSERT_TRUE(wait([&] { return stateOf(10001, 2) == TASK_STATE_UNFINISH; }));

  // Lunch: the record in progress becomes claimable inside its window.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+300"}));
  ASSERT_TRUE(wait([&] { return stateOf(30009, 1) == TASK_STATE_UNGETENC; }));
  ASSERT_TRUE(claim(30009, 1));
  EXPECT_EQ(TaskM->getTaskObjByLineID(30009, 1), nullptr);

  // The city opens the box a level-up reaches.
  Player->setLvl(10);
  ObjNotificationM->postEvent(PLAYER_LEVEL_UP);
  EXPECT_EQ(TaskM->getLiveBoxLstOpen().count(3), 1u);

  // The plain day change: the tasks go on, liveness starts at 0.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+1d"}));
  ASSERT_TRUE(wait([&] { return TaskM->getLiveness() == 0 && TaskM->getTaskObjByLineID(30009, 1) != nullptr; }));
  EXPECT_EQ(stateOf(30003, 1), TASK_STATE_UNGETENC);
  EXPECT_EQ(TaskM->getTaskObjByLineID(30001, 1), nullptr);

  // The day change with a new task section: the daily tasks start again.
  ASSERT_NO_FATAL_FAILURE(ctl({"crossday", "12345"}));
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+1d"}));
  ASSERT_TRUE(wait([&] { return stateOf(30001, 1) == TASK_STATE_UNFINISH; }));
  EXPECT_EQ(stateOf(30003, 1), TASK_STATE_UNFINISH);
  EXPECT_EQ(TaskM->getLiveness(), 0);
}

}  // namespace
}  // namespace orv::app
