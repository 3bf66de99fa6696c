#pragma once
// Summoned units (ids 1000 to 9999) as the portraits read them: the model a
// summon is drawn as. The battle's summon rows fill it; until then it ships
// without rows and a summon's portrait is the placeholder.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct CallerRow {
  int ID = 0;
  int ModelID = 0;  // the picture id of the summon's model
};

class CallerProp : public KeyedTable<CallerRow, 1> {
 public:
  static constexpr std::string_view kName = "callerprop";
  static LoadResult<CallerProp> load(std::string_view text, const std::string& file);
};

const CallerProp& callerprop();

}  // namespace orv::app::props
