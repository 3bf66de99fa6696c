#pragma once
// The free duels' settings in one row. They are the server's: no client
// behaviour reads them, but the client keeps the same values, with the coins
// a battle-video share costs after n shares a day as a formula of n.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct LadderBaseRow {
  int BattleEndReInvtCD = 0;  // seconds before a re-invitation after a battle
  int WaitProcInvtCD = 0;     // seconds an invitation waits for its answer
  int DefaultScore = 0;
  int MinScore = 0;
  int WinScore = 0;
  int OneDieScore = 0;
  int HeroWinRatePerc = 0;
  int ChlgLogSaveVPT = 0;
  int ModDataSaveInterval = 0;
  int MaxShareVDOCntPerDay = 0;
  LevelFormula NextShareVDOCoin;  // of the shares n already made today
};

class LadderBaseProp : public SettingsTable<LadderBaseRow> {
 public:
  static constexpr std::string_view kName = "ladderbase";
  static LoadResult<LadderBaseProp> load(std::string_view text, const std::string& file);
  // Coins of the next share after n shares; none when the formula gives no number.
  std::optional<double> nextShareVDOCoin(double n) const { return getProp().NextShareVDOCoin.at(n); }
};

const LadderBaseProp& ladderbase();

}  // namespace orv::app::props
