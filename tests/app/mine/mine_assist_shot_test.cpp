// A picture of the assist screen as the software renderer draws it: an
// invited gold mine with its discoverer and one helper, a free slot, and
// the screen's own bars. Kept under ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/assist/UIAssistMineController.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::mine_assist_shot_test {
namespace {

using Json = nlohmann::json;

class MineAssistShot : public test::ShotFixture {
 protected:
  MineAssistShot() { TimeEventM->syncSevTime(1767225600); }
  static Json slot(int pos, int64_t player, const char* nick, int64_t start) {
    return {{"Pos", pos},
            {"Idx", player == 0 ? 0 : 4},
            {"PlayerIf", {{"PlayerID", player}, {"Nickname", nick}, {"MID", player == 0 ? 0 : 2}, {"Lvl", 35}}},
            {"HeroFmt", {{"HeroLst", Json::array()}}},
            {"Power", player == 0 ? 0 : 8000},
            {"ReHeroID", 3},
            {"AddValue", 15},
            {"StartMineT", start},
            {"LstCountT", start},
            {"LJEncRes", 0},
            {"BeRobRes", 0}};
  }
};

TEST_F(MineAssistShot, AnInvitedGoldMineWithAFreeSlot) {
  const int64_t start = 1767225600 - 600;
  const Json mine = {
      {"MineType", 1},
      {"TimeType", 2},
      {"ZoneID", 4},
      {"MinePNum", 3},
      {"MinePLst", Json::array({slot(0, 71, "Rowan", start), slot(1, 72, "Hazel", start + 60), slot(2, 0, "", 0)})}};
  auto ui = mineUi::UIAssistMineController::open(mine);
  ASSERT_TRUE(ui);
  runFor(2.5);
  frame();
  auto* screen = dynamic_cast<mineUi::UIAssistMineController*>(ui->getControler());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->idx(), 4);
  // The invited mine stands on the screen's page view, with the offers
  // panel ready and hidden.
  ASSERT_TRUE(screen->page());
  EXPECT_TRUE(screen->page()->getParent());
  ASSERT_TRUE(screen->heroPanel());
  EXPECT_FALSE(screen->heroPanel()->shown());
  // The model counts the shown mine down to its end.
  ASSERT_TRUE(mineM->getAssistTime());
  EXPECT_EQ(*mineM->getAssistTime(), 6 * 3600 - 600);
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/mine_assist.png");
  // The arrows and the record button of the mine screen are not drawn.
  for (const char* hidden : {"Button_upon", "Button_next", "Button_defense_record", "Button_get_help"}) {
    auto* n = screen->uiWidget()->seekByName(hidden);
    ASSERT_TRUE(n) << hidden;
    EXPECT_FALSE(n->isVisible()) << hidden;
  }
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
  EXPECT_FALSE(mineM->getAssistTime());
}

}  // namespace
}  // namespace orv::app::mine_assist_shot_test
