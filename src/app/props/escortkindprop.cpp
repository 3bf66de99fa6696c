/*
 * Loads the escort grades, keyed by ID within kFirstGrade to kLastGrade, and evaluates a grade's
 * reward formula at a given level.
 */
#include "app/props/escortkindprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EscortKindProp> EscortKindProp::load(std::string_view text, const std::string& file) {
  using R = EscortKindRow;
  Schema<R> s("escortkindprop", {"ID"});
  s.col("ID", &R::ID)
      .col("Color", &R::Color)
      .col("NPCRate", &R::NPCRate)
      .col("Name_CN", &R::Name_CN)
      .col("Name_EN", &R::Name_EN)
      .level("EncMagicStone", &R::EncMagicStone, "L")
      .keyRange("ID", kFirstGrade, kLastGrade, "an escort grade");
  return loadTable<EscortKindProp>(s, text, file);
}

// A grade without a row, such as 0 or 6, gives an empty result instead of a null dereference;
// callers must also expect one when the formula itself yields nothing.
std::optional<double> EscortKindProp::encMagicStone(int grade, double level) const {
  const EscortKindRow* row = getProp(grade);
  return row ? row->EncMagicStone.at(level) : std::nullopt;
}

const EscortKindProp& escortkindprop() { return shippedTable<EscortKindProp>(); }

}  // namespace orv::app::props
