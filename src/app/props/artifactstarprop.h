#pragma once
// Steps of an artifact's resonance star ceiling (1 to 5): the items each costs.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArtifactStarRow {
  int Star = 0;
  int NeedItemNum = 0;  // from Star - 1 to Star
};

class ArtifactStarProp : public KeyedTable<ArtifactStarRow, 1> {
 public:
  static constexpr std::string_view kName = "artifactstarprop";
  static LoadResult<ArtifactStarProp> load(std::string_view text, const std::string& file);
};

const ArtifactStarProp& artifactstarprop();

}  // namespace orv::app::props
