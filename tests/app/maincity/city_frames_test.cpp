// The main city drawn through the software renderer, frame after frame:
// its layers stand still behind the walking figures, the mist and the
// buildings' animations, so most frames start from a kept picture of them,
// and every frame is the frame SDL draws alone.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "support/SdlTwin.h"

namespace orv::app::models_test {
namespace {

class CityFrames : public ModelsFixture {
 protected:
  CityFrames() : ModelsFixture(engine::HeadlessOptions{true}) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Exp", 10}, {"MID", 5}});
  }
};

TEST_F(CityFrames, EveryFrameOfTheCityIsSdlsFrame) {
  auto* software = dynamic_cast<engine::SdlRenderer*>(&director->renderer());
  ASSERT_NE(software, nullptr);
  test::SdlTwin sdl;
  ASSERT_TRUE(sdl.ready());
  auto city =
      ScenesM->addCCSUI(std::make_shared<UIMainCityController>(), Menu::kMainCityLayout, Menu::kMainCityName);
  ASSERT_NE(city, nullptr);
  ObjNotificationM->postEvent(ALTAR_CAN_CALL, EventData{{"marker", true}});
  ObjNotificationM->postEvent(INSTANCE_RED_SHOW, EventData{{"isShow", true}});
  int compared = 0, fromPicture = 0;
  for (int f = 0; f < 48; ++f) {
    frame();
    auto differing = sdl.differingPixels(*director);
    ASSERT_TRUE(differing.has_value());
    ASSERT_EQ(*differing, 0) << "frame " << f << " (" << software->repeatedDraws()
                             << " draws from the kept picture)";
    ++compared;
    fromPicture += software->repeatedDraws() > 0;
  }
  EXPECT_EQ(compared, 48);
  EXPECT_GT(fromPicture, 24);
  EXPECT_GT(software->drawnBy().own, 0);
}

}  // namespace
}  // namespace orv::app::models_test
