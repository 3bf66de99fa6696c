#include "app/props/monsterprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MonsterProp> MonsterProp::load(std::string_view text, const std::string& file) {
  using R = MonsterRow;
  Schema<R> s("monsterprop", {"ID"});
  s.keyRange("ID", MONSTER_MIN_ID, MONSTER_MAX_ID, "a monster id");
  s.col("AtkSpeed", &R::AtkSpeed)
      .col("CareerID", &R::CareerID)
      .pair("Desc", &R::Desc)
      .col("ID", &R::ID)
      .col("MPType", &R::MPType)
      .col("ModelID", &R::ModelID)
      .col("MvSpeed", &R::MvSpeed)
      .pair("Name", &R::Name);
  for (std::size_t i = 0; i < kStatistics.size(); ++i) s.col(kStatisticNames[i], kStatistics[i]);
  auto result = loadTable<MonsterProp>(s, text, file);
  if (!result.ok()) return result;

  // The builder takes these as kinds and the battle as speeds: a value outside
  // them would pick no conversion row or make a unit that never acts as told.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    auto within = [&](const char* column, int v, int first, int last) {
      if (v < first || v > last)
        faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), column,
                                   "expected " + std::to_string(first) + " to " + std::to_string(last) + ", found " +
                                       std::to_string(v)});
    };
    within("CareerID", row.CareerID, 1, 3);
    within("MPType", row.MPType, 1, 2);
    within("AtkSpeed", row.AtkSpeed, 0, 90);
    within("MvSpeed", row.MvSpeed, 0, 165);
    // A monster model is itself a row: the battle reads the unit's own row
    // under it. Hero and summon models live in their own tables.
    if (row.ModelID > MONSTER_MIN_ID && !result.table->getProp(row.ModelID))
      faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), "ModelID",
                                 "monster model " + std::to_string(row.ModelID) + " has no row of its own"});
    else if (row.ModelID < HERO_MIN_ID || row.ModelID == CALLER_MIN_ID || row.ModelID == MONSTER_MIN_ID)
      faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), "ModelID",
                                 "expected a hero, summon or monster model, found " + std::to_string(row.ModelID)});
  }
  if (!faults.empty()) return LoadResult<MonsterProp>::failure(std::move(faults));
  return result;
}

const MonsterProp& monsterprop() { return shippedTable<MonsterProp>(); }

}  // namespace orv::app::props
