// Pictures that point, drawn by the software renderer: the change arrows
// point right in their files (from the value before to the value after, as
// every screen lays them out), the compose chart turns its arrow a quarter
// counter-clockwise to point up at its target above and leaves it as drawn
// for a target on the right, and the artifact tooltip's pointer points right
// at the rows it stands beside.
#include <gtest/gtest.h>

#include <string>

#include "app/uikit/KitTestSupport.h"
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/FramePixels.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using orv::test::pointingName;
using orv::test::pointingOf;

// The yellow change arrow's fill (a gradient from (255, 230, 90) down to
// (200, 140, 20)), not its dark edge.
bool yellowFill(engine::Color4B c) { return c.a > 128 && c.r > 150 && c.g > 90 && c.b < 120; }

TEST(ChangeArrows, EachPointsRightInItsFile) {
  for (const char* file : {"res/common/texture/up_yellow.png", "res/common/texture/up_green.png",
                           "res/common/texture/up_red.png", "res/common/texture/up_blue.png"}) {
    SCOPED_TRACE(file);
    auto bytes = fs::readFile(std::string(orv::test::sourceRoot()) + "/" + file);
    ASSERT_TRUE(bytes);
    auto img = engine::decodeImage(*bytes);
    ASSERT_TRUE(img);
    EXPECT_STREQ(pointingName(pointingOf(*img, [](engine::Color4B c) { return c.a > 128; })), "right");
  }
}

class PointingPictures : public test::KitFixture {
 protected:
  PointingPictures() : test::KitFixture(engine::HeadlessOptions{true}) {}
  engine::Image shot() {
    frame();
    return director->readLastFrame().value_or(engine::Image{});
  }
};

TEST_F(PointingPictures, TheComposeChartsArrowPointsAtItsTarget) {
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal ? "the target on the right" : "the target above");
    CompMaterial stone;
    stone.ID = 26001;
    stone.Num = 1;
    stone.TotalNum = 1;
    auto chart = EquipCompChart::create(1, {stone}, 1, {}, horizontal);
    chart->setPosition(568, 320);
    // The arrow alone: the icons and counts would cover its ends.
    for (const auto& child : chart->getChildren()) child->setVisible(child.get() == chart->connector());
    scene->addChild(chart);
    EXPECT_STREQ(pointingName(pointingOf(shot(), yellowFill)), horizontal ? "right" : "up");
    chart->removeFromParent();
  }
}

TEST_F(PointingPictures, TheArtifactTooltipsPointerPointsRightAtTheRows) {
  auto tip = artifactAttrIntroduce::create();
  tip->setPosition(600, 320);
  tip->setVisible(true);
  scene->addChild(tip);
  const engine::Image img = shot();
  // The pointer stands just past the tooltip's right edge, at its middle.
  const engine::Vec2 at =
      tip->convertToWorldSpace({artifactAttrIntroduce::kWidth + 6, artifactAttrIntroduce::kHeight / 2});
  const int x = static_cast<int>(at.x), y = orv::test::kDesignHeight - 1 - static_cast<int>(at.y);
  auto pointerFill = [](engine::Color4B c) { return orv::test::nearColour(c, {220, 190, 120, 255}, 40); };
  EXPECT_STREQ(pointingName(pointingOf(img, pointerFill, {x - 8, y - 16, x + 10, y + 16})), "right");
}

}  // namespace
}  // namespace orv::app
