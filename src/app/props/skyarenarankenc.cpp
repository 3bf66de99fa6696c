/*
 * Loads three sky coin formulas from a table without key columns and evaluates them. Each method
 * first checks its rank or grid position, then passes the formula's result through finite, so
 * callers get either a finite number or nullopt.
 */
#include "app/props/skyarenarankenc.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

// Infinity and NaN, such as a division by zero can give, are turned into nullopt here.
std::optional<double> finite(const FormulaResult& r) {
  const std::optional<double> v = r.number();
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

LoadResult<SkyArenaRankEnc> SkyArenaRankEnc::load(std::string_view text, const std::string& file) {
  using R = SkyArenaRankEncRow;
  const FormulaSignature rankScore{{"rank", "score"}, 1, ResultKind::Number};
  // With no key columns, the methods below call getProp without arguments and use its result
  // without a null test.
  Schema<R> s("skyarenarankenc", {});
  s.formula("EncSkyCoinDay", &R::EncSkyCoinDay, rankScore)
      .formula("EncSkyCoinWeek", &R::EncSkyCoinWeek, rankScore)
      .formula("EncSkyCoinRob", &R::EncSkyCoinRob,
               FormulaSignature{{"a", "b", "row", "column"}, 1, ResultKind::Number});
  return loadTable<SkyArenaRankEnc>(s, text, file);
}

std::optional<double> SkyArenaRankEnc::encSkyCoinDay(int64_t rank, double score) const {
  if (rank < 1) return std::nullopt;
  return finite(getProp().EncSkyCoinDay.run({static_cast<double>(rank), score}));
}

std::optional<double> SkyArenaRankEnc::encSkyCoinWeek(int64_t rank, double score) const {
  if (rank < 1) return std::nullopt;
  return finite(getProp().EncSkyCoinWeek.run({static_cast<double>(rank), score}));
}

std::optional<double> SkyArenaRankEnc::encSkyCoinRob(double a, double b, int row, int column) const {
  // Row and column both count from 1 in a three by three grid; 0 and 4 give nullopt before the
  // formula runs.
  if (row < 1 || row > 3 || column < 1 || column > 3) return std::nullopt;
  return finite(getProp().EncSkyCoinRob.run({a, b, double(row), double(column)}));
}

const SkyArenaRankEnc& skyarenarankenc() { return shippedTable<SkyArenaRankEnc>(); }

}  // namespace orv::app::props
