/*
 * Loads the arena's reward bands, answers which band and rewards belong to a rank, and checks that
 * the bands fit together. Both lookups go through bandOf, so they agree on the band. load does not
 * run checkArenaRankBands; the check is a separate step over a loaded table, and it returns its
 * findings as a list, empty when the bands are in order.
 */
#include "app/props/arenarankenc.h"

#include <algorithm>
#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {

LoadResult<ArenaRankEnc> ArenaRankEnc::load(std::string_view text, const std::string& file) {
  using R = ArenaRankEncRow;
  Schema<R> s("arenarankenc", {"MinRank"});
  s.keyRange("MinRank", 1, 1000000, "an arena rank");
  s.col("MinRank", &R::MinRank)
      .col("MaxRank", &R::MaxRank)
      .level("EncCoin", &R::EncCoin, "r")
      .level("EncGold", &R::EncGold, "r")
      .level("EncMedal", &R::EncMedal, "r");
  return loadTable<ArenaRankEnc>(s, text, file);
}

// The pointer leads into the table's own rows, so it must not outlive the table.
const ArenaRankEncRow* ArenaRankEnc::bandOf(int64_t rank) const {
  // 25 bands: a walk is as quick as any index.
  for (const ArenaRankEncRow& r : rows())
    if (r.MinRank <= rank && rank <= r.MaxRank) return &r;
  return nullptr;
}

std::optional<ArenaRankReward> ArenaRankEnc::getEncProp(int64_t rank) const {
  const ArenaRankEncRow* row = bandOf(rank);
  if (!row) return std::nullopt;
  const double r = static_cast<double>(rank);
  // A formula that gives no value at this rank counts as 0, so one missing reward does not take
  // the other two with it.
  return ArenaRankReward{row->EncCoin.at(r).value_or(0), row->EncGold.at(r).value_or(0),
                         row->EncMedal.at(r).value_or(0)};
}

std::optional<ArenaRankBand> ArenaRankEnc::getBetweenProp(int64_t rank) const {
  const ArenaRankEncRow* row = bandOf(rank);
  if (!row) return std::nullopt;
  return ArenaRankBand{row->MinRank, row->MaxRank};
}

const ArenaRankEnc& arenarankenc() { return shippedTable<ArenaRankEnc>(); }

std::vector<LoadError> checkArenaRankBands(const ArenaRankEnc& table, const std::string& file) {
  std::vector<LoadError> faults;
  // Sorting pointers leaves the table's rows in place, which the row number below depends on.
  std::vector<const ArenaRankEncRow*> bands;
  for (const ArenaRankEncRow& r : table.rows()) bands.push_back(&r);
  std::sort(bands.begin(), bands.end(), [](auto* a, auto* b) { return a->MinRank < b->MinRank; });
  // Held in 64 bits so that adding 1 to the largest int MaxRank cannot overflow.
  int64_t next = 1;  // the rank the next band starts at
  for (size_t i = 0; i < bands.size(); ++i) {
    const ArenaRankEncRow& r = *bands[i];
    const std::string key = "MinRank " + std::to_string(r.MinRank);
    // The distance from the first row gives the position in the table, counted from 1, whatever
    // place the band took in the sort.
    const int row = static_cast<int>(&r - table.rows().data()) + 1;
    // After a band 2 to 5, next is 6: a band starting at 4 is reported as an overlap, one starting
    // at 7 as a gap.
    if (r.MinRank != next)
      faults.push_back({file, row, key, "MinRank",
                        r.MinRank < next ? "the band overlaps the one before it"
                                         : "a band starts one above the band before (the first at 1)"});
    if (r.MaxRank < r.MinRank) faults.push_back({file, row, key, "MaxRank", "a band ends at or above its start"});
    // The formulas are evaluated only at the band's two ends, not at the ranks between them.
    for (const auto& [name, f] : {std::pair{"EncCoin", &r.EncCoin}, std::pair{"EncGold", &r.EncGold},
                                  std::pair{"EncMedal", &r.EncMedal}})
      for (int at : {r.MinRank, r.MaxRank}) {
        const std::optional<double> v = f->at(at);
        if (!v || !std::isfinite(*v) || *v < 0) {
          faults.push_back({file, row, key, name, "a reward is a number of at least 0 at rank " + std::to_string(at)});
          // One fault per reward column is enough, so the second end is skipped once the first has
          // failed.
          break;
        }
      }
    // The maximum keeps next from moving back: after 1 to 10, a band 3 to 5 leaves it at 11, so a
    // following band at 6 is still an overlap.
    next = std::max<int64_t>(next, int64_t{r.MaxRank} + 1);
  }
  if (bands.empty()) faults.push_back({file, 0, "", "", "the table holds no band"});
  return faults;
}

std::vector<LoadError> checkArenaRankBands(TableSet& set) {
  return checkArenaRankBands(set.slot<ArenaRankEnc>()->table, set.source().fileFor(ArenaRankEnc::kName));
}

}  // namespace orv::app::props
