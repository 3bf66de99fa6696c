#pragma once
// The coin price of a talent reset by its number within the server day.
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TalentResetRow {
  int ID = 0;
  LevelFormula ResetCostCoin;  // of the reset's number today, counted from 1
};

class TalentResetProp : public KeyedTable<TalentResetRow, 1> {
 public:
  static constexpr std::string_view kName = "talentresetprop";
  static LoadResult<TalentResetProp> load(std::string_view text, const std::string& file);
};

const TalentResetProp& talentresetprop();

}  // namespace orv::app::props
