#pragma once
// The fixed prices and rewards of the monthly sign-in: the diamonds of each
// make-up sign-in of the month, and what the day's share of the game pays.
// One row (ID 1).
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SignBaseRow {
  int ID = 0;
  LevelFormula ReSign;     // diamonds of the n-th make-up sign-in of the month
  LevelFormula ShareGold;  // diamonds of the day's share, by player level
  LevelFormula ShareCoin;  // coins of the day's share, by player level
};

class SignBaseProp : public KeyedTable<SignBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "signbaseprop";
  // Make-up sign-ins a month can hold (its days but the first).
  static constexpr int kMaxReSign = 30;
  static constexpr int kMaxLevel = 200;
  static LoadResult<SignBaseProp> load(std::string_view text, const std::string& file);
  // The one row; null only while the table is unloaded.
  const SignBaseRow* getProp() const { return KeyedTable::getProp(1); }
  // ReSign(n) as a whole number of diamonds (0 where the formula gives none).
  int64_t reSignPrice(int n) const;
  int64_t shareGold(int level) const;
  int64_t shareCoin(int level) const;
};

const SignBaseProp& signbaseprop();

}  // namespace orv::app::props
