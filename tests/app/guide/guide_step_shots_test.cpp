// Pictures of a step drawn by the software renderer: a message step with its
// portrait and speech box, and a target step whose spotlight leaves the
// control clear while the rest of the screen darkens. With ORVANE_SHOT_DIR
// set the frames are written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/guide/GuideStepFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Image.h"

namespace orv::app::guide_test {
namespace {

class GuideStepShots : public GuideStepFixture {
 protected:
  void SetUp() override {
    useScreenWidth(1136, true);
    // A light screen under the tutorial, so that the dimming shows.
    scene->addChild(engine::LayerColor::create({200, 210, 220, 255}, {1136, 640}), -1);
  }
  engine::Image shot(const char* name) {
    frame();
    auto img = director->readLastFrame();
    EXPECT_TRUE(img);
    if (!img) return engine::Image(1, 1, {0, 0, 0, 0});
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*img, std::string(dir) + "/" + name);
    return *img;
  }
  static int brightness(const engine::Image& img, int x, int y) {
    auto p = img.pixel(x, y).value_or(engine::Color4B{0, 0, 0, 255});
    return (p.r + p.g + p.b) / 3;
  }
};

TEST_F(GuideStepShots, AMessageStepWithPortraitAndSpeechBox) {
  props::GuideStep step = messageStep(1, "Welcome to the valley, recruit.#Tap anywhere and we march on.");
  step.NpcPos = {0, 70};
  step.NpcScale = 1.4;
  step.NpcTitleColor = {0, 255, 255};
  step.NpcTitleFontSize = 28;
  step.MsgColor = {200, 255, 255};
  step.MsgFontSize = 25;
  step.MsgPos = {90, 10};
  step.MsgSize = {960, 150};
  step.LastFace = "15";
  ASSERT_TRUE(display->createGuide(step));
  runFor(0.5);
  engine::Image img = shot("guide_message_step.png");
  // Dimmed everywhere but where the box and the portrait are drawn (image
  // rows count from the top).
  const int dimmed = brightness(img, 1100, 40);
  EXPECT_LT(dimmed, 150);
  EXPECT_GT(dimmed, 60);
  EXPECT_NE(brightness(img, 600, 560), dimmed);  // the speech box
  EXPECT_NE(brightness(img, 110, 400), dimmed);  // the portrait
}

TEST_F(GuideStepShots, ATargetStepWithFingerAndSpotlight) {
  auto b = control("Fendohero", {700, 300}, {140, 70});
  props::GuideStep step = targetStep("Fendohero");
  step.PosArmFlipY = 2;
  step.NPCID = 2;
  step.NpcPos = {-40, 90};
  step.Msg = "#Your heroes wait in the hall.#Tap here.";
  step.MsgPos = {300, 420};
  step.MsgSize = {600, 120};
  ASSERT_TRUE(display->createGuide(step));
  runFor(0.5);
  ASSERT_NE(display->spotlight(), nullptr);
  EXPECT_FALSE(display->maskDims());
  engine::Image img = shot("guide_target_step.png");
  // The spotlight's hole leaves the screen round the control clear; far from
  // it the screen is dark.
  EXPECT_GT(brightness(img, 650, 300), brightness(img, 1100, 40) + 40);
  const int dark = brightness(img, 1100, 40);
  EXPECT_LT(dark, 150);
  // The hole's square and the bands round it meet without a seam.
  for (auto [x, y] : {std::pair{571, 340}, {572, 340}, {827, 340}, {828, 340}, {829, 340}, {700, 468}, {700, 469}})
    EXPECT_NEAR(brightness(img, x, y), dark, 2) << x << ", " << y;
}

}  // namespace
}  // namespace orv::app::guide_test
