/*
 * Loads the invasion's reward rows and evaluates their two formulas, the amount and the item, by
 * level and stars. The single-row accessors run one formula each, while `getInsEncs` walks all
 * rows for a three-star result and turns those with an amount into icons.
 */
#include "app/props/evilencprop.h"

#include "app/common/ClientConstants.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/formula/RandomSource.h"

namespace orv::app::props {

namespace {

FormulaSignature evilEncArgs() { return FormulaSignature{{"L", "s"}, 1, ResultKind::Number}; }

// The values are passed by position, so their order must stay that of the signature above: L, then
// s.
std::optional<double> evilEncRun(const ArgsFormula& f, double level, double score) {
  return f.run({level, score}).number();
}

}  // namespace

LoadResult<EvilEncProp> EvilEncProp::load(std::string_view text, const std::string& file) {
  using R = EvilEncRow;
  Schema<R> s("evilencprop", {"ID"});
  s.col("ID", &R::ID)
      .col("ResKind", &R::ResKind)
      .formula("EncNum", &R::EncNum, evilEncArgs())
      .formula("GetEncItemID", &R::GetEncItemID, evilEncArgs())
      .keyRange("ID", kFirstRow, kLastRow, "a reward row of the invasion");
  return loadTable<EvilEncProp>(s, text, file);
}

std::optional<double> EvilEncProp::encNum(int id, double level, double score) const {
  const EvilEncRow* row = getProp(id);
  return row ? evilEncRun(row->EncNum, level, score) : std::nullopt;
}

std::optional<double> EvilEncProp::encItemId(int id, double level, double score) const {
  const EvilEncRow* row = getProp(id);
  return row ? evilEncRun(row->GetEncItemID, level, score) : std::nullopt;
}

std::vector<int> EvilEncProp::getInsEncs(int level, Random& random) const {
  constexpr double kTopScore = 3;
  // Must be in place before the first formula runs and live until the loop ends, so that the
  // formulas draw from `random`.
  formula::ScopedRandomSource draws(random);
  std::vector<int> icons;
  for (int id = kFirstRow; id <= kLastRow; ++id) {
    const EvilEncRow* found = getProp(id);
    if (!found) continue;
    const EvilEncRow& row = *found;
    const std::optional<double> num = evilEncRun(row.EncNum, level, kTopScore);
    // Rows without an amount leave here, before their item formula is run.
    if (!num || *num <= 0) continue;
    if (row.ResKind != ERK_Item) {
      icons.push_back(row.ResKind);
      continue;
    }
    const std::optional<double> item = evilEncRun(row.GetEncItemID, level, kTopScore);
    // The bounds are tested before the cast, as converting a double that does not fit an int is
    // undefined. 0.5 is dropped; 1203.7 becomes 1203.
    if (item && *item >= 1 && *item < 1e9) icons.push_back(static_cast<int>(*item));
  }
  return icons;
}

const EvilEncProp& evilencprop() { return shippedTable<EvilEncProp>(); }

}  // namespace orv::app::props
