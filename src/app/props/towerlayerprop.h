#pragma once
// The climb tower's floors, one row per floor 1 to 15: the box each floor
// opens and the rewards it announces. EncCoin is a formula of the player's
// level; its doubles are not whole (level 11, floor 5 gives 7699.99...), so
// callers show coinsShown(), the nearest whole number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TowerLayerRow {
  int LayerID = 0;         // the floor, 1 to 15
  int BoxType = 0;         // the box look, 1 to 3
  int EncGoodKindNum = 0;  // item kinds the server puts in the box
  int EncSunMny = 0;       // sunstone coins of the box
  LevelFormula EncCoin;    // coins of the box at the player's level
};

class TowerLayerProp : public KeyedTable<TowerLayerRow, 1> {
 public:
  static constexpr std::string_view kName = "towerlayerprop";
  static constexpr int kFloors = 15;
  static LoadResult<TowerLayerProp> load(std::string_view text, const std::string& file);

  // The floor's coins at `level` as the formula gives them; none for a
  // floor without a row or a formula without a number.
  std::optional<double> encCoin(int floor, int level) const;
  // The same, rounded to the nearest whole coin (never cut), as shown.
  std::optional<int64_t> coinsShown(int floor, int level) const;
};

const TowerLayerProp& towerlayerprop();

}  // namespace orv::app::props
