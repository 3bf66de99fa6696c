#pragma once
// Where a battle frame's wall-clock step comes from: the client's monotonic
// clock, a fixed step (tests and headless runs), or the steps of a recorded
// battle played back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Clock.h"

namespace orv::app::battle {

class StepSource {
 public:
  virtual ~StepSource() = default;
  // The clock starts counting from now (a battle starts or resumes).
  virtual void restart() = 0;
  // Seconds since the previous frame (or the restart).
  virtual double next() = 0;
};

class MonotonicStepSource final : public StepSource {
 public:
  explicit MonotonicStepSource(const Clock& clock) : clock_(clock) {}
  void restart() override { last_ = clock_.monotonicSeconds(); }
  double next() override {
    const double now = clock_.monotonicSeconds();
    const double step = now - last_;
    last_ = now;
    return step;
  }

 private:
  const Clock& clock_;
  double last_ = 0;
};

class FixedStepSource final : public StepSource {
 public:
  explicit FixedStepSource(double step) : step_(step) {}
  void restart() override {}
  double next() override { return step_; }

 private:
  double step_;
};

class RecordedStepSource final : public StepSource {
 public:
  explicit RecordedStepSource(const std::vector<double>& steps) : steps_(steps) {}
  void restart() override {}
  // The recorded steps in order; 0 once they run out.
  double next() override { return at_ < steps_.size() ? steps_[at_++] : 0.0; }
  std::size_t used() const { return at_; }

 private:
  const std::vector<double>& steps_;
  std::size_t at_ = 0;
};

// Passes another source's steps on and keeps each one, up to a limit; once
// a step finds the limit reached it keeps no more, and says so.
class RecordingStepSource final : public StepSource {
 public:
  RecordingStepSource(StepSource& inner, std::vector<double>& out, std::size_t limit = SIZE_MAX) :
      inner_(inner), out_(out), limit_(limit) {}
  void restart() override { inner_.restart(); }
  double next() override {
    const double step = inner_.next();
    if (!overflowed_ && out_.size() >= limit_) overflowed_ = true;
    if (!overflowed_) out_.push_back(step);
    return step;
  }
  bool overflowed() const { return overflowed_; }

 private:
  StepSource& inner_;
  std::vector<double>& out_;
  std::size_t limit_;
  bool overflowed_ = false;
};

}  // namespace orv::app::battle
