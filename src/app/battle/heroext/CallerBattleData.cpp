#include "app/battle/heroext/CallerBattleData.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/props/attr1to2prop.h"
#include "app/props/callerprop.h"
#include "app/props/herostarprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "base/Log.h"

namespace orv::app::battle::caller {
namespace {

constexpr int kDefaultLevel = 1, kDefaultColour = 10, kDefaultStar = 1;
constexpr int kSkillSlots = 4;
// The star table's last step: no star beyond it has a row, so a larger star
// adds nothing more (and is never walked step by step).
constexpr int kMaxStar = 10;

// A statistic at the level. A formula that gives no number at this level is
// a fault of the row, not of the battle: it counts 0 and is logged.
double at(const props::CallerRow& row, const char* column, const props::LevelFormula& value, int level) {
  if (auto v = value.at(level)) return *v;
  logError("callerprop %d %s gives no number at level %d", row.ID, column, level);
  return 0;
}

// A share hook of the summoning skill at (skill level, the owner's value);
// a hook that gives no number adds nothing.
double share(const props::ArgsFormula& hook, const char* column, const OwnerShares& owner, double ownerValue) {
  if (auto v = hook.run({static_cast<double>(owner.skillLevel), ownerValue}).number()) return *v;
  logError("skill %d.%d %s gives no number at level %d", owner.skillRow->HeroID, owner.skillRow->SkillIdx, column,
           owner.skillLevel);
  return 0;
}

}  // namespace

CallerTables CallerTables::shipped() {
  CallerTables t;
  t.callers = &props::callerprop();
  t.stars = &props::herostarprop();
  t.conversion = &props::attr1to2prop();
  t.colours = &props::monstercolorattrprop();
  t.skillText = [](int model, int idx) { return props::skillprop().getProp(model, idx); };
  return t;
}

UnitAttr1 getAttr1(const CallerTables& t, const props::CallerRow& row, int level, int star) {
  UnitAttr1 a;
  for (int s = 1; s <= std::min(star, kMaxStar); ++s) {
    const props::HeroStarRow* step = t.stars ? t.stars->getProp(row.ModelID, s) : nullptr;
    if (!step) continue;
    a.Forza += step->UpForza;
    a.Agility += step->UpAgility;
    a.Wit += step->UpWit;
  }
  a.Forza *= level;
  a.Agility *= level;
  a.Wit *= level;
  return a;
}

CallerAttr2 getAttr2(const CallerTables& t, const props::CallerRow& row, const UnitAttr1& attr1, int level, int colour,
                     const std::optional<OwnerShares>& owner) {
  // One conversion row per primary attribute, with the career's bonus.
  struct Primary {
    int id;
    double amount;
    std::optional<props::Attr1to2Row> per;
  } primaries[] = {{Attr_Forza, attr1.Forza, {}}, {Attr_Agility, attr1.Agility, {}}, {Attr_Wit, attr1.Wit, {}}};
  for (Primary& p : primaries)
    if (t.conversion) p.per = t.conversion->getPropByCareerID(row.CareerID, p.id, row.MPType);
  auto converted = [&](double props::Attr1to2Row::*gain) {
    double sum = 0;
    for (const Primary& p : primaries)
      if (p.per) sum += (*p.per).*gain * p.amount;
    return sum;
  };
  const double rate = t.colours ? t.colours->attrRate(colour) : 1;

  struct Scaled {
    const char* column;
    props::LevelFormula props::CallerRow::*base;
    double props::Attr1to2Row::*gain;
    props::ArgsFormula props::SkillDataRow::*hook;
    const char* hookName;
    double UnitAttr2::*out;
  };
  static constexpr Scaled kScaled[] = {
      {"HP", &props::CallerRow::HP, &props::Attr1to2Row::HP, &props::SkillDataRow::CallerAddAddOwnerHP,
       "CallerAddAddOwnerHP", &UnitAttr2::HP},
      {"PAttack", &props::CallerRow::PAttack, &props::Attr1to2Row::PAttack, &props::SkillDataRow::CallerAddOwnerPAttack,
       "CallerAddOwnerPAttack", &UnitAttr2::PAttack},
      {"MAttack", &props::CallerRow::MAttack, &props::Attr1to2Row::MAttack, &props::SkillDataRow::CallerAddOwnerMAttack,
       "CallerAddOwnerMAttack", &UnitAttr2::MAttack},
      {"PArmor", &props::CallerRow::PArmor, &props::Attr1to2Row::PArmor, &props::SkillDataRow::CallerAddOwnerPArmor,
       "CallerAddOwnerPArmor", &UnitAttr2::PArmor},
      {"MArmor", &props::CallerRow::MArmor, &props::Attr1to2Row::MArmor, &props::SkillDataRow::CallerAddOwnerMArmor,
       "CallerAddOwnerMArmor", &UnitAttr2::MArmor},
  };
  CallerAttr2 a;
  for (const Scaled& s : kScaled) {
    double v = (at(row, s.column, row.*s.base, level) + converted(s.gain)) * rate;
    if (owner && owner->skillRow) v += share(owner->skillRow->*s.hook, s.hookName, *owner, owner->ownerAttr2.*s.out);
    a.attr.*s.out = v;
  }
  // The crit chance takes neither the colour nor the owner.
  a.PCrit = at(row, "PCrit", row.PCrit, level) + converted(&props::Attr1to2Row::PCrit);
  a.attr.MvSpeed = at(row, "MvSpeed", row.MvSpeed, level);
  a.attr.AtkSpeed = at(row, "AtkSpeed", row.AtkSpeed, level);
  return a;
}

UnitAttr3 getAttr3(const props::CallerRow& row, int level) {
  UnitAttr3 a;
  const struct {
    const char* column;
    props::LevelFormula props::CallerRow::*in;
    double UnitAttr3::*out;
  } fields[] = {
      {"Hit", &props::CallerRow::Hit, &UnitAttr3::Hit},
      {"Dodge", &props::CallerRow::Dodge, &UnitAttr3::Dodge},
      {"PDeCrit", &props::CallerRow::PDeCrit, &UnitAttr3::PDeCrit},
      {"MCrit", &props::CallerRow::MCrit, &UnitAttr3::MCrit},
      {"MDeCrit", &props::CallerRow::MDeCrit, &UnitAttr3::MDeCrit},
      {"PDeArmor", &props::CallerRow::PDeArmor, &UnitAttr3::PDeArmor},
      {"MDeArmor", &props::CallerRow::MDeArmor, &UnitAttr3::MDeArmor},
      {"VampireLvl", &props::CallerRow::VampireLvl, &UnitAttr3::VampireLvl},
      {"CureE", &props::CallerRow::CureE, &UnitAttr3::CureE},
      {"DecMP", &props::CallerRow::DecMP, &UnitAttr3::DecMP},
      {"HPRef", &props::CallerRow::HPRef, &UnitAttr3::HPRef},
      {"CritV", &props::CallerRow::CritV, &UnitAttr3::CritV},
      {"Thump", &props::CallerRow::Thump, &UnitAttr3::Thump},
      {"DecHurt", &props::CallerRow::DecHurt, &UnitAttr3::DecHurt},
      {"DecCritHurt", &props::CallerRow::DecCritHurt, &UnitAttr3::DecCritHurt},
      {"AddHurt", &props::CallerRow::AddHurt, &UnitAttr3::AddHurt},
  };
  for (const auto& f : fields) a.*f.out = at(row, f.column, row.*f.in, level);
  // The speeds belong to the second group; the energy, healing and kill
  // bonuses of heroes stay 0.
  return a;
}

std::array<int, 4> getSkillLv(int colour, int level) {
  std::array<int, 4> lv{};
  const int open = std::clamp(colour / 10, 0, kSkillSlots);
  for (int i = 0; i < open; ++i) lv[static_cast<std::size_t>(i)] = level;
  return lv;
}

std::array<int, 2> getMPSkill(const CallerTables& t, const props::CallerRow& row, std::array<int, 4>& skillLevels) {
  std::array<int, 2> picked{};
  std::size_t found = 0;
  for (int slot = 1; slot <= kSkillSlots && found < picked.size(); ++slot) {
    int& lv = skillLevels[static_cast<std::size_t>(slot - 1)];
    if (lv <= 0) continue;
    const props::SkillRow* text = t.skillText ? t.skillText(row.ModelID, slot) : nullptr;
    if (!text) {
      // A skill without a text row cannot be made: the record must not offer it.
      lv = 0;
      continue;
    }
    if (text->IsPassive == 0) picked[found++] = slot;
  }
  return picked;
}

std::optional<UnitBattleData> getBattleData(const CallerTables& t, int summonId, std::optional<int> level,
                                            std::optional<int> colour, std::optional<int> star,
                                            const std::optional<OwnerShares>& owner) {
  const props::CallerRow* row = t.callers ? t.callers->getProp(summonId) : nullptr;
  if (!row) {
    logError("caller:%d not cfg", summonId);
    return std::nullopt;
  }
  UnitBattleData d;
  d.ID = row->ModelID;
  d.MonsterID = row->ID;
  d.Lvl = level.value_or(kDefaultLevel);
  d.Star = star.value_or(kDefaultStar);
  d.Color = colour.value_or(kDefaultColour);
  d.Attr1 = getAttr1(t, *row, d.Lvl, d.Star);
  const CallerAttr2 attr2 = getAttr2(t, *row, d.Attr1, d.Lvl, d.Color, owner);
  d.Attr2 = attr2.attr;
  d.Attr3 = getAttr3(*row, d.Lvl);
  d.Attr3.PCrit = attr2.PCrit;
  std::array<int, 4> skillLv = getSkillLv(d.Color, d.Lvl);
  const std::array<int, 2> mp = getMPSkill(t, *row, skillLv);  // switches off slots it cannot make
  for (size_t i = 0; i < skillLv.size(); ++i) d.SkillLv[i] = skillLv[i];
  d.MPSkill = {mp[0], mp[1]};
  return d;
}

}  // namespace orv::app::battle::caller
