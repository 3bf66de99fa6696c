#pragma once
// The demon invasion's constants in one row: how long an invasion lasts
// from its discovery, the cooldown of a help request, the daily help-battle
// limit by reputation level, the coins each kill past the third star earns
// by the player's level, the stars of a kill count, and the diamonds of the
// n-th help battle bought in a day.
#include <optional>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct EvilBaseRow {
  int ID = 1;
  int EvilStayTime = 0;    // seconds from the discovery
  int SHFreezingTime = 0;  // seconds between two help requests of a kind
  int MaxBaseEnemys = 0;   // the server's
  LevelFormula ExtEnemyGetCoin;   // of the player's level L
  LevelFormula MaxHBNumPerDay;    // of the reputation level R
  LevelFormula ChlgScore;         // of the kill count n: 0 to 3
  LevelFormula BuyHBNumCostGold;  // of the purchase's number n in the day
};

class EvilBaseProp : public SettingsTable<EvilBaseRow> {
 public:
  static constexpr std::string_view kName = "evilbaseprop";
  static LoadResult<EvilBaseProp> load(std::string_view text, const std::string& file);

  std::optional<double> extEnemyGetCoin(double level) const { return getProp().ExtEnemyGetCoin.at(level); }
  std::optional<double> maxHBNumPerDay(double reptLv) const { return getProp().MaxHBNumPerDay.at(reptLv); }
  std::optional<double> chlgScore(double kills) const { return getProp().ChlgScore.at(kills); }
  std::optional<double> buyHBNumCostGold(double n) const { return getProp().BuyHBNumCostGold.at(n); }
};

const EvilBaseProp& evilbaseprop();

}  // namespace orv::app::props
