/*
 * Loads the single row of invasion constants and checks its two durations once the columns have
 * been read. The limits, stars and prices stay formulas, each with its own argument name (L, R or
 * n), and are evaluated by the header's accessors.
 */
#include "app/props/evilbaseprop.h"

#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EvilBaseProp> EvilBaseProp::load(std::string_view text, const std::string& file) {
  using R = EvilBaseRow;
  Schema<R> s("evilbaseprop", {});
  s.col("ID", &R::ID)
      .col("EvilStayTime", &R::EvilStayTime)
      .col("SHFreezingTime", &R::SHFreezingTime)
      .col("MaxBaseEnemys", &R::MaxBaseEnemys)
      .level("ExtEnemyGetCoin", &R::ExtEnemyGetCoin, "L")
      .level("MaxHBNumPerDay", &R::MaxHBNumPerDay, "R")
      .level("ChlgScore", &R::ChlgScore, "n")
      .level("BuyHBNumCostGold", &R::BuyHBNumCostGold, "n");
  auto result = loadTable<EvilBaseProp>(s, text, file);
  if (!result.ok()) return result;
  // An invasion that lasts no time would be dropped by its first countdown.
  const R& row = result.table->getProp();
  std::vector<LoadError> faults;
  // The two durations have different lower bounds: an invasion must last at least 1 second, while
  // a cooldown of 0 is valid and means no wait between requests. Both are tested before returning,
  // so both can be reported.
  if (row.EvilStayTime < 1)
    faults.push_back(LoadError{file, 1, "ID " + std::to_string(row.ID), "EvilStayTime", "expected seconds from 1"});
  if (row.SHFreezingTime < 0)
    faults.push_back(LoadError{file, 1, "ID " + std::to_string(row.ID), "SHFreezingTime", "expected seconds from 0"});
  if (!faults.empty()) return LoadResult<EvilBaseProp>::failure(std::move(faults));
  return result;
}

const EvilBaseProp& evilbaseprop() { return shippedTable<EvilBaseProp>(); }

}  // namespace orv::app::props
