// The city's scroll over the shipped layout: the near layer's bounds at two
// screen widths, every layer's parallax factors, the release speed, the
// glide's slow-down and its bounce at a bound, a press that stops a glide,
// a release before any press, the touch layer's records and their gate on
// the wrapper's update count, its panel letting a tap go on, the sunshine's show and hide, the tutorial's
// alignment, and the end of all per-frame work on exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/GlobalDefine.h"
#include "app/common/MyArm.h"
#include "support/ModelsFixture.h"
#include "app/uitab/maincity/view/MainCityScroll.h"
#include "app/uitab/maincity/view/mainCreateFloatMist.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::city_scroll_test {
namespace {

using models_test::ModelsFixture;

class CityScroll : public ModelsFixture {
 protected:
  CityScroll() {
    root = engine::ui::loadLayout("res/uitab/uiMainCity/uiMainCity.json");
    EXPECT_TRUE(root);
    scene->addChild(root);
    record({MainCityScroll::kSunshineEvent});
  }
  ~CityScroll() override { scroll.reset(); }
  MainCityScroll& make(float width = 1136) {
    scroll = std::make_unique<MainCityScroll>(root, width, [this] { return updates; });
    return *scroll;
  }
  engine::Vec2 near() const { return scroll->nearPosition(); }
  // A drag by (dx, dy) in `steps` moves, then the release at the last point.
  void drag(float dx, float dy, int steps = 1, bool release = true) {
    engine::Vec2 p{500, 300};
    scroll->onTouchBegan(p.x, p.y, p.x, p.y);
    for (int i = 0; i < steps; ++i) {
      const engine::Vec2 next{p.x + dx / steps, p.y + dy / steps};
      scroll->onTouchMoved(next.x, next.y, p.x, p.y);
      p = next;
    }
    if (release) scroll->onTouchEnded(p.x, p.y, p.x, p.y);
  }
  int sunshinePosts(const std::string& name) const {
    int n = 0;
    for (const auto& p : posted) n += p.payload.value("name", "") == name;
    return n;
  }

  engine::ui::WidgetPtr root;
  std::unique_ptr<MainCityScroll> scroll;
  int updates = 2;
};

TEST_F(CityScroll, TheNearLayerStopsAtItsBoundsAtBothWidths) {
  for (float width : {960.0f, 1136.0f}) {
    SCOPED_TRACE(width);
    make(width);
    scroll->setNearPosition({0, 0});
    drag(-5000, 0, 4, false);
    EXPECT_FLOAT_EQ(near().x, -(2190 - width));
    drag(5000, 0, 4, false);
    EXPECT_FLOAT_EQ(near().x, 230);
    drag(0, -5000, 4, false);
    EXPECT_FLOAT_EQ(near().y, -275);
    drag(0, 5000, 4, false);
    EXPECT_FLOAT_EQ(near().y, 0);
    // A drag inside the bounds follows the finger exactly.
    drag(-100, -60, 3, false);
    EXPECT_FLOAT_EQ(near().x, 130);
    EXPECT_FLOAT_EQ(near().y, -60);
  }
}

TEST_F(CityScroll, EveryLayerFollowsTheNearOneByItsFactors) {
  const float h[] = {-0.05f, -0.05f, -0.05f, -0.05f, -0.05f, 0.15f, 0.35f, 0.52f, 0.66f, 0.82f, 1};
  const float v[] = {-0.02f, -0.02f, -0.03f, -0.08f, -0.15f, 0.05f, 0.08f, 0.22f, 0.33f, 0.6f, 1};
  make();
  for (int n = 1; n <= 11; ++n) {
    ASSERT_TRUE(scroll->layer(n)) << n;
    EXPECT_FLOAT_EQ(MainCityScroll::factors()[n - 1].horiz, h[n - 1]);
    EXPECT_FLOAT_EQ(MainCityScroll::factors()[n - 1].vert, v[n - 1]);
  }
  drag(-400, -200, 2, false);
  ASSERT_EQ(near(), (engine::Vec2{-400, -200}));
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(scroll->layer(n)->getPositionX(), -400 * h[n - 1], 1e-3);
    EXPECT_NEAR(scroll->layer(n)->getPositionY(), -200 * v[n - 1], 1e-3);
  }
  // A horizontal re-placing leaves the other coordinate where it is.
  scroll->layer(6)->setPosition(1, 2);
  scroll->setNearPosition({-100, -200});
  scroll->syncHorizOrVertMove(true);
  EXPECT_NEAR(scroll->layer(6)->getPositionX(), -15, 1e-4);
  EXPECT_FLOAT_EQ(scroll->layer(6)->getPositionY(), 2);
  // The layer images at their scales.
  scroll->setLayerImageScales();
  EXPECT_FLOAT_EQ(root->seekByName("bg11-1_img")->getScale(), 1.43f);
  EXPECT_FLOAT_EQ(root->seekByName("bg3-1_img")->getScale(), 1);
}

TEST_F(CityScroll, AReleaseGlidesOnAndSlowsDownFrameByFrame) {
  make();
  scroll->setNearPosition({-300, -100});
  drag(-20, -10);
  ASSERT_TRUE(scroll->easing());
  // The last move over one frame: 0.15 of it on x, 0.03 on y.
  EXPECT_FLOAT_EQ(scroll->velocity().x, -20 * 0.15f);
  EXPECT_FLOAT_EQ(scroll->velocity().y, -10 * 0.03f);
  const engine::Vec2 start = near();
  frame();
  EXPECT_NEAR(scroll->velocity().x, -3 + 0.008f, 1e-5);
  EXPECT_NEAR(scroll->velocity().y, -0.3f + 0.004f, 1e-5);
  EXPECT_NEAR(near().x, start.x - 2.992f, 1e-3);
  EXPECT_NEAR(near().y, start.y - 0.296f, 1e-3);
  // y runs out after 75 frames, x after 375; then the glide ends, having
  // covered the sum of its slowing steps.
  runFor(74.0 / 32);
  EXPECT_NEAR(scroll->velocity().y, 0, 1e-5);
  EXPECT_TRUE(scroll->easing());
  runFor(320.0 / 32);
  EXPECT_FALSE(scroll->easing());
  EXPECT_EQ(scroll->velocity(), (engine::Vec2{0, 0}));
  EXPECT_NEAR(near().x, start.x - (3 * 375 - 0.008 * 375 * 376 / 2), 1.0);
  EXPECT_NEAR(near().y, start.y - (0.3 * 75 - 0.004 * 75 * 76 / 2), 0.1);
  const engine::Vec2 rest = near();
  runFor(1);
  EXPECT_EQ(near(), rest);
}

TEST_F(CityScroll, FramesBetweenTheLastMoveAndTheReleaseSlowTheRelease) {
  make();
  scroll->setNearPosition({-300, -100});
  drag(-40, 0, 1, false);
  frame();
  frame();
  frame();  // the counter reads 4 at the release
  EXPECT_EQ(scroll->counter(), 4);
  scroll->onTouchEnded(460, 300, 460, 300);
  EXPECT_FLOAT_EQ(scroll->velocity().x, -40.0f / 4 * 0.15f);
}

TEST_F(CityScroll, AGlideTurnsBackAtABoundAtATenthOfItsSpeed) {
  make();
  scroll->setNearPosition({225, -100});
  drag(40, 0);  // the drag itself stops at 230
  EXPECT_FLOAT_EQ(near().x, 230);
  frame();  // 230 + 5.992 is beyond the bound
  EXPECT_FLOAT_EQ(near().x, 230);
  EXPECT_NEAR(scroll->velocity().x, -0.5992f, 1e-5);
  frame();
  EXPECT_NEAR(scroll->velocity().x, -0.5912f, 1e-5);
  EXPECT_NEAR(near().x, 230 - 0.5912f, 1e-3);
  // Downwards at the lower bound likewise.
  scroll->setNearPosition({0, -270});
  drag(0, -100);
  EXPECT_FLOAT_EQ(near().y, -275);
  const float dy = scroll->velocity().y;
  frame();
  EXPECT_FLOAT_EQ(near().y, -275);
  EXPECT_NEAR(scroll->velocity().y, -(dy + 0.004f) * 0.1f, 1e-5);
}

TEST_F(CityScroll, APressStopsAGlideAndAReleaseBeforeAnyPressDoesNothing) {
  make();
  scroll->setNearPosition({-300, -100});
  scroll->onTouchEnded(900, 100, 0, 0);
  EXPECT_FALSE(scroll->easing());
  runFor(0.5);
  EXPECT_EQ(near(), (engine::Vec2{-300, -100}));

  drag(-80, 0);
  runFor(0.25);
  ASSERT_TRUE(scroll->easing());
  scroll->onTouchBegan(600, 300, 600, 300);
  EXPECT_FALSE(scroll->easing());
  EXPECT_EQ(scroll->velocity(), (engine::Vec2{0, 0}));
  const engine::Vec2 held = near();
  runFor(0.5);
  EXPECT_EQ(near(), held);
  // The counter ran while the finger was down: 16 frames plus the press's 1.
  EXPECT_EQ(scroll->counter(), 17);
  // A cancel changes nothing either.
  scroll->onTouchCanceled(0, 0, 0, 0);
  EXPECT_EQ(near(), held);
}

TEST_F(CityScroll, TheTouchLayerLiesBelowEveryScreenAndTurnsPhasesIntoRecords) {
  make();
  scroll->createTouchLayer(*scene);
  auto layer = scroll->touchLayer();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getParent(), scene.get());
  EXPECT_EQ(layer->getLocalZOrder(), -MAXPRIORITY);
  EXPECT_TRUE(layer->isSwallowTouches());
  scroll->setNearPosition({-300, -100});
  // Ignored until the wrapper has updated twice.
  updates = 1;
  touch(engine::TouchPhase::Began, 600, 300);
  touch(engine::TouchPhase::Moved, 550, 280);
  touch(engine::TouchPhase::Ended, 550, 280);
  EXPECT_EQ(near(), (engine::Vec2{-300, -100}));
  updates = 2;
  touch(engine::TouchPhase::Began, 600, 300);
  touch(engine::TouchPhase::Moved, 550, 280);
  EXPECT_EQ(near(), (engine::Vec2{-350, -120}));
  touch(engine::TouchPhase::Moved, 530, 270);
  EXPECT_EQ(near(), (engine::Vec2{-370, -130}));
  touch(engine::TouchPhase::Ended, 530, 270);
  EXPECT_TRUE(scroll->easing());
  EXPECT_FLOAT_EQ(scroll->velocity().x, -20 * 0.15f);
}

TEST_F(CityScroll, TheTouchLayersPanelIsADragSurfaceThatLetsATapGoOn) {
  make();
  scroll->createTouchLayer(*scene);
  auto layer = scroll->touchLayer();
  ASSERT_TRUE(layer);
  // Whatever else lies in the layer under the panel still hears the tap.
  auto under = engine::ui::Layout::create();
  under->setContentSize(layer->getContentSize());
  under->setTouchEnabled(true);
  int heard = 0;
  under->addTouchEventListener([&](engine::ui::Widget&, engine::ui::TouchEventType t) {
    heard += t == engine::ui::TouchEventType::Began;
  });
  layer->addChild(under);
  layer->getChildren().front()->setLocalZOrder(1);  // the panel above it
  scroll->setNearPosition({-300, -100});
  tap(600, 300);
  EXPECT_EQ(heard, 1);
  // And the panel still drags the city.
  touch(engine::TouchPhase::Began, 600, 300);
  touch(engine::TouchPhase::Moved, 550, 280);
  touch(engine::TouchPhase::Ended, 550, 280);
  EXPECT_EQ(near(), (engine::Vec2{-350, -120}));
}

TEST_F(CityScroll, PartnerRecordsScrollAndBadRecordsAreDropped) {
  make();
  scroll->setNearPosition({-300, -100});
  scroll->onPartnerTouch({"began", 600, 300, 600, 300});
  scroll->onPartnerTouch({"moved", 600, 300, 540, 300});
  EXPECT_EQ(near(), (engine::Vec2{-360, -100}));
  scroll->onPartnerTouch({"wiggled", 540, 300, 0, 0});
  scroll->onPartnerTouch({"", 540, 300, 0, 0});
  scroll->onPartnerTouch({"moved", 540, 300, std::nanf(""), 300});
  EXPECT_EQ(near(), (engine::Vec2{-360, -100}));
  scroll->onPartnerTouch({"ended", 600, 300, 540, 300});
  EXPECT_TRUE(scroll->easing());
}

TEST_F(CityScroll, TheSunshineShowsAndHidesOnceEach) {
  make();
  auto sun = scroll->createSunshine();
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->getName(), "sunshine");
  EXPECT_EQ(sun->getParent(), scroll->layer(3).get());
  EXPECT_EQ(sun->getPosition(), (engine::Vec2{300, 450}));
  EXPECT_EQ(sun->getLocalZOrder(), 1);
  EXPECT_TRUE(scroll->sunshineHidden());
  scroll->setNearPosition({0, 0});
  scroll->syncHorizOrVertMove(true);
  EXPECT_TRUE(posted.empty());  // the start position shows nothing
  // Into the window (y -275 to -125, x -230 to 230) and about in it.
  drag(0, -200, 1, false);
  drag(30, -20, 3, false);
  EXPECT_EQ(sunshinePosts("show"), 1);
  EXPECT_FALSE(scroll->sunshineHidden());
  EXPECT_EQ(sun->getCurID(), "sunshine_1");
  // A hide while it appears jumps straight to the last movement.
  drag(-400, 0, 1, false);
  EXPECT_EQ(sunshinePosts("hide"), 1);
  EXPECT_EQ(sun->getCurID(), "sunshine_4");
  drag(-10, 0, 2, false);
  EXPECT_EQ(posted.size(), 2u);
  // Shown to the end, then hidden: the fading movement first.
  drag(400, 0, 1, false);
  runFor(3);
  EXPECT_EQ(sun->getCurID(), "sunshine_2");
  drag(-400, 0, 1, false);
  EXPECT_EQ(sun->getCurID(), "sunshine_3");
  runFor(0.8);  // the fading movement lasts 2/3 s
  EXPECT_EQ(sun->getCurID(), "sunshine_4");
  EXPECT_EQ(sunshinePosts("show"), 2);
  EXPECT_EQ(sunshinePosts("hide"), 2);
}

TEST_F(CityScroll, AlignmentForTheTutorial) {
  for (float width : {960.0f, 1136.0f}) {
    SCOPED_TRACE(width);
    make(width);
    scroll->setNearPosition({-500, -100});
    scroll->setMainCityAlign("right");
    scroll->setMainCityAlign("bottom");
    EXPECT_EQ(near(), (engine::Vec2{-1000, 0}));
    EXPECT_NEAR(scroll->layer(10)->getPositionX(), -820, 1e-3);
    scroll->setMainCityAlign("left");
    scroll->setMainCityAlign("top");
    EXPECT_EQ(near(), (engine::Vec2{100, -200}));
    EXPECT_NEAR(scroll->layer(10)->getPositionY(), -120, 1e-3);
    scroll->setMainCityAlign("middle");
    EXPECT_EQ(near(), (engine::Vec2{100, -200}));
  }
}

TEST_F(CityScroll, StopEndsThePerFrameWorkAndTheTouchLayer) {
  make();
  scroll->createTouchLayer(*scene);
  scroll->createSunshine();
  std::weak_ptr<engine::Layer> layer = scroll->touchLayer();
  scroll->setNearPosition({-300, -100});
  drag(-80, 0);
  ASSERT_TRUE(scroll->easing());
  scroll->stop();
  EXPECT_TRUE(layer.expired());
  EXPECT_FALSE(scroll->easing());
  const engine::Vec2 at = near();
  runFor(1);
  EXPECT_EQ(near(), at);
  EXPECT_EQ(ObjNotificationM->listenerCount(MainCityScroll::kSunshineEvent), 1u);  // the test's own record
  // A scroll destroyed mid-glide leaves nothing running on the city's nodes.
  drag(-80, 0);
  scroll.reset();
  runFor(1);
  EXPECT_FLOAT_EQ(root->seekByName("bg11_panel")->getPositionX(), at.x - 80);
}

TEST_F(CityScroll, TheCityMistsStartOnTheirLayerImages) {
  startMainCityMists(*root, 1136);
  EXPECT_EQ(root->seekByName("bg9-1_img")->getChildrenCount(), 3u);
  EXPECT_EQ(root->seekByName("bg8-1_img")->getChildrenCount(), 3u);
}

}  // namespace
}  // namespace orv::app::city_scroll_test
