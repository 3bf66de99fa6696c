/*
 * Turns a summon row into the UnitBattleData needed for a birth. getBattleData finds the row,
 * fills absent level, star and colour with defaults, and runs the attribute and skill steps in
 * order, since later ones use earlier results. Most of the calculation is done by unitbuild; this
 * code adds the summon table and the shares a summon takes from its owner's attributes.
 */
#include "app/battle/heroext/CallerBattleData.h"

#include "app/props/callerprop.h"
#include "app/props/skilldataprop.h"
#include "base/Log.h"

namespace orv::app::battle::caller {
namespace {

constexpr int kDefaultLevel = 1, kDefaultColour = 10, kDefaultStar = 1;
constexpr const char* kCallerTable = "callerprop";

// A share hook of the summoning skill at (skill level, the owner's value);
// a hook that gives no number adds nothing.
double share(const props::ArgsFormula& hook, const char* column, const OwnerShares& owner, double ownerValue) {
  // The row is read for the log when the hook fails, so the caller must pass an owner with a
  // skillRow; getAttr2 checks this.
  if (auto v = hook.run({static_cast<double>(owner.skillLevel), ownerValue}).number()) return *v;
  logError("skill %d.%d %s gives no number at level %d", owner.skillRow->HeroID, owner.skillRow->SkillIdx, column,
           owner.skillLevel);
  return 0;
}

}  // namespace

CallerTables CallerTables::shipped() {
  CallerTables t;
  // Fills only the base part with the general unit tables; the summon table is added separately
  // below. BCaller sets skillText on the result before using it.
  static_cast<unitbuild::Tables&>(t) = unitbuild::Tables::shipped();
  t.callers = &props::callerprop();
  return t;
}

UnitAttr1 getAttr1(const CallerTables& t, const props::CallerRow& row, int level, int star) {
  // Looked up by the row's model, not by the summon id.
  return unitbuild::starAttributes(t, row.ModelID, level, star);
}

CallerAttr2 getAttr2(const CallerTables& t, const props::CallerRow& row, const UnitAttr1& attr1, int level, int colour,
                     const std::optional<OwnerShares>& owner) {
  CallerAttr2 a = unitbuild::secondaryAttributes(t, kCallerTable, row, attr1, level, colour);
  // With no owner or no skill row, the summon keeps the plain values of its own row.
  if (!owner || !owner->skillRow) return a;
  // The summoning skill's shares of the owner come after the colour rate.
  struct Share {
    // Each entry pairs a skill hook with one attribute, which is both read from the owner and
    // raised on the summon. A new share needs only a new entry.
    props::ArgsFormula props::SkillDataRow::*hook;
    const char* hookName;
    double UnitAttr2::*out;
  };
  static constexpr Share kShares[] = {
      {&props::SkillDataRow::CallerAddAddOwnerHP, "CallerAddAddOwnerHP", &UnitAttr2::HP},
      {&props::SkillDataRow::CallerAddOwnerPAttack, "CallerAddOwnerPAttack", &UnitAttr2::PAttack},
      {&props::SkillDataRow::CallerAddOwnerMAttack, "CallerAddOwnerMAttack", &UnitAttr2::MAttack},
      {&props::SkillDataRow::CallerAddOwnerPArmor, "CallerAddOwnerPArmor", &UnitAttr2::PArmor},
      {&props::SkillDataRow::CallerAddOwnerMArmor, "CallerAddOwnerMArmor", &UnitAttr2::MArmor},
  };
  // The hook's result is added, not multiplied: a summon with 800 HP whose hook gives 150 for the
  // owner's HP ends with 950. A failed hook adds 0.
  for (const Share& s : kShares)
    a.attr.*s.out += share(owner->skillRow->*s.hook, s.hookName, *owner, owner->ownerAttr2.*s.out);
  return a;
}

UnitAttr3 getAttr3(const props::CallerRow& row, int level) {
  // The speeds belong to the second group.
  return unitbuild::tertiaryAttributes(kCallerTable, row, level);
}

std::array<int, 4> getSkillLv(int colour, int level) { return unitbuild::skillLevels(colour, level); }

std::array<int, 2> getMPSkill(const CallerTables& t, const props::CallerRow& row, std::array<int, 4>& skillLevels) {
  return unitbuild::energySkills(t, row.ModelID, skillLevels);
}

std::optional<UnitBattleData> getBattleData(const CallerTables& t, int summonId, std::optional<int> level,
                                            std::optional<int> colour, std::optional<int> star,
                                            const std::optional<OwnerShares>& owner) {
  // A missing table and an unknown id end the same way, with a log line and no data.
  const props::CallerRow* row = t.callers ? t.callers->getProp(summonId) : nullptr;
  if (!row) {
    logError("caller:%d not cfg", summonId);
    return std::nullopt;
  }
  UnitBattleData d;
  // ID holds the model and MonsterID the summon row, so several rows can share one model.
  d.ID = row->ModelID;
  d.MonsterID = row->ID;
  d.Lvl = level.value_or(kDefaultLevel);
  d.Star = star.value_or(kDefaultStar);
  d.Color = colour.value_or(kDefaultColour);
  // Must come before the second group, which is calculated from it.
  d.Attr1 = getAttr1(t, *row, d.Lvl, d.Star);
  const CallerAttr2 attr2 = getAttr2(t, *row, d.Attr1, d.Lvl, d.Color, owner);
  d.Attr2 = attr2.attr;
  d.Attr3 = getAttr3(*row, d.Lvl);
  // Critical chance is calculated with the second group but stored in the third, so it is written
  // after Attr3 is assigned; the other way round it would be overwritten.
  d.Attr3.PCrit = attr2.PCrit;
  std::array<int, 4> skillLv = getSkillLv(d.Color, d.Lvl);
  const std::array<int, 2> mp = getMPSkill(t, *row, skillLv);  // switches off slots it cannot make
  // Copied only after getMPSkill, so that the slots it switched off reach the unit as well.
  for (size_t i = 0; i < skillLv.size(); ++i) d.SkillLv[i] = skillLv[i];
  d.MPSkill = {mp[0], mp[1]};
  return d;
}

}  // namespace orv::app::battle::caller
