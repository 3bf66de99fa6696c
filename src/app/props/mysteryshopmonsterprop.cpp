/*
 * Loads the single row describing the merchant's monster team and refuses it when the line-up is
 * absent or empty. Level, colour and star are kept as formulas of L, not as numbers.
 */
#include "app/props/mysteryshopmonsterprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<MysteryShopMonsterProp> MysteryShopMonsterProp::load(std::string_view text, const std::string& file) {
  using R = MysteryShopMonsterRow;
  Schema<R> s("mysteryshopmonsterprop", {});
  s.col("ID", &R::ID)
      .level("MonsterLvl", &R::MonsterLvl, "L")
      .level("MonsterColor", &R::MonsterColor, "L")
      .level("MonsterStar", &R::MonsterStar, "L")
      .col("MonsterCfg", &R::MonsterCfg, ColumnType::plain(ColumnKind::Record));
  auto result = loadTable<MysteryShopMonsterProp>(s, text, file);
  if (!result.ok()) return result;
  const R& row = result.table->getProp();
  // The order matters: the optional is tested first, so its content is read only when there is
  // one.
  if (!row.MonsterCfg || row.MonsterCfg->fmt.empty())
    return LoadResult<MysteryShopMonsterProp>::failure(
        {LoadError{file, 1, "ID " + std::to_string(row.ID), "MonsterCfg", "expected a line-up with monsters"}});
  return result;
}

const MysteryShopMonsterProp& mysteryshopmonsterprop() { return shippedTable<MysteryShopMonsterProp>(); }

}  // namespace orv::app::props
