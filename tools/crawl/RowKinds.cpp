#include "crawl/RowKinds.h"

#include "app/models/goods/Goods.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "crawl/Controls.h"
#include "engine/ui/ScrollView.h"

namespace orv::crawl {
namespace {

// A row's own node is the control or one a few levels above it (a card's
// button, an icon's frame): no further, or a whole panel would count.
constexpr int kRowDepth = 4;

std::optional<RowKind> goodsRow(const std::shared_ptr<app::Goods>& goods) {
  if (!goods) return std::nullopt;
  return RowKind{{}, "item kind " + std::to_string(goods->getKindID()), goods->getName()};
}

}  // namespace

std::string listOf(const engine::Node& node) {
  for (const engine::Node* p = node.getParent(); p; p = p->getParent())
    if (dynamic_cast<const engine::ui::ScrollView*>(p)) {
      // A list at the root has no path of names: it is still a list.
      const std::string path = nodePath(*p);
      return path.empty() ? std::string(p->typeName()) : path;
    }
  return {};
}

std::optional<RowKind> clientRowKind(const engine::Node& control) {
  const engine::Node* n = &control;
  for (int up = 0; n && up < kRowDepth; ++up, n = n->getParent()) {
    std::optional<RowKind> row;
    if (auto* card = dynamic_cast<const app::HeroImg*>(n)) {
      if (card->id() <= 0) return std::nullopt;
      const auto* name = card->nameLab();
      row = RowKind{{}, "hero " + std::to_string(card->id()), name ? name->getString() : std::string()};
    } else if (auto* bag = dynamic_cast<const app::uiBagGoodsIcon*>(n)) {
      row = goodsRow(bag->getGoodsObj());
      // An item the bag holds enough of to make something, or one marked
      // for use, shows a card with a door of its own (its compose, its use):
      // another kind of card to a person.
      if (row && bag->canCom() && bag->canCom()->isVisible()) row->kind += ", can be made";
      if (row && bag->marker() && bag->marker()->isVisible()) row->kind += ", marked";
    } else if (auto* icon = dynamic_cast<const app::uiBaseGoodsIcon*>(n)) {
      row = goodsRow(icon->getGoodsObj());
    }
    if (!row) continue;
    row->list = listOf(*n);
    // A card or an icon standing alone (a slot, a reward) is no row of a list.
    if (row->list.empty()) return std::nullopt;
    return row;
  }
  return std::nullopt;
}

}  // namespace orv::crawl
