#pragma once
// Looks up a layout's named widgets and gathers the names it lacks, so that a
// screen built on an incomplete layout logs one line for all of them and
// leaves those pieces out instead of failing on the first.
#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class LayoutParts {
 public:
  explicit LayoutParts(const engine::Node& root) : root_(root) {}

  // The widget of that name under the root, as T, or null (noted as missing).
  template <class T = engine::ui::Widget>
  T* find(std::string_view name) {
    auto* w = root_.seekByNameAs<T>(name);
    if (!w) note(name);
    return w;
  }
  // Notes `name` as missing unless some node under the root carries it.
  void require(std::string_view name) {
    if (!root_.seekByName(name)) note(name);
  }
  const std::string& missing() const { return missing_; }
  // "<owner> lacks <names>; left out", once, when anything was missing.
  void report(std::string_view owner) const {
    if (!missing_.empty())
      logError("%s lacks %s; left out", std::string(owner).c_str(), missing_.c_str());
  }

 private:
  void note(std::string_view name) {
    if (!missing_.empty()) missing_ += ", ";
    missing_ += name;
  }

  const engine::Node& root_;
  std::string missing_;
};

}  // namespace orv::app
