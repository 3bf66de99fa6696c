#pragma once
// The free-PK tiers by score: bronze up to diamond, each a score range (a
// MaxScore of 0 has no upper bound) and its tier number, which picks the
// tier's colour where a line names it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

struct LadderRankRow {
  int RankField = 0;  // 1 bronze .. 5 diamond
  TextPair FieldName;  // FieldName (Chinese) and FieldName_EN
  int MinScore = 0;
  int MaxScore = 0;  // 0: no upper bound
};

class LadderRankProp : public KeyedTable<LadderRankRow, 1> {
 public:
  static constexpr std::string_view kName = "ladderrankprop";
  static LoadResult<LadderRankProp> load(std::string_view text, const std::string& file);

  // The first tier whose range holds the score; none below every tier.
  const LadderRankRow* getDesc(int64_t score) const;
};

const LadderRankProp& ladderrankprop();

// The tiers follow one another without gap or overlap from 0, the last alone unbounded.
std::vector<LoadError> checkLadderRanks(const LadderRankProp& table, const std::string& file);
std::vector<LoadError> checkLadderRanks(TableSet& set);

}  // namespace orv::app::props
