// Headless software drawing of the kit's overlays over a plain background:
// the message box's mask, the prompt's backdrop, the toast without one, and
// the kit's own pictures where the widgets place them.
#include <gtest/gtest.h>

#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "engine/nodes/Layer.h"
#include "support/FramePixels.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Color4B;

constexpr Color4B kBackground{200, 200, 200, 255};
constexpr Color4B kPlate{40, 60, 120, 255};    // bg_1
constexpr Color4B kButton{200, 140, 30, 255};  // btn_1
constexpr Color4B kArea{30, 100, 90, 255};     // bg_51
constexpr Color4B kToast{120, 40, 110, 255};   // bg_18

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
  EXPECT_TRUE(close(at(plateX + 10, plateY + 10), kPlate));
  EXPECT_TRUE(close(at(plateX + 535, plateY + box->getHeight() - 10), kPlate));
  for (float x : {413.0f, 568.0f, 723.0f}) EXPECT_TRUE(close(at(x, plateY + 52), kButton)) << x;
  EXPECT_TRUE(close(at(plateX + 20, plateY + 52), kPlate));  // in the side margin

  PromptPanel::open(98);
  runFor(0.35);  // popped in
  uint8_t twice = darkened({125, 180});
  for (auto [x, y] : {std::pair{2.0f, 2.0f}, {1133, 637}}) EXPECT_TRUE(close(at(x, y), {twice, twice, twice, 255}));
  // The prompt's plate is centred; its one button sits in the middle at the bottom.
  EXPECT_TRUE(close(at(568, 190 + 43), kButton));
  EXPECT_TRUE(close(at(568 - 100, 190 + 43), kPlate));  // where the cancel button would be
  EXPECT_TRUE(close(at(568 + 100, 190 + 43), kPlate));
  EXPECT_TRUE(close(at(568 - 190, 190 + 230), kArea));

  // In the running scene (depth 9999), above the prompt.
  auto toast = InfoPanel::create();
  toast->setText("aaaa");
  toast->fadeInOut(maincityOwner(), std::nullopt, scene.get());
  runFor(1.0);
  EXPECT_TRUE(close(at(540, 310), kToast));
  EXPECT_TRUE(close(at(2, 2), {twice, twice, twice, 255}));  // no darkening of its own
  EXPECT_TRUE(close(at(1133, 320), {twice, twice, twice, 255}));
  runFor(1.85);
  EXPECT_EQ(toast->getParent(), nullptr);
  EXPECT_TRUE(close(at(540, 310), kArea));
}

}  // namespace
}  // namespace orv::app
