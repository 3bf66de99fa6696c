/*
 * Wraps an interval action, takes over its duration and owns it, so the pair runs as one interval
 * that can itself be eased again.
 */
#pragma once
// Easing: runs an interval action on a reshaped time curve.
#include <functional>

#include "engine/actions/Action.h"

namespace orv::engine {

// Only In, Out and InOut use the rate; the other kinds have a fixed shape.
enum class EaseKind { In, Out, InOut, SineIn, SineOut, SineInOut, BackIn, BackOut, BounceOut, ElasticOut };

class Ease final : public ActionInterval {
 public:
  Ease(std::unique_ptr<ActionInterval> inner, EaseKind kind, double rate = 2.0);
  static std::unique_ptr<Ease> create(std::unique_ptr<ActionInterval> inner, EaseKind kind, double rate = 2.0) {
    return std::make_unique<Ease>(std::move(inner), kind, rate);
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  ActionPtr clone() const override;

  static double curve(EaseKind kind, double rate, double t);

 private:
  std::unique_ptr<ActionInterval> inner_;
  EaseKind kind_;
  double rate_;
};

}  // namespace orv::engine
