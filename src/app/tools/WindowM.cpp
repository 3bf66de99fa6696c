/*
 * Runs the pop-up and pop-in animations as a sequence of two paired scale and move steps, then a
 * callback. Both take their key positions from pointsOf, read before the node is moved, so the
 * node should be at rest when either starts.
 */
#include "app/tools/WindowM.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace orv::app::WindowM {

using namespace engine;

namespace {

struct Points {
  Vec2 at, centre, overshoot;
};

// Scaling happens about the anchor: these positions keep the centre still.
Points pointsOf(const Node& node) {
  // With anchor (0, 0), size 200 by 100 and position (300, 200), the centre is (400, 250) and the
  // overshoot position (280, 190): at scale 1.2 the half width is 120, and 280 + 120 is again 400.
  Vec2 a = node.getAnchorPoint();
  Size s = node.getContentSize();
  Vec2 at = node.getPosition();
  Vec2 off(s.width * (0.5f - a.x), s.height * (0.5f - a.y));
  float extra = kOvershoot - 1;
  return {at, at + off, Vec2(at.x - off.x * extra, at.y - off.y * extra)};
}

double timeOf(std::optional<double> time) {
  // Negative, infinite and NaN times fall back to the default; zero is accepted.
  return time && std::isfinite(*time) && *time >= 0 ? *time : kDefaultTime;
}

std::unique_ptr<CallFunc> finish(std::function<void()> cb) {
  return CallFunc::create([cb = std::move(cb)] {
    if (cb) cb();
  });
}

}  // namespace

void popup(Node& node, std::optional<double> time, std::function<void()> cb) {
  // The steps add up to 1.25 times t, so the default 0.1 ends after 0.125 s.
  double t = timeOf(time);
  Points p = pointsOf(node);
  node.setScale(0);
  node.setPosition(p.centre);
  node.runAction(Sequence::create(Spawn::create(ScaleTo::create(0.95 * t, kOvershoot), MoveTo::create(0.95 * t, p.overshoot)),
                                  Spawn::create(ScaleTo::create(0.3 * t, 1.0f), MoveTo::create(0.3 * t, p.at)),
                                  finish(std::move(cb))));
}

// The node is left at scale 0 on its centre point. Unless it is anchored in the middle, its
// position must be set again before a later popup, which takes the current one as the resting
// place.
void popin(Node& node, std::optional<double> time, std::function<void()> cb) {
  double t = timeOf(time);
  Points p = pointsOf(node);
  node.setScale(1);
  node.runAction(Sequence::create(Spawn::create(ScaleTo::create(0.3 * t, kOvershoot), MoveTo::create(0.3 * t, p.overshoot)),
                                  Spawn::create(ScaleTo::create(0.95 * t, 0.0f), MoveTo::create(0.95 * t, p.centre)),
                                  finish(std::move(cb))));
}

}  // namespace orv::app::WindowM
