#pragma once
// The ladder's level groups: players are matched and ranked within the team
// levels of their group. Six groups of ten levels each.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct LadderLvlGroupRow {
  int LvlGroupID = 0;
  int BeginLvl = 0;
  int EndLvl = 0;
};

class LadderLvlGroupProp : public KeyedTable<LadderLvlGroupRow, 1> {
 public:
  static constexpr std::string_view kName = "ladderlvlgroupprop";
  static constexpr int kGroups = 6;
  static LoadResult<LadderLvlGroupProp> load(std::string_view text, const std::string& file);
};

const LadderLvlGroupProp& ladderlvlgroupprop();

}  // namespace orv::app::props
