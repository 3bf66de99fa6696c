/*
 * Loads the magic-stone cost of each artifact level and refuses a table whose levels do not run on
 * from 1. The sequence check follows loadTable because it works on the finished table's keys.
 */
#include "app/props/artifactupgradeprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArtifactUpgradeProp> ArtifactUpgradeProp::load(std::string_view text, const std::string& file) {
  using R = ArtifactUpgradeRow;
  Schema<R> s("artifactupgradeprop", {"Level"});
  s.keyRange("Level", 1, 90, "an artifact level");
  s.col("Level", &R::Level).col("NeedMagicStone", &R::NeedMagicStone);
  auto r = loadTable<ArtifactUpgradeProp>(s, text, file);
  // Without a table there are no keys to check, and the loader's errors go back unchanged.
  if (!r.table) return r;
  // Readers take the row count as the highest level, so the levels must run
  // 1, 2, 3 ... without a gap.
  const auto& keys = r.table->firstKeys();
  // Keys 1, 2, 4 fail at i = 2, where 3 is expected, and the error names Level 4. The comparison
  // relies on firstKeys() listing the levels in ascending order.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] != static_cast<int>(i + 1))
      return LoadResult<ArtifactUpgradeProp>::failure(
          {LoadError{file, 0, "Level " + std::to_string(keys[i]), "Level", "levels must run from 1 without a gap"}});
  return r;
}

const ArtifactUpgradeProp& artifactupgradeprop() { return shippedTable<ArtifactUpgradeProp>(); }

}  // namespace orv::app::props
