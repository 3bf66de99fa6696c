/*
 * Gathers the numbers behind a skill tooltip. For a hero's skill, paramValuesFor joins the values
 * at its level with the hero's attacks and damage type; handbookParamValues fills the same record
 * from a table row at level 1, leaving the attacks at 0. skillStepLines separately turns a skill's
 * growth per level into labelled lines.
 */
#include "app/uitab/heroAttr/heroSkill/SkillTooltipValues.h"

#include <set>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "app/models/Skill.h"
#include "app/props/heroprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr std::size_t kMostStepLines = 4;

int ceilWhole(Decimal d) { return static_cast<int>(d.ceil().toDouble()); }

}  // namespace

TooltipAttacks tooltipAttacks(const Hero& hero) {
  Decimal bonus[2];  // physical, magic
  const int ids[2] = {Attr_PAttack, Attr_MAttack};
  // A skill counts only if it is open and its row has a nonzero IsPassive. The bonus comes from
  // the table at the skill's level, with level 0 read as level 1.
  for (int slot = 1; slot <= 4; ++slot) {
    Skill* s = hero.getSkillObjByIdx(slot);
    if (!s || !s->isOpen()) continue;
    const props::SkillRow* row = s->getProp();
    if (!row || row->IsPassive == 0) continue;
    const double level = s->getData().lvl == 0 ? 1 : s->getData().lvl;
    for (int k = 0; k < 2; ++k) {
      // The two attribute columns are tested independently, so a skill naming the same attack in
      // both adds V as well as V2.
      if (row->AttrID1 == ids[k]) bonus[k] += Decimal::fromDouble(row->V_Value.at(level).value_or(0));
      if (row->AttrID2 == ids[k]) bonus[k] += Decimal::fromDouble(row->V2_Value.at(level).value_or(0));
    }
  }
  const HeroAttr& a = hero.getAttr();
  TooltipAttacks out;
  // Base and equipment plus bonus are rounded up separately, which can exceed rounding the total.
  // Base 10.2, equipment 5.3 and bonus 0.4 give 11 + 6 = 17, while 15.9 rounded once would give
  // 16.
  out.physical = ceilWhole(a.base.get(Attr_PAttack)) + ceilWhole(a.equip.get(Attr_PAttack) + bonus[0]);
  out.magic = ceilWhole(a.base.get(Attr_MAttack)) + ceilWhole(a.equip.get(Attr_MAttack) + bonus[1]);
  return out;
}

// The fallback to the hero table is logged once per hero for the life of the process. A hero in
// neither table gets type 0, for which attackForDamageType returns 0.
int heroDamageType(int heroId) {
  if (const props::SkillDataRow* normal = props::skilldataprop().getProp(heroId, 0)) return normal->PMType;
  static std::set<int> logged;
  const props::HeroRow* hero = props::heroprop().getProp(heroId);
  const int type = hero ? hero->MPType : 0;
  if (logged.insert(heroId).second)
    logInfo("hero %d has no normal-attack mechanics row; its skill tooltips take damage type %d from its hero row",
            heroId, type);
  return type;
}

SkillParamValues paramValuesFor(const Hero& hero, Skill& skill) {
  const SkillInfo& info = skill.getInfo();
  SkillParamValues v;
  // The order V, V2, R, L, S matters: SkillDescText::names reads entries 0 and 1 by position as V
  // and V2.
  v.valueName = {info.val, info.val2, info.rate, info.lvdata, info.sec};
  const TooltipAttacks a = tooltipAttacks(hero);
  v.tmp_Attr_PAttack = a.physical;
  v.tmp_Attr_MAttack = a.magic;
  v.tmpPMType = heroDamageType(hero.getId());
  v.row = std::to_string(hero.getId()) + "." + std::to_string(skill.getData().id);
  return v;
}

SkillParamValues handbookParamValues(const props::SkillRow& row) {
  SkillParamValues v;
  v.valueName = {row.V_Value.at(1).value_or(0), row.V2_Value.at(1).value_or(0), row.R_Rate.at(1).value_or(0),
                 row.L_Level.at(1).value_or(0), row.S_Second.at(1).value_or(0)};
  // With no hero at hand both attacks are 0, so A is 0 whatever the type.
  v.tmpPMType = heroDamageType(row.HeroID);
  v.row = std::to_string(row.HeroID) + "." + std::to_string(row.SkillIdx);
  return v;
}

// The current value decides whether a line appears, not the step, so a value of 0 that would grow
// at the next level is left out. The entry order also decides what the limit drops: when all five
// values are nonzero, the fifth, S, gets no line.
std::vector<StepLine> skillStepLines(const props::SkillRow& row, const SkillInfo& info, const SkillUpInfo& up) {
  struct Entry {
    double value;
    const props::TextPair* label;
    std::string step;
  };
  const Entry entries[] = {
      {info.val, &row.V_Name, props::formatDescriptionNumber(up.val)},
      {info.val2, &row.V2_Name, props::formatDescriptionNumber(up.val2)},
      {info.rate, &row.R_Name, up.rate},
      {info.lvdata, &row.L_Name, props::formatDescriptionNumber(up.lvdata)},
      {info.sec, &row.S_Name, props::formatDescriptionNumber(up.sec)},
  };
  std::vector<StepLine> lines;
  for (const Entry& e : entries) {
    if (e.value == 0 || lines.size() == kMostStepLines) continue;
    // A falling step carries its own sign instead of the plus.
    lines.push_back({e.label->pick(), e.step.find('-') != std::string::npos ? e.step : " +" + e.step});
  }
  return lines;
}

std::string stepLineText(const StepLine& line) { return getLangTxt("每级") + line.label + line.step; }

}  // namespace orv::app
