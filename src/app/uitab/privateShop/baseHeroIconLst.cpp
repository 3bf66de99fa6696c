/*
 * Turns the stored hero entries into icons, placed by rowPosition when there are at most kRowMax
 * of them and otherwise wrapped in cells of a scrolling list. The setters only store values, so
 * entries, icon size and maximum must be set before setHeroLstView runs. Both layouts keep their
 * icons in iconArr, in the order of the entries.
 */
#include "app/uitab/privateShop/baseHeroIconLst.h"

namespace orv::app::priShop {

using namespace engine;

baseHeroIconLst::baseHeroIconLst() = default;

std::shared_ptr<baseHeroIconLst> baseHeroIconLst::create() { return make<baseHeroIconLst>(); }

// The x is an icon's left edge, since the icons are anchored at their lower left. With size 110
// and m_nMaxNum 5, first is 270 + 220 - 55 + 5 = 440, so icon 1 stands at 440 - 112 = 328.
Vec2 baseHeroIconLst::rowPosition(int i) const {
  const float size = m_nIconSize;
  const float n = static_cast<float>(m_nMaxNum);
  const float first = kRowX + (n - 1) * size / 2 - size / 2 + kRowShift;
  return {first - static_cast<float>(i) * (size + kRowGap), kRowY};
}

void baseHeroIconLst::setHeroLstView() {
  for (auto& icon : iconArr) icon->removeFromParent();
  iconArr.clear();
  if (listV) {
    listV->removeFromParent();
    listV.reset();
  }
  const float scale = m_nIconSize / kIconBase;
  if (entries_.size() > static_cast<size_t>(kRowMax)) {
    listV = ui::ListView::create();
    listV->setDirection(ui::ScrollView::Direction::Horizontal);
    listV->setBounceEnabled(true);
    listV->setContentSize({kListW, kListH});
    listV->setAnchorPoint({0, 0});
    listV->setPosition(kListX, kListY);
    listV->setItemsMargin(kListMargin);
    addChild(listV);
    for (const HeroIconEntry& e : entries_) {
      auto icon = heroIcon::create(e, m_nIconSize);
      // A cell of the drawn size, so the list spaces the scaled icons.
      auto cell = ui::Layout::create();
      cell->setContentSize({kIconBase * scale, kIconBase * scale});
      icon->setAnchorPoint({0, 0});
      icon->setPosition(0, 0);
      cell->addChild(icon);
      listV->pushBackCustomItem(cell);
      iconArr.push_back(std::move(icon));
    }
    return;
  }
  int i = 0;
  for (const HeroIconEntry& e : entries_) {
    auto icon = heroIcon::create(e, m_nIconSize);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(rowPosition(i++));
    addChild(icon);
    iconArr.push_back(std::move(icon));
  }
}

}  // namespace orv::app::priShop
