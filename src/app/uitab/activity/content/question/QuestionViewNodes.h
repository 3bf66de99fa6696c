#pragma once
// What one view of the quiz panel added to the panel's body and bottom bar:
// clearing the view removes exactly those widgets and leaves the panel's own.
#include <memory>
#include <vector>

#include "engine/core/Node.h"

namespace orv::app::activityUi {

class QuestionViewNodes {
 public:
  // Adds `child` to `parent` and keeps it for clear().
  template <typename W>
  std::shared_ptr<W> add(engine::Node* parent, std::shared_ptr<W> child, int z = 0) {
    if (parent && child) {
      parent->addChild(child, z);
      parts_.push_back(child);
    }
    return child;
  }
  // Keeps a widget something else added (a bottom-bar button of the panel).
  template <typename W>
  std::shared_ptr<W> keep(std::shared_ptr<W> child) {
    if (child) parts_.push_back(child);
    return child;
  }
  // Removes every kept widget that still has a parent.
  void clear() {
    auto parts = std::move(parts_);
    parts_.clear();
    for (auto& p : parts)
      if (p->getParent()) p->removeFromParent();
  }
  size_t size() const { return parts_.size(); }

 private:
  std::vector<std::shared_ptr<engine::Node>> parts_;
};

}  // namespace orv::app::activityUi
