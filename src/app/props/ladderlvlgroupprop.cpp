/*
 * Loads the level groups in two passes: the schema limits group ids to 1 to kGroups, then a loop
 * checks each row's level range and gathers the faults, any of which refuses the table.
 */
#include "app/props/ladderlvlgroupprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<LadderLvlGroupProp> LadderLvlGroupProp::load(std::string_view text, const std::string& file) {
  using R = LadderLvlGroupRow;
  Schema<R> s("ladderlvlgroupprop", {"LvlGroupID"});
  s.keyRange("LvlGroupID", 1, kGroups, "a ladder level group");
  s.col("LvlGroupID", &R::LvlGroupID).col("BeginLvl", &R::BeginLvl).col("EndLvl", &R::EndLvl);
  auto result = loadTable<LadderLvlGroupProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    // A group whose ends are equal passes, while 11 to 10 is refused. A fault in either column is
    // filed under EndLvl.
    if (row.BeginLvl < 1 || row.EndLvl < row.BeginLvl)
      faults.push_back(LoadError{file, rowNo, "LvlGroupID " + std::to_string(row.LvlGroupID), "EndLvl",
                                 "expected a level range from 1 upwards"});
  }
  if (!faults.empty()) return LoadResult<LadderLvlGroupProp>::failure(std::move(faults));
  return result;
}

const LadderLvlGroupProp& ladderlvlgroupprop() { return shippedTable<LadderLvlGroupProp>(); }

}  // namespace orv::app::props
