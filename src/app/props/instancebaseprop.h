#pragma once
// The campaign's constants in one row: the diamonds of the n-th reset of an
// elite instance's plays in a day (a formula text of `num`) and the daily
// plays of an elite instance.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/EliteResetFormula.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct InstanceBaseRow {
  int ID = 1;
  std::string EliteResetGold;         // the formula text
  EliteResetFormula eliteResetPrice;  // parsed from it at load
  int HeroInsMaxCount = 0;
};

class InstanceBaseProp : public SettingsTable<InstanceBaseRow> {
 public:
  static constexpr std::string_view kName = "instancebaseprop";
  static LoadResult<InstanceBaseProp> load(std::string_view text, const std::string& file);
};

const InstanceBaseProp& instancebaseprop();

}  // namespace orv::app::props
