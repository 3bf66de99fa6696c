#pragma once
// The peerless arena's constants in one row under the key 5, with the two
// price formulas: the diamonds of the n-th challenge purchase of a day and of
// the n-th clearing of the wait. The server's replies carry the live counts
// and prices; the screens read these for rules and price displays.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct AlArenaBaseRow {
  int ID = 0;                    // the key, 5
  int MaxChlgNumPerDay = 0;      // free challenges a day
  int ChlgNumPerBuy = 0;         // challenges one purchase adds
  int NoVipBuyNumPerDay = 0;     // purchases a day without VIP
  int ChlgFailCD = 0;            // seconds to wait after a lost challenge
  int RefreshChlgersCD = 0;      // seconds between two refreshes of the opponents
  int TopNum2Sky = 0;            // top places that lead on to the sky arena
  LevelFormula BuyCostGold;      // of the purchase's number n in the day
  LevelFormula ResetCDCostGold;  // of the clearing's number n in the day
};

class AlArenaBase : public KeyedTable<AlArenaBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "alarenabase";
  static constexpr int kKey = 5;
  static LoadResult<AlArenaBase> load(std::string_view text, const std::string& file);

  // The prices from the row under kKey; none when the formula gives no number.
  std::optional<double> buyCostGold(double n) const;
  std::optional<double> resetCDCostGold(double n) const;
};

const AlArenaBase& alarenabase();

}  // namespace orv::app::props
