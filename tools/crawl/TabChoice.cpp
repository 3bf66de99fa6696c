/*
 * Tells whether a tap moved the choice along a row of tabs or turned a paged view. choiceBefore
 * has to run ahead of the tap and keeps weak references to the idle siblings and to the paged
 * views with their page. choiceAfter compares that record with the nodes as they then stand, and
 * stillShown later tests the choice it returned. Nodes freed by a redraw no longer lock and so
 * simply stop matching.
 */
#include "crawl/TabChoice.h"

#include <functional>
#include <string_view>

#include "crawl/Controls.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::crawl {
namespace {

// The walk goes up to the root because a node's own flag says nothing of a hidden ancestor.
bool shownUp(const engine::Node& n) {
  for (const engine::Node* p = &n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

bool sameKind(const engine::Node& a, const engine::Node& b) { return std::string_view(a.typeName()) == b.typeName(); }

// The title a tab shows that is no child of its own: a caption its holder
// sets on it (the roster's tabs are boxes with a text laid over each).
std::string titleOnIt(const engine::Node& tab) {
  const engine::Node* holder = tab.getParent();
  if (!holder) return {};
  const engine::Rect box = worldBox(tab);
  // Searches depth first, at most three levels below the holder (depth 0 to 2); the first visible,
  // non-empty text whose centre lies in the tab's box wins. The tab's own subtree is skipped.
  std::function<std::string(const engine::Node&, int)> find = [&](const engine::Node& n, int depth) -> std::string {
    for (const auto& c : n.getChildren()) {
      if (!c->isVisible() || c.get() == &tab) continue;
      if (auto* t = dynamic_cast<const engine::ui::Text*>(c.get()); t && !t->getString().empty()) {
        const engine::Rect at = worldBox(*t);
        if (box.contains({at.minX() + at.size.width / 2, at.minY() + at.size.height / 2})) return t->getString();
      }
      if (depth < 2)
        if (auto found = find(*c, depth + 1); !found.empty()) return found;
    }
    return {};
  };
  return find(*holder, 0);
}

}  // namespace

bool takesATap(const engine::Node& node) {
  if (!shownUp(node)) return false;
  // For a widget its own two flags decide and no listener is consulted; other nodes need an
  // enabled touch listener.
  if (auto* w = dynamic_cast<const engine::ui::Widget*>(&node)) return w->isTouchEnabled() && w->isEnabled();
  const auto* l = node.getTouchListener();
  return l && l->enabled;
}

ChoiceBefore choiceBefore(const std::shared_ptr<engine::Node>& tapped, engine::Node& scene) {
  ChoiceBefore out;
  if (tapped) {
    out.tapped = tapped;
    if (const engine::Node* parent = tapped->getParent())
      for (const auto& sib : parent->getChildren())
        if (sib != tapped && sameKind(*sib, *tapped) && shownUp(*sib) && !takesATap(*sib))
          out.idleSiblings.push_back(sib);
  }
  // Few screens hold a paged view; the walk is the frame's, as the
  // signature's is.
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (!n.isVisible()) return;
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(&n))
      out.pages.emplace_back(std::static_pointer_cast<engine::ui::PageView>(pages->shared_from_this()),
                             pages->getCurrentPageIndex());
    for (const auto& c : n.getChildren()) walk(*c);
  };
  walk(scene);
  return out;
}

std::optional<TabChoice> choiceAfter(const ChoiceBefore& before, const std::string& label) {
  auto tapped = before.tapped.lock();
  auto* widget = dynamic_cast<const engine::ui::Widget*>(tapped.get());
  // The tab test comes before the page test, so a tap that does both is reported as the tab.
  if (tapped && shownUp(*tapped) && !takesATap(*tapped) && (!widget || widget->isBright()))
    for (const auto& weak : before.idleSiblings)
      if (auto sib = weak.lock(); sib && sib->getParent() == tapped->getParent() && takesATap(*sib))
        return TabChoice{label.empty() ? titleOnIt(*tapped) : label, nodePath(*tapped->getParent()), false, 0, tapped};
  for (const auto& [weak, was] : before.pages) {
    auto pages = weak.lock();
    if (!pages || !shownUp(*pages) || pages->getCurrentPageIndex() == was) continue;
    // Pages count from 0: a turn from 0 to 1 in a view of three is labelled page 2 of 3 and keeps
    // pageIndex 1.
    const size_t now = pages->getCurrentPageIndex();
    return TabChoice{"page " + std::to_string(now + 1) + " of " + std::to_string(pages->getPageCount()),
                     nodePath(*pages), true, now, pages};
  }
  return std::nullopt;
}

bool stillShown(const TabChoice& choice) {
  auto holder = choice.holder.lock();
  if (!holder || !shownUp(*holder)) return false;
  // The chosen tab takes no tap, so one that takes taps again has lost the choice.
  if (!choice.page) return !takesATap(*holder);
  auto* pages = dynamic_cast<const engine::ui::PageView*>(holder.get());
  return pages && pages->getCurrentPageIndex() == choice.pageIndex;
}

}  // namespace orv::crawl
