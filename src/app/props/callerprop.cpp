/*
 * Loads the summon table and refuses rows whose kinds or flags fall outside what later code can
 * use. The schema binds the columns first, the statistics in a loop over two parallel arrays; only
 * a table that loads is then checked row by row. One fault rejects the whole table.
 */
#include "app/props/callerprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<CallerProp> CallerProp::load(std::string_view text, const std::string& file) {
  using R = CallerRow;
  Schema<R> s("callerprop", {"ID"});
  s.keyRange("ID", CALLER_MIN_ID, CALLER_MAX_ID, "a summon id");
  s.col("ID", &R::ID)
      .col("ModelID", &R::ModelID)
      .col("CareerID", &R::CareerID)
      .col("MPType", &R::MPType)
      .col("MvSpeed", &R::MvSpeed)
      .col("AtkSpeed", &R::AtkSpeed)
      .col("CannotAttack", &R::CannotAttack)
      .col("CannotMove", &R::CannotMove)
      .col("InvincibleFlag", &R::InvincibleFlag)
      .pair("Name", &R::Name)
      .pair("Desc", &R::Desc);
  // Name and member are matched by index alone, so kStatisticNames and kStatistics must change
  // together: index 5 binds "Hit" to CallerRow::Hit. A swapped pair would still compile and load
  // one statistic into another.
  for (std::size_t i = 0; i < kStatistics.size(); ++i) s.col(kStatisticNames[i], kStatistics[i]);
  auto result = loadTable<CallerProp>(s, text, file);
  if (!result.ok()) return result;

  // The builder and the battle take these as kinds: a value outside them
  // would pick no conversion row or an unknown restriction.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    auto fault = [&](const char* column, std::string msg) {
      faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), column, std::move(msg)});
    };
    // Both bounds are allowed values: an MPType of 3 reports "expected 1 to 2, found 3".
    auto within = [&](const char* column, int v, int first, int last) {
      if (v < first || v > last)
        fault(column, "expected " + std::to_string(first) + " to " + std::to_string(last) + ", found " + std::to_string(v));
    };
    // The summon's own id is accepted first, without a range test. For a monster model the lower
    // bound is exclusive and the upper one inclusive.
    if (row.ModelID != row.ID && (row.ModelID <= MONSTER_MIN_ID || row.ModelID > MONSTER_MAX_ID))
      fault("ModelID", "expected the summon's own id or a monster model above 10000, found " + std::to_string(row.ModelID));
    within("CareerID", row.CareerID, 1, 3);
    within("MPType", row.MPType, 1, 2);
    within("CannotAttack", row.CannotAttack, 0, 1);
    within("CannotMove", row.CannotMove, 0, 1);
    within("InvincibleFlag", row.InvincibleFlag, 0, 1);
  }
  if (!faults.empty()) return LoadResult<CallerProp>::failure(std::move(faults));
  return result;
}

const CallerProp& callerprop() { return shippedTable<CallerProp>(); }

}  // namespace orv::app::props
