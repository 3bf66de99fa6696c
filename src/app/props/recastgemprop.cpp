/*
 * Reads the gem recast costs into a table keyed by gem level and fails the load unless it has
 * exactly nine rows.
 */
#include "app/props/recastgemprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<RecastGemProp> RecastGemProp::load(std::string_view text, const std::string& file) {
  using R = RecastGemRow;
  Schema<R> s("recastgemprop", {"GemLvl"});
  s.keyRange("GemLvl", 1, kMaxGemLvl, "a gem level");
  s.col("GemLvl", &R::GemLvl).col("RecastCostGold", &R::RecastCostGold);
  auto result = loadTable<RecastGemProp>(s, text, file);
  if (!result.ok()) return result;
  // The key range rejects levels outside 1 to 9 but not a missing one: a file of eight rows passes
  // it, so the count is compared too.
  if (result.table->rowCount() != static_cast<std::size_t>(kMaxGemLvl))
    return LoadResult<RecastGemProp>::failure({LoadError{file, 0, "", "GemLvl", "expected one row for each gem level 1 to 9"}});
  return result;
}

const RecastGemProp& recastgemprop() { return shippedTable<RecastGemProp>(); }

}  // namespace orv::app::props
