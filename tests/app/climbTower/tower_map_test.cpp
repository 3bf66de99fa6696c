// The tower map: which floors are built at once and which follow one per
// step, the diagonal stack, the scroll range, the drift one second after the
// last drag, following the walking hero, the reset, and where a finger
// presses for each floor.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/climbTower/TowerMapTestSupport.h"
#include "app/common/MyArm.h"
#include "app/uitab/climbTower/tower/floors/FloorIndexNums.h"
#include "support/WorldBox.h"

namespace orv::app::towermaptest {
namespace {

class TowerMapMainTest : public TowerMapFixture {};

std::vector<int> builtFloors(const TowerMapMain& m) {
  std::vector<int> out;
  for (int i = 1; i <= m.floorCount(); ++i)
    if (m.getCurFloor(i)->isInited()) out.push_back(i);
  return out;
}

TEST_F(TowerMapMainTest, ReachedFloorAndTheOneAboveAreBuiltAtOnce) {
  struct Case {
    int reached;
    std::vector<int> atOnce;
  };
  for (const Case& c : {Case{15, {15, 16}}, Case{0, {1, 2}}, Case{1, {1, 2}}, Case{7, {7, 8}}}) {
    SCOPED_TRACE(c.reached);
    build(c.reached);
    EXPECT_EQ(builtFloors(*map), c.atOnce);
    EXPECT_EQ(map->queuedFloors(), 14u);
    map.reset();
  }
}

TEST_F(TowerMapMainTest, BuiltFromTheLookTableByDefault) {
  flow->reached = 4;
  map = TowerMapMain::create(flow);
  ASSERT_EQ(map->floorCount(), 16);
  EXPECT_EQ(map->getCurFloor(15)->data().floorStatus, "top");
  EXPECT_EQ(map->getCurFloor(16)->data().floorStatus, "noOpen");
  EXPECT_EQ(builtFloors(*map), (std::vector<int>{4, 5}));
}

TEST_F(TowerMapMainTest, QueuedFloorsComeOnePerStepInFloorOrderThenWallAndSky) {
  build(15);
  for (int step = 1; step <= 14; ++step) {
    frame(0.01);
    ASSERT_EQ(map->queuedFloors(), static_cast<size_t>(14 - step));
    EXPECT_TRUE(map->getCurFloor(step)->isInited());
    if (step < 14) {
      EXPECT_FALSE(map->getCurFloor(step + 1)->isInited());
      EXPECT_EQ(map->layoutTowerOutWall()->getChildrenCount(), 0u);
    }
  }
  EXPECT_TRUE(map->isComplete());
  // 16 left pieces, 8 statues on the odd floors, 16 right pieces.
  EXPECT_EQ(map->layoutTowerOutWall()->getChildrenCount(), 40u);
  ASSERT_NE(map->bgArm(), nullptr);
  ASSERT_NE(map->airShipArm(), nullptr);
  EXPECT_FALSE(map->bgArm()->isLoaded());  // the sky loads a step later
  frame(0.02);
  EXPECT_TRUE(map->bgArm()->isLoaded());
  EXPECT_EQ(map->airShipArm()->getCurID(), std::optional<std::string>("tab_38_2"));
}

TEST_F(TowerMapMainTest, FloorsStandOnTheDiagonalEachDrawnOverTheOneAbove) {
  build(1);
  float y = 0;
  for (int i = 1; i <= 16; ++i) {
    TowerMapOneFloor* f = map->getCurFloor(i);
    EXPECT_FLOAT_EQ(f->getPositionX(), (i - 1) * 60.f);
    EXPECT_FLOAT_EQ(f->getPositionY(), y);
    EXPECT_EQ(f->getLocalZOrder(), 1 - i);
    y += f->getHeight();
  }
  EXPECT_FLOAT_EQ(map->towerHeight(), y);
  EXPECT_FLOAT_EQ(map->minY(), 640 - y);
  EXPECT_FLOAT_EQ(map->allXDis(), 960);
  EXPECT_EQ(map->getCurFloor(0), nullptr);
  EXPECT_EQ(map->getCurFloor(17), nullptr);
  // Slabs moved out of their floors and kept their place on the screen.
  EXPECT_EQ(map->getCurFloor(1)->towerFloorImg()->getParent(), map->layoutTowerFloors());
  for (int i = 2; i <= 16; ++i) {
    auto* slab = map->getCurFloor(i)->towerFloorImg();
    EXPECT_EQ(slab->getParent(), map->getCurFloor(i - 1)->towerWallImg());
    engine::Vec2 w = slab->convertToWorldSpace({0, 0});
    engine::Vec2 want = map->getCurFloor(i)->convertToWorldSpace({-10, 0});
    EXPECT_NEAR(w.x, want.x, 1e-3);
    EXPECT_NEAR(w.y, want.y, 1e-3);
  }
}

TEST_F(TowerMapMainTest, DragStopsAtBothEndsOfTheScrollRangeAndSlidesTheStack) {
  build(1);
  finishBuilding();
  drag(onWall(1), 300);  // above the top end
  EXPECT_FLOAT_EQ(towerY(), TowerMapMain::maxY);
  EXPECT_FLOAT_EQ(map->layoutTower()->getPositionX(), 220);
  drag(onWall(1), -150);
  EXPECT_FLOAT_EQ(towerY(), -170);
  const float f = 150 / std::fabs(map->minY() - TowerMapMain::maxY);
  EXPECT_NEAR(map->layoutBg()->getPositionX(), -40 * f, 1e-3);
  EXPECT_NEAR(map->layoutBg()->getPositionY(), -180 * f, 1e-3);
  EXPECT_NEAR(map->layoutTower()->getPositionX(), 220 - 960 * 150 / map->towerHeight(), 1e-3);
  for (int i = 0; i < 40; ++i) drag({480, 600}, -200);  // far past the bottom end
  EXPECT_FLOAT_EQ(towerY(), map->minY());
  EXPECT_NEAR(map->layoutTower()->getPositionX(), 220 - 960 * (map->towerHeight() - 660) / map->towerHeight(), 1e-2);
}

TEST_F(TowerMapMainTest, DragIsIgnoredWhileTheHeroWalks) {
  build(1);
  finishBuilding();
  flow->moving = true;
  drag(onWall(1), -100);
  EXPECT_FLOAT_EQ(towerY(), TowerMapMain::maxY);
  EXPECT_FALSE(map->isDragMove());
}

TEST_F(TowerMapMainTest, ATapOnAFloorsStoneAsksTheFlowAboutThatFloorAndADragDoesNot) {
  build(3);
  finishBuilding();
  // A point on floor n's slab away from its area and box, `up` of the way
  // from its foot.
  auto onSlab = [&](int n, float up) {
    auto* slab = map->getCurFloor(n)->towerFloorImg();
    engine::Size s = slab->getContentSize();
    return slab->convertToWorldSpace({s.width * 0.62f, s.height * up});
  };
  struct Case {
    const char* name;
    int floor;
    bool slab;
    float up;
  };
  // A slab's foot is drawn over the top of the wall below: a press there
  // is for the slab's floor.
  const Case cases[] = {{"floor 1's slab", 1, true, 0.3f},
                        {"floor 2's slab", 2, true, 0.3f},
                        {"floor 2's slab's foot over floor 1's wall", 2, true, 0.05f},
                        {"floor 1's wall", 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flow->floorClicks.clear();
    const engine::Vec2 at = c.slab ? onSlab(c.floor, c.up) : onWall(c.floor);
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Ended, at.x + 3, at.y - 3);
    EXPECT_EQ(flow->floorClicks, std::vector<int>{c.floor});
    EXPECT_TRUE(flow->secretClicks.empty());
    EXPECT_TRUE(flow->boxClicks.empty());
    drag(at, -60);
    EXPECT_EQ(flow->floorClicks, std::vector<int>{c.floor});
    drag(at, 60);
  }
  flow->floorClicks.clear();
  flow->moving = true;
  const engine::Vec2 at = onWall(1);
  touch(engine::TouchPhase::Began, at.x, at.y);
  touch(engine::TouchPhase::Ended, at.x, at.y);
  EXPECT_TRUE(flow->floorClicks.empty());
}

// Every shown widget under `n` that takes a touch.
void collectPressable(engine::Node& n, std::vector<engine::ui::Widget*>& out) {
  if (!n.isVisible()) return;
  if (auto* w = dynamic_cast<engine::ui::Widget*>(&n); w && w->isTouchEnabled()) out.push_back(w);
  for (const auto& c : n.getChildren()) collectPressable(*c, out);
}

// A person sees a floor as one storey with its number on it and its box
// and area standing on it: a press anywhere on the storey is for that
// floor, and no two storeys' pressable places share ground.
TEST_F(TowerMapMainTest, EachFloorIsOnePressableStoreyCarryingItsNumberBoxAndArea) {
  build(3);
  finishBuilding();
  runFor(0.5);  // the areas' scale-in
  std::set<const engine::Node*> things;
  for (int n = 1; n <= map->floorCount(); ++n) {
    TowerMapOneFloor* f = map->getCurFloor(n);
    if (f->boxContainer()) things.insert(f->boxContainer());
    if (f->secretContainer()) things.insert(f->secretContainer());
  }
  std::vector<engine::ui::Widget*> pressable, storeys;
  collectPressable(*map->layoutTowerFloors(), pressable);
  for (auto* w : pressable)
    if (!things.count(w)) storeys.push_back(w);
  ASSERT_EQ(storeys.size(), static_cast<size_t>(map->floorCount()));
  for (size_t i = 0; i < storeys.size(); ++i)
    for (size_t j = i + 1; j < storeys.size(); ++j)
      EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*storeys[i]), orv::test::worldBox(*storeys[j])))
          << i << " and " << j;
  // The storey under a point, or none when no storey or more than one holds it.
  auto storeyAt = [&](engine::Vec2 p) -> engine::ui::Widget* {
    engine::ui::Widget* found = nullptr;
    for (auto* s : storeys)
      if (orv::test::worldBox(*s).contains(p)) {
        if (found) return nullptr;
        found = s;
      }
    return found;
  };
  for (int n = 1; n <= map->floorCount(); ++n) {
    SCOPED_TRACE(n);
    TowerMapOneFloor* f = map->getCurFloor(n);
    FloorIndexNums* number = f->floorIndexNums1() && f->floorIndexNums1()->isVisible() ? f->floorIndexNums1()
                                                                                       : f->floorIndexNums2();
    if (!number) continue;  // a floor that is never playable shows no number
    const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*number));
    engine::ui::Widget* storey = storeyAt(at);
    ASSERT_NE(storey, nullptr);
    flow->floorClicks.clear();
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(flow->floorClicks, std::vector<int>{n});
    const engine::Rect ground = orv::test::worldBox(*storey);
    if (f->boxContainer()) {
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*f->boxContainer()), ground));
    }
    if (f->secretContainer() && f->towerSecretLayout()->isVisible()) {
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*f->secretContainer()), ground));
    }
  }
}

TEST_F(TowerMapMainTest, NoDriftBeforeTheFirstDragThenOneUnitATickFromOneSecondAfterTheLastDrag) {
  build(3);
  finishBuilding();
  heroOn(3, 0);
  map->setInitTowerPosition();
  const float rest = towerY();
  EXPECT_NEAR(heroGap(), 0, 1e-3);
  drag({480, 600}, -100);  // the hero now stands 100 below the base height... then up
  drag({480, 600}, 60);
  const float afterDrag = towerY();
  EXPECT_NEAR(afterDrag, rest - 40, 1e-3);
  // The second drag restarted the wait: nothing moves for a whole second.
  for (int i = 0; i < 23; ++i) tick();
  EXPECT_FLOAT_EQ(towerY(), afterDrag);
  EXPECT_FALSE(map->canAutoMove());
  tick();
  EXPECT_TRUE(map->canAutoMove());
  EXPECT_FLOAT_EQ(towerY(), afterDrag + 1);
  // 24 a second until the hero is within 2 of the base height.
  for (int i = 0; i < 60; ++i) tick();
  EXPECT_LE(std::fabs(heroGap()), 2.f);
  EXPECT_GT(std::fabs(heroGap()), 1.f);
  const float stopped = towerY();
  for (int i = 0; i < 24; ++i) tick();
  EXPECT_FLOAT_EQ(towerY(), stopped);
}

TEST_F(TowerMapMainTest, RightAfterOpeningTheTowerDoesNotDrift) {
  build(3);
  finishBuilding();
  heroOn(3, 100);  // far from the base height
  for (int i = 0; i < 72; ++i) tick();
  EXPECT_FLOAT_EQ(towerY(), TowerMapMain::maxY);
}

TEST_F(TowerMapMainTest, NoDriftWhileTheUnopenedBoxPanelShowsOrDuringADrag) {
  build(3);
  finishBuilding();
  heroOn(3, -50);
  drag({480, 600}, -200);
  flow->boxPanel = true;
  const float y0 = towerY();
  for (int i = 0; i < 48; ++i) tick();
  EXPECT_FLOAT_EQ(towerY(), y0);
  flow->boxPanel = false;
  tick();
  EXPECT_FLOAT_EQ(towerY(), y0 + 1);
  // A press held without an end keeps the drift off.
  touch(engine::TouchPhase::Began, 480, 600);
  touch(engine::TouchPhase::Moved, 480, 600);
  const float held = towerY();
  for (int i = 0; i < 48; ++i) tick();
  EXPECT_FLOAT_EQ(towerY(), held);
  touch(engine::TouchPhase::Ended, 480, 600);
}

TEST_F(TowerMapMainTest, FollowsTheWalkingHeroATenthOfTheGapATickDownToTheLowerEnd) {
  build(3);
  finishBuilding();
  heroOn(3, 100);
  flow->moving = true;
  const float y0 = towerY();
  tick();
  EXPECT_NEAR(towerY(), y0 + 10, 1e-3);
  // A base far below the hero pulls the tower only down to the lower end.
  flow->base.y -= 100000;
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_FLOAT_EQ(towerY(), map->minY());
}

TEST_F(TowerMapMainTest, ResetPutsTheTowerAndSkyBackAndLocksEveryFloor) {
  build(5, 3);
  finishBuilding();
  drag(onWall(5), -300);
  map->doReset();
  EXPECT_FLOAT_EQ(map->layoutTower()->getPositionX(), 220);
  EXPECT_FLOAT_EQ(towerY(), -20);
  EXPECT_FLOAT_EQ(map->layoutBg()->getPositionX(), 0);
  EXPECT_FLOAT_EQ(map->layoutBg()->getPositionY(), 0);
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(map->getCurFloor(i)->towerWallPass()->isVisible()) << i;
  EXPECT_FALSE(map->getCurFloor(5)->towerSecretLayout()->isVisible());
}

TEST_F(TowerMapMainTest, StepsAfterTheMapIsGoneDoNothing) {
  build(1);
  map.reset();
  for (int i = 0; i < 20; ++i) frame(0.01);
  SUCCEED();
}

}  // namespace
}  // namespace orv::app::towermaptest
