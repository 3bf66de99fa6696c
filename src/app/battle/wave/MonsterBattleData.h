#pragma once
// The battle records of monsters: a monster of the monster table at a level,
// colour and star; the wave and line-up monsters of an instance; its guest
// unit; and the whole monster side of an instance.
#include <array>
#include <optional>
#include <vector>

#include "app/battle/BattleEntry.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/heroext/UnitBuildSteps.h"
#include "app/props/core/MonsterCfgRecord.h"

namespace orv::app::props {
class MonsterProp;
struct InstanceRow;
struct MonsterRow;
}  // namespace orv::app::props

namespace orv::app::battle {

namespace monster {

// The tables the builder reads; the shipped ones by default, a test's own
// rows otherwise.
struct MonsterTables : unitbuild::Tables {
  const props::MonsterProp* monsters = nullptr;

  static MonsterTables shipped();
};

// The row under the monster id, or nothing. The row is the table's own,
// shared by every caller; nothing here ever writes one.
const props::MonsterRow* getProp(const MonsterTables& t, int id);
// A statistic at the level: the formula's value there, or the plain number.
// A formula that gives no number counts 0 and is logged.
double getLvlAttr(const props::LevelFormula& value, int level);
double getLvlAttr(int value, int level);
// {Forza, Agility, Wit}: the star growth of the row's model times the level.
UnitAttr1 getAttr1(const MonsterTables& t, const props::MonsterRow& row, int level, int star);
// HP, attacks, armours (converted, then times the colour rate), the crit
// (converted, unscaled) and the speeds.
unitbuild::Attr2Built getAttr2(const MonsterTables& t, const props::MonsterRow& row, const UnitAttr1& attr1, int level,
                               int colour);
// The third group: its 18 statistics at the level, unscaled, the nine a
// monster never has at 0, the crit left to the second group's step. The
// speeds stand beside the record's group: the battle takes them from the
// second group only, and the record carries them there.
struct Attr3Built {
  UnitAttr3 attr;
  double MvSpeed = 0, AtkSpeed = 0;
};
Attr3Built getAttr3(const props::MonsterRow& row, int level);
// The level in the first colour / 10 slots (at most four); the row is not read.
std::array<int, 4> getSkillLv(const props::MonsterRow& row, int colour, int level);
// {manual, automatic} from the skill rows of the row's model; a slot without
// a skill row is switched off in `skillLevels`.
std::array<int, 2> getMPSkill(const MonsterTables& t, const props::MonsterRow& row, std::array<int, 4>& skillLevels);

// A new record of monster `id` at that level, colour and star: `ID` its
// model, `MonsterID` the id. Only an absent argument takes its default (level
// 1, colour 10, star 1); an explicit 0 stays 0, so a level-0 unit opens no
// skill slot. A negative argument is a caller's fault: it is logged and takes
// the default. Nothing, with the line "monster:<id> not cfg", when the monster
// table has no row for the id.
std::optional<UnitBattleData> getBattleData(const MonsterTables& t, int id, std::optional<int> level = std::nullopt,
                                            std::optional<int> colour = std::nullopt,
                                            std::optional<int> star = std::nullopt);
std::optional<UnitBattleData> getBattleData(int id, std::optional<int> level = std::nullopt,
                                            std::optional<int> colour = std::nullopt,
                                            std::optional<int> star = std::nullopt);

}  // namespace monster

namespace instance {
// The instance row as a battle entry reads it.
InstanceRecord toRecord(const props::InstanceRow& row);
// One wave or line-up monster with that BIdx, or nothing when the monster is
// not configured.
std::optional<UnitBattleData> getMonsterData(const props::MonsterWaveEntry& entry, int BIdx, int lvl, int color,
                                             int star);
// The instance's guest unit at the player's level, or nothing.
std::optional<UnitBattleData> getNpcBattleData(int ID, int SID, int playerLevel);
// The monster side of an instance (PlayerID 0): its line-up, numbered 1, 2,
// ... in list order; nothing when the instance has no row.
std::optional<SideBattleData> getBattleData(int ID, int SID);
// The same side with every monster at `level` (the row's colour and star),
// for a boss whose level the server keeps: a unit whose BIdx has a carried
// record with a full HP takes that as its full HP (the battle starts it at
// the record's current HP); with no record it has its level's full HP.
std::optional<SideBattleData> getBattleData(int ID, int SID, const std::vector<UnitHpMp>& hpRecords, int level);
}  // namespace instance

}  // namespace orv::app::battle
