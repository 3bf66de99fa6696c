// Nine-slice pictures and buttons, the bouncing picture, the glowing button
// and the title banner.
#include <gtest/gtest.h>

#include "app/common/MyArm.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/common/uiBaseSuper/UIBaseTitle.h"
#include "support/LogCapture.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// Checks the nine-slice widgets and what is built on them. Most tests fill a NineSliceParams,
// create the widget from it and read back its geometry; the interactive ones also add it to the
// scene, send touches at its position and run frames. Handlers write into local lists, which show
// the order, the number and the time of the calls. LogCapture covers the cases whose result is a
// log line.
class Widgets : public test::KitFixture {};

TEST_F(Widgets, NineSlicePictureDefaultsAndCentre) {
  NineSliceParams p;
  p.path = kit::kBg1;  // 120 x 120
  auto plain = NineEnabledImageView::create(p);
  // With only a path given, the size is 5 x 5 and the borders are 1 pixel, which leaves 120 - 2 =
  // 118 for the centre.
  EXPECT_EQ(plain->getContentSize(), (engine::Size{5, 5}));
  EXPECT_EQ(plain->getCapInsets(), (engine::Rect{1, 1, 118, 118}));
  EXPECT_EQ(plain->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(plain->isScale9Enabled());
  p.x = 40;
  p.y = 30;
  p.width = 470;
  p.height = 260;
  auto plate = NineEnabledImageView::create(p);
  // x and y are the borders, taken off both sides: 120 - 2 * 40 = 40 wide and 120 - 2 * 30 = 60
  // high.
  EXPECT_EQ(plate->getCapInsets(), (engine::Rect{40, 30, 40, 60}));
  EXPECT_EQ(plate->getContentSize(), (engine::Size{470, 260}));
  // Borders wider than half the picture (the item information's plate asks
  // 100 of this one) keep to half of it, less a pixel, on both sides.
  p.x = 100;
  p.y = 100;
  auto wide = NineEnabledImageView::create(p);
  EXPECT_EQ(wide->getCapInsets(), (engine::Rect{59, 59, 2, 2}));
  // The largest border is 120 / 2 - 1 = 59, so 59 is kept as it is and 60 is cut by one; the
  // middle keeps 120 - 118 = 2 pixels.
  EXPECT_EQ(nineSliceCentre({120, 120}, 59, 60), (engine::Rect{59, 59, 2, 2}));
  EXPECT_EQ(nineSliceCentre({0, 0}, 5, 5), (engine::Rect{5, 5, 0, 0}));  // not loaded yet: as asked
}

TEST_F(Widgets, ButtonHandlersPerPhaseAndPartialReplacement) {
  std::vector<std::string> calls;
  NineSliceParams p;
  p.normal = kit::kBtn1;
  p.width = 100;
  p.height = 40;
  NineEnabledButton::Events ev;
  ev.began = [&](Widget&, TouchEventType t) { calls.push_back("began " + std::to_string(int(t))); };
  auto b = NineEnabledButton::create(p, ev);
  // Buttons start from borders of 5, not 1: btn_1 is 80 x 60, which leaves 70 x 50.
  EXPECT_EQ(b->getCapInsets(), (engine::Rect{5, 5, 70, 50}));
  b->setPosition(200, 200);
  scene->addChild(b);
  NineEnabledButton::Events later;
  later.ended = [&](Widget&, TouchEventType t) { calls.push_back("ended " + std::to_string(int(t))); };
  later.cancle = [&](Widget&, TouchEventType t) { calls.push_back("cancle " + std::to_string(int(t))); };
  // Sets ended and cancle but leaves began empty; the began handler given at creation has to
  // survive that.
  b->setEvent(later);
  tap(200, 200);
  touch(engine::TouchPhase::Began, 200, 200);
  touch(engine::TouchPhase::Moved, 400, 400);
  touch(engine::TouchPhase::Ended, 400, 400);
  // The numbers are the phases as ints. The second touch ends far from the button, so it arrives
  // as cancelled (3), not ended (2), and its move leaves no entry because no moved handler was
  // set.
  EXPECT_EQ(calls, (std::vector<std::string>{"began 0", "ended 2", "began 0", "cancle 3"}));

  // Created without events, the button has no touch handler until initTouchEvnet is called.
  auto quiet = NineEnabledButton::create(p);
  EXPECT_FALSE(quiet->isInitToucEvent());
  EXPECT_FALSE(quiet->hasTouchHandler());
  quiet->initTouchEvnet();
  EXPECT_TRUE(quiet->isInitToucEvent());
}

TEST_F(Widgets, OutlineTitleIsMadeOnceAndKeepsItsSize) {
  NineSliceParams p;
  p.normal = kit::kBtn1;
  p.width = 150;
  p.height = 55;
  auto b = NineEnabledButton::create(p);
  b->setOutlineTitle({"OK", 24.0f, std::nullopt, std::nullopt});
  // The second call changes the text of the title already there; its size of 40 is ignored, so a
  // caller can't resize the title this way.
  b->setOutlineTitle({"Go", 40.0f, std::nullopt, std::nullopt});
  auto& title = b->getOutlineTitle();
  EXPECT_EQ(title.getString(), "Go");
  EXPECT_EQ(title.getFontSize(), 24);
  EXPECT_TRUE(title.hasOutline());
  // The middle of 150 x 55.
  EXPECT_EQ(title.getPosition(), (Vec2{75, 27.5f}));
  EXPECT_EQ(title.getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  auto bare = NineEnabledButton::create(p);
  // Asking for the title of a button that was never given one is allowed and yields a title
  // without text.
  EXPECT_EQ(bare->getOutlineTitle().getString(), "");
}

TEST_F(Widgets, DoubleTapOnABouncingPictureRunsItsEventOnceAfterTheBounce) {
  std::vector<double> ranAt;
  NineSliceParams p;
  p.path = kit::kBg51;
  p.width = 100;
  p.height = 100;
  auto view = TouchActionImageView::create(p, [&] { ranAt.push_back(now()); });
  view->setPosition(300, 300);
  scene->addChild(view);
  // Taken before the tap, because the delay of 0.26 s is measured from here.
  double first = now();
  tap(300, 300);
  runFor(0.1);
  EXPECT_FALSE(view->canTouch());
  EXPECT_LT(view->getScale(), 0.99f);  // bouncing
  // canTouch() is false during the bounce, so this tap must neither run the event again nor start
  // a second bounce.
  tap(300, 300);  // inside the bounce: dropped
  runFor(0.5);
  ASSERT_EQ(ranAt.size(), 1u);
  EXPECT_GE(ranAt[0] - first, 0.26 - 1e-9);
  // The event waits for a frame, so up to two steps of 1/32 s are allowed on top of the 0.26 s.
  EXPECT_LT(ranAt[0] - first, 0.26 + 2.0 / 32);
  EXPECT_TRUE(view->canTouch());
  EXPECT_NEAR(view->getScale(), 1.0f, 1e-3);

  orv::test::LogCapture logs;
  auto silent = TouchActionImageView::create(p);
  silent->setPosition(600, 300);
  scene->addChild(silent);
  tap(600, 300);
  runFor(0.4);
  EXPECT_TRUE(logs.contains("function is null"));
  silent->setEvent(nullptr);  // not a function: the event stays
  tap(600, 300);
  runFor(0.4);
  // Counts everything logged since the capture began, over both taps and the setEvent between
  // them.
  EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(Widgets, GlowIsChosenByTheButtonWidth) {
  struct Case {
    float width;
    std::optional<std::string> front, back;
  };
  // The widths stand on both sides of each limit: up to 110, up to 130 and up to 170, the limit
  // itself included. From 171 on there is no glow.
  const Case cases[] = {
      {100, "tab_6_1", "tab_6_2"},     {110, "tab_6_1", "tab_6_2"},     {111, "tab_6_3_1", "tab_6_3_2"},
      {130, "tab_6_3_1", "tab_6_3_2"}, {131, "tab_6_2_1", "tab_6_2_2"}, {150, "tab_6_2_1", "tab_6_2_2"},
      {170, "tab_6_2_1", "tab_6_2_2"}, {171, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    auto names = EffBtn::glowNames(c.width);
    EXPECT_EQ(names.first, c.front) << c.width;
    EXPECT_EQ(names.second, c.back) << c.width;
  }
}

TEST_F(Widgets, GlowIsMadeOnFirstUseAndResumedLater) {
  NineSliceParams p;
  p.normal = kit::kBtn1;
  p.width = 150;
  p.height = 50;
  auto b = EffBtn::create(p);
  // Hiding must not create the animations, so frontGlow() is still null after it.
  b->hiddenEff();  // nothing to hide yet
  EXPECT_EQ(b->frontGlow(), nullptr);
  b->showEff();
  MyArm* front = b->frontGlow();
  ASSERT_NE(front, nullptr);
  // Order 2 puts one animation in front of the button's content and -1 puts the other behind it.
  EXPECT_EQ(front->getLocalZOrder(), 2);
  EXPECT_EQ(b->backGlow()->getLocalZOrder(), -1);
  EXPECT_EQ(front->getPosition(), (Vec2{75, 25}));
  b->hiddenEff();
  EXPECT_FALSE(front->isVisible());
  b->showEff();
  // Comparing pointers shows that hiding only made the animation invisible; a rebuilt one would be
  // a different object.
  EXPECT_EQ(b->frontGlow(), front);  // the same two animations
  EXPECT_TRUE(front->isVisible());

  orv::test::LogCapture logs;
  p.width = 200;
  auto wide = EffBtn::create(p);
  // 200 is beyond the widest glow of 170, so there are no names to play and the button only logs
  // that.
  wide->initEff();
  EXPECT_TRUE(logs.contains("play name nil"));
}

TEST_F(Widgets, TitleBannerHasMirroredFlowersAndACaption) {
  auto t = UIBaseTitle::create(30);
  float w = t->getContentSize().width;
  auto& kids = t->getChildren();
  // The casts below rely on the order of the children, with the two flowers first, so the count
  // has to stop the test before kids[0] is read.
  ASSERT_EQ(kids.size(), 3u);
  auto& plain = static_cast<engine::ui::ImageView&>(*kids[0]);
  auto& mirrored = static_cast<engine::ui::ImageView&>(*kids[1]);
  // The argument 30 is the distance of each flower from its own end of the banner.
  EXPECT_EQ(plain.getPosition(), (Vec2{w - 30, 25}));
  EXPECT_EQ(mirrored.getPosition(), (Vec2{30, 25}));
  EXPECT_FALSE(plain.isFlippedX());
  EXPECT_TRUE(mirrored.isFlippedX());
  t->setTitleString("Ways to get");
  EXPECT_EQ(t->title().getString(), "Ways to get");
  EXPECT_EQ(t->title().getFontSize(), 25);
  EXPECT_TRUE(t->title().hasOutline());
}

}  // namespace
}  // namespace orv::app
