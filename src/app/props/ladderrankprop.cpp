/*
 * Loads the free-PK tiers and finds the tier for a score. checkLadderRanks is a separate pass, not
 * run by load, which checks that the tiers in row order run from 0 to an unbounded last one
 * without gap or overlap. With such a table a score from 0 upwards fits exactly one tier, so
 * getDesc can return the first match.
 */
#include "app/props/ladderrankprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {

LoadResult<LadderRankProp> LadderRankProp::load(std::string_view text, const std::string& file) {
  using R = LadderRankRow;
  Schema<R> s("ladderrankprop", {"RankField"});
  s.keyRange("RankField", 1, 5, "a free-PK tier");
  s.col("RankField", &R::RankField)
      .pair("FieldName", &R::FieldName, PairNaming::BareChinese)
      .col("MinScore", &R::MinScore)
      .col("MaxScore", &R::MaxScore);
  return loadTable<LadderRankProp>(s, text, file);
}

const LadderRankRow* LadderRankProp::getDesc(int64_t score) const {
  // MaxScore 0 means no upper bound. A score below the lowest tier matches nothing and gives null.
  for (const auto& r : rows())
    if (r.MinScore <= score && (r.MaxScore == 0 || score <= r.MaxScore)) return &r;
  return nullptr;
}

const LadderRankProp& ladderrankprop() { return shippedTable<LadderRankProp>(); }

std::vector<LoadError> checkLadderRanks(const LadderRankProp& table, const std::string& file) {
  std::vector<LoadError> faults;
  const auto rows = table.rows();
  int64_t next = 0;  // the score the next tier starts at
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const int row = static_cast<int>(i + 1);
    const std::string key = "RankField " + std::to_string(r.RankField);
    const bool last = i + 1 == rows.size();
    if (r.MinScore != next)
      faults.push_back({file, row, key, "MinScore", "a tier starts one above the tier before (the first at 0)"});
    // In a table of one row that row is the last tier, so its MaxScore must be 0.
    if (last ? r.MaxScore != 0 : (r.MaxScore == 0 || r.MaxScore < r.MinScore))
      faults.push_back({file, row, key, "MaxScore",
                        last ? "only the last tier, unbounded, has MaxScore 0" : "a tier ends at or above its start"});
    // A tier ending at 999 makes the next one start at 1000. Widening first means the addition is
    // done in 64 bits.
    next = int64_t{r.MaxScore} + 1;
  }
  if (rows.empty()) faults.push_back({file, 0, "", "", "the table holds no tier"});
  return faults;
}

std::vector<LoadError> checkLadderRanks(TableSet& set) {
  return checkLadderRanks(set.slot<LadderRankProp>()->table, set.source().fileFor(LadderRankProp::kName));
}

}  // namespace orv::app::props
