// Software drawing of a normal and a greyed button side by side with two
// gain bars floating above them.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/nodeGray.h"
#include "engine/nodes/Layer.h"
#include "support/FramePixels.h"
#include "support/ShippedColours.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::Color4B;

constexpr Color4B kKit2Background{30, 60, 200, 255};
const char* const kButtonPic = "res/common/texture/button/btn_1.png";
const char* const kBarPlatePic = "res/common/texture/background/bg_name_8.png";
// The coin's gold.
bool coinGold(Color4B c) { return c.r > 180 && c.g > 120 && c.b < 110; }
uint8_t luma(Color4B c) { return static_cast<uint8_t>(0.299 * c.r + 0.587 * c.g + 0.114 * c.b + 0.5); }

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
  // The pixel is of the button's face, of the bar's plate or of the background.
  static bool button(Color4B got) {
    return orv::test::nearestTo(got, orv::test::meanColourOf(kButtonPic),
                                {kKit2Background, orv::test::meanColourOf(kBarPlatePic)});
  }
  static bool barPlate(Color4B got) {
    return orv::test::nearestTo(got, orv::test::meanColourOf(kBarPlatePic),
                                {kKit2Background, orv::test::meanColourOf(kButtonPic)});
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
  // The luminance of the normal button's colour at the same point of its face.
  const Color4B face = at(400, 200);
  EXPECT_TRUE(close(g, {luma(face), luma(face), luma(face), 255}, 3)) << int(g.r) << " " << int(luma(face));
  EXPECT_TRUE(button(face));
  EXPECT_TRUE(button(at(400 + 30, 200 + 20)));            // towards its top-right corner
  EXPECT_TRUE(close(at(400 + 45, 200), kKit2Background));  // past its right edge (80 wide)

  // The second bar at the show point: its plate, its coin left of the middle.
  EXPECT_TRUE(barPlate(at(345, 400)));
  bool coinSeen = false;
  for (float x = 400; x < 550 && !coinSeen; x += 2) coinSeen = coinGold(at(x, 400));
  EXPECT_TRUE(coinSeen);
  // The first bar above it, part faded into the background.
  Color4B risen = at(400, 440);
  EXPECT_FALSE(close(risen, kKit2Background, 10));
  EXPECT_FALSE(close(risen, orv::test::meanColourOf(kBarPlatePic), 10));
  EXPECT_TRUE(close(at(400, 520), kKit2Background));
}

}  // namespace
}  // namespace orv::app
