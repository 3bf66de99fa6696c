/*
 * Loads the bracket formulas of the sky arena and evaluates them for a given number of players.
 * Rank bounds pass through wholeRank before they become integers, so a range is returned only when
 * both ends are usable.
 */
#include "app/props/skyarenachlgplayer.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

std::optional<int64_t> wholeRank(std::optional<double> v) {
  // The limit lies just below 2^53, up to which a double holds every whole number exactly, and
  // keeps the cast in range. Infinity equals its own floor, so it needs the separate test. 12.0
  // gives 12; 12.5 gives none.
  if (!v || !std::isfinite(*v) || *v != std::floor(*v) || std::fabs(*v) >= 9.0e15) return std::nullopt;
  return static_cast<int64_t>(*v);
}

}  // namespace

LoadResult<SkyArenaChlgPlayer> SkyArenaChlgPlayer::load(std::string_view text, const std::string& file) {
  using R = SkyArenaChlgPlayerRow;
  // Two results per formula: player reads number(0) as the first rank and number(1) as the last.
  const ColumnType range = ColumnType::formula(ColumnKind::Level, FormulaSignature{{"T"}, 2, ResultKind::Number});
  Schema<R> s("skyarenachlgplayer", {"ID"});
  s.keyRange("ID", kKey, kKey, "the bracket row");
  s.col("ID", &R::ID)
      .col("Player1", &R::Player1, range)
      .col("Player2", &R::Player2, range)
      .col("Player3", &R::Player3, range)
      .formula("Player4Cli", &R::Player4Cli, FormulaSignature{{"lineupIdx", "bracket", "T"}, 1, ResultKind::Truth});
  return loadTable<SkyArenaChlgPlayer>(s, text, file);
}

std::optional<SkyRankRange> SkyArenaChlgPlayer::player(int bracket, int64_t T) const {
  const SkyArenaChlgPlayerRow* row = getProp(kKey);
  if (!row || T < 0) return std::nullopt;
  const LevelFormula* f = bracket == 1   ? &row->Player1
                          : bracket == 2 ? &row->Player2
                          : bracket == 3 ? &row->Player3
                                         : nullptr;
  if (!f) return std::nullopt;
  const FormulaResult r = f->evaluate(static_cast<double>(T));
  const std::optional<int64_t> first = wholeRank(r.number(0)), last = wholeRank(r.number(1));
  if (!first || !last) return std::nullopt;
  // A last rank below the first is passed on as an empty range, not as nullopt.
  return SkyRankRange{*first, *last};
}

std::optional<bool> SkyArenaChlgPlayer::player4Cli(int lineupIdx, int bracket, int64_t T) const {
  const SkyArenaChlgPlayerRow* row = getProp(kKey);
  if (!row) return std::nullopt;
  // The values must stand in the order of the argument names declared in load.
  return row->Player4Cli.run({double(lineupIdx), double(bracket), static_cast<double>(T)}).truth();
}

const SkyArenaChlgPlayer& skyarenachlgplayer() { return shippedTable<SkyArenaChlgPlayer>(); }

}  // namespace orv::app::props
