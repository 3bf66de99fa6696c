/*
 * Turns a line-up into a short list of the heroes found in the roster, with their summed power,
 * and writes that list as JSON.
 */
#include "app/models/FmtHeroSummary.h"

#include <nlohmann/json.hpp>

#include "app/models/FmtM.h"
#include "app/models/HeroM.h"

namespace orv::app {

nlohmann::json FmtHeroSummary::toJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const FmtHeroEntry& h : HeroLst)
    list.push_back({{"HeroID", h.HeroID}, {"Lvl", h.Lvl}, {"Star", h.Star}, {"Color", h.Color}, {"FmtIdx", h.FmtIdx}});
  return {{"HeroFmt", {{"Num", HeroLst.size()}, {"HeroLst", std::move(list)}}}, {"Power", Power}};
}

FmtHeroSummary summarizeLineUp(const LineUp& lineUp) {
  FmtHeroSummary out;
  if (!HeroM) return out;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& slot = lineUp.slot(k);
    int heroId = 0;
    if (const SlotRecord* rec = slot.record()) heroId = rec->HeroID;
    else if (auto bare = slot.bareId()) heroId = *bare;
    if (heroId == 0) continue;
    const Hero* hero = HeroM->getHeroById(heroId);
    if (!hero) continue;
    out.Power += hero->getPower();
    const HeroData& d = hero->getData();
    // The slot number is kept because skipped slots leave gaps: heroes in slots 2 and 5 give two
    // entries with FmtIdx 2 and 5.
    out.HeroLst.push_back({heroId, d.lvl, d.star, d.color, k});
  }
  return out;
}

}  // namespace orv::app
