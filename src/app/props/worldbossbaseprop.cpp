/*
 * Loads the one-row world boss settings and turns their six window texts into clock values. The
 * schema reads the plain columns and formulas; load then runs parseClock over the texts and stores
 * the results in the row's windows before the table is handed out. Faults are gathered over the
 * whole row, and one is enough to fail the load.
 */
#include "app/props/worldbossbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

// Reads two decimal digits at a zero-based place, so "07" gives 7. A text that ends too soon or
// holds another character there gives nothing.
std::optional<int> twoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return std::nullopt;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

// The digits are found by place alone. A time part of 23:59:59 gives {23, 59, 59}, while 24:00:00
// is refused because hours stop at 23.
std::optional<WorldBossClock> WorldBossBaseProp::parseClock(std::string_view text) {
  // Characters 12-13, 15-16 and 18-19 of "YYYY-MM-DD hh:mm:ss".
  const auto h = twoDigits(text, 11), m = twoDigits(text, 14), s = twoDigits(text, 17);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return WorldBossClock{*h, *m, *s};
}

LoadResult<WorldBossBaseProp> WorldBossBaseProp::load(std::string_view text, const std::string& file) {
  using R = WorldBossBaseRow;
  // No key columns are named, as the settings are a single row.
  Schema<R> s("worldbossbaseprop", {});
  s.col("ID", &R::ID)
      .col("OpenLvl", &R::OpenLvl)
      .col("StartOpenTime1", &R::StartOpenTime1)
      .col("EndOpenTime1", &R::EndOpenTime1)
      .col("StartOpenTime2", &R::StartOpenTime2)
      .col("EndOpenTime2", &R::EndOpenTime2)
      .col("StartOpenTime3", &R::StartOpenTime3)
      .col("EndOpenTime3", &R::EndOpenTime3)
      .col("ChlgCD", &R::ChlgCD)
      .col("MaxbuyInspireNum", &R::MaxbuyInspireNum)
      .col("AddValueByOneInspire", &R::AddValueByOneInspire)
      .col("BossStatNotice1", &R::BossStatNotice1)
      .col("BossStatNotice2", &R::BossStatNotice2)
      .level("KillBossEncCoin", &R::KillBossEncCoin, "L")
      .level("KillBossEncGold", &R::KillBossEncGold, "L")
      .formula("KillBossEncTalentStone", &R::KillBossEncTalentStone, FormulaSignature{{"L"}, 2, ResultKind::Number})
      .level("InspireCostGold", &R::InspireCostGold, "n")
      .level("ChlgInsEncCoin", &R::ChlgInsEncCoin, "d")
      .level("ResetCDCostGold", &R::ResetCDCostGold, "n");
  auto result = loadTable<WorldBossBaseProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  // The reference is not const, because windows is no column of the table and is filled in below.
  R& row = result.table->rows_.front();
  const std::string where = "ID " + std::to_string(row.ID);
  // Each text is paired with its column name so that a fault can point at the column; the order is
  // by window, start before end.
  const std::pair<const char*, const std::string*> columns[3][2] = {
      {{"StartOpenTime1", &row.StartOpenTime1}, {"EndOpenTime1", &row.EndOpenTime1}},
      {{"StartOpenTime2", &row.StartOpenTime2}, {"EndOpenTime2", &row.EndOpenTime2}},
      {{"StartOpenTime3", &row.StartOpenTime3}, {"EndOpenTime3", &row.EndOpenTime3}},
  };
  for (int w = 0; w < 3; ++w) {
    // Matches columns index for index: w = 1 and e = 0 parse StartOpenTime2 into windows[1].first.
    WorldBossClock* ends[2] = {&row.windows[w].first, &row.windows[w].second};
    for (int e = 0; e < 2; ++e) {
      if (auto clock = parseClock(*columns[w][e].second)) *ends[e] = *clock;
      else
        faults.push_back(LoadError{file, 1, where, columns[w][e].first,
                                   "expected a time of day hh:mm:ss at characters 12 to 19"});
    }
  }
  if (row.OpenLvl < 1) faults.push_back(LoadError{file, 1, where, "OpenLvl", "expected a level from 1"});
  if (row.ChlgCD < 0) faults.push_back(LoadError{file, 1, where, "ChlgCD", "expected seconds from 0"});
  if (!faults.empty()) return LoadResult<WorldBossBaseProp>::failure(std::move(faults));
  return result;
}

const WorldBossBaseProp& worldbossbaseprop() { return shippedTable<WorldBossBaseProp>(); }

}  // namespace orv::app::props
