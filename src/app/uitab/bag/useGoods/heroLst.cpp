#include "app/uitab/bag/useGoods/heroLst.h"

#include <algorithm>
#include <array>

#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/heroprop.h"

namespace orv::app {

namespace {

// The keys in order, each "larger first" (career negated: smaller first).
std::vector<int64_t> keysOf(const Hero& h, bool byExp, bool starFirst) {
  const HeroData& d = h.getData();
  std::vector<int64_t> k;
  if (starFirst) k.push_back(d.star);
  k.push_back(d.lvl);
  if (byExp) k.push_back(d.exp);
  k.push_back(d.color);
  if (!starFirst) k.push_back(d.star);
  k.push_back(h.getPower());
  k.push_back(-static_cast<int64_t>(h.getProp().CareerID));
  return k;
}

void sortBy(std::vector<Hero*>& list, bool byExp, bool starFirst) {
  std::sort(list.begin(), list.end(), [byExp, starFirst](const Hero* a, const Hero* b) {
    return keysOf(*a, byExp, starFirst) > keysOf(*b, byExp, starFirst);
  });
}

std::vector<Hero*> frontRule(std::vector<Hero*> list) {
  const int level = Player ? Player->getLvl() : 1;
  if (level >= heroLst::kFrontRuleBelowLevel) return list;
  std::vector<int> noted;
  for (int id : heroLst::kFrontHeroes) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Hero* h) { return h->getId() == id; });
    if (it == list.end()) continue;
    list.erase(it);
    noted.push_back(id);
  }
  size_t at = 0;
  for (int id : noted)
    if (Hero* h = HeroM ? HeroM->getHeroById(id) : nullptr) list.insert(list.begin() + static_cast<long>(at++), h);
  return list;
}

}  // namespace

std::vector<Hero*> heroLst::getAllHeroLst() {
  std::vector<Hero*> out;
  if (!HeroM) return out;
  for (const auto& [id, hero] : HeroM->getHeroLst())
    if (hero) out.push_back(hero.get());
  return out;
}

std::vector<Hero*>& heroLst::_sortHeroLst(std::vector<Hero*>& list, bool byExp) {
  sortBy(list, byExp, false);
  return list;
}

std::vector<Hero*> heroLst::_sortAwakenHeroLst(const std::vector<Hero*>& heroes, bool byExp) {
  std::vector<Hero*> out = heroes;
  sortBy(out, byExp, true);
  return out;
}

std::vector<Hero*> heroLst::_sortAwakenHeroLst(const std::map<int, Hero*>& heroes, bool byExp) {
  std::vector<Hero*> out;
  for (const auto& [id, h] : heroes)
    if (h) out.push_back(h);
  sortBy(out, byExp, true);
  return out;
}

std::vector<Hero*> heroLst::getExpHeroLst() {
  auto list = getAllHeroLst();
  _sortHeroLst(list, true);
  return frontRule(std::move(list));
}

std::vector<Hero*> heroLst::getLineupHeroLst() {
  auto list = getAllHeroLst();
  _sortHeroLst(list, false);
  return frontRule(std::move(list));
}

}  // namespace orv::app
