#pragma once
// The diamonds a gem recast costs, by gem level 1 to 9.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

inline constexpr int kMaxGemLvl = 9;

struct RecastGemRow {
  int GemLvl = 0;
  int RecastCostGold = 0;
};

class RecastGemProp : public KeyedTable<RecastGemRow, 1> {
 public:
  static constexpr std::string_view kName = "recastgemprop";
  static LoadResult<RecastGemProp> load(std::string_view text, const std::string& file);
};

const RecastGemProp& recastgemprop();

}  // namespace orv::app::props
