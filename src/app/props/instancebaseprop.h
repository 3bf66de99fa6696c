#pragma once
// The campaign's constants in one row: the diamonds of the n-th reset of an
// elite instance's plays in a day (a formula text of `num`) and the daily
// plays of an elite stage and of the special lines.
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
  int HeroInsMaxCount = 0;    // plays a day of one elite stage
  int SpeInsMaxCount = 0;     // plays a day of the trial and bone lines
  int MidSpeInsMaxCount = 0;  // plays a day of each middle special line
  int PassTime = 0;           // the server's; no client operation reads it
};

class InstanceBaseProp : public SettingsTable<InstanceBaseRow> {
 public:
  static constexpr std::string_view kName = "instancebaseprop";
  static LoadResult<InstanceBaseProp> load(std::string_view text, const std::string& file);
};

const InstanceBaseProp& instancebaseprop();

}  // namespace orv::app::props
