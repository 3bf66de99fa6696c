/*
 * Turns monster and instance rows into the battle data of units and sides. The monster namespace
 * builds one unit from its row, level, colour and star, leaving the shared arithmetic to
 * unitbuild. The instance namespace adds what belongs to a place in a line-up (formation index,
 * BIdx, boss mark) and gathers the units into the side of player 0. BIdx counts line-up entries
 * from 1, and the wave code continues from the line-up's length, so the numbering must stay in
 * step.
 */
#include "app/battle/wave/MonsterBattleData.h"

#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app::battle {

namespace monster {
namespace {

constexpr int kDefaultLevel = 1, kDefaultColour = 10, kDefaultStar = 1;
constexpr const char* kMonsterTable = "monsterprop";

// The argument as given, its default when absent or (logged) negative.
int argumentOr(std::optional<int> given, int fallback, int id, const char* what) {
  if (!given) return fallback;
  // Only negatives are replaced: a level of -3 becomes 1, while 0 passes through as given.
  if (*given < 0) {
    logError("monster:%d built with %s %d, taken as %d", id, what, *given, fallback);
    return fallback;
  }
  return *given;
}

}  // namespace

MonsterTables MonsterTables::shipped() {
  MonsterTables t;
  // Assigns only the base part, the tables unitbuild needs; the monster table is then added beside
  // it.
  static_cast<unitbuild::Tables&>(t) = unitbuild::Tables::shipped();
  t.monsters = &props::monsterprop();
  return t;
}

const props::MonsterRow* getProp(const MonsterTables& t, int id) { return t.monsters ? t.monsters->getProp(id) : nullptr; }

// A formula without a number at this level counts as 0 and is logged, so the unit is still built.
double getLvlAttr(const props::LevelFormula& value, int level) {
  if (auto v = value.at(level)) return *v;
  logError("%s formula gives no number at level %d", kMonsterTable, level);
  return 0;
}

// The plain-number form ignores the level, so getAttr3 can make the same call for either kind of
// column.
double getLvlAttr(int value, int) { return value; }

// Star attributes are looked up by ModelID, not by the monster's own ID.
UnitAttr1 getAttr1(const MonsterTables& t, const props::MonsterRow& row, int level, int star) {
  return unitbuild::starAttributes(t, row.ModelID, level, star);
}

unitbuild::Attr2Built getAttr2(const MonsterTables& t, const props::MonsterRow& row, const UnitAttr1& attr1, int level,
                               int colour) {
  return unitbuild::secondaryAttributes(t, kMonsterTable, row, attr1, level, colour);
}

Attr3Built getAttr3(const props::MonsterRow& row, int level) {
  Attr3Built a;
  a.attr = unitbuild::tertiaryAttributes(kMonsterTable, row, level);
  a.MvSpeed = getLvlAttr(row.MvSpeed, level);
  a.AtkSpeed = getLvlAttr(row.AtkSpeed, level);
  return a;
}

std::array<int, 4> getSkillLv(const props::MonsterRow&, int colour, int level) {
  return unitbuild::skillLevels(colour, level);
}

std::array<int, 2> getMPSkill(const MonsterTables& t, const props::MonsterRow& row, std::array<int, 4>& skillLevels) {
  return unitbuild::energySkills(t, row.ModelID, skillLevels);
}

// No row means no unit. Otherwise the order matters: Attr1 feeds Attr2, and the skill levels must
// exist before the energy skills are picked.
std::optional<UnitBattleData> getBattleData(const MonsterTables& t, int id, std::optional<int> level,
                                            std::optional<int> colour, std::optional<int> star) {
  const props::MonsterRow* row = getProp(t, id);
  if (!row) {
    logError("monster:%d not cfg", id);
    return std::nullopt;
  }
  UnitBattleData d;
  d.ID = row->ModelID;
  d.MonsterID = row->ID;
  d.Lvl = argumentOr(level, kDefaultLevel, id, "level");
  d.Star = argumentOr(star, kDefaultStar, id, "star");
  d.Color = argumentOr(colour, kDefaultColour, id, "colour");
  d.Attr1 = getAttr1(t, *row, d.Lvl, d.Star);
  const unitbuild::Attr2Built attr2 = getAttr2(t, *row, d.Attr1, d.Lvl, d.Color);
  d.Attr2 = attr2.attr;
  d.Attr3 = getAttr3(*row, d.Lvl).attr;
  // PCrit is worked out with the secondary attributes but kept in Attr3, so it is set after the
  // assignment above, which would overwrite it.
  d.Attr3.PCrit = attr2.PCrit;
  std::array<int, 4> skillLv = getSkillLv(*row, d.Color, d.Lvl);
  // Works on the record's own slots: one the model has no skill row for is
  // switched off.
  const std::array<int, 2> mp = getMPSkill(t, *row, skillLv);
  // Copied only now, so that slots getMPSkill switched off arrive switched off.
  for (std::size_t i = 0; i < skillLv.size(); ++i) d.SkillLv[i] = skillLv[i];
  d.MPSkill = {mp[0], mp[1]};
  return d;
}

std::optional<UnitBattleData> getBattleData(int id, std::optional<int> level, std::optional<int> colour,
                                            std::optional<int> star) {
  // The tables in force now: a reload or a test's stand-in replaces them.
  return getBattleData(MonsterTables::shipped(), id, level, colour, star);
}

}  // namespace monster

namespace instance {

// List columns give their first element; an empty one leaves the record's default in place.
// MonsterCfg goes over as JSON, which regMonsterBirth parses again.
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

// The level, colour and star come from the caller, so line-up and wave monsters of an instance can
// share them.
std::optional<UnitBattleData> getMonsterData(const props::MonsterWaveEntry& entry, int BIdx, int lvl, int color,
                                             int star) {
  auto u = monster::getBattleData(entry.ID, lvl, color, star);
  if (!u) return std::nullopt;
  u->FmtIdx = entry.FmtIdx;
  u->BIdx = BIdx;
  u->Boss = entry.Boss;
  return u;
}

// The NPC takes the player's level but the instance row's colour and star. An NpcID of 0 means
// there is none.
std::optional<UnitBattleData> getNpcBattleData(int ID, int SID, int playerLevel) {
  const props::InstanceRow* row = props::instanceprop().getProp(ID, SID);
  if (!row || row->NpcID == 0) return std::nullopt;
  return monster::getBattleData(row->NpcID, playerLevel, row->MonsterColor, row->MonsterStar);
}

// A missing row gives no side; a row without MonsterCfg gives a side with no units.
std::optional<SideBattleData> getBattleData(int ID, int SID) {
  const props::InstanceRow* row = props::instanceprop().getProp(ID, SID);
  if (!row) return std::nullopt;
  SideBattleData side;
  side.PlayerID = 0;
  if (!row->MonsterCfg) return side;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  int BIdx = 0;
  for (const props::MonsterWaveEntry& e : row->MonsterCfg->fmt) {
    // Advances before the monster is looked up, so a missing one leaves a gap: if the second of
    // three has no row, the units are 1 and 3.
    ++BIdx;
    if (auto u = getMonsterData(e, BIdx, lcs.lvl, lcs.color, lcs.star)) side.HeroIf.push_back(std::move(*u));
  }
  return side;
}

// As the form above, but with the caller's level in place of the row's, and with maximum HP
// carried over from earlier records.
std::optional<SideBattleData> getBattleData(int ID, int SID, const std::vector<UnitHpMp>& hpRecords, int level) {
  const props::InstanceRow* row = props::instanceprop().getProp(ID, SID);
  if (!row) return std::nullopt;
  SideBattleData side;
  side.PlayerID = 0;
  if (!row->MonsterCfg) return side;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  int BIdx = 0;
  for (const props::MonsterWaveEntry& e : row->MonsterCfg->fmt) {
    ++BIdx;
    auto u = getMonsterData(e, BIdx, level, lcs.color, lcs.star);
    if (!u) continue;
    // Records match by BIdx. A MaxHP of 5000 replaces the computed HP; an absent, zero or negative
    // one leaves it, and of several matches the last counts.
    for (const UnitHpMp& kept : hpRecords)
      if (kept.Idx == BIdx && kept.MaxHP && *kept.MaxHP > 0) u->Attr2.HP = *kept.MaxHP;
    side.HeroIf.push_back(std::move(*u));
  }
  return side;
}

}  // namespace instance

}  // namespace orv::app::battle
