/*
 * Loads the stamina exchange table and refuses it as a whole when a row breaks the value rules.
 * load maps the columns to row fields, lets loadTable parse the text, then goes over the parsed
 * rows one by one. checkVitExchangeGoods is a separate step, since it compares this table with
 * goodsprop and needs both in the set.
 */
#include "app/props/exchgvitprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {

LoadResult<ExchgVitProp> ExchgVitProp::load(std::string_view text, const std::string& file) {
  using R = ExchgVitRow;
  Schema<R> s("exchgvitprop", {"Type"});
  s.keyRange("Type", 1, 99, "an exchange type from 1");
  s.col("Type", &R::Type).col("NeedVit", &R::NeedVit).col("NeedRes", &R::NeedRes).col("NeedResType", &R::NeedResType);
  s.col("GetVitItemID", &R::GetVitItemID).col("GetVitItemNum", &R::GetVitItemNum).col("ExChgNumPerDay", &R::ExChgNumPerDay);
  auto result = loadTable<ExchgVitProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    // Counts from 1, like the types, so types 1, 2, 4 bring a fault at the third row, where 3 was
    // expected.
    ++rowNo;
    const std::string where = "Type " + std::to_string(row.Type);
    // The activity reads a type as the index of its item.
    if (row.Type != rowNo) faults.push_back(LoadError{file, rowNo, where, "Type", "expected the types 1 to n in order"});
    if (row.NeedVit <= 0) faults.push_back(LoadError{file, rowNo, where, "NeedVit", "expected stamina above 0"});
    if (row.NeedResType != 1 && row.NeedResType != 2)
      faults.push_back(LoadError{file, rowNo, where, "NeedResType", "expected 1 (coins) or 2 (diamonds)"});
    // A price of 0 passes, so an exchange may cost stamina alone.
    if (row.NeedRes < 0) faults.push_back(LoadError{file, rowNo, where, "NeedRes", "expected no negative price"});
    if (row.GetVitItemID <= 0 || row.GetVitItemNum <= 0)
      faults.push_back(LoadError{file, rowNo, where, "GetVitItemID", "expected a goods and a count above 0"});
    if (row.ExChgNumPerDay <= 0)
      faults.push_back(LoadError{file, rowNo, where, "ExChgNumPerDay", "expected a daily limit above 0"});
  }
  // Faults are gathered over all rows, so one load reports them together; a single one is enough
  // to withhold the table.
  if (!faults.empty()) return LoadResult<ExchgVitProp>::failure(std::move(faults));
  return result;
}

const ExchgVitProp& exchgvitprop() { return shippedTable<ExchgVitProp>(); }

std::vector<LoadError> checkVitExchangeGoods(TableSet& set) {
  std::vector<LoadError> faults;
  // Both slots are dereferenced, so both tables have to be loaded before this runs.
  const auto& goods = set.slot<GoodsProp>()->table;
  const std::string file = set.source().fileFor(ExchgVitProp::kName);
  int rowNo = 0;
  for (const auto& row : set.slot<ExchgVitProp>()->table.rows()) {
    ++rowNo;
    if (!goods.getProp(row.GetVitItemID))
      faults.push_back(LoadError{file, rowNo, "Type " + std::to_string(row.Type), "GetVitItemID",
                                 "goods " + std::to_string(row.GetVitItemID) + " has no row in goodsprop"});
  }
  return faults;
}

}  // namespace orv::app::props
