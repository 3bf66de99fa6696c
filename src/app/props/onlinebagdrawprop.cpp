/*
 * Loads the online-gift steps and makes sure they form one unbroken, rising ladder. The check
 * walks by id rather than by file order, comparing each step with the one before it.
 */
#include "app/props/onlinebagdrawprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<OnlineBagDrawProp> OnlineBagDrawProp::load(std::string_view text, const std::string& file) {
  using R = OnlineBagDrawRow;
  Schema<R> s("onlinebagdrawprop", {"ID"});
  s.keyRange("ID", 1, kMaxRows, "an online-gift step");
  s.col("ID", &R::ID).col("OnlineT", &R::OnlineT).col("DrawNum", &R::DrawNum);
  auto result = loadTable<OnlineBagDrawProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  const auto rows = result.table->rows();
  if (rows.empty()) faults.push_back(LoadError{file, 0, "", "ID", "expected at least one step"});
  // Zero as the start makes step 1 need at least one second and one draw.
  int lastT = 0, lastN = 0;
  // Steps are read by their ids from 1, each later and richer than the one before.
  for (int id = 1; id <= static_cast<int>(rows.size()); ++id) {
    const OnlineBagDrawRow* row = result.table->getProp(id);
    const std::string where = "ID " + std::to_string(id);
    // With as many ids tried as there are rows, a gap must show up: ids 1, 2 and 4 make three
    // rows, and the lookup of 3 fails. The walk stops there, as later steps have no predecessor to
    // compare with.
    if (!row) {
      faults.push_back(LoadError{file, 0, where, "ID", "expected the steps numbered from 1 without a gap"});
      break;
    }
    if (row->OnlineT <= lastT || row->OnlineT > 86400)
      faults.push_back(LoadError{file, id, where, "OnlineT", "expected more seconds than the step before, within a day"});
    if (row->DrawNum <= lastN)
      faults.push_back(LoadError{file, id, where, "DrawNum", "expected more draws than the step before"});
    lastT = row->OnlineT;
    lastN = row->DrawNum;
  }
  if (!faults.empty()) return LoadResult<OnlineBagDrawProp>::failure(std::move(faults));
  return result;
}

const OnlineBagDrawProp& onlinebagdrawprop() { return shippedTable<OnlineBagDrawProp>(); }

}  // namespace orv::app::props
