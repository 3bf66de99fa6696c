#pragma once
// The world boss's damage-rank rewards: one row per band of ranks, keyed by
// its best and worst rank, each reward a formula of (rank r, boss level L).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct WorldBossRankEncRow {
  int MinRank = 0;
  int MaxRank = 0;
  ArgsFormula EncCoin;         // of (r, L)
  ArgsFormula EncGold;         // of (r, L)
  ArgsFormula EncBSoul;        // of (r, L): battle souls
  ArgsFormula EncTalentStone;  // of (r, L): (item id, count), or 0 for none
};

class WorldBossRankEncProp : public KeyedTable<WorldBossRankEncRow, 2> {
 public:
  static constexpr std::string_view kName = "worldbossrankencprop";
  static LoadResult<WorldBossRankEncProp> load(std::string_view text, const std::string& file);
};

const WorldBossRankEncProp& worldbossrankencprop();

}  // namespace orv::app::props
