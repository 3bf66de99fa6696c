#pragma once
// The texts a reader sees on a built screen: the lines a node shows, itself
// and below (whether two stand one over the other: TextOverlap.h).
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "support/TextOverlap.h"

namespace orv::test {

inline void shownTexts(engine::Node& n, std::vector<engine::ui::Text*>& out) {
  if (!n.isVisible()) return;
  if (auto* t = dynamic_cast<engine::ui::Text*>(&n); t && !t->getString().empty()) out.push_back(t);
  for (const auto& c : n.getChildren()) shownTexts(*c, out);
}

inline std::vector<engine::ui::Text*> shownTexts(engine::Node& n) {
  std::vector<engine::ui::Text*> out;
  shownTexts(n, out);
  return out;
}

}  // namespace orv::test
