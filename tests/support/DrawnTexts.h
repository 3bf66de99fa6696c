#pragma once
// The texts a reader sees on a built screen: the lines a node shows, itself
// and below, and whether two of them stand one over the other (crossing by
// more than a sliver across and by 40 % of the lower one's height).
#include <algorithm>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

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

inline bool textsCross(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect x = a.intersection(b);
  return x.size.width >= 3 && x.size.height >= 0.4f * std::min(a.size.height, b.size.height);
}

}  // namespace orv::test
