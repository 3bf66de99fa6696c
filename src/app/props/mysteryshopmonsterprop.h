#pragma once
// The merchant's monster team as the server describes it (one row): the
// level, colour and star of its monsters by the player's level, and its
// line-up. The client builds the guard it shows and fights from the guard's
// instance instead; the row is kept in step with the server's copy.
#include <optional>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/MonsterCfgRecord.h"

namespace orv::app::props {

struct MysteryShopMonsterRow {
  int ID = 1;
  LevelFormula MonsterLvl;    // of the level L
  LevelFormula MonsterColor;  // of L: a quality colour code
  LevelFormula MonsterStar;   // of L
  std::optional<MonsterCfgRecord> MonsterCfg;
};

class MysteryShopMonsterProp : public SettingsTable<MysteryShopMonsterRow> {
 public:
  static constexpr std::string_view kName = "mysteryshopmonsterprop";
  static LoadResult<MysteryShopMonsterProp> load(std::string_view text, const std::string& file);
};

const MysteryShopMonsterProp& mysteryshopmonsterprop();

}  // namespace orv::app::props
