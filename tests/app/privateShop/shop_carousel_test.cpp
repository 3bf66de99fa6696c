// The goods carousel on the virtual clock: where items stand and how they
// look by height, taps that open at once or after a snap in halving steps,
// drags that snap to the next item the finger went to, the empty and the
// single-item carousel, and a snap that ends with its carousel or screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/ShopEvents.h"
#include "support/ModelsFixture.h"
#include "app/uitab/privateShop/ellipse/privateShopEllipse.h"
#include "engine/ui/Widget.h"

namespace orv::app::priShop::shop_carousel_test {
namespace {

// The half axes are 260 and 65, so x runs from 140 to 660 and y from 235 to 365. The front is the
// lowest point, y 235, and the back the highest; the expected positions below follow from these
// numbers.
constexpr double kCx = 400, kCy = 300, kW = 520, kH = 130;

// Stands in for a shop item and records what the carousel tells it. The look and the selection
// keep only the last value, while opens grows with each call, so a second opening shows up as a
// longer list.
class CarouselTestItem : public engine::ui::Widget, public EllipseItem {
 public:
  const char* typeName() const override { return "CarouselTestItem"; }
  engine::ui::Widget& itemWidget() override { return *this; }
  void setStateEState(const EllipseLook& l) override { look = l; }
  void setSelState(bool s, bool) override { selected = s; }
  void execute(bool animated) override { opens.push_back(animated); }

  EllipseLook look;
  bool selected = false;
  std::vector<bool> opens;
};

class privateShopEllipseTest : public models_test::ModelsFixture {
 protected:
  // A carousel of n items on a host layer of the running scene.
  void build(int n) {
    host = engine::Node::create();
    scene->addChild(host);
    carousel = privateShopEllipse::create(kCx, kCy, kW, kH, host);
    std::vector<std::shared_ptr<EllipseItem>> list;
    // Tests call build several times in one run, so the items of the earlier carousel must go or
    // item(i) would still return those.
    items.clear();
    for (int i = 0; i < n; ++i) {
      auto item = engine::make<CarouselTestItem>();
      // The size makes {50, 50} the middle of an item, which the touch dispatch test presses.
      item->setContentSize({100, 100});
      host->addChild(item);
      items.push_back(item);
      list.push_back(item);
    }
    carousel->setCount(n);
    carousel->setItem(list);
  }
  // Item i (from 1).
  CarouselTestItem& item(int i) { return *items.at(static_cast<size_t>(i - 1)); }
  // The committed offset turned by each snap frame, until the snap ends.
  std::vector<double> snapSteps(int watch) {
    std::vector<double> steps;
    double last = item(watch).oldDeg;
    // The limit of 40 frames ends the loop when a snap never finishes. The longest tap snap
    // expected here, from 180, takes 14.
    for (int f = 0; f < 40 && carousel->snapping(); ++f) {
      frame(privateShopEllipse::kSnapInterval);
      double now = item(watch).oldDeg;
      double d = now - last;
      // Brings a step across the front back to its short form: from 359.375 to 0 the difference is
      // -359.375, which becomes 0.625.
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      // Frames that turn nothing are left out, so the list holds real steps only.
      if (d != 0) steps.push_back(d);
      last = now;
    }
    return steps;
  }
  // Press and release fall on the same point and go straight to the carousel, past the scene's
  // touch dispatch.
  void tapItem(int i) {
    carousel->onTouchBegan(item(i), {500, 100});
    carousel->onTouchEnded(item(i), {500, 100});
  }
  // The move comes in two halves, so the total must come out right over several move events and
  // not just one.
  void drag(int i, float dx, float dy) {
    carousel->onTouchBegan(item(i), {500, 100});
    carousel->onTouchMoved(item(i), {500 + dx / 2, 100 + dy / 2});
    carousel->onTouchMoved(item(i), {500 + dx, 100 + dy});
    carousel->onTouchEnded(item(i), {500 + dx, 100 + dy});
  }
  // The item standing in front (offset 0 or 360), 0 when none.
  int frontItem() {
    // Reads the committed offset, so during a drag this still tells of the state before it. Both 0
    // and 360 count, as an item can come to rest at either end of the turn.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->oldDeg == 0 || items[i]->oldDeg == 360) return static_cast<int>(i + 1);
    return 0;
  }

  std::shared_ptr<engine::Node> host;
  std::shared_ptr<privateShopEllipse> carousel;
  std::vector<std::shared_ptr<CarouselTestItem>> items;
};

TEST(ellipseControllerGeometry, AnglesArePointsOnTheEllipse) {
  const ellipseController e(kCx, kCy, kW, kH);
  EXPECT_EQ(e.minX(), 140);
  EXPECT_EQ(e.maxX(), 660);
  EXPECT_EQ(e.minY(), 235);
  EXPECT_EQ(e.maxY(), 365);
  struct Case {
    double x, y, delta;
    double wantX, wantY, wantAngle;
  };
  // The angle starts from the given point, and the delta is added and brought into one turn: the
  // front is 270, so 270 + 450 = 720 gives 0. In the last case the point is not on the ellipse: x
  // gives 130 / 260 = 0.5, y only says that it lies below the centre, and the result is 300 with y
  // moved onto the curve.
  const Case cases[] = {
      {kCx, 235, 0, kCx, 235, 270},    // the front
      {kCx, 235, 90, 660, kCy, 0},     // a quarter on: the right end, brought to 0
      {kCx, 235, -90, 140, kCy, 180},  // a quarter back: the left end
      {660, kCy, 90, kCx, 365, 90},    // the back
      {kCx, 235, 450, 660, kCy, 0},    // more than a turn
      {kCx, 235, -630, 660, kCy, 0},   // more than a turn back
      {kCx + 130, kCy - 1, 0, kCx + 130, kCy - 65 * std::sqrt(3.0) / 2, 300},  // below the centre
  };
  for (const Case& c : cases) {
    const EllipsePoint p = e.getXYFromAngle_(c.x, c.y, c.delta);
    EXPECT_NEAR(p.angle, c.wantAngle, 1e-9) << c.x << "," << c.y << " +" << c.delta;
    EXPECT_NEAR(p.x, c.wantX, 1e-9) << c.delta;
    EXPECT_NEAR(p.y, c.wantY, 1e-9) << c.delta;
  }
}

TEST_F(privateShopEllipseTest, SixItemsStandByOffsetAndLookByHeight) {
  build(6);
  // Six items share 360 degrees, so item i stands at i * 60 and the last one, at 360, is in front.
  EXPECT_EQ(carousel->subDeg(), 60);
  EXPECT_EQ(carousel->maxZOrder(), 130);
  struct Case {
    int item;
    double offset, x, y, scale, cover;
    int z;
  };
  const double s = std::sqrt(3.0) / 2;
  // Look follows from height. Item 1 at y 267.5 is (365 - 267.5) / 130 = 0.75 of the way from back
  // to front, which gives scale 0.5 + 0.5 * 0.75 = 0.875, cover 0.25 * 212.5 = 53.125 and z 97.5,
  // rounded to 98.
  const Case cases[] = {
      {6, 360, kCx, 235, 1.0, 0, 130},                    // front
      {1, 60, kCx + 260 * s, 267.5, 0.875, 53.125, 98},   // just right of it
      {3, 180, kCx, 365, 0.5, 212.5, 0},                  // back
      {5, 300, kCx - 260 * s, 267.5, 0.875, 53.125, 98},  // just left of the front
      {2, 120, kCx + 260 * s, 332.5, 0.625, 159.375, 33},
  };
  for (const Case& c : cases) {
    CarouselTestItem& it = item(c.item);
    EXPECT_EQ(it.oldDeg, c.offset) << c.item;
    EXPECT_EQ(it.tmpDeg, c.offset) << c.item;
    EXPECT_NEAR(it.getPosition().x, c.x, 1e-3) << c.item;
    EXPECT_NEAR(it.getPosition().y, c.y, 1e-3) << c.item;
    EXPECT_NEAR(it.look.scale, c.scale, 1e-9) << c.item;
    EXPECT_NEAR(it.look.opacity, c.cover, 1e-9) << c.item;
    EXPECT_EQ(it.look.zorder, c.z) << c.item;
    EXPECT_EQ(it.selected, c.item == 6) << c.item;
    EXPECT_TRUE(it.isTouchEnabled());
  }
}

TEST_F(privateShopEllipseTest, ATapSnapsInHalvingStepsThenOpensWithoutAnimation) {
  struct Case {
    int tapped;
    std::vector<double> steps;
  };
  // Each step is half of what is left, at most 20, and the last small rest is taken whole. From
  // 60: 20 leaves 40, 20 leaves 20, then 10, 5, 2.5, 1.25 and 0.625 leave 0.625, which ends it.
  // These are exact binary fractions, so the lists can be compared without a tolerance.
  const Case cases[] = {
      {1, {-20, -20, -10, -5, -2.5, -1.25, -0.625, -0.625}},                                // at 60: turns back
      {5, {20, 20, 10, 5, 2.5, 1.25, 0.625, 0.625}},                                        // at 300: turns on
      {3, {-20, -20, -20, -20, -20, -20, -20, -20, -10, -5, -2.5, -1.25, -0.625, -0.625}},  // 180 turns back
  };
  for (const Case& c : cases) {
    build(6);
    tapItem(c.tapped);
    EXPECT_TRUE(carousel->snapping()) << c.tapped;
    // The opening must wait for the end of the snap, so nothing is recorded yet.
    EXPECT_TRUE(item(c.tapped).opens.empty());
    EXPECT_EQ(snapSteps(c.tapped), c.steps) << c.tapped;
    EXPECT_FALSE(carousel->snapping());
    EXPECT_EQ(frontItem(), c.tapped);
    EXPECT_EQ(item(c.tapped).opens, std::vector<bool>{false}) << c.tapped;
    for (int i = 1; i <= 6; ++i)
      if (i != c.tapped) {
        EXPECT_TRUE(item(i).opens.empty()) << c.tapped << " opened " << i;
      }
    // Nothing more on later frames.
    runFor(0.5);
    EXPECT_EQ(item(c.tapped).opens.size(), 1u);
  }
}

TEST_F(privateShopEllipseTest, ATapOnTheFrontItemOpensAtOnce) {
  build(6);
  // Item 6 is already at 360 and has nothing to turn, so it opens within the release and no frame
  // is run.
  tapItem(6);
  EXPECT_FALSE(carousel->snapping());
  EXPECT_EQ(item(6).opens, std::vector<bool>{false});
}

TEST_F(privateShopEllipseTest, DragsTurnHalfADegreeAPixelAndSnapToTheNextItem) {
  struct Case {
    const char* what;
    float dx, dy;
    double turnOfItem6;  // offset of item 6 before the release
    double snap;         // the release's snap
    int front;           // the item in front after it
  };
  // The snap completes the 60 degree step in the finger's direction, even when going back would be
  // shorter: 30 px right turns 15, and 45 more bring item 5 from 300 to the front. 260 px turn
  // 130, so item 3 stands at 310 and needs 50. The vertical move is too long for a tap but turns
  // nothing, so its snap is 0.
  const Case cases[] = {
      {"30 px right", 30, 0, 15, 45, 5},        {"30 px left", -30, 0, 345, -45, 1},
      {"21 px right", 21, 0, 10.5, 49.5, 5},    {"vertical 25 px, back on its column", 0, 25, 360, 0, 6},
      {"a drag of 260 px", 260, 0, 130, 50, 3},
  };
  for (const Case& c : cases) {
    build(6);
    carousel->onTouchBegan(item(1), {500, 100});
    carousel->onTouchMoved(item(1), {500 + c.dx, 100 + c.dy});
    EXPECT_FALSE(carousel->isClick()) << c.what;
    // During the drag the turn shows in tmpDeg; 30 px left gives -15, kept as 345.
    EXPECT_EQ(item(6).tmpDeg, c.turnOfItem6) << c.what;
    carousel->onTouchEnded(item(1), {500 + c.dx, 100 + c.dy});
    // The release restores the flag, so the next touch starts out as a tap again.
    EXPECT_TRUE(carousel->isClick()) << c.what;
    // Read before any frame runs, since each snap frame uses up part of the rest.
    EXPECT_EQ(carousel->snapRest(), c.snap) << c.what;
    snapSteps(6);
    EXPECT_EQ(frontItem(), c.front) << c.what;
    // The touch began on item 1, yet a drag must open neither that item nor the one it brings to
    // the front.
    for (auto& it : items) EXPECT_TRUE(it->opens.empty()) << c.what;
  }
}

TEST_F(privateShopEllipseTest, AMoveWithinTwentyPixelsIsATap) {
  struct Case {
    float dx, dy;
    bool tap;
  };
  // The limit of 20 is inclusive and holds for each axis by itself: {20, 20} is about 28 px away
  // and still a tap.
  for (const Case& c :
       {Case{15, 0, true}, Case{20, 20, true}, Case{-20, 0, true}, Case{20.5f, 0, false}, Case{0, -21, false}}) {
    build(6);
    drag(1, c.dx, c.dy);
    if (c.tap) {
      // The small move must leave no turn behind: the snap is the full -60 that brings item 1 from
      // 60 to the front.
      EXPECT_EQ(carousel->snapRest(), -60) << c.dx << "," << c.dy;
      EXPECT_EQ(item(6).oldDeg, 360);
    } else {
      EXPECT_NE(carousel->snapRest(), -60) << c.dx << "," << c.dy;
    }
    snapSteps(1);
    EXPECT_EQ(item(1).opens.size(), c.tap ? 1u : 0u) << c.dx << "," << c.dy;
  }
}

TEST_F(privateShopEllipseTest, ASingleItemStandsInFrontAndComesBackAfterADrag) {
  // The drags go right, left and past half a turn, since 400 px are 200 degrees.
  for (float dx : {30.f, -30.f, 400.f}) {
    build(1);
    EXPECT_EQ(item(1).oldDeg, 360);
    EXPECT_TRUE(item(1).selected);
    EXPECT_EQ(item(1).look.scale, 1);
    drag(1, dx, 0);
    snapSteps(1);
    EXPECT_EQ(frontItem(), 1) << dx;
    EXPECT_TRUE(item(1).opens.empty());
    // Opening without another frame shows that the item really rests in front after the snap.
    tapItem(1);
    EXPECT_EQ(item(1).opens.size(), 1u) << dx;
  }
}

TEST_F(privateShopEllipseTest, AnEmptyCarouselShowsNoneAndTakesNoTouch) {
  build(0);
  EXPECT_TRUE(carousel->lst().empty());
  // With no items there is no step to work out, and the result is 0 instead of a division by the
  // count.
  EXPECT_EQ(carousel->subDeg(), 0);
  // There is no item to touch, so the handlers behind the touches are called directly.
  carousel->onItemTouchMove(40, 0.5);
  carousel->onItemTouchEnd();
  carousel->moveToCenterAfterTouch(30);
  runFor(1);
  EXPECT_FALSE(carousel->snapping());
  EXPECT_EQ(host->getChildrenCount(), 0u);
}

TEST_F(privateShopEllipseTest, ASnapEndsWithItsCarouselOrTheScreensExit) {
  enum class End { RemoveSelf, ShopExit, Destroyed, HostGone, NewTouch };
  for (End end : {End::RemoveSelf, End::ShopExit, End::Destroyed, End::HostGone, End::NewTouch}) {
    build(6);
    tapItem(1);
    // One frame takes the first step of 20, so each case is cut off with item 1 at 40 and 40 still
    // to go.
    frame(privateShopEllipse::kSnapInterval);
    const double turned = item(1).oldDeg;
    EXPECT_EQ(turned, 40);
    auto keep = items;
    switch (end) {
      case End::RemoveSelf: carousel->removeSelf(); break;
      case End::ShopExit: ObjNotificationM->postEvent(PRIVATE_SHOP_EXIT); break;
      case End::Destroyed: carousel.reset(); break;
      // The fixture holds a reference too, so taking the host off the scene is not enough to let
      // go of it. The carousel object itself stays held here.
      case End::HostGone:
        host->removeFromParent();
        host.reset();
        break;
      // Only a press with no release, so the old snap stops and no new one begins.
      case End::NewTouch: carousel->onTouchBegan(item(3), {0, 0}); break;
    }
    runFor(1);
    // The item stays at 40 and does not open: a snap that is cut off must not finish its tap
    // later.
    EXPECT_EQ(item(1).oldDeg, turned) << static_cast<int>(end);
    EXPECT_TRUE(item(1).opens.empty()) << static_cast<int>(end);
    // The carousel is null after Destroyed and the host after HostGone, so only the other three
    // cases are asked.
    if (carousel && host) {
      EXPECT_FALSE(carousel->snapping());
    }
  }
  // The last carousel's listener goes with it.
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_SHOP_EXIT), 1u);
  carousel.reset();
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_SHOP_EXIT), 0u);
}

TEST_F(privateShopEllipseTest, TheItemsTouchesDriveTheCarousel) {
  build(6);
  // A press on an item and a drag through the scene's touch dispatch.
  engine::ui::Widget& w = item(6).itemWidget();
  // The middle of the item in world coordinates, where the scene's dispatch has to find it.
  const engine::Vec2 at = w.convertToWorldSpace({50, 50});
  touch(engine::TouchPhase::Began, at.x, at.y);
  touch(engine::TouchPhase::Moved, at.x + 30, at.y);
  EXPECT_EQ(item(6).tmpDeg, 15);
  touch(engine::TouchPhase::Ended, at.x + 30, at.y);
  EXPECT_EQ(carousel->snapRest(), 45);
  snapSteps(6);
  EXPECT_EQ(frontItem(), 5);
  // After removeSelf the items take touches to no carousel.
  carousel->removeSelf();
  // Item 5 is in front now, where a tap would open it at once if the carousel still listened.
  const engine::Vec2 at5 = item(5).itemWidget().convertToWorldSpace({50, 50});
  tap(at5.x, at5.y);
  EXPECT_TRUE(item(5).opens.empty());
}

}  // namespace
}  // namespace orv::app::priShop::shop_carousel_test
