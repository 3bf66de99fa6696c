#include "app/props/monsterprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MonsterProp> MonsterProp::load(std::string_view text, const std::string& file) {
  using R = MonsterRow;
  Schema<R> s("monsterprop", {"ID"});
  s.col("ID", &R::ID).col("ModelID", &R::ModelID).col("InitHateValue", &R::InitHateValue);
  s.keyRange("ID", 10001, 99999, "a monster id");
  auto result = loadTable<MonsterProp>(s, text, file);
  if (!result.ok()) return result;
  // The hate column holds one value or none.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const MonsterRow& row : result.table->rows()) {
    ++rowNo;
    if (row.InitHateValue.size() > 1 || (row.initHateValue() && *row.initHateValue() < 0))
      faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), "InitHateValue",
                                 "expected one hate value of 0 or more, or none"});
  }
  if (!faults.empty()) return LoadResult<MonsterProp>::failure(std::move(faults));
  return result;
}

const MonsterProp& monsterprop() { return shippedTable<MonsterProp>(); }

}  // namespace orv::app::props
