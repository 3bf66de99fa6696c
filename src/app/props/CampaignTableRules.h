#pragma once
// The campaign tables read together: the chapters, the node positions and
// the stage rows describe the same nodes (21 a chapter, 7 main stages, each
// chapter ending at its EndID and EndSID); every stage that a chapter, a drop
// row or an unlock row names has a stage row; elite stages are main stages
// only; only a chapter's first stage carries OpenFlag; and the feature-unlock
// table holds one row per feature id 1 to 49 in id order, with the heroic
// campaign after chapter 1 and the line-up sizes opening in order.
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

inline constexpr int kNodesPerChapter = 21;
inline constexpr int kMainStagesPerChapter = 7;
inline constexpr int kFeatureRows = 49;

std::vector<LoadError> checkCampaignTables(TableSet& set);

}  // namespace orv::app::props
