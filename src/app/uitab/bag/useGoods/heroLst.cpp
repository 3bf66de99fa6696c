/*
 * Hands out hero lists ordered by heroOrder, sorting the caller's list in place for the plain
 * order and a new list for the awakening order.
 */
#include "app/uitab/bag/useGoods/heroLst.h"

#include "app/models/Hero.h"
#include "app/models/HeroOrder.h"

namespace orv::app {

std::vector<Hero*> heroLst::getAllHeroLst() { return heroOrder::ownedHeroes(); }

std::vector<Hero*>& heroLst::_sortHeroLst(std::vector<Hero*>& list, bool byExp) {
  heroOrder::sortHeroes(list, byExp, false);
  return list;
}

std::vector<Hero*> heroLst::_sortAwakenHeroLst(const std::vector<Hero*>& heroes, bool byExp) {
  std::vector<Hero*> out = heroes;
  heroOrder::sortHeroes(out, byExp, true);
  return out;
}

std::vector<Hero*> heroLst::_sortAwakenHeroLst(const std::map<int, Hero*>& heroes, bool byExp) {
  std::vector<Hero*> out;
  // Null entries are dropped before the sort.
  for (const auto& [id, h] : heroes)
    if (h) out.push_back(h);
  heroOrder::sortHeroes(out, byExp, true);
  return out;
}

std::vector<Hero*> heroLst::getExpHeroLst() {
  auto list = getAllHeroLst();
  _sortHeroLst(list, true);
  // The list must already be sorted by experience when leadWithFirstHeroes takes it over.
  return heroOrder::leadWithFirstHeroes(std::move(list));
}

std::vector<Hero*> heroLst::getLineupHeroLst() { return heroOrder::lineupOrder(); }

}  // namespace orv::app
