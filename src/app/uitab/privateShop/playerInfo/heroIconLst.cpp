/*
 * Turns a guard's team into a slot count and a list of slot records, then hands both to the base
 * row. create() passes on the count, the entries and the icon size before setHeroLstView() is
 * called to build the view. The count and the entries are worked out separately, so a player's row
 * can have more slots than entries.
 */
#include "app/uitab/privateShop/playerInfo/heroIconLst.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/models/HeroLineupMaxNum.h"
#include "base/Log.h"

namespace orv::app::priShop {

namespace {

// Narrows a 64-bit level to int within 0 to 100000: -5 becomes 0 and 250000 becomes 100000.
int guardRowLevel(int64_t lvl) { return static_cast<int>(std::clamp<int64_t>(lvl, 0, 100000)); }

}  // namespace

int heroIconLst::slotsOf(const Params& p) {
  const int heroes = static_cast<int>(std::min<size_t>(p.heroLst.size(), kMaxSlots));
  // Monsters fill as many slots as the team has units, up to kMaxSlots; the owner's level plays no
  // part.
  if (isMonsterTeam(p)) return heroes;
  // The guard line-up's places at the owner's level, filled or not.
  if (heroLineupMaxNumProp) return heroLineupMaxNumProp->getMaxNum(guardRowLevel(p.lvl), LINEUP_TYPE_SHOPD);
  return heroes;
}

std::vector<HeroIconEntry> heroIconLst::entriesOf(const Params& p) {
  const bool monsters = isMonsterTeam(p);
  const int owner = guardRowLevel(p.lvl);
  std::vector<HeroIconEntry> out;
  out.reserve(p.heroLst.size());
  for (const GuardHero& h : p.heroLst) {
    HeroIconEntry e;
    int id = h.HeroID;
    // The monster id replaces HeroID when the record also has Data with a nonzero ModelID; failing
    // either, HeroID stays.
    if (h.monsterID && h.Data && h.Data->ModelID != 0) id = *h.monsterID;
    // A unit the tables do not know keeps its slot as a bare frame.
    if (id > 0 && heroIcon::rowName(id)) {
      e.id = id;
      e.star = h.Star;
      e.color = h.Color;
      e.boss = h.Boss;
      e.Lvl = owner;
      e.monsterID = h.monsterID;
      if (!monsters) e.lvl = h.Lvl;
    } else {
      logError("guard row: unit %d has no table row; its slot shows an empty frame", id);
    }
    // Pushed for unknown units too, so entry i belongs to hero i.
    out.push_back(std::move(e));
  }
  return out;
}

std::shared_ptr<heroIconLst> heroIconLst::create(Params params) {
  auto row = engine::make<heroIconLst>();
  row->setIsFromBottom(params.isBot);
  row->setMaxNum(slotsOf(params));
  row->setHeroLstData(entriesOf(params));
  row->setIconSize(params.size);
  row->setHeroLstView();
  return row;
}

std::shared_ptr<heroIconLst> heroIconLst::create(bool isBot, float iconSize, const std::vector<GuardHero>& heroes,
                                                 int64_t playerLvl) {
  Params p;
  p.isBot = isBot;
  p.size = iconSize;
  p.heroLst = heroes;
  p.lvl = playerLvl;
  return create(std::move(p));
}

}  // namespace orv::app::priShop
