/*
 * Draws a coloured square and a caption at each entry of a fixed point table, once for floor 1 and
 * once for floor 2. The entries are local to a floor, so mark takes the odd or the even column and
 * shifts it by that floor's place on the layer.
 */
#include "app/uitab/climbTower/tower/floors/CreateOneFloorPoint.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace ui = engine::ui;

const std::array<CreateOneFloorPoint::Mark, 6>& CreateOneFloorPoint::marks() {
  static const std::array<Mark, 6> kMarks{{
      {"起始", {480, 56}, {10, 56}},
      {"站立", {380, 56}, {90, 56}},
      {"楼梯下", {180, 56}, {310, 56}},
      {"楼梯上", {0, 230}, {500, 235}},
      {"秘境", {245, 56}, {245, 56}},
      {"宝箱", {85, 56}, {350, 56}},
  }};
  return kMarks;
}

void CreateOneFloorPoint::mark(engine::Node& towerLayer, engine::Vec2 floor1At, engine::Vec2 floor2At) {
  for (int floor = 1; floor <= 2; ++floor) {
    const engine::Vec2 base = floor == 1 ? floor1At : floor2At;
    const engine::Color3B colour = floor == 1 ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 0};
    for (const Mark& m : marks()) {
      // With floor2At at {100, 300}, the first even point {10, 56} lands at {110, 356}.
      const engine::Vec2 p = (floor == 1 ? m.odd : m.even) + base;
      auto dot = ui::Layout::create();
      dot->setContentSize({10, 10});
      dot->setBackGroundColor(colour);
      dot->setAnchorPoint({0.5f, 0.5f});
      dot->setPosition(p);
      towerLayer.addChild(dot);
      auto caption = ui::Text::create(m.caption, "", 16);
      caption->setAnchorPoint({0.5f, 0.5f});
      caption->setPosition(p.x, p.y + 20);
      towerLayer.addChild(caption);
    }
  }
}

}  // namespace orv::app
