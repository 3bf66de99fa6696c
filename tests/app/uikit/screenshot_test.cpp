// Headless software drawing of the kit's overlays over a plain background:
// the message box's mask, the prompt's backdrop, the toast without one, and
// the kit's own pictures where the widgets place them.
#include <gtest/gtest.h>

#include <vector>

#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "engine/nodes/Layer.h"
#include "support/FramePixels.h"
#include "support/ShippedColours.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Color4B;

constexpr Color4B kBackground{200, 200, 200, 255};
const char* const kPlatePic = "res/common/texture/background/bg_1.png";
const char* const kButtonPic = "res/common/texture/button/btn_1.png";
const char* const kAreaPic = "res/common/texture/background/bg_51.png";
const char* const kToastPic = "res/common/texture/background/bg_18.png";

class KitScreenshot : public test::KitFixture {
 protected:
  KitScreenshot() : test::KitFixture(engine::HeadlessOptions{true}) {
    // A colour layer, not a picture, behind everything.
    scene->addChild(engine::LayerColor::create(kBackground, {1136, 640}), -10);
  }
  // The pixel at a point of the design area (y up).
  Color4B at(float x, float y) {
    auto img = director->readLastFrame();
    EXPECT_TRUE(img);
    return img ? orv::test::designPixel(*img, x, y) : Color4B{};
  }
  // The background darkened by black layers of these alphas, one over another.
  static uint8_t darkened(std::initializer_list<int> alphas) {
    double v = kBackground.r;
    for (int a : alphas) v *= (255.0 - a) / 255.0;
    return static_cast<uint8_t>(v + 0.5);
  }
  static bool close(Color4B got, Color4B want, int tol = 2) {
    return orv::test::nearColour(got, want, tol);
  }
  // Whether the pixel is of the picture rather than of the kit's other
  // pictures or the background.
  bool drawnOf(Color4B got, const char* picture) const {
    std::vector<Color4B> others;
    for (const char* p : {kPlatePic, kButtonPic, kAreaPic, kToastPic})
      if (p != picture) others.push_back(orv::test::meanColourOf(p));
    const Color4B want = orv::test::meanColourOf(picture);
    for (const Color4B& o : others)
      if (orv::test::colourDistance(got, o) <= orv::test::colourDistance(got, want)) return false;
    return orv::test::colourDistance(got, want) < orv::test::colourDistance(got, kBackground);
  }
};

TEST_F(KitScreenshot, MessageBoxPromptAndToast) {
  auto box = UIMsg::create(nullptr, std::vector<MsgButton>{{"A", nullptr, {}}, {"B", nullptr, {}}, {"C", nullptr, {}}});
  box->setString("aaaa");
  scene->addChild(box);
  frame();
  uint8_t once = darkened({125});
  for (auto [x, y] : {std::pair{2.0f, 2.0f}, {1133, 2}, {2, 637}, {1133, 637}})
    EXPECT_TRUE(close(at(x, y), {once, once, once, 255})) << x << "," << y;
  float plateX = (1136 - 545) / 2.0f, plateY = box->content().getPositionY();
  // Inside the plate's two far corners, clear of its rim.
  EXPECT_TRUE(drawnOf(at(plateX + 20, plateY + 20), kPlatePic));
  EXPECT_TRUE(drawnOf(at(plateX + 525, plateY + box->getHeight() - 20), kPlatePic));
  for (float x : {413.0f, 568.0f, 723.0f}) EXPECT_TRUE(drawnOf(at(x, plateY + 52), kButtonPic)) << x;
  EXPECT_TRUE(drawnOf(at(plateX + 20, plateY + 52), kPlatePic));  // in the side margin

  PromptPanel::open(98);
  runFor(0.35);  // popped in
  uint8_t twice = darkened({125, 180});
  for (auto [x, y] : {std::pair{2.0f, 2.0f}, {1133, 637}}) EXPECT_TRUE(close(at(x, y), {twice, twice, twice, 255}));
  // The prompt's plate is centred; its one button sits in the middle at the bottom.
  EXPECT_TRUE(drawnOf(at(568, 190 + 43), kButtonPic));
  EXPECT_TRUE(drawnOf(at(568 - 100, 190 + 43), kPlatePic));  // where the cancel button would be
  EXPECT_TRUE(drawnOf(at(568 + 100, 190 + 43), kPlatePic));
  EXPECT_TRUE(drawnOf(at(568 - 190, 190 + 230), kAreaPic));

  // In the running scene (depth 9999), above the prompt.
  auto toast = InfoPanel::create();
  toast->setText("aaaa");
  toast->fadeInOut(maincityOwner(), std::nullopt, scene.get());
  runFor(1.0);
  EXPECT_TRUE(drawnOf(at(540, 310), kToastPic));
  EXPECT_TRUE(close(at(2, 2), {twice, twice, twice, 255}));  // no darkening of its own
  EXPECT_TRUE(close(at(1133, 320), {twice, twice, twice, 255}));
  runFor(1.85);
  EXPECT_EQ(toast->getParent(), nullptr);
  EXPECT_TRUE(drawnOf(at(540, 310), kAreaPic));
}

}  // namespace
}  // namespace orv::app
