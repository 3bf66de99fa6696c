// A tower floor: the look the run gives it, what each look shows, the parts
// each kind of floor has, its number, the walking points, and taps on its
// area and box told apart from drags of the map.
#include <gtest/gtest.h>

#include "app/climbTower/TowerMapTestSupport.h"
#include "app/common/MyArm.h"
#include "app/guide/GuideM.h"
#include "app/uitab/climbTower/tower/floors/FloorIndexNums.h"

namespace orv::app::towermaptest {
namespace {

class TowerMapOneFloorTest : public TowerMapFixture {
 protected:
  // The world centre of a widget.
  static engine::Vec2 centre(engine::Node& n) {
    engine::Size s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // by is the whole displacement: the finger moves there in one step and is released at the same
  // point, so the release distance equals the length of by.
  void press(engine::Vec2 at, engine::Vec2 by) {
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Moved, at.x + by.x, at.y + by.y);
    touch(engine::TouchPhase::Ended, at.x + by.x, at.y + by.y);
  }
};

TEST_F(TowerMapOneFloorTest, LookFromTheRun) {
  struct Case {
    int floor, reached, step;
    TowerFloorLook want;
  };
  // A floor below the reached one is Pass and one above it is NoOpen whatever the step: floor 4
  // stays closed even at step 6 of floor 3. On the reached floor the step decides: 6 is Pass, 5
  // PassSecret, 4 and 2 SelSecret, 1 and 0 Get.
  const Case cases[] = {
      {2, 3, 1, TowerFloorLook::Pass},       {4, 3, 6, TowerFloorLook::NoOpen},    {3, 3, 6, TowerFloorLook::Pass},
      {3, 3, 5, TowerFloorLook::PassSecret}, {3, 3, 4, TowerFloorLook::SelSecret}, {3, 3, 2, TowerFloorLook::SelSecret},
      {3, 3, 1, TowerFloorLook::Get},        {3, 3, 0, TowerFloorLook::Get},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TowerMapOneFloor::lookFromRun(c.floor, c.reached, c.step), c.want)
        << c.floor << " " << c.reached << " " << c.step;
  EXPECT_EQ(towerFloorLookOf("passSecret"), TowerFloorLook::PassSecret);
  // An unknown name gives an empty result instead of some default look, which lets
  // setFloorStatus() ignore it.
  EXPECT_EQ(towerFloorLookOf("opened"), std::nullopt);
}

TEST_F(TowerMapOneFloorTest, EachLookShowsItsDigitsBlackWallAreaAndBox) {
  build(3);
  finishBuilding();
  TowerMapOneFloor* f = map->getCurFloor(3);
  struct Case {
    const char* state;
    bool lockedDigits, blackWall, area;
    const char* areaLook;
    const char* boxLook;
  };
  // The prefix comes from the floor, and the look adds _1 for closed, _2 for ready to open or _3
  // for opened.
  const std::string box = f->boxArmName();
  const Case cases[] = {
      {"noOpen", true, true, false, nullptr, "_1"},        {"get", false, false, true, "tab_36_1", "_1"},
      {"selSecret", false, false, true, "tab_36_2", "_1"}, {"passSecret", false, false, false, nullptr, "_2"},
      {"pass", false, false, false, nullptr, "_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    f->setFloorStatus(c.state);
    EXPECT_EQ(f->floorIndexNums1()->isVisible(), c.lockedDigits);
    EXPECT_EQ(f->floorIndexNums2()->isVisible(), !c.lockedDigits);
    EXPECT_EQ(f->towerWallPass()->isVisible(), c.blackWall);
    EXPECT_EQ(f->towerSecretLayout()->isVisible(), c.area);
    // The area is hidden in the looks without a name here, so its picture is not checked for them.
    if (c.areaLook) {
      EXPECT_EQ(f->secretArm()->getCurID(), std::optional<std::string>(c.areaLook));
    }
    EXPECT_EQ(f->boxArm()->getCurID(), std::optional<std::string>(box + c.boxLook));
  }
  // An unknown name changes nothing.
  f->setFloorStatus("opened");
  EXPECT_EQ(f->boxArm()->getCurID(), std::optional<std::string>(box + "_3"));
}

TEST_F(TowerMapOneFloorTest, InitialLooksFromTheRun) {
  // Floor 3 at step 5 puts three looks side by side: floor 2 passed, floor 3 with its area done
  // and its box waiting, floor 4 locked.
  build(3, 5);
  finishBuilding();
  TowerMapOneFloor* cur = map->getCurFloor(3);
  EXPECT_FALSE(cur->towerSecretLayout()->isVisible());  // passSecret
  EXPECT_EQ(cur->boxArm()->getCurID(), std::optional<std::string>(cur->boxArmName() + "_2"));
  // Below: opened from the start, without the opening movement.
  TowerMapOneFloor* below = map->getCurFloor(2);
  EXPECT_EQ(below->boxArm()->getCurID(), std::optional<std::string>(below->boxArmName() + "_3"));
  EXPECT_FALSE(below->towerWallPass()->isVisible());
  TowerMapOneFloor* above = map->getCurFloor(4);
  EXPECT_TRUE(above->towerWallPass()->isVisible());
  EXPECT_TRUE(above->floorIndexNums1()->isVisible());
}

TEST_F(TowerMapOneFloorTest, PartsOfEachKindOfFloor) {
  auto arts = towerArts();
  arts[4].stairStatueType.clear();  // floor 5: stairs without columns or statues
  build(14, 1, arts);
  finishBuilding();
  TowerMapOneFloor* top = map->getCurFloor(15);
  // Floor 15 is the last one with an area, a box and a number. It has no stairs, since there is no
  // floor to climb to.
  EXPECT_EQ(top->towerStairsBackImg(), nullptr);
  EXPECT_NE(top->boxArm(), nullptr);
  EXPECT_NE(top->secretArm(), nullptr);
  EXPECT_NE(top->floorIndexNums1(), nullptr);
  // Index 16 is the closed roof. It has a wall but no box, area or digits, so code that walks over
  // the floors must expect null for those parts.
  TowerMapOneFloor* closed = map->getCurFloor(16);
  EXPECT_EQ(closed->towerStairsBackImg(), nullptr);
  EXPECT_EQ(closed->boxArm(), nullptr);
  EXPECT_EQ(closed->secretArm(), nullptr);
  EXPECT_EQ(closed->floorIndexNums1(), nullptr);
  EXPECT_NE(closed->towerWallImg(), nullptr);
  EXPECT_TRUE(closed->towerWallPass()->isVisible());
  // A reset applies the looks again; the roof has to stay black through it.
  map->doReset();
  EXPECT_TRUE(closed->towerWallPass()->isVisible());

  TowerMapOneFloor* plain = map->getCurFloor(5);
  ASSERT_NE(plain->towerStairsBackImg(), nullptr);
  // The stairs pictures themselves still exist without a statue type; they are just empty.
  EXPECT_EQ(plain->towerStairsBackImg()->getChildrenCount(), 0u);
  EXPECT_EQ(plain->towerStairsFrontImg()->getChildrenCount(), 0u);
  TowerMapOneFloor* statues = map->getCurFloor(3);
  EXPECT_EQ(statues->towerStairsBackImg()->getChildrenCount(), 2u);  // column and statue
  EXPECT_EQ(statues->towerStairsFrontImg()->getChildrenCount(), 2u);
}

TEST_F(TowerMapOneFloorTest, FloorNumbersInDigitPictures) {
  build(1);
  finishBuilding();
  const std::string dir = "res/uitab/uiClimbTower/textures/";
  for (int i = 1; i <= 15; ++i) {
    SCOPED_TRACE(i);
    // The row holds one picture per decimal digit, so the count changes from one to two at floor
    // 10.
    const auto& paths = map->getCurFloor(i)->floorIndexNums2()->digitPaths();
    EXPECT_EQ(paths.size(), i >= 10 ? 2u : 1u);
  }
  EXPECT_EQ(map->getCurFloor(12)->floorIndexNums1()->digitPaths(),
            (std::vector<std::string>{dir + "1.png", dir + "2.png"}));
  // Both rows sit on the slab, centred at the parity's spot.
  FloorIndexNums* odd = map->getCurFloor(7)->floorIndexNums2();
  EXPECT_EQ(odd->getParent(), map->getCurFloor(7)->towerFloorImg());
  // The spot depends on parity: 94 on odd floors and 360 on even ones.
  EXPECT_FLOAT_EQ(odd->getPositionX(), 94);
  EXPECT_FLOAT_EQ(map->getCurFloor(8)->floorIndexNums2()->getPositionX(), 360);
}

TEST_F(TowerMapOneFloorTest, WalkingPointsAndDirectionByParity) {
  // The build is not run to its end here, so the points and layers below must be ready on floors 3
  // and 4 right after build().
  build(1);
  TowerMapOneFloor* odd = map->getCurFloor(3);
  TowerMapOneFloor* even = map->getCurFloor(4);
  // Odd floors are walked leftwards, from x 360 at the stand point to x 0 at the stairs' top. Even
  // floors run rightwards, up to x 500.
  EXPECT_EQ(odd->moveDirection(), -1);
  EXPECT_EQ(even->moveDirection(), 1);
  EXPECT_EQ(odd->standPoint, (engine::Vec2{360, 56}));
  EXPECT_EQ(odd->stairsTopPoint, (engine::Vec2{0, 230}));
  EXPECT_EQ(even->stairsTopPoint, (engine::Vec2{500, 235}));
  EXPECT_EQ(even->boxPoint, (engine::Vec2{350, 56}));
  EXPECT_EQ(odd->towerPlayerLayout()->getLocalZOrder(), TowerMapOneFloor::zorderPLayer);
  // Clipping cuts off what passes the layer's edge, and on an odd floor the stairs' top lies right
  // on it at x 0.
  EXPECT_TRUE(odd->towerPlayerLayout()->isClippingEnabled());
  // The storey's area takes the drag; the player layer and the stone's
  // pictures do not.
  ASSERT_NE(odd->storeyArea(), nullptr);
  EXPECT_TRUE(odd->storeyArea()->isTouchEnabled());
  EXPECT_FALSE(odd->towerWallImg()->isTouchEnabled());
  EXPECT_FALSE(odd->towerFloorImg()->isTouchEnabled());
  EXPECT_FALSE(odd->towerPlayerLayout()->isTouchEnabled());
}

TEST_F(TowerMapOneFloorTest, AReleaseUnderTwentyPointsIsAClickTwentyOrMoreADrag) {
  struct Case {
    engine::Vec2 by;
    bool click;
  };
  // Nineteen points along either axis still click and exactly twenty do not. The last case drags
  // mostly to the left, so the sign of the move must not matter.
  const Case cases[] = {{{19, 0}, true}, {{0, -19}, true}, {{20, 0}, false}, {{0, 20}, false}, {{-25, 5}, false}};
  build(3);
  finishBuilding();
  TowerMapOneFloor* f = map->getCurFloor(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
    flow->secretClicks.clear();
    flow->boxClicks.clear();
    // Every case starts from a reset map. The look is then set again, because the area takes a
    // press only while it is shown.
    map->doReset();
    f->setFloorStatus("get");
    runFor(0.5);  // the area's scale-in
    press(centre(*f->secretContainer()), c.by);
    // The flow records the index of the clicked floor, so a click gives {3} and a drag leaves the
    // list empty.
    EXPECT_EQ(flow->secretClicks, c.click ? std::vector<int>{3} : std::vector<int>{});
    // A click's release stays with the area: the map's drag does not end.
    EXPECT_EQ(map->isDragMove(), c.click);
    press(centre(*f->boxContainer()), c.by);
    EXPECT_EQ(flow->boxClicks, c.click ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_FALSE(map->isDragMove());  // every box release reaches the map
  }
}

TEST_F(TowerMapOneFloorTest, AreaDraggedFarScrollsTheMap) {
  build(3);
  finishBuilding();
  runFor(0.5);
  TowerMapOneFloor* f = map->getCurFloor(3);
  press(centre(*f->secretContainer()), {0, -30});
  // The map moves point for point with the finger: it starts at maxY, and a pull of 30 downwards
  // leaves it at maxY - 30.
  EXPECT_FLOAT_EQ(towerY(), TowerMapMain::maxY - 30);
  EXPECT_TRUE(flow->secretClicks.empty());
}

TEST_F(TowerMapOneFloorTest, OpeningTheBoxEndsOnItsFirstMovementEventWithLookThree) {
  build(3, 5);
  TowerMapOneFloor* f = map->getCurFloor(3);
  int called = 0;
  f->doOpenBox([&] { ++called; });
  // The box keeps look _2 while it opens; _3 comes only once the movement has reported its event.
  EXPECT_EQ(f->boxArm()->getCurID(), std::optional<std::string>(f->boxArmName() + "_2"));
  // Two seconds leave room for later events of the same movement, so a callback that ran for each
  // of them would push the count above 1.
  runFor(2);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(f->boxArm()->getCurID(), std::optional<std::string>(f->boxArmName() + "_3"));
}

TEST_F(TowerMapOneFloorTest, OnlyTheFirstAreaBuiltIsTheTutorialsTarget) {
  Guide guide;
  // The guide has to be installed before build(), as the area registers itself while the floors
  // are being built.
  GuideM.install(&guide);
  build(6);
  finishBuilding();
  // Many floors have an area, yet only one registration under the key may happen; a second would
  // show as 2.
  EXPECT_EQ(guide.registrationCount(TowerMapOneFloor::kGuideKey), 1u);
  auto target = guide.getGuideTarget(TowerMapOneFloor::kGuideKey);
  ASSERT_TRUE(target.has_value());
  // The tutorial's tap reaches the floor reached.
  EXPECT_EQ(guide.forwardGuideTouch(TowerMapOneFloor::kGuideKey, engine::ui::TouchEventType::Ended), true);
  // The forwarded release takes the same path as a real tap, so the flow receives floor 6.
  EXPECT_EQ(flow->secretClicks, std::vector<int>{6});
  // The map goes first, while the guide is still installed. guide is a local of this test and
  // would otherwise be gone before the fixture releases the map.
  map.reset();
  GuideM.uninstall(&guide);
}

TEST_F(TowerMapOneFloorTest, LooksBeforeInitSkipTheMissingParts) {
  build(1);
  // With floor 1 reached, floor 9 has not been initialised when build() returns, so its pictures
  // are still missing in the calls below.
  TowerMapOneFloor* later = map->getCurFloor(9);
  ASSERT_FALSE(later->isInited());
  // These three calls must return without touching the missing parts, and doOpenBox() must also
  // accept an empty callback. None of them is remembered: init later takes the look from the run.
  later->setFloorStatus("pass");
  later->showBlackWall(false);
  later->doOpenBox(nullptr);
  finishBuilding();
  EXPECT_TRUE(later->towerWallPass()->isVisible());  // init read the run: locked
}

}  // namespace
}  // namespace orv::app::towermaptest
