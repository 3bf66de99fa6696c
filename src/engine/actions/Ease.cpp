/*
 * Reshapes the progress of an inner interval action. The outer action keeps the elapsed time; its
 * step() leads to update(), which bends t through curve() and passes the result straight to the
 * inner update(). The inner action is started and stopped but never stepped, so its own elapsed
 * time stays at 0.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace orv::engine {
namespace {
constexpr double kPi = 3.14159265358979323846;

// Four parabolas whose low points rise from 0 to 0.75, 0.9375 and 0.984375. For t = 0.5 the second
// applies: the shifted t is about -0.04545, giving 0.765625.
double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
}  // namespace

Ease::Ease(std::unique_ptr<ActionInterval> inner, EaseKind kind, double rate)
    : ActionInterval(inner ? inner->duration() : 0), inner_(std::move(inner)), kind_(kind), rate_(rate) {}

void Ease::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void Ease::stop() {
  if (inner_) inner_->stop();
  ActionInterval::stop();
}

void Ease::update(double t) {
  if (inner_) inner_->update(curve(kind_, rate_, t));
}

ActionPtr Ease::clone() const {
  auto innerCopy = inner_ ? inner_->clone() : nullptr;
  std::unique_ptr<ActionInterval> typed(dynamic_cast<ActionInterval*>(innerCopy.release()));
  return create(std::move(typed), kind_, rate_);
}

double Ease::curve(EaseKind kind, double rate, double t) {
  // Every curve ends at 1; computing some of them there gives a hair less
  // (1 - cos(pi / 2) is below 1), and the eased action would miss its end.
  if (t >= 1) return 1;
  switch (kind) {
    case EaseKind::In: return std::pow(t, rate);
    case EaseKind::Out: return std::pow(t, 1.0 / rate);
    case EaseKind::InOut: {
      double u = t * 2;
      // The second half mirrors the first: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      return u < 1 ? 0.5 * std::pow(u, rate) : 1.0 - 0.5 * std::pow(2 - u, rate);
    }
    case EaseKind::SineIn: return 1 - std::cos(t * kPi / 2);
    case EaseKind::SineOut: return std::sin(t * kPi / 2);
    case EaseKind::SineInOut: return -0.5 * (std::cos(kPi * t) - 1);
    case EaseKind::BackIn: {
      const double s = 1.70158;
      // Dips below 0 before rising (about -0.088 at t = 0.5), so the inner update() must accept
      // values outside 0 to 1.
      return t * t * ((s + 1) * t - s);
    }
    case EaseKind::BackOut: {
      const double s = 1.70158;
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case EaseKind::BounceOut: return bounceOut(t);
    case EaseKind::ElasticOut: {
      if (t <= 0 || t >= 1) return t;
      const double period = 0.3;
      return std::pow(2, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
    }
  }
  return t;
}

}  // namespace orv::engine
