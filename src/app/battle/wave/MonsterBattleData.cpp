#include "app/battle/wave/MonsterBattleData.h"

#include <algorithm>

#include "app/props/instanceprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/monsterprop.h"

namespace orv::app::battle {

namespace monster {

std::optional<UnitBattleData> getBattleData(int id, int lvl, int color, int star) {
  const props::MonsterRow* row = props::monsterprop().getProp(id);
  if (!row) return std::nullopt;
  // Until the monster table brings its own statistics, a monster's numbers
  // follow its level and star; the colour's rate scales the HP, attacks and
  // armours as it does for summons.
  const double l = std::max(lvl, 1);
  const double growth = 1 + 0.1 * std::max(star, 0);
  const double rate = props::monstercolorattrprop().attrRate(color);
  UnitBattleData u;
  u.ID = id;
  u.MonsterID = id;
  u.Lvl = static_cast<int>(l);
  u.Color = color;
  u.Star = star;
  u.Attr2.HP = (300 + 60 * l) * growth * rate;
  u.Attr2.PAttack = (30 + 6 * l) * growth * rate;
  u.Attr2.MAttack = (30 + 6 * l) * growth * rate;
  u.Attr2.PArmor = (10 + 2 * l) * growth * rate;
  u.Attr2.MArmor = (10 + 2 * l) * growth * rate;
  u.Attr2.MvSpeed = 100;
  u.Attr2.AtkSpeed = 100;
  u.Attr3.Hit = 100;
  return u;
}

}  // namespace monster

namespace instance {

InstanceRecord toRecord(const props::InstanceRow& row) {
  InstanceRecord r;
  if (!row.MaxBattleTime.empty()) r.MaxBattleTime = row.MaxBattleTime.front();
  if (row.MonsterCfg) r.MonsterCfg = props::toJson(*row.MonsterCfg);
  if (!row.BirthNum.empty()) r.BirthNum = row.BirthNum.front();
  if (!row.MonsterNormalAGetMP.empty()) r.MonsterNormalAGetMP = row.MonsterNormalAGetMP.front();
  if (!row.MonsterPassiveAGetMP.empty()) r.MonsterPassiveAGetMP = row.MonsterPassiveAGetMP.front();
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(row);
  r.MonsterLvl = lcs.lvl;
  r.MonsterColor = lcs.color;
  r.MonsterStar = lcs.star;
  return r;
}

std::optional<UnitBattleData> getMonsterData(const props::MonsterWaveEntry& entry, int BIdx, int lvl, int color,
                                             int star) {
  auto u = monster::getBattleData(entry.ID, lvl, color, star);
  if (!u) return std::nullopt;
  u->FmtIdx = entry.FmtIdx;
  u->BIdx = BIdx;
  u->Boss = entry.Boss;
  return u;
}

std::optional<UnitBattleData> getNpcBattleData(int ID, int SID, int playerLevel) {
  const props::InstanceRow* row = props::instanceprop().getProp(ID, SID);
  if (!row || row->NpcID == 0) return std::nullopt;
  return monster::getBattleData(row->NpcID, playerLevel, row->MonsterColor, row->MonsterStar);
}

std::optional<SideBattleData> getBattleData(int ID, int SID) {
  const props::InstanceRow* row = props::instanceprop().getProp(ID, SID);
  if (!row) return std::nullopt;
  SideBattleData side;
  side.PlayerID = 0;
  if (!row->MonsterCfg) return side;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  int BIdx = 0;
  for (const props::MonsterWaveEntry& e : row->MonsterCfg->fmt) {
    ++BIdx;
    if (auto u = getMonsterData(e, BIdx, lcs.lvl, lcs.color, lcs.star)) side.HeroIf.push_back(std::move(*u));
  }
  return side;
}

}  // namespace instance

}  // namespace orv::app::battle
