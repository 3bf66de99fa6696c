/*
 * Loads the rank reward bands, finds the band of a rank and works out its rewards. load checks
 * only what the schema describes. Whether the bands join up is left to checkAlArenaRankBands,
 * which needs the finished table and can also be run on a TableSet. Rewards in the checks and in
 * later use go through wholeReward, so both apply the same limits.
 */
#include "app/props/alarenarankenc.h"

#include <algorithm>
#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {

namespace {

// A reward only counts as a whole number of at least 0 that an int64 holds.
std::optional<int64_t> wholeReward(const FormulaResult& r) {
  // The limit of 9.0e15 lies below 2^53, the range in which a double holds each whole number
  // exactly, so the cast loses nothing.
  const std::optional<double> v = r.number();
  if (!v || !std::isfinite(*v) || *v < 0 || *v >= 9.0e15 || *v != std::floor(*v)) return std::nullopt;
  return static_cast<int64_t>(*v);
}

}  // namespace

std::optional<int64_t> AlArenaRankEncRow::encAlCoin(int64_t rank, int64_t seconds) const {
  // The arguments must stand in the order of the signature given in load, rank before seconds.
  return wholeReward(EncAlCoin.run({static_cast<double>(rank), static_cast<double>(seconds)}));
}

std::optional<int64_t> AlArenaRankEncRow::encAlScore(int64_t rank, int64_t seconds) const {
  return wholeReward(EncAlScore.run({static_cast<double>(rank), static_cast<double>(seconds)}));
}

LoadResult<AlArenaRankEnc> AlArenaRankEnc::load(std::string_view text, const std::string& file) {
  using R = AlArenaRankEncRow;
  const FormulaSignature args{{"rank", "seconds"}, 1, ResultKind::Number};
  Schema<R> s("alarenarankenc", {"MinRank", "MaxRank"});
  s.keyRange("MinRank", kFirstRank, kLastRank, "a peerless rank");
  s.keyRange("MaxRank", kFirstRank, kLastRank, "a peerless rank");
  s.col("MinRank", &R::MinRank)
      .col("MaxRank", &R::MaxRank)
      .formula("EncAlCoin", &R::EncAlCoin, args)
      .formula("EncAlScore", &R::EncAlScore, args);
  return loadTable<AlArenaRankEnc>(s, text, file);
}

const AlArenaRankEncRow* AlArenaRankEnc::bandOf(int64_t rank) const {
  // 31 bands: a walk is as quick as any index.
  for (const AlArenaRankEncRow& r : rows())
    if (r.MinRank <= rank && rank <= r.MaxRank) return &r;
  // Reached for a rank outside the bands or in a gap. Were two bands to overlap, the one stored
  // first would have won.
  return nullptr;
}

const AlArenaRankEnc& alarenarankenc() { return shippedTable<AlArenaRankEnc>(); }

std::vector<LoadError> checkAlArenaRankBands(const AlArenaRankEnc& table, const std::string& file) {
  std::vector<LoadError> faults;
  std::vector<const AlArenaRankEncRow*> bands;
  for (const AlArenaRankEncRow& r : table.rows()) bands.push_back(&r);
  // Sorts pointers and leaves the rows in place, so the stored order need not follow the ranks and
  // a row's position can still be found below.
  std::sort(bands.begin(), bands.end(), [](auto* a, auto* b) { return a->MinRank < b->MinRank; });
  int64_t next = AlArenaRankEnc::kFirstRank;  // the rank the next band starts at
  for (const AlArenaRankEncRow* band : bands) {
    const AlArenaRankEncRow& r = *band;
    const std::string key = "MinRank " + std::to_string(r.MinRank) + ", MaxRank " + std::to_string(r.MaxRank);
    // The distance from the first stored row gives the position in the table, counted from 1,
    // whatever place the band took in the sort.
    const int row = static_cast<int>(&r - table.rows().data()) + 1;
    // After a band of 1 to 5, next is 6: a band starting at 8 leaves a gap, and one starting at 4
    // overlaps.
    if (r.MinRank != next)
      faults.push_back({file, row, key, "MinRank",
                        r.MinRank < next ? "the band overlaps the one before it"
                                         : "the band leaves a gap after the one before it (the first starts at 1)"});
    if (r.MaxRank < r.MinRank) faults.push_back({file, row, key, "MaxRank", "the band ends below its start"});
    // Each reward is tried at both ends of the band for 3600 seconds. The break after a fault
    // keeps it to one per column.
    for (const auto& [name, f] : {std::pair{"EncAlCoin", &AlArenaRankEncRow::encAlCoin},
                                  std::pair{"EncAlScore", &AlArenaRankEncRow::encAlScore}})
      for (int at : {r.MinRank, r.MaxRank})
        if (!(r.*f)(at, 3600)) {
          faults.push_back(
              {file, row, key, name, "a reward is a whole number of at least 0 at rank " + std::to_string(at)});
          break;
        }
    // The maximum keeps next from falling back when a band lies inside an earlier one: after 1 to
    // 10, a band of 4 to 6 leaves it at 11.
    next = std::max<int64_t>(next, int64_t{r.MaxRank} + 1);
  }
  // next - 1 is the last rank reached. An empty table leaves next at 1, so it is reported as
  // ending at 0 and as holding 0 bands.
  if (next != AlArenaRankEnc::kLastRank + 1)
    faults.push_back({file, 0, "", "MaxRank", "the bands end at " + std::to_string(next - 1) + ", not at 99999"});
  if (bands.size() != AlArenaRankEnc::kBandCount)
    faults.push_back({file, 0, "", "", "the table holds " + std::to_string(bands.size()) + " bands, not 31"});
  return faults;
}

// Takes the table from its slot and the file name from the set's source, so the faults name the
// file the set uses for this table.
std::vector<LoadError> checkAlArenaRankBands(TableSet& set) {
  return checkAlArenaRankBands(set.slot<AlArenaRankEnc>()->table, set.source().fileFor(AlArenaRankEnc::kName));
}

}  // namespace orv::app::props
