#pragma once
// The sky arena's constants in one row under the key 5, with the sky-point
// price of the n-th challenge purchase of a day.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SkyArenaBaseRow {
  int ID = 0;                 // the key, 5
  int MaxChlgNumPerDay = 0;   // free challenges a day
  int ChlgNumPerBuy = 0;      // challenges one purchase adds
  int NoVipBuyNumPerDay = 0;  // purchases a day without VIP
  int InitScore = 0;          // sky points at a season's start
  int OpenNeedPlayerNum = 0;  // players a season needs to open
  int AutoRefershTime = 0;    // seconds between automatic refreshes
  LevelFormula BuyCostScore;  // of the purchase's number n in the day
};

class SkyArenaBase : public KeyedTable<SkyArenaBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "skyarenabase";
  static constexpr int kKey = 5;
  static LoadResult<SkyArenaBase> load(std::string_view text, const std::string& file);

  // The price from the row under kKey; none when the formula gives no number.
  std::optional<double> buyCostScore(double n) const;
};

const SkyArenaBase& skyarenabase();

}  // namespace orv::app::props
