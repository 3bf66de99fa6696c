#pragma once
// What the line-up model tests share: a bare screen that stands for the
// caller's screen, and the search for a node of a type below another.
#include "app/UIControl.h"
#include "engine/core/Node.h"

namespace orv::app::lineup_support {

class LineupHost : public UIController {
 public:
  const char* className() const override { return "LineupHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

template <class T>
T* findIn(engine::Node& node) {
  for (const auto& c : node.getChildren()) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
    if (auto* t = findIn<T>(*c)) return t;
  }
  return nullptr;
}

}  // namespace orv::app::lineup_support
