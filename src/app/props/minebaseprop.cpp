/*
 * Loads the single row of mine constants and evaluates its formulas for callers. The schema binds
 * numbers and formulas, load then checks the numbers that the client works with, and the methods
 * below run the stored formulas on that one row. Formulas with named arguments go through run,
 * those of a single n through at. A formula that yields no number reaches the caller as an empty
 * optional, which has to be tested before use.
 */
#include "app/props/minebaseprop.h"

#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MineBaseProp> MineBaseProp::load(std::string_view text, const std::string& file) {
  using R = MineBaseRow;
  // The names fix the argument order: p first, then s. coinEarn and expEarn pass power and seconds
  // in that order, so a change here must be made there too.
  const FormulaSignature ps{{"p", "s"}, 1, ResultKind::Number};
  // For formulas without arguments; the sysRob methods run them with an empty list to match.
  const FormulaSignature none{{}, 1, ResultKind::Number};
  // No key columns, as this is a settings table of one row, read by getProp() without arguments.
  Schema<R> s("minebaseprop", {});
  s.col("ID", &R::ID)
      .col("DefaultEnergy", &R::DefaultEnergy)
      .col("MaxEnergy", &R::MaxEnergy)
      .col("EnergyRefreshCD", &R::EnergyRefreshCD)
      .col("DecEnergyPerRob", &R::DecEnergyPerRob)
      .col("GetEnergyPerLog", &R::GetEnergyPerLog)
      .col("GiveEnergyNum", &R::GiveEnergyNum)
      .col("RobKeepTime", &R::RobKeepTime)
      .col("RobPlayerEarnTime", &R::RobPlayerEarnTime)
      .col("MaxNPCMinePNum", &R::MaxNPCMinePNum)
      .col("SearchInterval", &R::SearchInterval)
      .col("SearchNumNeedNpc", &R::SearchNumNeedNpc)
      .col("RepeatSearchNum", &R::RepeatSearchNum)
      .col("SHFreezingTime", &R::SHFreezingTime)
      .formula("CoinEarn", &R::CoinEarn, ps)
      .formula("ExpEarn", &R::ExpEarn, ps)
      .level("AddEarnValue", &R::AddEarnValue, "n")
      .level("BuyEnergyCost", &R::BuyEnergyCost, "n")
      .level("HuntMineCost", &R::HuntMineCost, "n")
      .formula("SysRobEncCoin", &R::SysRobEncCoin, none)
      .formula("SysRobEncExp", &R::SysRobEncExp, none)
      .formula("SysRobEncGold", &R::SysRobEncGold, none);
  auto result = loadTable<MineBaseProp>(s, text, file);
  if (!result.ok()) return result;
  const R& row = result.table->getProp();
  std::vector<LoadError> faults;
  const std::string where = "ID " + std::to_string(row.ID);
  // The model divides by the step and caps at the limit; the rob page counts
  // down the window.
  const std::pair<const char*, int> positive[] = {{"MaxEnergy", row.MaxEnergy},
                                                  {"EnergyRefreshCD", row.EnergyRefreshCD},
                                                  {"RobKeepTime", row.RobKeepTime}};
  for (const auto& [column, value] : positive)
    if (value <= 0) faults.push_back(LoadError{file, 1, where, column, "expected a value above 0"});
  // For these 0 is a usable value, such as a rob battle that costs no energy. The plain number
  // columns marked as the server's are not checked.
  const std::pair<const char*, int> counts[] = {{"DecEnergyPerRob", row.DecEnergyPerRob},
                                                {"GetEnergyPerLog", row.GetEnergyPerLog},
                                                {"GiveEnergyNum", row.GiveEnergyNum},
                                                {"RobPlayerEarnTime", row.RobPlayerEarnTime},
                                                {"SHFreezingTime", row.SHFreezingTime}};
  for (const auto& [column, value] : counts)
    if (value < 0) faults.push_back(LoadError{file, 1, where, column, "expected 0 or more"});
  if (!faults.empty()) return LoadResult<MineBaseProp>::failure(std::move(faults));
  return result;
}

std::optional<double> MineBaseProp::coinEarn(double power, double seconds) const {
  // Arguments go by position, power as p and seconds as s; swapping them would still compile, both
  // being doubles.
  return getProp().CoinEarn.run({power, seconds}).number();
}
std::optional<double> MineBaseProp::expEarn(double power, double seconds) const {
  return getProp().ExpEarn.run({power, seconds}).number();
}
std::optional<double> MineBaseProp::addEarnValue(double n) const { return getProp().AddEarnValue.at(n); }
// The argument is the number of purchases already made, so the first of the day is asked with 0
// and the third with 2.
std::optional<double> MineBaseProp::buyEnergyCost(double bought) const { return getProp().BuyEnergyCost.at(bought); }
// Here the argument is the number of the search itself, so the first of the day is asked with 1,
// unlike the purchase count above.
std::optional<double> MineBaseProp::huntMineCost(double nth) const { return getProp().HuntMineCost.at(nth); }
std::optional<double> MineBaseProp::sysRobEncCoin() const { return getProp().SysRobEncCoin.run({}).number(); }
std::optional<double> MineBaseProp::sysRobEncExp() const { return getProp().SysRobEncExp.run({}).number(); }
std::optional<double> MineBaseProp::sysRobEncGold() const { return getProp().SysRobEncGold.run({}).number(); }

const MineBaseProp& minebaseprop() { return shippedTable<MineBaseProp>(); }

}  // namespace orv::app::props
