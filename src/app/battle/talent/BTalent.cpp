#include "app/battle/talent/BTalent.h"

#include "app/battle/hero/BHero.h"

namespace orv::app::battle {
namespace {

// An attrID of 0 marks an empty slot. With valueOrRate 1, a value of 5 on an attribute of 200 adds
// 10; any other valueOrRate adds the value flat.
void applyBonus(BHero& unit, const TalentBonus& b) {
  if (b.attrID == 0) return;
  const double amount = b.valueOrRate == 1 ? unit.attr().getAttr(b.attrID) * b.value / 100 : b.value;
  // Starting energy from a talent comes with the first engagement, not now.
  unit.attr().addAttr(b.attrID, amount, true);
}

}  // namespace

// The row is stored by value, so the lookup is needed here only and not when units join.
std::optional<BTalent> BTalent::make(const TalentEntry& entry, const BattleLookups& lookups) {
  if (!lookups.talentRow) return std::nullopt;
  auto row = lookups.talentRow(entry.ID, entry.Lvl);
  if (!row) return std::nullopt;
  BTalent t;
  t.data_ = entry;
  t.row_ = *row;
  return t;
}

void BTalent::onAddHero(BHero& unit) const {
  applyBonus(unit, row_.first);
  applyBonus(unit, row_.second);
}

}  // namespace orv::app::battle
