#pragma once
// Actions that happen at once: Show, Hide, CallFunc, RemoveSelf.
#include <functional>

#include "engine/actions/Action.h"

namespace orv::engine {

class Show final : public ActionInstant {
 public:
  static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
  void execute() override;
  ActionPtr clone() const override { return create(); }
};

class Hide final : public ActionInstant {
 public:
  static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
  void execute() override;
  ActionPtr clone() const override { return create(); }
};

// Calls a function. The function belongs to the action, so it goes away with
// the node that runs it: capturing that node by plain pointer is safe,
// capturing anything else needs a weak handle or an owner token.
class CallFunc final : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
  }
  void execute() override {
    if (fn_) {
      auto f = fn_;  // the call may stop and free this action
      f();
    }
  }
  ActionPtr clone() const override { return create(fn_); }

 private:
  std::function<void()> fn_;
};

// Removes the node from its parent (with cleanup).
class RemoveSelf final : public ActionInstant {
 public:
  static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }
  void execute() override;
  ActionPtr clone() const override { return create(); }
};

}  // namespace orv::engine
