/*
 * Loads the sky arena's settings and evaluates the purchase price from them. Load and lookup share
 * kKey, so the row that load admits is the one that buyCostScore reads.
 */
#include "app/props/skyarenabase.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<SkyArenaBase> SkyArenaBase::load(std::string_view text, const std::string& file) {
  using R = SkyArenaBaseRow;
  Schema<R> s("skyarenabase", {"ID"});
  // Equal lower and upper bounds leave kKey as the one ID in range.
  s.keyRange("ID", kKey, kKey, "the sky settings row");
  s.col("ID", &R::ID)
      .col("MaxChlgNumPerDay", &R::MaxChlgNumPerDay)
      .col("ChlgNumPerBuy", &R::ChlgNumPerBuy)
      .col("NoVipBuyNumPerDay", &R::NoVipBuyNumPerDay)
      .col("InitScore", &R::InitScore)
      .col("OpenNeedPlayerNum", &R::OpenNeedPlayerNum)
      .col("AutoRefershTime", &R::AutoRefershTime)
      .level("BuyCostScore", &R::BuyCostScore, "n");
  return loadTable<SkyArenaBase>(s, text, file);
}

std::optional<double> SkyArenaBase::buyCostScore(double n) const {
  const SkyArenaBaseRow* row = getProp(kKey);
  // An absent row and a formula without a number both come out as nullopt.
  return row ? row->BuyCostScore.at(n) : std::nullopt;
}

const SkyArenaBase& skyarenabase() { return shippedTable<SkyArenaBase>(); }

}  // namespace orv::app::props
