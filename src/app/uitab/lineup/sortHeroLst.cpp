/*
 * Collects pointers to the player's heroes from HeroM, comparing the limit's sex directly with
 * getSex(); without HeroM the list is empty.
 */
#include "app/uitab/lineup/sortHeroLst.h"

#include "app/models/HeroM.h"

namespace orv::app::sortHeroLst {

std::vector<const Hero*> getAllCanLineupHeroLst(const LineupLimit& limit) {
  std::vector<const Hero*> out;
  if (!HeroM) return out;
  for (const auto& [id, hero] : HeroM->getHeroLst()) {
    if (!hero) continue;
    if (limit.sex && hero->getSex() != *limit.sex) continue;
    out.push_back(hero.get());
  }
  return out;
}

}  // namespace orv::app::sortHeroLst
