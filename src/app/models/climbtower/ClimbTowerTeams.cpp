// The coming fight of the run: its area, instance, battle kind, enemy side
// and the enemy team the fight panel and the line-up show.
#include <algorithm>
#include <unordered_map>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// Returns the first record with that Idx, or null. The pointer goes into the caller's vector, so
// use it before that vector is changed or replaced.
const UnitHpMp* recordOf(const std::vector<UnitHpMp>& records, int idx) {
  for (const UnitHpMp& r : records)
    if (r.Idx == idx) return &r;
  return nullptr;
}

}  // namespace

int ClimbTowerModel::getInsType() {
  if (!s_.secretBattleType) {
    // An empty offer returns 0 without storing it, so an offer that arrives later can still supply
    // the code.
    if (!s_.SelSA || s_.SelSA->empty()) return 0;
    s_.secretBattleType = s_.SelSA->front();
  }
  return *s_.secretBattleType;
}

battle::InsKey ClimbTowerModel::getLstInsID() {
  const int code = getInsType();
  if (towerKindOf(code) == kTowerKindAdventurer) return {TOWER_PLAYER_INS_ID, 0};
  // The second half is the whole code, not its kind, because the units tell areas of one kind
  // apart: code 12 on floor 3 gives (TOWER_INS_ID + 3, 12), while code 41 is kind 4 and takes the
  // branch above.
  return {TOWER_INS_ID + getLstChlgLyr(), code};
}

int ClimbTowerModel::getPvpType() { return getSecretType() == kTowerKindAdventurer ? EPVP_PVEData : EPVP_PVEIns; }

std::optional<battle::SideBattleData> ClimbTowerModel::getBattleData() {
  const int code = getInsType();
  const int kind = towerKindOf(code);
  if (kind == kTowerKindAdventurer) {
    auto side = getPvpData();
    if (!side) logError("ClimbTowerM: the adventurer team of area %d has no battle side; nothing is fought", code);
    return side;
  }
  // No area, the portal, the merchant, the dwarves and the camp end here without a log line, since
  // having no enemy side is normal for them.
  if (!checkIsMonster(kind)) return std::nullopt;
  const int id = TOWER_INS_ID + getLstChlgLyr();
  auto side = battle::instance::getBattleData(id, code);
  if (!side) logError("ClimbTowerM: no instance %d-%d for the floor's fight", id, code);
  return side;
}

std::optional<battle::SideBattleData> ClimbTowerModel::getPvpData() const {
  if (!s_.PvpData) return std::nullopt;
  std::unordered_map<int, double> hp;
  // In an adventurer fight Idx is the defender's hero id, which is why it can be compared with
  // u.ID below. With a repeated Idx the last record wins.
  for (const UnitHpMp& r : s_.MonsterIf) hp.insert_or_assign(r.Idx, r.CurHP);
  // Works on a copy so that the stored side keeps the full line-up and each call filters it
  // afresh. With heroes 101, 102 and 103 stored and a record of CurHP 0 for 102, the copy holds
  // 101 and 103; a hero without a record stays in.
  battle::SideBattleData copy = *s_.PvpData;
  copy.HeroIf.clear();
  for (const battle::UnitBattleData& u : s_.PvpData->HeroIf) {
    auto it = hp.find(u.ID);
    // A defender killed earlier on this floor does not come back.
    if (it != hp.end() && it->second <= 0) continue;
    battle::UnitBattleData alive = u;
    // Gives the unit the same key that the carried records were matched by above.
    alive.BIdx = u.ID;
    copy.HeroIf.push_back(std::move(alive));
  }
  return copy;
}

TowerTeamInfo ClimbTowerModel::getTeamInfo() {
  const int code = getInsType();
  const int kind = towerKindOf(code);
  if (kind == kTowerKindAdventurer) return getAVGTeamInfo();
  // The full code is passed on because the instance table is looked up by floor and code, not by
  // kind.
  if (checkIsMonster(kind)) return getMonsterTeamInfo(code);
  return {};
}

UnitHpMp ClimbTowerModel::getAVGInfoById(int heroId) const {
  UnitHpMp out;
  out.Idx = heroId;
  if (const UnitHpMp* r = recordOf(s_.MonsterIf, heroId)) {
    out.CurHP = r->CurHP;
    out.MP = r->MP;
    // A record without MaxHP reads as 0 here; the 1/1/0 of a whole unit below is only for heroes
    // that have no record.
    out.MaxHP = r->MaxHP.value_or(0);
    return out;
  }
  out.CurHP = 1;
  out.MaxHP = 1;
  out.MP = 0;
  return out;
}

TowerTeamInfo ClimbTowerModel::getAVGTeamInfo() const {
  TowerTeamInfo t;
  const TowerDefender& d = s_.AvgDfsPIf;
  t.MID = d.BaseIf.MID;
  t.Nickname = d.BaseIf.Nickname;
  t.Lvl = d.BaseIf.Lvl;
  // Without a line-up the leader's fields are still returned, with an empty Fmt.
  if (!d.HeroFmt || !d.HeroFmt->HeroLst.is_array()) return t;
  const nlohmann::json& lst = d.HeroFmt->HeroLst;
  // Num is raised to 0 before the cast, as a negative value would turn into a huge unsigned one.
  // Num 5 with 3 entries reads 3, Num -1 reads none.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, d.HeroFmt->Num)), lst.size());
  ServerFieldReader r("tower defender line-up");
  for (std::size_t i = 0; i < n; ++i) {
    const nlohmann::json& e = lst[i];
    if (!e.is_object()) {
      r.fault("HeroLst", "an entry is no record");
      continue;
    }
    auto id = r.whole(e, "HeroID", 1, INT32_MAX);
    // An entry without a usable HeroID is left out and the later ones move up, whereas a missing
    // Lvl, Color or Star only leaves that field unset.
    if (!id.present()) continue;
    TowerTeamMember m;
    m.HeroID = static_cast<int>(*id.value);
    auto lvl = r.whole(e, "Lvl", 0, 10000), color = r.whole(e, "Color", 0, 1000), star = r.whole(e, "Star", 0, 100);
    if (lvl.value) m.Lvl = static_cast<int>(*lvl.value);
    if (color.value) m.Color = static_cast<int>(*color.value);
    if (star.value) m.Star = static_cast<int>(*star.value);
    const UnitHpMp hp = getAVGInfoById(m.HeroID);
    m.MaxHP = hp.MaxHP.value_or(1);
    m.CurHP = hp.CurHP;
    m.MP = hp.MP;
    // Keeps the whole entry so that toJson can start from it and write the member's own fields
    // over it.
    m.extra = e;
    t.Fmt.push_back(std::move(m));
  }
  r.logFaults();
  return t;
}

TowerTeamInfo ClimbTowerModel::getMonsterTeamInfo(int code) {
  TowerTeamInfo t;
  const int id = TOWER_INS_ID + getLstChlgLyr();
  const props::InstanceProp& table = props::instanceprop();
  const props::InstanceRow* row = table.getProp(id, code);
  if (!row) {
    logError("ClimbTowerM: no instance %d-%d for the floor's team", id, code);
    return t;
  }
  t.Name_CN = row->Name.pick();
  // Level, colour and star come from the instance row, so all its monsters share them.
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  const std::vector<props::MonsterWaveEntry> monsters = table.getInsMonsterInfo(id, code);
  t.Fmt.reserve(monsters.size());
  const props::MonsterProp& monsterRows = props::monsterprop();
  int bossModel = 0;
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    const props::MonsterWaveEntry& e = monsters[i];
    TowerTeamMember m;
    m.HeroID = e.ID;
    m.monsterID = e.ID;
    m.Lvl = lcs.lvl;
    m.Color = lcs.color;
    m.Star = lcs.star;
    // Monster records are keyed by position in the wave list, counted from 1, not by monster ID,
    // so two units of the same monster keep separate health. The unit at i = 0 looks for Idx 1;
    // without a record it keeps the whole 1/1/0 defaults.
    if (const UnitHpMp* hp = recordOf(s_.MonsterIf, static_cast<int>(i) + 1)) {
      m.MaxHP = hp->MaxHP.value_or(0);
      m.CurHP = hp->CurHP;
      m.MP = hp->MP;
    }
    m.isBoss = e.Boss;
    if (e.Boss) {
      // The first boss leads the team; a later one with a larger model replaces it.
      if (const props::MonsterRow* mr = monsterRows.getProp(e.ID); mr && (!t.MID || mr->ModelID > bossModel)) {
        // The level is the same for every boss, so it is set once with the first. Bosses with
        // models 30, 50 and 40 give MID 30, then 50, and the third changes nothing.
        if (!t.MID) t.Lvl = lcs.lvl;
        t.MID = mr->ModelID;
        t.Nickname = mr->Name.pick();
        bossModel = mr->ModelID;
      }
    }
    t.Fmt.push_back(std::move(m));
  }
  return t;
}

}  // namespace orv::app
