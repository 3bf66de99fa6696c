#pragma once
// What the tower map and its floors need of the floor flow that owns them:
// the layers to draw in, the hero to follow, the flags that stop dragging
// and drifting, the taps on a floor's area and box, and the run's reads
// (floor reached, its step, a floor's box kind, the once-per-screen
// tutorial registration). The floor flow implements it; tests use a small
// fake.
#include "engine/core/Geometry.h"

namespace orv::engine {
class Node;
namespace ui {
class Layout;
}
}  // namespace orv::engine

namespace orv::app {

class TowerMapOwner {
 public:
  virtual ~TowerMapOwner() = default;

  // The clipped layout the map draws into (as large as the tower area).
  virtual engine::ui::Layout* layoutContent() const = 0;
  // The tower area; its height sets the lowest scroll position.
  virtual engine::ui::Layout* panelMain() const = 0;
  // The hero figure in the current floor's player layer (none yet: no follow).
  virtual engine::Node* heroNode() const = 0;
  // The screen point at which the hero should stand.
  virtual engine::Vec2 baseHeroPoint() const = 0;
  virtual bool heroIsMoveing() const = 0;
  virtual bool hasOpenNoOpenBox() const = 0;

  virtual void onSecretClick(int floor) = 0;
  virtual void onBoxClick(int floor) = 0;
  // A tap on a floor's wall or slab, away from its area and box.
  virtual void onFloorClick(int floor) = 0;

  // The run: the floor reached (1-15), its step (1-6), the box kind of a
  // floor (1-3, 0 without a row).
  virtual int towerFloorReached() const = 0;
  virtual int towerFloorStep() const = 0;
  virtual int towerBoxType(int floor) const = 0;
  // True once per screen: the first caller registers its area with the
  // tutorial (the flag lives in the run model and is cleared per screen).
  virtual bool takeGuideNodeReg() = 0;
};

}  // namespace orv::app
