#pragma once
// A camera orbiting a flat node, drawn as its 2D projection: the node's
// width follows cos(z angle) x cos(x angle) while both angles run from their
// start by their deltas (degrees). The node's width when it starts is taken
// as seen from the start angles, so an orbit carries on from the one before
// it. It multiplies the node's own x scale, so a scale tween running beside
// it keeps its share: a tween that set the scale since the last step is
// taken as the node's own scale.
#include "engine/actions/Action.h"

namespace orv::engine {

class Orbit final : public ActionInterval {
 public:
  Orbit(double d, float angleZ, float deltaZ, float angleX, float deltaX)
      : ActionInterval(d), z_(angleZ), dz_(deltaZ), x_(angleX), dx_(deltaX) {}
  static std::unique_ptr<Orbit> create(double d, float angleZ, float deltaZ, float angleX, float deltaX) {
    return std::make_unique<Orbit>(d, angleZ, deltaZ, angleX, deltaX);
  }
  // The width factor seen at these angles.
  static float projection(float angleZ, float angleX);

  void startWithTarget(Node* target) override;
  void update(double t) override;
  // Stopped early, the node gets its own width back.
  void stop() override;
  ActionPtr clone() const override { return create(duration_, z_, dz_, x_, dx_); }

 private:
  float z_, dz_, x_, dx_;
  float own_ = 1;      // the node's x scale without the projection
  float written_ = 1;  // the x scale this action set last
};

}  // namespace orv::engine
