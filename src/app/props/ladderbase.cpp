/*
 * Binds the duel settings' columns to the fields of one unkeyed row and leaves reading the text to
 * the shared loader.
 */
#include "app/props/ladderbase.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<LadderBaseProp> LadderBaseProp::load(std::string_view text, const std::string& file) {
  using R = LadderBaseRow;
  Schema<R> s("ladderbase", {});
  // The last column differs from the rest: it is a formula text whose variable is named n, kept as
  // a LevelFormula for nextShareVDOCoin to evaluate.
  s.col("BattleEndReInvtCD", &R::BattleEndReInvtCD)
      .col("WaitProcInvtCD", &R::WaitProcInvtCD)
      .col("DefaultScore", &R::DefaultScore)
      .col("MinScore", &R::MinScore)
      .col("WinScore", &R::WinScore)
      .col("OneDieScore", &R::OneDieScore)
      .col("HeroWinRatePerc", &R::HeroWinRatePerc)
      .col("ChlgLogSaveVPT", &R::ChlgLogSaveVPT)
      .col("ModDataSaveInterval", &R::ModDataSaveInterval)
      .col("MaxShareVDOCntPerDay", &R::MaxShareVDOCntPerDay)
      .level("NextShareVDOCoin", &R::NextShareVDOCoin, "n");
  return loadTable<LadderBaseProp>(s, text, file);
}

const LadderBaseProp& ladderbase() { return shippedTable<LadderBaseProp>(); }

}  // namespace orv::app::props
