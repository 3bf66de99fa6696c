/*
 * Interpolates a percentage over the duration; the derived class differs only in taking its start
 * value from the timer when it starts.
 */
#pragma once
// Percentage changes of a ProgressTimer.
#include "engine/actions/Action.h"

namespace orv::engine {

class ProgressFromTo : public ActionInterval {
 public:
  ProgressFromTo(double d, float from, float to) : ActionInterval(d), from_(from), to_(to) {}
  static std::unique_ptr<ProgressFromTo> create(double d, float from, float to) {
    return std::make_unique<ProgressFromTo>(d, from, to);
  }
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, from_, to_); }

 protected:
  float from_, to_;
  // Keeps a wrong target from being logged on every step.
  bool warned_ = false;
};

// From the timer's current percentage to a target.
class ProgressTo final : public ProgressFromTo {
 public:
  // The 0 is replaced in startWithTarget(), so a clone or a repeated run reads the percentage
  // afresh.
  ProgressTo(double d, float to) : ProgressFromTo(d, 0, to) {}
  static std::unique_ptr<ProgressTo> create(double d, float to) { return std::make_unique<ProgressTo>(d, to); }
  void startWithTarget(Node* target) override;
  ActionPtr clone() const override { return create(duration_, to_); }
};

}  // namespace orv::engine
