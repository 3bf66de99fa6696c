// A picture of the dealt cards as the software renderer draws them: a game
// three turns in, its opened cards face up in their frames, the others face
// down showing the next turn's price. Kept under ORVANE_SHOT_DIR when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/altar/heroCard/HeroCardHost.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::hero_card_host {
namespace {

class HeroCardDealtShot : public HeroCardHost {
 protected:
  HeroCardDealtShot() : HeroCardHost(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(HeroCardDealtShot, TheDealtCards) {
  holdActivity(game(kIni, kEnd, Json::array({1, 2, 3})));
  open();
  settle(1.5);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/hero_cards.png");
  // A face-down card shows the teal back beside its mark; a face-up one its golden frame.
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const auto& card = grid().card(k);
    const engine::Vec2 mid = card.convertToWorldSpace({65, 82});
    if (card.getIsOpen()) {
      const engine::Vec2 edge = card.convertToWorldSpace({2, 82});
      const engine::Color4B gold = orv::test::designPixel(*shot, edge.x, edge.y);
      EXPECT_GT(gold.r, gold.b);
    } else {
      const engine::Color4B back = orv::test::designPixel(*shot, mid.x - 30, mid.y + 40);
      EXPECT_GT(back.g, back.r);
      EXPECT_TRUE(card.plate().isVisible());
      EXPECT_EQ(card.price().getString(), "5");
    }
  }
}

}  // namespace
}  // namespace orv::app::hero_card_host
