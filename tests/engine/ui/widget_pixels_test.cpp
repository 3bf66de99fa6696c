#include <gtest/gtest.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace orv::engine::ui {
namespace {

// Real drawing through the software renderer and the TrueType fonts.
class WidgetPixelsTest : public orv::test::EngineFixture {
 protected:
  WidgetPixelsTest() : orv::test::EngineFixture(HeadlessOptions{true}) {}
  // The pixel at a design point (y up); the frame is the design size.
  Color4B at(const Image& img, int x, int y) { return img.pixel(x, 640 - 1 - y).value_or(Color4B{}); }
  orv::test::ScopedWritableDir files;
};

TEST_F(WidgetPixelsTest, RoundedClippingCutsTheCornersOfWhatIsInside) {
  files.write("res/uitest/white.png", "");
  ASSERT_TRUE(writePng(Image(100, 100, {255, 255, 255, 255}), files.file("res/uitest/white.png")));
  auto clip = Layout::create();
  clip->setContentSize({100, 100});
  clip->setPosition(100, 100);
  clip->setRoundedClipping(30);
  clip->addChild(ImageView::create("res/uitest/white.png"));
  scene->addChild(clip);
  frame();
  auto img = director->readLastFrame();
  ASSERT_TRUE(img);
  EXPECT_EQ(at(*img, 150, 150).r, 255);  // the middle
  EXPECT_EQ(at(*img, 101, 150).r, 255);  // the middle of an edge
  EXPECT_EQ(at(*img, 102, 102).r, 0);    // a cut corner
  EXPECT_EQ(at(*img, 197, 197).r, 0);
  EXPECT_EQ(at(*img, 112, 112).r, 255);  // inside the rounding
}

TEST_F(WidgetPixelsTest, TextIsDrawnInsideItsContentRectangle) {
  auto text = Text::create("测试", "", 40);
  text->setTextColor({255, 0, 0, 255});
  text->enableOutline({0, 0, 255, 255}, 2);
  text->setPosition(400, 300);
  scene->addChild(text);
  frame();
  auto img = director->readLastFrame();
  ASSERT_TRUE(img);
  Size s = text->getContentSize();
  ASSERT_GT(s.width, 40);
  int inside = 0, outside = 0;
  for (int y = 280; y < 360; ++y)
    for (int x = 380; x < 520; ++x) {
      Color4B c = at(*img, x, y);
      if (c.r < 200 || c.g > 60) continue;  // only the red body
      bool in = x >= 400 && x < 400 + s.width && y >= 300 && y < 300 + s.height;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace orv::engine::ui
