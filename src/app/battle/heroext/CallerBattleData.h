#pragma once
// Builds a summon's battle record from its summon row at a level: the
// owner's colour and star, the star growth of its model, the primary-to-
// secondary conversion of its career and damage kind, the colour rate, the
// summoning skill's shares of the owner's statistics, and the skill slots
// its model has rows for. The hero screens' summon previews call the same
// steps without a skill row and add the owner's shares themselves.
#include <array>
#include <functional>
#include <optional>

#include "app/battle/BattleRecords.h"
#include "app/battle/heroext/UnitBuildSteps.h"

namespace orv::app::props {
class Attr1to2Prop;
class CallerProp;
class HeroStarProp;
class MonsterColorAttrProp;
struct CallerRow;
struct SkillDataRow;
struct SkillRow;
}  // namespace orv::app::props

namespace orv::app::battle::caller {

// The tables the builder reads; the shipped ones by default, a test's own
// rows otherwise.
struct CallerTables : unitbuild::Tables {
  const props::CallerProp* callers = nullptr;

  static CallerTables shipped();
};

// HP, attacks, armours and speeds of a summon, with the crit chance the
// conversion gives (it goes into the third group).
using CallerAttr2 = unitbuild::Attr2Built;

// The summoning skill: its level and mechanics row (for the owner-share
// hooks), and the owner's statistics as it entered the battle.
struct OwnerShares {
  int skillLevel = 1;
  const props::SkillDataRow* skillRow = nullptr;
  UnitAttr2 ownerAttr2;
};

UnitAttr1 getAttr1(const CallerTables& t, const props::CallerRow& row, int level, int star);
CallerAttr2 getAttr2(const CallerTables& t, const props::CallerRow& row, const UnitAttr1& attr1, int level, int colour,
                     const std::optional<OwnerShares>& owner = std::nullopt);
UnitAttr3 getAttr3(const props::CallerRow& row, int level);
std::array<int, 4> getSkillLv(int colour, int level);
// {manual, automatic}; a slot whose model has no skill text row is switched
// off in `skillLevels`.
std::array<int, 2> getMPSkill(const CallerTables& t, const props::CallerRow& row, std::array<int, 4>& skillLevels);

// The record, or nothing with the line "caller:<id> not cfg" when the summon
// has no row. Level 1, colour 10 and star 1 when absent.
std::optional<UnitBattleData> getBattleData(const CallerTables& t, int summonId, std::optional<int> level,
                                            std::optional<int> colour, std::optional<int> star,
                                            const std::optional<OwnerShares>& owner = std::nullopt);

}  // namespace orv::app::battle::caller
