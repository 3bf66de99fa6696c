// The toast's plate, its life on the clock and under a finger, and the
// plainer hint plate. Anchors assumed: the toast layer at its bottom left,
// the plate and its label at their centre.
#include <gtest/gtest.h>

#include "app/common/GlobalDefine.h"
#include "app/uitab/common/InfoPanel.h"
#include "engine/ui/Button.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;

// Runs InfoPanel and BaseInfoPanel in the fixture's scene on a virtual clock. A toast is created,
// given its text and started with fadeInOut, which puts it on a parent; runFor and touch then
// carry it to its end. The close callback adds the current time to closedAt, so a test can check
// both when it came and that it came once. With a hold time of s seconds the callback is expected
// at s + 0.3, and removal one second after that.
class Toast : public test::KitFixture {
 protected:
  Toast() {
    layer = engine::Node::create();
    scene->addChild(layer);
    // The int has no meaning as a number; only its address is used, as the identity of the
    // screen's owner.
    screen = ScreenRef{&owner, layer};
  }
  std::shared_ptr<InfoPanel> started(std::optional<double> seconds = std::nullopt) {
    auto t = InfoPanel::create();
    t->setText("aaaa");
    // Set before fadeInOut, so the callback is in place when the timeline starts.
    t->setCloseCallBackFun([this] { closedAt.push_back(now()); });
    t->fadeInOut(screen, seconds);
    return t;
  }
  int owner = 0;
  engine::NodePtr layer;
  ScreenRef screen;
  std::vector<double> closedAt;
};

TEST_F(Toast, PlateFitsTheTextWithItsMargins) {
  useLineFactor(1.5);
  auto t = InfoPanel::create();
  t->setText("你你你你你你你你你你");  // 200 x 30
  // The plate is the text plus 30 by 20: 200 + 30 and 30 + 20. getWidth adds only 20 to the text,
  // and the label stands at half of that, 110, while the plate's middle is at 115.
  EXPECT_EQ(t->plate().getContentSize(), (engine::Size{230, 50}));
  EXPECT_EQ(t->getWidth(), 220);
  EXPECT_EQ(t->getHeight(), 50);
  EXPECT_EQ(t->label().getPosition(), (Vec2{110, 25}));  // 5 left of the plate's middle
  t->setMoreColorText({{"aa", {255, 0, 0}}, {"aaa", {0, 255, 0}}});
  // The coloured pieces replace the first text and are measured together: 2 and 3 letters of 10
  // make 50.
  EXPECT_EQ(t->plate().getContentSize(), (engine::Size{50 + 20 + 10, 30 + 20}));
  t->setMoreColorText({});
  // With no pieces left only the margins remain.
  EXPECT_EQ(t->plate().getContentSize(), (engine::Size{30, 20}));
  t->centerLab();
  ASSERT_NE(t->ctLabel(), nullptr);
  EXPECT_EQ(t->ctLabel()->getPosition(), (Vec2{136, 25}));
  EXPECT_EQ(t->ctLabel()->getTextColor(), (engine::Color4B{0, 255, 0, 255}));
}

TEST_F(Toast, CallbackAtOnePointEightAndRemovalAtTwoPointEight) {
  // Must exist before the toast starts, because the sound is asked for right after the start,
  // before any frame has run.
  test::KitSound sound;
  auto t = started();
  EXPECT_TRUE(sound.played("res/common/sounds/effect/button/error_code.mp3"));
  EXPECT_EQ(t->getParent(), layer.get());
  EXPECT_EQ(t->getLocalZOrder(), MAXPRIORITY + 1);
  runFor(1.75);
  EXPECT_TRUE(closedAt.empty());
  EXPECT_TRUE(t->isTouchEnabled());
  runFor(0.1);
  ASSERT_EQ(closedAt.size(), 1u);
  // 1.5 s of hold by default plus 0.3. The tolerance is about 0.047 s, since the callback can only
  // come on a frame.
  EXPECT_NEAR(closedAt[0], 1.8, 1.5 / 32);
  EXPECT_EQ(t->plate().getOpacity(), 0);  // fully faded by then
  EXPECT_FALSE(t->isTouchEnabled());
  runFor(0.9);
  EXPECT_EQ(t->getParent(), layer.get());
  runFor(0.1);
  EXPECT_EQ(t->getParent(), nullptr);
  EXPECT_EQ(closedAt.size(), 1u);
}

TEST_F(Toast, LongerToastHoldsLonger) {
  auto t = started(2.0);
  runFor(2.4);
  ASSERT_EQ(closedAt.size(), 1u);
  // 2.0 + 0.3: the time passed in replaces the 1.5 s and leaves the remaining 0.3 s as it is.
  EXPECT_NEAR(closedAt[0], 2.3, 1.5 / 32);
}

TEST_F(Toast, TouchFreezesItAndTheEndOfTheTouchClosesItOnce) {
  for (auto phase : {engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
    closedAt.clear();
    auto t = started();
    runFor(0.5);
    touch(engine::TouchPhase::Began, 100, 100);
    // Read after the press, so these are the values the plate stopped at; comparing them exactly
    // shows that no later frame changed them.
    float scale = t->plate().getScale();
    uint8_t opacity = t->plate().getOpacity();
    runFor(0.5);
    EXPECT_EQ(t->plate().getScale(), scale);  // frozen
    EXPECT_EQ(t->plate().getOpacity(), opacity);
    EXPECT_TRUE(closedAt.empty());
    touch(phase, 100, 100);
    EXPECT_EQ(closedAt.size(), 1u);
    EXPECT_EQ(t->getParent(), nullptr);
    // With the second already run this makes 4 s, well past the 2.8 s of an untouched toast, so a
    // timer left running would show up as a second entry.
    runFor(3);
    EXPECT_EQ(closedAt.size(), 1u);  // the timed callback never comes
  }
}

TEST_F(Toast, ToastLetsTouchesThrough) {
  int below = 0;
  auto b = engine::ui::Button::create();
  b->setContentSize({1136, 640});
  b->addTouchEventListener([&](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) ++below;
  });
  scene->addChild(b, -1);
  auto t = started();
  runFor(0.2);
  tap(30, 300);  // on a side panel
  // One tap does two things: it reaches the button under the toast and it closes the toast.
  EXPECT_EQ(below, 1);
  EXPECT_EQ(closedAt.size(), 1u);
}

TEST_F(Toast, GivenParentOrTheRunningSceneAtDepth9999) {
  auto t = InfoPanel::create();
  t->setText("a");
  // The third argument names the parent directly. The toast then gets order 9999 there, not the
  // MAXPRIORITY + 1 it has on a screen's layer.
  t->fadeInOut(maincityOwner(), std::nullopt, scene.get());
  EXPECT_EQ(t->getParent(), scene.get());
  EXPECT_EQ(t->getLocalZOrder(), 9999);
  runFor(1.85);
  EXPECT_EQ(t->plate().getOpacity(), 0);  // the default 1.5 s
}

TEST_F(Toast, PlacedAtAScreenPoint) {
  auto t = InfoPanel::create();
  t->setText("a");
  t->fadeInOutAtPositon(screen, 1.5, 568, 320);
  // The position is in the toast's own coordinates, 88 left of the screen point here (568 - 480).
  // The next check converts the plate's middle back to the screen and has to find the point that
  // was asked for.
  EXPECT_EQ(t->plate().getPosition(), (Vec2{480, 320}));
  EXPECT_EQ(t->plate().convertToWorldSpace({t->plate().getContentSize().width / 2, t->plate().getContentSize().height / 2}),
            (Vec2{568, 320}));
}

TEST_F(Toast, HintPlateFadesAndGoesAfterTwoPointTwo) {
  auto hint = BaseInfoPanel::create();
  hint->setString("aaaa");  // 40 x 20
  // This plate adds 36 in both directions, unlike the toast's 30 by 20.
  EXPECT_EQ(hint->getWidth(), 40 + 36);
  EXPECT_EQ(hint->getHeight(), 20 + 36);
  EXPECT_EQ(hint->plate().getContentSize(), (engine::Size{76, 56}));
  EXPECT_EQ(hint->plate().getTexture().name, "res/common/texture/background/bg_29.png");
  hint->fadeInOut(*scene);
  EXPECT_EQ(hint->getLocalZOrder(), 100);
  runFor(2.1);
  EXPECT_EQ(hint->getParent(), scene.get());
  EXPECT_FALSE(hint->isTouchEnabled());
  runFor(0.15);
  EXPECT_EQ(hint->getParent(), nullptr);
  // A path given at creation takes the place of the bg_29 picture.
  auto other = BaseInfoPanel::create(std::string("res/none/plate.png"));
  EXPECT_EQ(other->plate().getTexture().name, "res/none/plate.png");
}

}  // namespace
}  // namespace orv::app
