#pragma once
// A fake floor flow for the tower map and floor tests: an area of 960 x 640
// on the scene, a hero node it places on a floor, and the run's floor, step
// and box kinds as plain fields; taps are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/uitab/climbTower/config/TowerFloorCon.h"
#include "app/uitab/climbTower/tower/TowerMapMain.h"
#include "app/uitab/climbTower/tower/TowerMapOneFloor.h"
#include "app/uitab/climbTower/tower/TowerMapOwner.h"
#include "engine/core/Node.h"
#include "engine/ui/Layout.h"
#include "support/EngineFixture.h"

namespace orv::app::towermaptest {

class FakeFlow : public TowerMapOwner {
 public:
  explicit FakeFlow(engine::Node& scene) {
    area = engine::ui::Layout::create();
    area->setContentSize({960, 640});
    content = engine::ui::Layout::create();
    content->setContentSize({960, 640});
    area->addChild(content);
    scene.addChild(area);
  }
  engine::ui::Layout* layoutContent() const override { return content.get(); }
  engine::ui::Layout* panelMain() const override { return area.get(); }
  engine::Node* heroNode() const override { return hero.get(); }
  engine::Vec2 baseHeroPoint() const override { return base; }
  bool heroIsMoveing() const override { return moving; }
  bool hasOpenNoOpenBox() const override { return boxPanel; }
  void onSecretClick(int floor) override { secretClicks.push_back(floor); }
  void onBoxClick(int floor) override { boxClicks.push_back(floor); }
  void onFloorClick(int floor) override { floorClicks.push_back(floor); }
  int towerFloorReached() const override { return reached; }
  int towerFloorStep() const override { return step; }
  int towerBoxType(int floor) const override { return floor % 3 + 1; }
  bool takeGuideNodeReg() override {
    if (guideTaken) return false;
    guideTaken = true;
    return true;
  }

  engine::ui::LayoutPtr area, content;
  engine::NodePtr hero;
  engine::Vec2 base;
  bool moving = false, boxPanel = false, guideTaken = false;
  int reached = 1, step = 1;
  std::vector<int> secretClicks, boxClicks, floorClicks;
};

// The sixteen storeys of the look table.
inline std::vector<TowerFloorArt> towerArts() {
  std::vector<TowerFloorArt> arts;
  for (int i = 1; i <= TowerFloorCon::getAllFloors(); ++i) arts.push_back(*TowerFloorCon::getFloorDataById(i));
  return arts;
}

class TowerMapFixture : public orv::test::EngineFixture {
 protected:
  static constexpr double kTick = 1.0 / 24;

  std::shared_ptr<FakeFlow> flow = std::make_shared<FakeFlow>(*scene);
  std::shared_ptr<TowerMapMain> map;

  void build(int reached, int step = 1, std::vector<TowerFloorArt> arts = towerArts()) {
    flow->reached = reached;
    flow->step = step;
    map = TowerMapMain::create(flow, std::move(arts));
  }
  // Frames until every floor is built and the wall and sky are placed.
  void finishBuilding() {
    for (int i = 0; i < 40 && !map->isComplete(); ++i) frame(0.01);
    frame(0.02);
  }
  // The hero on floor n's stand point, the base point `lift` above him.
  void heroOn(int n, float lift) {
    flow->hero = engine::Node::create();
    TowerMapOneFloor* f = map->getCurFloor(n);
    f->towerPlayerLayout()->addChild(flow->hero);
    flow->hero->setPosition(f->standPoint);
    engine::Vec2 at = f->towerPlayerLayout()->convertToWorldSpace(f->standPoint);
    flow->base = {at.x, at.y + lift};
  }
  // The base height minus the hero's, in the hero's layer.
  float heroGap() const {
    engine::Node* layer = flow->hero->getParent();
    return layer->convertToNodeSpace(flow->base).y - flow->hero->getPositionY();
  }
  float towerY() const { return map->layoutTower()->getPositionY(); }
  // A world point on floor n's wall picture.
  engine::Vec2 onWall(int n) const {
    auto* wall = map->getCurFloor(n)->towerWallImg();
    engine::Size s = wall->getContentSize();
    return wall->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  void drag(engine::Vec2 from, float dy, int steps = 4) {
    touch(engine::TouchPhase::Began, from.x, from.y);
    for (int i = 1; i <= steps; ++i) touch(engine::TouchPhase::Moved, from.x, from.y + dy * i / steps);
    touch(engine::TouchPhase::Ended, from.x, from.y + dy);
  }
  // One screen tick of the tower screen.
  void tick() {
    frame(kTick);
    map->onUpdate();
  }
};

}  // namespace orv::app::towermaptest
