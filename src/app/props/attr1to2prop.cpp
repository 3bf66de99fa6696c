/*
 * Loads what a point of each primary attribute gives and adds a fixed bonus when that primary is
 * the hero's main attribute. The table holds only the base values; the bonus amounts are written
 * in getPropByCareerID.
 */
#include "app/props/attr1to2prop.h"

#include "app/common/ClientConstants.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "base/Log.h"

namespace orv::app::props {
namespace {

// These ids must match the Attr1ID and MPType values in the table, since they serve as lookup keys
// below.
constexpr int kStrength = 1, kIntelligence = 2, kAgility = 3;
constexpr int kPhysical = 1, kSpell = 2;

}  // namespace

LoadResult<Attr1to2Prop> Attr1to2Prop::load(std::string_view text, const std::string& file) {
  using R = Attr1to2Row;
  Schema<R> s("attr1to2prop", {"Attr1ID", "MPType"});
  s.keyRange("Attr1ID", Attr_Forza, Attr_Agility, "a primary attribute id").keyRange("MPType", 1, 2, "a damage type");
  s.col("Attr1ID", &R::Attr1ID)
      .col("MPType", &R::MPType)
      .col("HP", &R::HP)
      .col("PAttack", &R::PAttack)
      .col("MAttack", &R::MAttack)
      .col("PArmor", &R::PArmor)
      .col("MArmor", &R::MArmor)
      .col("PCrit", &R::PCrit)
      .col("MCrit", &R::MCrit)
      .col("PDeCrit", &R::PDeCrit)
      .col("MDeCrit", &R::MDeCrit);
  return loadTable<Attr1to2Prop>(s, text, file);
}

std::optional<Attr1to2Row> Attr1to2Prop::getPropByCareerID(int mainAttr, int primaryId, int damageType) const {
  if (primaryId < kStrength || primaryId > kAgility) {
    orv::logError("Attr1ID err");
    // This branch returns before the bonus code, so an unknown primary never earns a bonus.
    const Attr1to2Row* fallback = getProp(kStrength, kPhysical);
    if (!fallback) return std::nullopt;
    return *fallback;
  }
  const Attr1to2Row* row = getProp(primaryId, damageType);
  if (!row) return std::nullopt;
  // The bonus goes onto a copy, because changing the table's row would add it again on each call.
  Attr1to2Row r = *row;
  if (mainAttr != primaryId) return r;
  if (primaryId == kStrength) {
    // Strength gives its bonus for both damage types, intelligence only for spell damage.
    r.HP += 5;
  } else if (primaryId == kIntelligence) {
    if (damageType == kSpell) r.MAttack += 0.5;
  } else if (damageType == kPhysical) {
    // Only agility gets this far. With agility as main attribute and physical damage, a row with
    // PAttack 1 comes back with 1.8.
    r.PCrit += 0.05;
    r.PAttack += 0.8;
  } else if (damageType == kSpell) {
    r.MCrit += 0.05;
    r.MAttack += 0.6;
  }
  return r;
}

const Attr1to2Prop& attr1to2prop() { return shippedTable<Attr1to2Prop>(); }

}  // namespace orv::app::props
