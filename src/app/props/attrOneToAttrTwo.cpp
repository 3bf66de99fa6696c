/*
 * Scales one conversion row by an amount of a primary attribute, and turns attribute amounts into
 * one power figure. The power side first sums amounts under their attribute id and only then
 * weighs the totals. The code keeps no state of its own and reads the conversion and kind tables
 * through their accessors at each call.
 */
#include "app/props/attrOneToAttrTwo.h"

#include "app/props/attr1to2prop.h"
#include "app/props/attr2DefineProp.h"
#include "app/props/attrkindprop.h"

namespace orv::app::props::attrOneToAttrTwo {
namespace {

bool isPrimary(int id) { return id >= 1 && id <= 3; }

}  // namespace

AttrAmounts getAttr2ByAttr1(int primaryId, double amount, std::optional<int> mainAttr, std::optional<int> damageType) {
  AttrAmounts out;
  // Stays unset when neither optional argument is given or when the lookup finds no row, and the
  // result is then empty.
  std::optional<Attr1to2Row> row;
  if (mainAttr) {
    // An absent damage type has no row, as with any other unknown type.
    row = attr1to2prop().getPropByCareerID(*mainAttr, primaryId, damageType.value_or(0));
  } else if (damageType) {
    if (const Attr1to2Row* stored = attr1to2prop().getProp(primaryId, *damageType)) row = *stored;
  }
  if (!row) return out;
  const double perPoint[] = {row->HP,    row->PAttack, row->MAttack, row->PArmor, row->MArmor,
                             row->PCrit, row->MCrit,   row->PDeCrit, row->MDeCrit};
  auto keys = attr2DefineProp::getKeys();
  // Index i ties perPoint to the key list, so both must keep one order: an amount of 3 with a
  // PAttack of 2.5 per point puts 7.5 under id 12.
  for (std::size_t i = 0; i < keys.size(); ++i) out[keys[i]] = amount * perPoint[i];
  return out;
}

std::optional<double> getPowerByAttr2(int attrId, double amount) {
  const AttrKindRow* kind = attrkindprop().getProp(attrId);
  if (!kind) return std::nullopt;
  return kind->ToPowerConvFactor * amount;
}

double getPowerByAttrs(const AttrAmounts& attrs) {
  AttrAmounts totals;
  for (const auto& [id, amount] : attrs) {
    if (isPrimary(id)) {
      for (const auto& [converted, value] : getAttr2ByAttr1(id, amount)) totals[converted] += value;
    } else {
      totals[id] += amount;
    }
  }
  double power = 0;
  for (const auto& [id, amount] : totals) power += getPowerByAttr2(id, amount).value_or(0);
  return power;
}

double getPowerByHeroAttrs(const AttrAmounts& attrs) { return getPowerByAttrs(attrs); }

}  // namespace orv::app::props::attrOneToAttrTwo
