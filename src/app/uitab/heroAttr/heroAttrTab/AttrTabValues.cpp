/*
 * Computes the tab's numbers from the hero and the property tables without touching a widget.
 * passiveBonus feeds shownTotals, and storedRows turns that result into JSON; perPointEntries and
 * expShown stand alone. Rounding is part of the result: the order of adding and rounding up
 * decides the number shown.
 */
#include "app/uitab/heroAttr/heroAttrTab/AttrTabValues.h"

#include <algorithm>
#include <cmath>

#include "app/models/Artifact.h"
#include "app/models/AttrTable.h"
#include "app/models/Hero.h"
#include "app/models/Skill.h"
#include "app/props/attr1to2prop.h"
#include "app/props/attr2DefineProp.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::attrTab {

std::map<int, Decimal> passiveBonus(const Hero& hero) {
  std::map<int, Decimal> bonus;
  const Artifact* artifact = hero.getArtifactObj();
  // The artifact's rate applies to its one final attribute; other attributes, and heroes without
  // an artifact, use 1.
  auto rateFor = [&](int attrId) {
    if (artifact && attrId == artifact->getFinalAttrID()) return artifact->getAddFinalAttrRate();
    return Decimal::fromInt(1);
  };
  for (int slot = 1; slot <= 4; ++slot) {
    Skill* sk = hero.getSkillObjByIdx(slot);
    if (!sk || !sk->isOpen()) continue;
    const props::SkillRow* row = sk->getProp();
    if (!row || row->IsPassive == 0) continue;
    const SkillInfo& info = sk->getInfo();
    // An attribute id of 0 means the slot of the row is unused. Sums build up, so two skills on
    // the same attribute both count.
    if (row->AttrID1 != 0) bonus[row->AttrID1] += Decimal::fromDouble(info.val) * rateFor(row->AttrID1);
    if (row->AttrID2 != 0) bonus[row->AttrID2] += Decimal::fromDouble(info.val2) * rateFor(row->AttrID2);
  }
  return bonus;
}

ShownTotals shownTotals(const Hero& hero) {
  ShownTotals t;
  const HeroAttr& a = hero.getAttr();
  const std::map<int, Decimal> bonus = passiveBonus(hero);
  auto passive = [&](int id) {
    auto it = bonus.find(id);
    return it == bonus.end() ? Decimal() : it->second;
  };
  for (int i = 1; i <= 3; ++i) {
    // The exact sums hold a growth of 0.7 over ten levels as 7, so the base
    // rounds up to the whole number it is.
    t.primary[i - 1] = {a.up.get(i), a.base.get(i).ceil() + a.equip.get(i).ceil()};
  }
  for (int id : AttrTable::kIds) {
    if (AttrTable::isPrimary(id)) continue;
    // Equipment and passives are summed before rounding: 3.4 + 0.4 gives 4, where rounding each
    // would give 5.
    const Decimal added = (a.equip.get(id) + passive(id)).ceil();
    // The base speeds are not part of what the tab shows.
    t.combat[id] = (id == 16 || id == 17) ? added : a.base.get(id).ceil() + added;
  }
  const props::SkillDataRow* attack = props::skilldataprop().getProp(hero.getId(), 0);
  t.damageType = attack ? attack->PMType : 0;
  const int64_t sum = static_cast<int64_t>(std::llround((t.combat[12] + t.combat[13]).toDouble()));
  // Half the sum of attributes 12 and 13, rounded up, so the loop above must have run. 7 gives 4;
  // -7 gives -3, as integer division already rounds a negative half up.
  t.holy = Decimal::fromInt(sum >= 0 ? (sum + 1) / 2 : sum / 2);
  t.power = hero.getExactPower().ceil();
  return t;
}

nlohmann::json storedRows(const ShownTotals& totals) {
  nlohmann::json rows = nlohmann::json::array();
  for (const PrimaryTotal& p : totals.primary)
    rows.push_back({{"upAttr", p.growth.toDouble()}, {"value", p.total.toDouble()}, {"equip", 0}});
  // at() throws on a missing id, so totals must come from shownTotals. equip is 0 because value
  // already includes the equipment.
  for (int id = 11; id <= 15; ++id) rows.push_back({{"value", totals.combat.at(id).toDouble()}, {"equip", 0}});
  return rows;
}

std::vector<PerPointEntry> perPointEntries(int careerId, int primaryId, int mpType) {
  std::vector<PerPointEntry> out;
  const std::optional<props::Attr1to2Row> row = props::attr1to2prop().getPropByCareerID(careerId, primaryId, mpType);
  if (!row) return out;
  // Paired by position with the entries of attr2DefineProp, so the order here must follow that
  // table; the loop stops at the shorter of the two.
  const double amounts[] = {row->HP, row->PAttack, row->MAttack, row->PArmor, row->MArmor,
                            row->PCrit, row->MCrit, row->PDeCrit, row->MDeCrit};
  const auto entries = props::attr2DefineProp::entries();
  for (size_t i = 0; i < entries.size() && i < std::size(amounts); ++i) {
    if (amounts[i] != 0) out.push_back({entries[i].attrId, amounts[i]});
  }
  std::sort(out.begin(), out.end(), [](const PerPointEntry& x, const PerPointEntry& y) { return x.attrId < y.attrId; });
  return out;
}

ExpShown expShown(int64_t exp, int64_t maxExp) {
  ExpShown s;
  // 150 of 100 becomes 99, shown as "99/100" and 99 percent. With a maximum of 0 the experience
  // stays as it is and the percent is 0, which avoids a division by zero.
  if (maxExp > 0 && exp >= maxExp) exp = maxExp - 1;
  s.percent = maxExp > 0 ? static_cast<float>(static_cast<double>(exp) / static_cast<double>(maxExp) * 100.0) : 0.f;
  s.caption = std::to_string(exp) + "/" + std::to_string(maxExp);
  return s;
}

}  // namespace orv::app::attrTab
