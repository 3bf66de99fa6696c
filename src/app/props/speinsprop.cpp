/*
 * Declares the columns of the special-instance table, hands them to the shared loader and gives
 * access to the loaded table.
 */
#include "app/props/speinsprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<SpeInsProp> SpeInsProp::load(std::string_view text, const std::string& file) {
  using R = SpeInsRow;
  // These two key columns match the 2 in KeyedTable<SpeInsRow, 2>; with six lines and ten levels
  // the ranges below allow at most 60 distinct keys.
  Schema<R> s("speinsprop", {"Line", "Level"});
  s.col("Line", &R::Line)
      .col("Level", &R::Level)
      .col("InsID", &R::InsID)
      .col("LineupType", &R::LineupType)
      .col("BigHeroPath", &R::BigHeroPath)
      .col("BattleBgPath", &R::BattleBgPath)
      .col("FontPath", &R::FontPath)
      .col("MaxCount", &R::MaxCount)
      .col("LimitSex", &R::LimitSex)
      .keyRange("Line", kFirstLine, kLastLine, "a special-instance line")
      .keyRange("Level", 1, 10, "a difficulty level");
  return loadTable<SpeInsProp>(s, text, file);
}

const SpeInsProp& speinsprop() { return shippedTable<SpeInsProp>(); }

}  // namespace orv::app::props
