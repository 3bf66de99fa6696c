// The card-flip result panel drawn headless after one successful prayer: the
// dark backdrop, the stones won, the prayer line with its chance and price,
// and the two buttons with the pray button's tag, kept as a PNG.
#include <gtest/gtest.h>

#include "app/devworld/ShotKeeper.h"
#include "app/altar/heroCard/HeroCardResultHost.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/FramePixels.h"

namespace orv::app::hero_card_result_test {
namespace {

class HeroCardResultShot : public HeroCardResultHost {
 protected:
  HeroCardResultShot() : HeroCardResultHost(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(HeroCardResultShot, TheResultPanelAfterOnePrayer) {
  activity(2);
  game(2, {1, 3, 6}, 1);
  panels();
  result->show();
  settle(0.5);
  frame(0);
  ShotKeeper shots{*director, "hero-card-shots"};
  EXPECT_GT(shots.keep("hero_card_result.png", engine::Rect(380, 140, 420, 280)), 10u);
  auto img = director->readLastFrame();
  ASSERT_TRUE(img);
  const engine::Color4B corner = orv::test::designPixel(*img, 5, 630);
  EXPECT_LT(corner.r + corner.g + corner.b, 60) << "the backdrop darkens the screen";
}

}  // namespace
}  // namespace orv::app::hero_card_result_test
