#include "crawl/EmptyViews.h"

#include "crawl/Checks.h"
#include "crawl/Controls.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::crawl {
namespace {

using engine::Node;
using engine::Rect;

// A frame narrower or lower than this is a seam, not a list a person reads.
constexpr float kLeast = 8;

bool seenAtAll(const Node& n) { return shownInTree(n) && n.getDisplayedOpacity() > 0; }

// Whether a node draws something of its own: a picture, a line, a panel's
// colour or picture. A plain holder (a node, a bare panel) draws nothing;
// a kind the crawl does not know is taken as drawing, so that a list is
// called empty only when plainly nothing stands in it.
bool drawsItself(const Node& n) {
  if (n.getContentSize().width <= 0 && n.getContentSize().height <= 0 && n.getChildren().empty()) return false;
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) return !t->getString().empty();
  if (auto* t = dynamic_cast<const engine::ui::TextBMFont*>(&n)) return !t->getString().empty();
  if (auto* r = dynamic_cast<const engine::ui::RichText*>(&n)) return r->getElementCount() > 0;
  if (auto* iv = dynamic_cast<const engine::ui::ImageView*>(&n)) return !iv->getTexture().empty();
  if (dynamic_cast<const engine::ui::ScrollView*>(&n)) return false;  // its rows are its own
  if (auto* l = dynamic_cast<const engine::ui::Layout*>(&n))
    return l->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::None ||
           !l->getBackGroundImage().empty();
  const std::string_view type = n.typeName();
  return type != "Node" && type != "Widget" && type != "Layer";
}

// Whether anything shown under `n` draws: a row, wherever it is scrolled.
bool holdsRow(const Node& n) {
  for (const auto& c : n.getChildren()) {
    if (!c->isVisible() || c->getDisplayedOpacity() == 0) continue;
    if (drawsItself(*c) || holdsRow(*c)) return true;
  }
  return false;
}

// The part of a list's frame a person could see: its box within the
// screen and within every clipping panel above it.
Rect seenFrame(const Node& list) {
  Rect box = worldBox(list).intersection(Rect(0, 0, kScreenW, kScreenH));
  for (const Node* p = list.getParent(); p; p = p->getParent())
    if (auto* l = dynamic_cast<const engine::ui::Layout*>(p); l && l->isClippingEnabled())
      box = box.intersection(worldBox(*l));
  return box;
}

bool textInside(const Rect& frame, const std::vector<DrawnText>& texts) {
  for (const auto& t : texts) {
    const Rect seen = t.clip ? t.box.intersection(*t.clip) : t.box;
    if (areaOf(seen) <= 0) continue;
    if (frame.contains({seen.minX() + seen.size.width / 2, seen.minY() + seen.size.height / 2})) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> emptyViews(Node& scene, const std::vector<DrawnText>& texts) {
  std::vector<std::string> out;
  std::vector<const engine::ui::ScrollView*> lists;
  auto collect = [&](auto&& self, const Node& n) -> void {
    if (!n.isVisible()) return;
    if (auto* sv = dynamic_cast<const engine::ui::ScrollView*>(&n)) lists.push_back(sv);
    for (const auto& c : n.getChildren()) self(self, *c);
  };
  collect(collect, scene);
  if (lists.empty()) return out;
  const auto rank = drawRanks(scene);
  const size_t onTop = firstRankOnTop(scene, rank);
  const auto solids = solidsInDrawOrder(rank);
  for (const auto* list : lists) {
    if (!seenAtAll(*list)) continue;
    const Rect frame = seenFrame(*list);
    if (frame.size.width < kLeast || frame.size.height < kLeast) continue;
    const auto it = rank.find(list);
    if (it == rank.end() || it->second < onTop) continue;
    if (coveredAfter(*list, frame, it->second, solids)) continue;
    if (holdsRow(*list->getInnerContainer())) continue;
    if (textInside(frame, texts)) continue;
    out.push_back(nodePath(*list) + " shows no row and no line saying why");
  }
  return out;
}

}  // namespace orv::crawl
