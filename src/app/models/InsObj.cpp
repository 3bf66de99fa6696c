/*
 * Joins an instance's record with its table row, which is looked up again by id and sub-stage on
 * each call. Without a row, the texts, drops and enemy list come back empty instead of failing.
 */
#include "app/models/InsObj.h"

#include "app/models/StandInModels.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app {

const ShowMonster* ShowMonsterTable::find(int key) const {
  for (const auto& [k, m] : entries)
    if (k == key) return &m;
  return nullptr;
}

const props::InstanceRow* InsObj::getProp() const { return props::instanceprop().getProp(id(), sid()); }

std::string InsObj::name() const {
  const props::InstanceRow* row = getProp();
  return row ? row->Name.pick() : std::string();
}

std::string InsObj::description() const {
  const props::InstanceRow* row = getProp();
  return row ? row->Dsc.pick() : std::string();
}

ShowMonsterTable InsObj::getShowMonster() const {
  ShowMonsterTable table;
  const props::InstanceRow* row = getProp();
  if (!row || !row->MonsterCfg) return table;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  for (const auto* list : {&row->MonsterCfg->fmt, &row->MonsterCfg->timing}) {
    for (const props::MonsterWaveEntry& e : *list) {
      const auto* monster = props::monsterprop().getProp(e.ID);
      if (!monster) {
        logInfo("instance %d (%d): monster %d is not in the monster table; not shown", id(), sid(), e.ID);
        continue;
      }
      // The boss is noted before the duplicate check, so a monster met first as an ordinary one
      // can still become the boss: 5, 7, then 5 flagged gives entries 5 and 7 with BossID 5.
      if (e.Boss) table.BossID = e.ID;
      if (table.find(e.ID)) continue;
      ShowMonster m;
      m.ModelID = monster->ModelID;
      m.ID = e.ID;
      m.Star = lcs.star;
      m.Color = lcs.color;
      m.Lvl = lcs.lvl;
      table.entries.emplace_back(e.ID, m);
    }
  }
  return table;
}

std::vector<int> InsObj::getInsItem() const {
  const props::InstanceRow* row = getProp();
  return row ? props::shownDrops(*row) : std::vector<int>{};
}

// Without a campaign model a blank record with the same ids stands in, so the table lookups still
// work.
InsObj insObjOf(int id, int sid) {
  return InsObj(InsM ? InsM->getInsById(id, sid) : InstanceRecord(id, sid));
}

}  // namespace orv::app
