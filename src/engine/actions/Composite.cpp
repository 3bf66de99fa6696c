/*
 * Runs child actions on behalf of a parent that looks like a single action to its node. Sequence
 * and the two repeats pass the time left over from one run into the next within the same step,
 * while Spawn gives its unfinished children the same dt. A child's step can stop the parent, which
 * clears target_, so these loops test target_ before they touch the child again.
 */
#include "engine/actions/Composite.h"

#include <algorithm>

namespace orv::engine {

// ---- Sequence ----

Sequence::Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
  // Null entries are dropped here, so the loops below can call every child without a check.
  actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
  for (auto& a : actions_) duration_ += a->duration();
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  done_ = actions_.empty();
  overshoot_ = 0;
}

void Sequence::stop() {
  // Children before current_ were stopped as they finished and later ones were never started, so
  // at most one needs stopping.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  Action::stop();
}

void Sequence::step(double dt) {
  double remaining = dt;
  while (current_ < actions_.size()) {
    Action* a = actions_[current_].get();
    if (!currentStarted_) {
      a->startWithTarget(target_);
      currentStarted_ = true;
    }
    a->step(remaining);
    if (!target_) return;  // stopped from inside the step
    if (!a->isDone()) return;
    // With children of 0.3 and 0.5 seconds, a first step of 0.4 finishes the first child with 0.1
    // over, and the second child is started and stepped by 0.1 at once.
    remaining = a->overshoot();
    a->stop();
    currentStarted_ = false;
    ++current_;
  }
  // An empty sequence comes straight here, so its whole dt is carried on.
  done_ = true;
  overshoot_ = remaining;
}

ActionPtr Sequence::clone() const {
  std::vector<ActionPtr> v;
  for (auto& a : actions_) v.push_back(a->clone());
  return std::make_unique<Sequence>(std::move(v));
}

// ---- Spawn ----

Spawn::Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
  actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
  for (auto& a : actions_) duration_ = std::max(duration_, a->duration());
}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = actions_.empty();
  // Sized anew at each start, so a spawn run again by a repeat steps all its children.
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  Action::stop();
}

void Spawn::step(double dt) {
  elapsed_ += dt;
  bool all = true;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    actions_[i]->step(dt);
    if (!target_) return;
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      finished_[i] = true;
    } else {
      all = false;
    }
  }
  done_ = all;
}

ActionPtr Spawn::clone() const {
  std::vector<ActionPtr> v;
  for (auto& a : actions_) v.push_back(a->clone());
  return std::make_unique<Spawn>(std::move(v));
}

// ---- Repeat ----

Repeat::Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(std::max(times, 1)) {}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  count_ = 0;
  done_ = false;
  overshoot_ = 0;
  inner_->startWithTarget(target);
}

void Repeat::stop() {
  // After the last run step() has already stopped the inner action and not restarted it, so a
  // finished repeat leaves it alone.
  if (!done_) inner_->stop();
  Action::stop();
}

void Repeat::step(double dt) {
  double remaining = dt;
  while (!done_) {
    inner_->step(remaining);
    if (!target_) return;
    if (!inner_->isDone()) return;
    remaining = inner_->overshoot();
    inner_->stop();
    if (++count_ >= times_) {
      done_ = true;
      overshoot_ = remaining;
      return;
    }
    inner_->startWithTarget(target_);
  }
}

// ---- RepeatForever ----

RepeatForever::RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(double dt) {
  double remaining = dt;
  // The bound only guards against a pathological inner action of tiny length.
  for (int rounds = 0; rounds < 10000; ++rounds) {
    inner_->step(remaining);
    if (!target_) return;
    if (!inner_->isDone()) return;
    remaining = inner_->overshoot();
    inner_->stop();
    // Restarted before the zero-length test can return, so the next frame finds the inner action
    // running and stop() has a started action to end.
    inner_->startWithTarget(target_);
    if (inner_->duration() <= kTimeEpsilon) return;  // zero-length: once per frame
  }
}

// ---- Speed ----

Speed::Speed(ActionPtr inner, double speed) : inner_(std::move(inner)), speed_(speed) {}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

}  // namespace orv::engine
