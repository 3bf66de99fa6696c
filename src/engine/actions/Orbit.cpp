#include "engine/actions/Orbit.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

namespace orv::engine {

namespace {
// Below this the start angles see the node edge on and tell nothing of its width.
constexpr float kEdgeOn = 1e-4f;
}  // namespace

float Orbit::projection(float angleZ, float angleX) {
  constexpr double kRad = std::numbers::pi / 180.0;
  return static_cast<float>(std::cos(angleZ * kRad) * std::cos(angleX * kRad));
}

void Orbit::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The node is taken as seen from the start angles, so that one orbit
  // carries on where another left it.
  written_ = target ? target->getScaleX() : 1;
  const float start = projection(z_, x_);
  own_ = std::fabs(start) > kEdgeOn ? written_ / start : written_;
}

void Orbit::update(double t) {
  if (!target_) return;
  if (target_->getScaleX() != written_) own_ = target_->getScaleX();  // a tween set it meanwhile
  const float z = static_cast<float>(z_ + dz_ * t), x = static_cast<float>(x_ + dx_ * t);
  written_ = own_ * projection(z, x);
  target_->setScaleX(written_);
}

void Orbit::stop() {
  if (target_ && !isDone() && target_->getScaleX() == written_) target_->setScaleX(own_);
  ActionInterval::stop();
}

}  // namespace orv::engine
