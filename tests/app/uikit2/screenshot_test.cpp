// Software drawing of a normal and a greyed button side by side with two
// gain bars floating above them.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/nodeGray.h"
#include "engine/nodes/Layer.h"
#include "support/FramePixels.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::Color4B;

constexpr Color4B kKit2Background{30, 60, 200, 255};
constexpr Color4B kKit2Button{200, 140, 30, 255};  // btn_1
constexpr Color4B kBarPlate{60, 160, 60, 255};  // bg_name_8
constexpr Color4B kCoin{250, 210, 40, 255};

class Kit2Screenshot : public test::Kit2Fixture {
 protected:
  Kit2Screenshot() : test::Kit2Fixture(engine::HeadlessOptions{true}) {
    scene->addChild(engine::LayerColor::create(kKit2Background, {1136, 640}), -10);
  }
  Color4B at(float x, float y) {
    auto img = director->readLastFrame();
    EXPECT_TRUE(img);
    return img ? orv::test::designPixel(*img, x, y) : Color4B{};
  }
  static bool close(Color4B got, Color4B want, int tol = 2) {
    return orv::test::nearColour(got, want, tol);
  }
};

TEST_F(Kit2Screenshot, GreyedButtonBesideANormalOneUnderTwoGainBars) {
  auto normal = CustomButton::create("OK", 1);
  normal->setPosition(400, 200);
  scene->addChild(normal);
  auto greyed = CustomButton::create("OK", 2);
  greyed->setPosition(700, 200);
  scene->addChild(greyed);
  nodeGray grey(greyed.get());

  auto bars = FloatInfoBar::getInstance(550, 400);
  bars->addBar2({ERK_Coin, 0, "金币"}, 100);
  bars->addBar2({ERK_Coin, 0, "金币"}, 50);
  bars->play();
  stepFor(0.7);  // the second bar has popped; the first rose a third of its way and is fading
  frame(kStep);

  Color4B g = at(700, 200);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_TRUE(close(g, {145, 145, 145, 255})) << int(g.r);  // the luminance of the button's colour
  EXPECT_TRUE(close(at(400, 200), kKit2Button));
  EXPECT_TRUE(close(at(400 + 35, 200 + 25), kKit2Button));  // near its top-right corner
  EXPECT_TRUE(close(at(400 + 45, 200), kKit2Background));   // past its right edge (80 wide)

  // The second bar at the show point: its plate, its coin left of the middle.
  EXPECT_TRUE(close(at(345, 400), kBarPlate));
  bool coinSeen = false;
  for (float x = 400; x < 550 && !coinSeen; x += 2) coinSeen = close(at(x, 400), kCoin);
  EXPECT_TRUE(coinSeen);
  // The first bar above it, part faded into the background.
  Color4B risen = at(400, 440);
  EXPECT_FALSE(close(risen, kKit2Background, 10));
  EXPECT_FALSE(close(risen, kBarPlate, 10));
  EXPECT_TRUE(close(at(400, 520), kKit2Background));
}

}  // namespace
}  // namespace orv::app
