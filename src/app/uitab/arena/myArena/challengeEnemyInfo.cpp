/*
 * Lays out the row of opponent cards and refills it from the arena model. build places the cards
 * once; each resetData first switches them all off, then fills and switches on as many as there
 * are opponents to show, so a card left over from a longer list does not stay up.
 */
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"

#include <algorithm>

#include "app/models/arena/ArenaM.h"
#include "app/uitab/arena/UIArena.h"
#include "base/Log.h"

namespace orv::app::myArena {

std::shared_ptr<challengeEnemyInfo> challengeEnemyInfo::create(const std::shared_ptr<UIArena>& screen) {
  // The list must be owned by a shared_ptr before build runs, because build passes weak_from_this
  // to the cards. Without a screen the list is returned with empty card slots.
  auto list = std::make_shared<challengeEnemyInfo>();
  if (!screen) return list;
  list->screen_ = screen;
  list->build(*screen);
  return list;
}

void challengeEnemyInfo::build(UIArena& screen) {
  engine::Node* area = screen.playersArea();
  if (!area) {
    logError("challengeEnemyInfo: the arena layout has no players area; no card is built");
    return;
  }
  const float w = area->getContentSize().width, h = area->getContentSize().height;
  for (int i = 0; i < kCards; ++i) {
    auto copy = screen.getFightPlayerMode();
    if (!copy) {
      logError("challengeEnemyInfo: the arena layout has no card template");
      return;
    }
    auto item = challengeEnemyItem::create(weak_from_this(), copy, i == kTutorialCard);
    item->setAnchorPoint({0.5f, 0.5f});
    // Centres card i in its third of the area: at a width of 900 the cards stand at 150, 450 and
    // 750.
    item->setPosition(w * (2 * i + 1) / (2 * kCards), h / 2);
    area->addChild(item, 1);
    cards_[i] = item;
  }
}

void challengeEnemyInfo::resetData(bool rankOne) {
  for (auto& c : cards_)
    if (c) {
      c->setIsActive(false);
      c->setBottomGlowVisible(!rankOne);
    }
  if (rankOne || !arenaM) return;
  const int64_t offered = arenaM->getData().chlgerNum.value_or(0);
  auto& lst = arenaM->chlgers();
  // The smallest of the three limits keeps both indexes in range: 3 offered with 2 in the list
  // shows 2. A missing count is taken as 0.
  const int64_t shown = std::min<int64_t>({offered, kCards, static_cast<int64_t>(lst.size())});
  for (int64_t i = 0; i < shown; ++i)
    if (auto& c = cards_[static_cast<size_t>(i)]) {
      // Passes the model's own element, not a copy, because setData may write the scaled power
      // back into it.
      c->setData(lst[static_cast<size_t>(i)]);
      c->setIsActive(true);
    }
}

void challengeEnemyInfo::onExit() { screen_.reset(); }

}  // namespace orv::app::myArena
