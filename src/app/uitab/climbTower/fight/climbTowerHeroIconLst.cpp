/*
 * Turns a tower team into the entries of an icon row and creates the row from them. entriesOf()
 * converts the members one by one, then either keeps their order for a player's team or splits a
 * monster team into living and dead and sorts it. create() hands the finished list to the base
 * row, which draws it last.
 */
#include "app/uitab/climbTower/fight/climbTowerHeroIconLst.h"

#include <algorithm>

namespace orv::app {

using priShop::HeroIconEntry;

namespace {

HeroIconEntry towerIconEntryOf(const TowerTeamMember& m, const climbTowerHeroIconLst::Params& p) {
  HeroIconEntry e;
  // A HeroID of 0 or less leaves the id at the entry's default.
  if (m.HeroID > 0) e.id = m.HeroID;
  e.star = m.Star;
  e.color = m.Color;
  e.boss = m.isBoss;
  e.hp = m.CurHP;
  e.maxHp = m.MaxHP;
  e.Lvl = p.lvl;
  e.monsterID = m.monsterID;
  // Only another player's heroes wear their own level.
  if (p.isPlayer) e.lvl = m.Lvl;
  return e;
}

void towerIconSortById(std::vector<HeroIconEntry>& v) {
  // The stable sort keeps units with equal ids, such as several of the same monster, in the order
  // the team listed them.
  std::stable_sort(v.begin(), v.end(), [](const HeroIconEntry& a, const HeroIconEntry& b) { return a.id < b.id; });
}

}  // namespace

// For example, living 9, 4 and boss 12 with dead 3 and boss 1 come out as 12, 4, 9, 1, 3. The
// entries are moved out of both arguments.
std::vector<HeroIconEntry> climbTowerHeroIconLst::getSortMonsterLst_(std::vector<HeroIconEntry> living,
                                                                     std::vector<HeroIconEntry> dead) {
  std::vector<HeroIconEntry> out;
  out.reserve(living.size() + dead.size());
  for (std::vector<HeroIconEntry>* group : {&living, &dead}) {
    std::vector<HeroIconEntry> bosses, others;
    for (HeroIconEntry& e : *group) (e.boss ? bosses : others).push_back(std::move(e));
    towerIconSortById(bosses);
    towerIconSortById(others);
    for (auto* part : {&bosses, &others})
      for (HeroIconEntry& e : *part) out.push_back(std::move(e));
  }
  return out;
}

std::vector<HeroIconEntry> climbTowerHeroIconLst::entriesOf(const Params& params) {
  std::vector<HeroIconEntry> entries;
  for (const TowerTeamMember& m : params.heroLst) entries.push_back(towerIconEntryOf(m, params));
  if (params.isPlayer) return entries;
  std::vector<HeroIconEntry> living, dead;
  for (HeroIconEntry& e : entries) (isDead(e) ? dead : living).push_back(std::move(e));
  return getSortMonsterLst_(std::move(living), std::move(dead));
}

std::shared_ptr<climbTowerHeroIconLst> climbTowerHeroIconLst::create(Params params) {
  auto row = engine::make<climbTowerHeroIconLst>();
  std::vector<HeroIconEntry> entries = entriesOf(params);
  // The count is taken before the entries are moved away below, and the view is built only after
  // number, size and data are set.
  row->setMaxNum(static_cast<int>(entries.size()));
  row->setIconSize(params.size);
  row->setHeroLstData(std::move(entries));
  row->setHeroLstView();
  return row;
}

}  // namespace orv::app
