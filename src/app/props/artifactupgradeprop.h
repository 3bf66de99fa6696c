#pragma once
// Artifact refining levels 1 to 90, consecutive: the magic stones that each
// level costs. The row count is the highest artifact level.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArtifactUpgradeRow {
  int Level = 0;
  int NeedMagicStone = 0;  // from Level - 1 to Level
};

class ArtifactUpgradeProp : public KeyedTable<ArtifactUpgradeRow, 1> {
 public:
  static constexpr std::string_view kName = "artifactupgradeprop";
  static LoadResult<ArtifactUpgradeProp> load(std::string_view text, const std::string& file);
};

const ArtifactUpgradeProp& artifactupgradeprop();

}  // namespace orv::app::props
