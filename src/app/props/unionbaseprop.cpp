/*
 * Loads the union's one row of constants and formulas and evaluates the formulas on request. Load
 * binds plain numbers and formula cells to the row in a single schema pass, with no further checks
 * of its own. The four methods below fetch that row, run one formula with the caller's values and
 * hand back an optional, so callers must handle a formula that yields no number.
 */
#include "app/props/unionbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<UnionBaseProp> UnionBaseProp::load(std::string_view text, const std::string& file) {
  using R = UnionBaseRow;
  // The key list is empty because this is a settings table: its row is fetched by getProp()
  // without a key.
  Schema<R> s("unionbaseprop", {});
  // The letter given with a formula column is the variable its cell is written in, so it has to
  // agree with the table's text.
  s.col("ID", &R::ID)
      .col("CreateUnionCostGold", &R::CreateUnionCostGold)
      .col("ChUNameCostGold", &R::ChUNameCostGold)
      .col("ChgLogoCostLiveness", &R::ChgLogoCostLiveness)
      .col("MaxViceChairmanNum", &R::MaxViceChairmanNum)
      .col("FreezingTime", &R::FreezingTime)
      .col("DemotionFreezingTime", &R::DemotionFreezingTime)
      .col("ChaCanOfflineT", &R::ChaCanOfflineT)
      .col("VoteTime", &R::VoteTime)
      .col("InsOpenLvl", &R::InsOpenLvl)
      .col("InsChapterChlgNum", &R::InsChapterChlgNum)
      .col("KillBossExtConV", &R::KillBossExtConV)
      .col("InsPassExtConVinLT", &R::InsPassExtConVinLT)
      .col("MaxLivenessPerDay", &R::MaxLivenessPerDay)
      .col("SysRecycle", &R::SysRecycle)
      .col("UnionPlayerShowNum", &R::UnionPlayerShowNum)
      .level("MaxMemberNum", &R::MaxMemberNum, "L")
      .formula("McryEarn", &R::McryEarn, FormulaSignature{{"a", "b"}, 1, ResultKind::Number})
      .level("McryBtEarn", &R::McryBtEarn, "p")
      .level("ChlgInsEncCoin", &R::ChlgInsEncCoin, "d");
  return loadTable<UnionBaseProp>(s, text, file);
}

std::optional<double> UnionBaseProp::maxMemberNum(double level) const { return getProp().MaxMemberNum.at(level); }
// Arguments go by position and must follow the order "a", "b" of the signature in load; swapped,
// they would still run but give another result.
std::optional<double> UnionBaseProp::mcryEarn(double a, double b) const { return getProp().McryEarn.run({a, b}).number(); }
std::optional<double> UnionBaseProp::mcryBtEarn(double power) const { return getProp().McryBtEarn.at(power); }
std::optional<double> UnionBaseProp::chlgInsEncCoin(double damage) const { return getProp().ChlgInsEncCoin.at(damage); }

const UnionBaseProp& unionbaseprop() { return shippedTable<UnionBaseProp>(); }

}  // namespace orv::app::props
