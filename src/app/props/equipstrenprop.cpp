/*
 * Loads the strengthening bands, each row identified by item, start level and end level together,
 * so one item can have several bands. After the schema has read the columns, a second pass checks
 * how the fields of a row fit each other, which ranges on single columns cannot express. The
 * faults of all rows are gathered before the table is refused.
 */
#include "app/props/equipstrenprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EquipStrenProp> EquipStrenProp::load(std::string_view text, const std::string& file) {
  using R = EquipStrenRow;
  Schema<R> s("equipstrenprop", {"ID", "BeginLvl", "EndLvl"});
  s.keyRange("ID", EQUIP_MIN_ID, EQUIP_MAX_ID, "an equipment id")
      .keyRange("BeginLvl", 0, 90, "a strengthening level")
      .keyRange("EndLvl", 0, 90, "a strengthening level");
  s.col("ID", &R::ID)
      .col("BeginLvl", &R::BeginLvl)
      .col("EndLvl", &R::EndLvl)
      .col("CostCoinPerLvl", &R::CostCoinPerLvl)
      .col("Stuff1ID", &R::Stuff1ID)
      .col("Stuff2ID", &R::Stuff2ID)
      .col("Stuff3ID", &R::Stuff3ID)
      .col("Stuff4ID", &R::Stuff4ID)
      .col("Stuff1Num", &R::Stuff1Num)
      .col("Stuff2Num", &R::Stuff2Num)
      .col("Stuff3Num", &R::Stuff3Num)
      .col("Stuff4Num", &R::Stuff4Num);
  auto result = loadTable<EquipStrenProp>(s, text, file);
  if (!result.ok()) return result;
  // A band runs forwards, and a stone slot names a strengthening stone with a
  // count, or is empty with none.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const EquipStrenRow& row : result.table->rows()) {
    ++rowNo;
    const std::string where =
        "ID " + std::to_string(row.ID) + ", BeginLvl " + std::to_string(row.BeginLvl) + ", EndLvl " + std::to_string(row.EndLvl);
    // A band of 0 to 10 passes and 10 to 10 does not. With EndLvl held to 90, a band starting at
    // 90 cannot pass either. Overlaps between an item's bands are not compared here.
    if (row.EndLvl <= row.BeginLvl) faults.push_back(LoadError{file, rowNo, where, "EndLvl", "expected a level above BeginLvl"});
    if (row.CostCoinPerLvl < 0) faults.push_back(LoadError{file, rowNo, where, "CostCoinPerLvl", "expected 0 or more"});
    const std::pair<int, int> slots[] = {
        {row.Stuff1ID, row.Stuff1Num}, {row.Stuff2ID, row.Stuff2Num}, {row.Stuff3ID, row.Stuff3Num}, {row.Stuff4ID, row.Stuff4Num}};
    for (int i = 0; i < 4; ++i) {
      const auto [id, num] = slots[i];
      const std::string col = "Stuff" + std::to_string(i + 1) + "ID";
      // Id and count must agree: 0 with 0 is an empty slot, while 0 with 2, or a stone with 0, is
      // a fault. Either mismatch is reported under the slot's ID column, even when the count is
      // the wrong half.
      if (id == 0 ? num != 0 : (!idInRange(id, STRAN_MIN_ID, STRAN_MAX_ID) || num < 1))
        faults.push_back(LoadError{file, rowNo, where, col, "expected a strengthening stone with a count, or 0 with none"});
    }
  }
  if (!faults.empty()) return LoadResult<EquipStrenProp>::failure(std::move(faults));
  return result;
}

const EquipStrenProp& equipstrenprop() { return shippedTable<EquipStrenProp>(); }

}  // namespace orv::app::props
