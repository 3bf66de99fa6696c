#pragma once
// Reputation levels: the talent points each level holds, what it unlocks and
// the reputation value needed to rise from it.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ReputationRow {
  int ReptLvl = 0;
  int TltPoint = 0;  // talent points at this level (one per level)
  int UnlockWlf1 = 0;
  int UnlockWlf2 = 0;
  int UpgradeNeedVal = 0;  // reputation value needed to rise to the next level
  std::string Name_CN;
};

class ReputationProp : public KeyedTable<ReputationRow, 1> {
 public:
  static constexpr std::string_view kName = "reputationprop";
  static LoadResult<ReputationProp> load(std::string_view text, const std::string& file);

  // The value needed from `level` to the next; nothing when the level has no
  // row or is the last one.
  std::optional<int> getToNextLvlNeedVal(int level) const;
};

const ReputationProp& reputationprop();

}  // namespace orv::app::props
