// Pictures of the mine screen as the software renderer draws it: each of
// its pages in turn (two own mines, the main page and the rob page) over
// the cavern, with the dots, the energy and the arrows. Kept under
// ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/minePage.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::mine_screen_shot_test {
namespace {

using Json = nlohmann::json;

// Loads a player and a mine block with two own mines and a running rob, opens the mine screen
// through the menu and draws each page in turn with the software renderer. The constructor must
// finish first, because the screen takes its pages from the model. Each frame is checked by one
// pixel of the background and is written out as a picture only on request.
class MineScreenShot : public test::ShotFixture {
 protected:
  MineScreenShot() {
    // The clock is set before `now` is read, since the stamps below are offsets from it; this
    // keeps the pictures the same from run to run.
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 40}, {"Coin", 5000}, {"VipLvl", 6}});
    Player->setLvl(40);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Birch", 10}; };
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    auto mine = [&](int own, int type, int64_t ago) {
      return Json{{"OwnIdx", own},
                  {"MineType", type},
                  {"TimeType", 1},
                  {"MStartMT", now - ago},
                  {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", 11}, {"FmtIdx", 1}}}}}},
                  {"LstSH4UT", 0},
                  {"LstSH4FT", 0}};
    };
    auto position = [&](int pos, int64_t playerId, int64_t start) {
      return Json{{"Pos", pos},
                  {"Idx", 1},
                  {"PlayerIf", {{"PlayerID", playerId}, {"Nickname", "Moss"}, {"MID", 1}, {"Lvl", 30}}},
                  {"HeroFmt", {{"HeroLst", {{{"HeroID", 3}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}}}}}},
                  {"Power", 5000},
                  {"ReHeroID", 3},
                  {"AddValue", 10},
                  {"StartMineT", start},
                  {"LstCountT", start},
                  {"LJEncRes", 0},
                  {"BeRobRes", 0}};
    };
    // StartBtT lies 30 s back and EndRobTime is 0, so the rob is still running and gets its page.
    // Slot 0 is held by player id 0 and slot 1 by 7001, which puts two defenders on that page.
    mineM->init({{"PlayerID", 20002},
                 {"MNum", 2},
                 {"MLst", {mine(1, 1, 600), mine(2, 2, 1200)}},
                 {"ReHeroNum", 0},
                 {"ReHeoLst", Json::array()},
                 {"Energy", 12},
                 {"LstRefreT", now},
                 {"LstBuyET", now},
                 {"BuyENum", 0},
                 {"LstHuntT", now},
                 {"HuntNum", 1},
                 {"StartBtT", now - 30},
                 {"EndRobTime", 0},
                 {"MineInfo",
                  {{"MineType", 1},
                   {"TimeType", 1},
                   {"ZoneID", 4},
                   {"MinePNum", 2},
                   {"MinePLst", {position(0, 0, now - 900), position(1, 7001, now - 300)}}}}});
  }
};

TEST_F(MineScreenShot, EveryPageOverTheCavern) {
  auto ui = MenuM->clickMine();
  ASSERT_TRUE(ui);
  // Lets the opening settle before the pages are counted.
  runFor(1.0);
  auto screen = mineUi::mineScreenOf(ui.get());
  ASSERT_TRUE(screen);
  ASSERT_GE(screen->pageCount(), 3u);
  EXPECT_EQ(screen->energyText(), "12/30");
  for (std::size_t i = 0; i < screen->pageCount(); ++i) {
    SCOPED_TRACE(i);
    // A scroll time of 0 jumps to the page; the half second after it lets the page settle before
    // the frame is drawn.
    screen->pageView()->scrollToPage(i, 0);
    runFor(0.5);
    frame();
    auto shot = director->readLastFrame();
    ASSERT_TRUE(shot);
    // Without the variable no file is written, but the pixel check below still runs.
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
      engine::writePng(*shot, std::string(dir) + "/mine_page_" + std::to_string(i) + ".png");
    // The lantern-lit rock at the top left corner of the screen is warm.
    const engine::Color4B rock = orv::test::designPixel(*shot, 200, 560);
    // Red at least as strong as blue is a loose test: it tolerates small changes in the art, yet
    // fails if a cold colour fills that corner.
    EXPECT_GE(rock.r, rock.b);
  }
  // The screen is closed by its real name, and one more frame is drawn to show that rendering goes
  // on without it.
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::mine_screen_shot_test
