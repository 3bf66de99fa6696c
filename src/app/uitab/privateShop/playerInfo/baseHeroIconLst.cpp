/*
 * Lays out a fixed number of unit portraits, either placed by formula or inside a scrolling strip.
 * The setters only store values; setHeroLstView turns them into nodes, so a change shows after the
 * next call to it. That call discards the earlier icons, and pointers taken from touchIcon or
 * iconArr should not be kept across it.
 */
#include "app/uitab/privateShop/playerInfo/baseHeroIconLst.h"

#include <algorithm>

#include "base/Log.h"

namespace orv::app::priShop {

using namespace engine;

baseHeroIconLst::baseHeroIconLst(bool isTouchShowInfo) : isTouchShowInfo_(isTouchShowInfo) {}

std::shared_ptr<baseHeroIconLst> baseHeroIconLst::create(bool isTouchShowInfo) {
  return make<baseHeroIconLst>(isTouchShowInfo);
}

void baseHeroIconLst::setMaxNum(int n) {
  if (n < 0 || n > kMaxSlots) logError("icon row: %d slots; kept within 0..%d", n, kMaxSlots);
  m_nMaxNum = std::clamp(n, 0, kMaxSlots);
}

void baseHeroIconLst::setIconSize(float size) {
  // Written as a negation so that NaN is refused too. Sizes above 440 are refused as well, and the
  // size falls back to 110.
  if (!(size > 0) || size > 4 * kIconBase) {
    logError("icon row: an icon size of %g; the portrait's own side kept", static_cast<double>(size));
    size = kIconBase;
  }
  m_nIconSize = size;
}

float baseHeroIconLst::startX() const {
  if (isFromBottom_) return kBottomX;
  // For five slots of 110 this gives 270 + 4 * 110 / 2 = 490, for three 380.
  return kRowX + static_cast<float>(m_nMaxNum - 1) * m_nIconSize / 2;
}

Vec2 baseHeroIconLst::rowPosition(int i) const {
  const float size = m_nIconSize;
  // With five slots of 110, slot 1 stands at 490 - 55 + 5 = 440 and each further slot 112 to the
  // left: 328, 216, 104 and -8.
  return {startX() - static_cast<float>(i) * (size + kRowGap) - size / 2 + kRowShift, kRowY};
}

heroIcon* baseHeroIconLst::touchIcon(size_t i) const {
  if (!isTouchShowInfo_ || i >= iconArr.size()) return nullptr;
  // The cast holds because isTouchShowInfo_ is fixed at construction and makeIcon then builds only
  // heroIcon objects. Code that uses the public iconArr must not put other icons into it.
  return static_cast<heroIcon*>(iconArr[i].get());
}

std::shared_ptr<myActorIcon> baseHeroIconLst::makeIcon(const HeroIconEntry& e) const {
  if (isTouchShowInfo_) return heroIcon::create(e, m_nIconSize);
  return plainHeroIcon(e, m_nIconSize);
}

void baseHeroIconLst::setHeroLstView() {
  for (auto& icon : iconArr) icon->removeFromParent();
  iconArr.clear();
  if (listV) {
    listV->removeFromParent();
    listV.reset();
  }
  if (entries_.size() > static_cast<size_t>(m_nMaxNum))
    logError("icon row: %zu units for %d slots; the rest not shown", entries_.size(), m_nMaxNum);
  const HeroIconEntry empty;
  // Five slots still make a plain row; the sixth switches to the strip, where rowPosition is not
  // used.
  const bool strip = m_nMaxNum > kRowMax;
  if (strip) {
    listV = ui::ListView::create();
    listV->setDirection(ui::ScrollView::Direction::Horizontal);
    listV->setBounceEnabled(true);
    listV->setContentSize({kListW, kListH});
    listV->setAnchorPoint({0, 0});
    listV->setPosition(kListX, kListY);
    listV->setItemsMargin(kListMargin);
    addChild(listV);
  }
  for (int i = 0; i < m_nMaxNum; ++i) {
    // Slots past the data get the empty entry, so iconArr ends up with one icon per slot.
    const HeroIconEntry& e = static_cast<size_t>(i) < entries_.size() ? entries_[static_cast<size_t>(i)] : empty;
    auto icon = makeIcon(e);
    icon->setAnchorPoint({0, 0});
    if (strip) {
      // A cell of the drawn size, so the strip spaces the scaled icons.
      auto cell = ui::Layout::create();
      cell->setContentSize({m_nIconSize, m_nIconSize});
      icon->setPosition(0, 0);
      cell->addChild(icon);
      listV->pushBackCustomItem(cell);
    } else {
      icon->setPosition(rowPosition(i));
      addChild(icon);
    }
    iconArr.push_back(std::move(icon));
  }
}

}  // namespace orv::app::priShop
