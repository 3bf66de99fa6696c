#pragma once
// The toasts a screen has shown, as a player reads them.
#include <string>
#include <vector>

#include "app/uitab/common/InfoPanel.h"
#include "engine/core/Node.h"

namespace orv::test {

// The texts of the toasts under `root` (itself included), in tree order,
// without the padding the toast puts round its text.
inline void collectToasts(engine::Node& root, std::vector<std::string>& out) {
  if (auto* t = dynamic_cast<app::InfoPanel*>(&root)) {
    const std::string text = t->label().getString();
    const size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? std::string() : text.substr(a, b - a + 1));
  }
  for (const auto& c : root.getChildren()) collectToasts(*c, out);
}

inline std::vector<std::string> toastsUnder(engine::Node& root) {
  std::vector<std::string> out;
  collectToasts(root, out);
  return out;
}

}  // namespace orv::test
