#pragma once
// The order a built tree is drawn in, as the engine visits it: a child of
// negative order before its parent, the others after it, each group in its
// own order; and whether a cover is drawn over a text (any of its painting
// nodes after the text).
#include <algorithm>
#include <vector>

#include "engine/core/Node.h"

namespace orv::test {

inline void inDrawOrder(const engine::Node& n, std::vector<const engine::Node*>& out) {
  if (!n.isVisible()) return;
  const auto& kids = n.getChildren();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) inDrawOrder(*kids[i], out);
  out.push_back(&n);
  for (; i < kids.size(); ++i) inDrawOrder(*kids[i], out);
}

// Whether something of `cover` (itself or below) is drawn after `text`,
// both under `root`.
inline bool drawnOverText(const engine::Node& root, const engine::Node& text, const engine::Node& cover) {
  std::vector<const engine::Node*> order, under;
  inDrawOrder(root, order);
  inDrawOrder(cover, under);
  const auto at = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  const auto textAt = at(&text);
  return std::any_of(under.begin(), under.end(), [&](const engine::Node* n) { return at(n) > textAt; });
}

}  // namespace orv::test
