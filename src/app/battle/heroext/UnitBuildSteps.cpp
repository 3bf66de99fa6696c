/*
 * Turns a unit's model, career, colour and level into the numbers its battle record is built from.
 * The star attributes feed a Conversion, which looks up its rows once and then adds their shares
 * to one statistic after another. The skill levels have to be worked out before the energy skills,
 * since that step reads the array and changes it. Nothing is kept between calls, and a null table
 * counts as one without rows.
 */
#include "app/battle/heroext/UnitBuildSteps.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/props/herostarprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/skillprop.h"
#include "base/Log.h"

namespace orv::app::battle::unitbuild {
namespace {

constexpr int kSkillSlots = 4;
// The star table's last step: no star beyond it has a row, so a larger star
// adds nothing more (and is never walked step by step).
constexpr int kMaxStar = 10;

}  // namespace

Tables Tables::shipped() {
  Tables t;
  t.stars = &props::herostarprop();
  t.conversion = &props::attr1to2prop();
  t.colours = &props::monstercolorattrprop();
  t.skillText = [](int model, int idx) { return props::skillprop().getProp(model, idx); };
  return t;
}

double statAt(const char* table, int id, const char* column, const props::LevelFormula& value, int level) {
  if (auto v = value.at(level)) return *v;
  logError("%s %d %s gives no number at level %d", table, id, column, level);
  return 0;
}

UnitAttr1 starAttributes(const Tables& t, int modelId, int level, int star) {
  UnitAttr1 a;
  for (int s = 1; s <= std::min(star, kMaxStar); ++s) {
    const props::HeroStarRow* step = t.stars ? t.stars->getProp(modelId, s) : nullptr;
    // A missing step is passed over, not taken as the end. With rows for stars 1 and 3 giving 5
    // and 7 Forza, star 3 at level 10 gives (5 + 7) * 10 = 120.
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

Conversion::Conversion(const Tables& t, int careerId, int mpType, const UnitAttr1& attr1) {
  const std::pair<int, double> ids[] = {{Attr_Forza, attr1.Forza}, {Attr_Agility, attr1.Agility}, {Attr_Wit, attr1.Wit}};
  for (std::size_t i = 0; i < primaries_.size(); ++i) {
    primaries_[i].amount = ids[i].second;
    // With no row for this career, attribute and damage kind, `per` stays empty and onto() leaves
    // that attribute out.
    if (t.conversion) primaries_[i].per = t.conversion->getPropByCareerID(careerId, ids[i].first, mpType);
  }
}

double Conversion::onto(double base, double props::Attr1to2Row::*gain) const {
  double value = base;
  for (const Primary& p : primaries_)
    if (p.per) value += (*p.per).*gain * p.amount;
  return value;
}

double colourRate(const Tables& t, int colour) { return t.colours ? t.colours->attrRate(colour) : 1; }

std::array<int, 4> skillLevels(int colour, int level) {
  std::array<int, 4> lv{};
  // Colour 9 opens no slot, 25 opens two and 70 is held at four; the clamp keeps the loop inside
  // the array.
  const int open = std::clamp(colour / 10, 0, kSkillSlots);
  for (int i = 0; i < open; ++i) lv[static_cast<std::size_t>(i)] = level;
  return lv;
}

std::array<int, 2> energySkills(const Tables& t, int modelId, std::array<int, 4>& levels) {
  std::array<int, 2> picked{};
  std::size_t found = 0;
  for (int slot = 1; slot <= kSkillSlots && found < picked.size(); ++slot) {
    int& lv = levels[static_cast<std::size_t>(slot - 1)];
    if (lv <= 0) continue;
    const props::SkillRow* text = t.skillText ? t.skillText(modelId, slot) : nullptr;
    if (!text) {
      // A skill without a text row cannot be made: the record must not offer it.
      lv = 0;
      continue;
    }
    // A passive skill keeps its level but takes no place here. With slot 1 passive and slots 2 and
    // 3 active the result is {2, 3}; a place left unfilled stays 0.
    if (text->IsPassive == 0) picked[found++] = slot;
  }
  return picked;
}

}  // namespace orv::app::battle::unitbuild
