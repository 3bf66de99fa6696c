// The appear bases, the rotating light, the animation factory, the touch
// bubble and jelly bounce, and the beating number.
#include <gtest/gtest.h>

#include "app/uitab/common/effect/AppearBases.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"
#include "app/uitab/common/effect/BeatNumberUI.h"
#include "app/uitab/common/effect/BubbleEffect.h"
#include "support/LogCapture.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;

class Effects : public test::KitFixture {};

TEST_F(Effects, LayoutAppearsAfterItsDelayAndShrinksIntoPlace) {
  auto w = engine::make<BaseUI_CCS>();
  scene->addChild(w);
  int shown = 0;
  // Waits 0.5 s, then shrinks from 1.5 to 1 in 0.2 s. The checks fall at 0.45 s (still hidden),
  // 0.55 s (visible, still too large) and 0.8 s (settled). The callback has run by the second
  // check, so it marks the appearance and not the end of the shrinking.
  w->appear(0.5, 0.2, nullptr, [&] { ++shown; });
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->getScale(), 1.5f);
  runFor(0.45);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(shown, 0);
  runFor(0.1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_GT(w->getScale(), 1.0f);
  runFor(0.25);
  EXPECT_NEAR(w->getScale(), 1.0f, 1e-3);

  auto pending = engine::make<BaseUI_CCS>();
  scene->addChild(pending);
  // This variant starts at half size and grows. It is destroyed before its 0.3 s delay is over, so
  // it must stay hidden for good.
  pending->appear3(0.3, 0.2);
  EXPECT_EQ(pending->getScale(), 0.5f);
  pending->destroy();  // stops the pending appearance
  runFor(1);
  EXPECT_FALSE(pending->isVisible());

  auto plain = engine::make<BaseUI_CCS>();
  scene->addChild(plain);
  // Appears after the delay with no change of size.
  plain->appear2(0.2);
  runFor(0.3);
  EXPECT_TRUE(plain->isVisible());
  EXPECT_EQ(plain->getScale(), 1.0f);
}

TEST_F(Effects, SpriteAppearsFromFarWithoutItsCallback) {
  auto s = engine::make<BaseButtonUI>();
  scene->addChild(s);
  int shown = 0;
  // Takes a callback like the layout's appear() but does not call it, as the last count shows.
  // Code that needs a signal cannot wait for it here.
  s->appear(0.2, 0.4, nullptr, [&] { ++shown; });
  EXPECT_EQ(s->getScale(), 5.0f);
  runFor(0.15);
  EXPECT_FALSE(s->isVisible());
  runFor(0.15);
  EXPECT_TRUE(s->isVisible());
  EXPECT_GT(s->getScale(), 1.2f);  // coming down from 5 to 1.2, then to 1
  EXPECT_LT(s->getScale(), 5.0f);
  runFor(0.5);
  EXPECT_NEAR(s->getScale(), 1.0f, 1e-3);
  EXPECT_EQ(shown, 0);
  // Jumps to 1.5 at the press and settles back to 1 within 0.2 s.
  s->mousedown();
  EXPECT_EQ(s->getScale(), 1.5f);
  runFor(0.2);
  EXPECT_NEAR(s->getScale(), 1.0f, 1e-3);
  auto b = engine::make<BaseButtonUI_CCS>();
  scene->addChild(b);
  b->setScale(3);
  // The layout button sets its scale outright, so the 3 given before is lost and not multiplied.
  b->mousedown();
  EXPECT_EQ(b->getScale(), 1.0f);
}

TEST_F(Effects, LightTurnsHalfARoundEveryTwoSecondsUntilDestroyed) {
  auto e = engine::make<EffectUI>();
  e->createImageWithRotateBG("res/none/icon.png", "res/none/light.png");
  scene->addChild(e);
  ASSERT_NE(e->effectBg(), nullptr);
  EXPECT_EQ(e->effectBg()->getScale(), 0.5f);
  runFor(1.0);
  // Half a round in 2 s is 90 degrees a second; the 3 degrees of slack allow for the length of a
  // frame.
  EXPECT_NEAR(e->effectBg()->getRotation(), 90, 3);
  e->destroy();
  // Read after destroy(), so any later turn would show as a difference.
  float r = e->effectBg()->getRotation();
  runFor(1.0);
  EXPECT_EQ(e->effectBg()->getRotation(), r);
}

TEST_F(Effects, FactoryLogsEachMissingParameter) {
  orv::test::LogCapture logs;
  // The missing parameters are reported while the factory is constructed; the lines are looked for
  // before build() is called.
  BaseEffectFactory none({});
  for (const char* line : {"BaseEffect params.plist == nil!", "BaseEffect params.png == nil!",
                           "BaseEffect params.xml == nil!", "BaseEffect params.name == nil!"})
    EXPECT_TRUE(logs.contains(line)) << line;
  // A build without its files yields a placeholder node and not null, so callers can add the
  // result without a check.
  auto node = none.build();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->isPlaceholder());
}

TEST_F(Effects, TouchBubbleSqueezesAndSpringsBack) {
  orv::test::LogCapture logs;
  // Without a widget nothing is installed: the result is empty and the reason is logged.
  EXPECT_FALSE(BubbleEffect::touchBubble({}));
  EXPECT_TRUE(logs.contains("BubbleEffect new err , params.ui is nil"));

  test::KitSound sound;
  auto ui = engine::ui::Layout::create();
  ui->setContentSize({100, 100});
  ui->setPosition(100, 100);
  scene->addChild(ui);
  int owner = 0;
  std::vector<std::string> calls;
  BubbleEffect::TouchParams p;
  p.ui = ui;
  p.uiC = ScreenRef{&owner, {}};
  p.touchEventBegan = [&] { calls.push_back("began"); };
  p.touchEventCanceled = [&] { calls.push_back("cancelled"); };
  p.touchEventEnded = [&] { calls.push_back("ended"); };
  auto installed = BubbleEffect::touchBubble(p);
  ASSERT_TRUE(installed);
  EXPECT_EQ(installed->first, ui);
  EXPECT_TRUE(ui->isTouchEnabled());

  // The box starts at 100, 100 and is 100 wide and high, so 150, 150 is its middle.
  touch(engine::TouchPhase::Began, 150, 150);
  runFor(0.1);
  EXPECT_NEAR(ui->getScale(), 0.9f, 1e-3);
  touch(engine::TouchPhase::Cancelled, 150, 150);
  runFor(0.1);
  EXPECT_NEAR(ui->getScale(), 1.0f, 1e-3);  // a cancelled touch: back at full size

  tap(150, 150);
  // Touches are off while the widget springs back, so a quick second tap cannot run the end
  // callback again.
  EXPECT_FALSE(ui->isTouchEnabled());
  EXPECT_TRUE(sound.played("res/common/sounds/effect/button/panel_back.mp3"));
  runFor(0.1);
  EXPECT_TRUE(ui->isTouchEnabled());
  // The cancelled touch ends in its own callback and must not count as a tap.
  EXPECT_EQ(calls, (std::vector<std::string>{"began", "cancelled", "began", "ended"}));
}

TEST_F(Effects, JellyBounceWaitsThenSqueezesTwiceWithTheParentBlocked) {
  auto parent = engine::ui::Layout::create();
  parent->setTouchEnabled(true);
  scene->addChild(parent);
  auto ui = engine::ui::Layout::create();
  ui->setContentSize({100, 50});
  ui->setPosition(10, 20);
  parent->addChild(ui);
  int ended = 0;
  BubbleEffect::BounceParams p;
  p.ui = ui;
  p.waitTiem = 0.3;
  p.touchEventEnded = [&] { ++ended; };
  BubbleEffect::bubbleAction(p);
  // Stops just short of the 0.3 s wait: nothing has moved and the parent still takes touches.
  runFor(0.28);
  EXPECT_EQ(ui->getPosition(), (Vec2{10, 20}));
  EXPECT_TRUE(parent->isTouchEnabled());
  // Now 0.38 s in, about 0.08 s into the bounce.
  runFor(0.1);
  EXPECT_FALSE(parent->isTouchEnabled());  // during the bounce
  EXPECT_LT(ui->getPositionY(), 20);
  // Brings the total to 0.98 s, past the 0.3 + 0.392 = 0.692 s at which the bounce is over.
  runFor(0.6);  // 0.064 + 0.16 + 0.08 + 0.088 s in all
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(parent->isTouchEnabled());
  EXPECT_NEAR(ui->getPositionY(), 20, 1e-3);
  EXPECT_NEAR(ui->getScaleX(), 1.0f, 1e-3);
  EXPECT_NEAR(ui->getScaleY(), 1.0f, 1e-3);
}

class Beat : public test::KitFixture {};

TEST_F(Beat, StepsFromOneValueToAnother) {
  struct Case {
    double from, to;
    std::vector<std::string> texts;
    int timesAfter;
  };
  // The texts fit a step of gap / (count - 1), cut to whole numbers: for 0 to 100, 100 / 9 = 11.1
  // gives 11, 22 and so on, and the ninth is 100. The tenth would overshoot and repeats the
  // target. For 5 to 2 the count is 3 and the step 1.5: 3.5 shows as 3, then 2 twice.
  const Case cases[] = {
      {0, 100, {"11", "22", "33", "44", "55", "66", "77", "88", "100", "100"}, 10},
      {100, 0, {"88", "77", "66", "55", "44", "33", "22", "11", "0", "0"}, 10},
      {5, 2, {"3", "2", "2"}, 3},  // the step count is lowered to the gap and stays so
      {7, 7, {"7"}, 0},
  };
  for (const Case& c : cases) {
    auto b = BeatNumberUI::create();
    scene->addChild(b);
    // The count passed in is the gap where that is below 10; equal values give 0, for which the
    // list holds just the target.
    EXPECT_EQ(BeatNumberUI::beatTexts(c.from, c.to, std::min(10, static_cast<int>(std::fabs(c.to - c.from)))),
              c.texts)
        << c.from << " to " << c.to;
    b->play(c.from, c.to);
    EXPECT_EQ(b->nums(), c.texts);
    EXPECT_EQ(b->times(), c.timesAfter);
    runFor(2);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(b->shownText(), c.texts.back());
  }
}

TEST_F(Beat, ShowsTheStartAtOnceThenOneTextPerTick) {
  auto b = BeatNumberUI::create();
  scene->addChild(b);
  b->play(0, 100);
  EXPECT_EQ(b->shownText(), "0");
  // Two half steps make one tick of 0.1 s, so the first leaves the start on show.
  frame(0.05);
  EXPECT_EQ(b->shownText(), "0");
  frame(0.05);
  EXPECT_EQ(b->shownText(), "11");  // one step time later
  frame(0.1);
  EXPECT_EQ(b->shownText(), "22");
  // Had this been accepted, the count would have dropped to the gap of 3.
  b->play(5, 2);  // ignored while playing
  EXPECT_EQ(b->times(), 10);
  b->onExit();
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(Beat, LoweredStepCountStaysAndZeroShowsTheTargetAtOnce) {
  auto b = BeatNumberUI::create();
  scene->addChild(b);
  // A gap of 0 lowers the count to 0, and nothing raises it again. The next play(), from 1 to 50,
  // therefore has no steps to take and goes straight to its target.
  b->play(7, 7);
  runFor(0.5);
  EXPECT_EQ(b->times(), 0);
  b->play(1, 50);
  EXPECT_EQ(b->shownText(), "50");
  EXPECT_FALSE(b->isPlaying());
  b->play(std::nullopt, 3);  // not a number: ignored
  EXPECT_EQ(b->shownText(), "50");
}

TEST_F(Beat, LeavingTheScreenStopsTheBeat) {
  auto b = BeatNumberUI::create(std::nullopt, 0.2, 5);
  scene->addChild(b);
  b->play(0, 1000);
  runFor(0.5);
  // The test makes no call to onExit() here: leaving the scene has to stop the beat by itself.
  b->removeFromParent();
  EXPECT_FALSE(b->isPlaying());
}

}  // namespace
}  // namespace orv::app
