// The task screen as a player sees it, drawn by the software renderer
// against the built server: the daily tab after a claim, its liveness bar
// with the box it reached glowing. The picture goes to ORVANE_SHOT_DIR, or
// to "task-shots" in the test's working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/login/DevServerClient.h"
#include "app/models/task/TaskM.h"
#include "app/uitab/task/UITaskController.h"
#include "app/devworld/ShotKeeper.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

namespace orv::app {
namespace {

class TaskShots : public DevServerClient {
 protected:
  TaskShots() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ShotKeeper shots{*director, "task-shots"};
};

TEST_F(TaskShots, TheDailyTabWithAGlowingBox) {
  server = std::make_unique<DevServerProcess>(serverDir, std::vector<std::string>{"--mail-push-secs", "3600"});
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([] { return TaskM && TaskM->loaded(); }, 30.0, 1.0 / 32));
  auto opened = MenuM->clicTask();
  ASSERT_TRUE(opened);
  runFor(1.0);
  auto* screen = dynamic_cast<UITaskController*>(opened->controllerPtr().get());
  ASSERT_NE(screen, nullptr);
  screen->selectKind(UITaskController::kDailyKind);
  screen->tapRowButton(30001, 1);
  ASSERT_TRUE(until([&] { return screen->box(2) && screen->box(2)->effectShown(); }, 30.0, 1.0 / 32));
  runFor(0.5);
  EXPECT_GT(shots.keep("task_daily_tab.png", engine::Rect(300, 80, 536, 460)), 20u);
  screen->closeScreen();
  runFor(0.5);
}

}  // namespace
}  // namespace orv::app
