#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

class SoftwareScreenshot : public test::EngineFixture {
 protected:
  SoftwareScreenshot() : test::EngineFixture(HeadlessOptions{true}) {}
};

TEST_F(SoftwareScreenshot, DrawsASmallSceneAndWritesItAsPng) {
  auto* backend = dynamic_cast<HeadlessBackend*>(&director->backend());
  ASSERT_TRUE(backend && backend->drawsPixels());
  scene->addChild(LayerColor::create({0, 0, 255, 255}));  // blue background
  auto red = LayerColor::create({255, 0, 0, 255}, {100, 100});
  red->setPosition(0, 0);  // bottom left of the design area
  scene->addChild(red);
  auto missing = Sprite::create("res/none/hero_card.png");
  missing->setPosition(568, 320);
  scene->addChild(missing);
  frame();

  auto img = director->readLastFrame();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 1136);
  EXPECT_EQ(img->height, 640);
  EXPECT_EQ(img->pixel(10, 630), (Color4B{255, 0, 0, 255}));  // y up: bottom rows are red
  EXPECT_EQ(img->pixel(10, 10), (Color4B{0, 0, 255, 255}));
  // The missing picture spans (568, 320) to (632, 384) in the design area;
  // our skin covers the middle of it (its corners are rounded).
  auto centre = img->pixel(600, 640 - 352);
  ASSERT_TRUE(centre);
  EXPECT_NE(*centre, (Color4B{0, 0, 255, 255}));

  test::TempDir out;
  ASSERT_TRUE(writePng(*img, out.file("shot.png")));
  auto bytes = fs::readFile(out.file("shot.png"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  auto back = decodeImage(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(10, 630), (Color4B{255, 0, 0, 255}));
}

TEST_F(SoftwareScreenshot, SnapshotOfANodeKeepsItsOwnTransformOnly) {
  auto parent = Node::create();
  parent->setPosition(500, 300);
  auto box = LayerColor::create({0, 255, 0, 255}, {20, 10});
  box->setPosition(30, 40);
  parent->addChild(box);
  scene->addChild(parent);
  auto tex = director->snapshot(*box);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 1136);
  // Drawn at (30, 40) from the bottom left, ignoring the parent's offset.
  EXPECT_EQ(tex->image().pixel(35, 640 - 45), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(tex->image().pixel(535, 640 - 345)->a, 0);
}

}  // namespace
}  // namespace orv::engine
