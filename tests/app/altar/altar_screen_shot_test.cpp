// A picture of the altar as the software renderer draws it: the coin panel
// counting down to its next free summon beside the diamond panel with a free
// summon ready, with the bars. Kept under ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/altar/AltarM.h"
#include "app/uitab/altar/UIAltarController.h"
#include "app/uitab/altar/altarSouls.h"
#include "app/uitab/altar/altarTwin.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::altar_screen_shot_test {
namespace {

using Json = nlohmann::json;

class AltarScreenShot : public test::ShotFixture {};

TEST_F(AltarScreenShot, TheCoinPanelCountsDownBesideAReadyDiamondSummon) {
  TimeEventM->syncSevTime(1767225600);
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  altarM->init(Json{{"FirstInTime", now - 90000},
                    {"CoinFreeClNum", 2},
                    {"CoinLastFreeClT", now - 100},
                    {"DmdLastFreeClT", 0},
                    {"DmdByOneNum", 3},
                    {"SoulNum", 0}});
  auto ui = MenuM->clickAltar();
  ASSERT_TRUE(ui);
  runFor(2.5);
  frame();
  auto screen = altar::altarScreenOf(ui.get());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->mystical() && screen->epic());
  EXPECT_TRUE(screen->mystical()->timeDown()->counting());
  EXPECT_TRUE(screen->epic()->freeLabel()->isFree());
  EXPECT_EQ(screen->epic()->pityText(), "7次召唤必得英雄");
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/altar.png");
  // The coin plate glows warm, the diamond plate cool.
  auto* coinPlate = screen->mystical()->uiWidget();
  auto* dmdPlate = screen->epic()->uiWidget();
  const engine::Vec2 c = coinPlate->convertToWorldSpace({30, 280});
  const engine::Vec2 d = dmdPlate->convertToWorldSpace({30, 280});
  const engine::Color4B warm = orv::test::designPixel(*shot, c.x, c.y);
  const engine::Color4B cool = orv::test::designPixel(*shot, d.x, d.y);
  EXPECT_GT(warm.r, warm.b);
  EXPECT_GT(cool.b, cool.r);
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

TEST_F(AltarScreenShot, TheSoulPanelGreyedBelowItsVipLevel) {
  TimeEventM->syncSevTime(1767225600);
  Player->setVipLvl(8);
  auto ui = MenuM->clickAltar();
  ASSERT_TRUE(ui);
  runFor(2.5);
  auto screen = altar::altarScreenOf(ui.get());
  ASSERT_TRUE(screen);
  screen->addSouls(5);  // as the soul-hero reply does
  ASSERT_TRUE(screen->souls());
  EXPECT_FALSE(screen->souls()->isOpen());
  screen->lv()->jumpToRight();
  runFor(0.5);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/altar_souls.png");
  // Grey: the violet plate has lost its colour.
  const engine::Vec2 p = screen->souls()->uiWidget()->convertToWorldSpace({30, 280});
  const engine::Color4B grey = orv::test::designPixel(*shot, p.x, p.y);
  EXPECT_NEAR(grey.r, grey.b, 12);
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::altar_screen_shot_test
