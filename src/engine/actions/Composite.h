/*
 * Declares actions that own their children through ActionPtr and present them as one action. The
 * parent forwards start, step and stop to its children and answers isDone(), overshoot() and
 * duration() on their behalf, so composites can be nested freely. A clone copies the children
 * through their own clone() and takes over no progress, so it has to be started before it is
 * stepped.
 */
#pragma once
// Actions made of other actions: Sequence, Spawn, Repeat, RepeatForever, Speed.
#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace orv::engine {

// Runs its children one after another; a child is started only when its turn comes, so it reads
// the node as the previous children left it.
class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> actions);
  template <typename... A>
  static std::unique_ptr<Sequence> create(A&&... actions) {
    // A braced initializer list holds const elements, which a unique_ptr cannot be moved out of,
    // so the children are pushed one by one.
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(actions)), ...);
    return std::make_unique<Sequence>(std::move(v));
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override;
  bool isDone() const override { return done_; }
  double overshoot() const override { return overshoot_; }
  double duration() const override { return duration_; }
  ActionPtr clone() const override;

 private:
  std::vector<ActionPtr> actions_;
  size_t current_ = 0;
  // True while the child at current_ has been started but not yet stopped.
  bool currentStarted_ = false;
  bool done_ = false;
  double overshoot_ = 0;
  double duration_ = 0;
};

// Starts its children together and is done when the last of them is done.
class Spawn final : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> actions);
  template <typename... A>
  static std::unique_ptr<Spawn> create(A&&... actions) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(actions)), ...);
    return std::make_unique<Spawn>(std::move(v));
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override;
  bool isDone() const override { return done_; }
  // Measured against the longest child: children of 0.2 and 0.5 seconds stepped by 0.6 leave 0.1
  // to carry on.
  double overshoot() const override { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }
  double duration() const override { return duration_; }
  ActionPtr clone() const override;

 private:
  std::vector<ActionPtr> actions_;
  // Parallel to actions_; a set entry means that child was stopped and must not be stepped again
  // in this run.
  std::vector<bool> finished_;
  double elapsed_ = 0;
  double duration_ = 0;
  bool done_ = false;
};

// Runs the inner action `times` times back to back.
class Repeat final : public Action {
 public:
  // Counts below 1 are raised to 1, so the inner action runs at least once. The inner action must
  // not be null, as it is used without a check.
  Repeat(ActionPtr inner, int times);
  static std::unique_ptr<Repeat> create(ActionPtr inner, int times) {
    return std::make_unique<Repeat>(std::move(inner), times);
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override;
  bool isDone() const override { return done_; }
  double overshoot() const override { return overshoot_; }
  double duration() const override { return inner_->duration() * times_; }
  ActionPtr clone() const override { return create(inner_->clone(), times_); }

 private:
  ActionPtr inner_;
  int times_;
  int count_ = 0;
  bool done_ = false;
  double overshoot_ = 0;
};

// Runs the inner action again and again. An inner action that takes no time
// runs once per frame.
class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner);
  static std::unique_ptr<RepeatForever> create(ActionPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override;
  bool isDone() const override { return false; }
  double duration() const override { return kInfiniteDuration; }
  ActionPtr clone() const override { return create(inner_->clone()); }

 private:
  ActionPtr inner_;
};

// Runs the inner action at a speed factor (2 = twice as fast).
class Speed final : public Action {
 public:
  Speed(ActionPtr inner, double speed);
  static std::unique_ptr<Speed> create(ActionPtr inner, double speed) {
    return std::make_unique<Speed>(std::move(inner), speed);
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override { inner_->step(dt * speed_); }
  bool isDone() const override { return inner_->isDone(); }
  // Inner time is turned back into outer time: at speed 2, an inner overshoot of 0.1 is 0.05 for
  // the parent. A speed of 0 or less skips the division and carries nothing.
  double overshoot() const override { return speed_ > 0 ? inner_->overshoot() / speed_ : 0; }
  double duration() const override { return speed_ > 0 ? inner_->duration() / speed_ : kInfiniteDuration; }
  ActionPtr clone() const override { return create(inner_->clone(), speed_); }
  void setSpeed(double s) { speed_ = s; }
  double getSpeed() const { return speed_; }

 private:
  ActionPtr inner_;
  double speed_;
};

}  // namespace orv::engine
