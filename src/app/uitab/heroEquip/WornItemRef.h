#pragma once
// A worn item as a widget keeps it: by wearer, slot and identity, found again
// at each use. A take-off or a rebuild of the slot leaves the handle empty
// instead of dangling.
#include <cstdint>

#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroLinks.h"

namespace orv::app {

struct WornItemRef {
  int heroId = 0;
  int dressPos = 0;
  int goodsId = 0;
  uint64_t serial = 0;

  static WornItemRef of(const HeroEquip* item) {
    if (!item) return {};
    return {item->getHeroId(), item->getDressPos(), item->getId(), item->serial()};
  }
  bool given() const { return serial != 0; }
  HeroEquip* get() const {
    if (!given()) return nullptr;
    Hero* hero = linkedOwnHero(heroId);
    HeroEquip* item = hero ? hero->getEquipObjAt(dressPos) : nullptr;
    return item && item->serial() == serial ? item : nullptr;
  }
};

}  // namespace orv::app
