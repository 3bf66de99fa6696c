/*
 * Sorts hero lists by giving each hero a row of keys and comparing the rows from left to right,
 * larger first. lineupOrder chains the steps: it collects the owned heroes from HeroM, sorts them,
 * and moves the leading heroes to the front last, since a later sort would undo that. The lists
 * hold plain pointers to records the roster owns.
 */
#include "app/models/HeroOrder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/heroprop.h"

namespace orv::app {
namespace {

// The keys in order, each "larger first" (career negated: smaller first).
std::vector<int64_t> orderKeysOf(const Hero& h, bool byExp, bool starFirst) {
  const HeroData& d = h.getData();
  std::vector<int64_t> k;
  if (starFirst) k.push_back(d.star);
  k.push_back(d.lvl);
  if (byExp) k.push_back(d.exp);
  k.push_back(d.color);
  if (!starFirst) k.push_back(d.star);
  k.push_back(h.getPower());
  // Negated so that the smaller career wins under "larger first": -2 beats -3.
  k.push_back(-static_cast<int64_t>(h.getProp().CareerID));
  return k;
}

}  // namespace

// Each hero's keys are taken once (power is worked out, not stored); heroes
// alike in every key keep the order they came in.
void heroOrder::sortHeroes(std::vector<Hero*>& list, bool byExp, bool starFirst) {
  std::vector<std::pair<std::vector<int64_t>, Hero*>> keyed;
  keyed.reserve(list.size());
  // Each pointer is dereferenced, so the list must hold no null; ownedHeroes leaves nulls out.
  for (Hero* h : list) keyed.emplace_back(orderKeysOf(*h, byExp, starFirst), h);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

std::vector<Hero*> heroOrder::leadWithFirstHeroes(std::vector<Hero*> list) {
  // Without a player the level counts as 1, so the front rule applies.
  const int level = Player ? Player->getLvl() : 1;
  if (level >= kFrontRuleBelowLevel) return list;
  std::vector<Hero*> leading;
  for (int id : kFrontHeroes) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Hero* h) { return h->getId() == id; });
    if (it == list.end()) continue;
    leading.push_back(*it);
    // Taken out before being put back in front, so no hero is doubled and the rest keep their
    // order: 4, 6, 1 becomes 1, 6, 4.
    list.erase(it);
  }
  list.insert(list.begin(), leading.begin(), leading.end());
  return list;
}

std::vector<Hero*> heroOrder::ownedHeroes() {
  std::vector<Hero*> list;
  if (!HeroM) return list;
  for (const auto& [id, hero] : HeroM->getHeroLst())
    if (hero) list.push_back(hero.get());
  return list;
}

std::vector<Hero*> heroOrder::lineupOrder() {
  std::vector<Hero*> list = ownedHeroes();
  sortHeroes(list, false, false);
  return leadWithFirstHeroes(std::move(list));
}

}  // namespace orv::app
