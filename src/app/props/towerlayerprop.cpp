/*
 * Loads the climb tower's floors and works out the coins a floor's box gives at a player level.
 * After the schema pass, load checks floor order, value ranges and the coin formula at a few
 * sample levels, then the number of floors. At run time coinsShown goes through encCoin, which
 * evaluates the formula of the floor's row, and rounds the result for display.
 */
#include "app/props/towerlayerprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TowerLayerProp> TowerLayerProp::load(std::string_view text, const std::string& file) {
  using R = TowerLayerRow;
  Schema<R> s("towerlayerprop", {"LayerID"});
  s.keyRange("LayerID", 1, kFloors, "a tower floor");
  s.col("LayerID", &R::LayerID)
      .col("BoxType", &R::BoxType)
      .col("EncGoodKindNum", &R::EncGoodKindNum)
      .col("EncSunMny", &R::EncSunMny)
      .level("EncCoin", &R::EncCoin, "level");
  auto result = loadTable<TowerLayerProp>(s, text, file);
  if (!result.ok()) return result;

  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    // Doubles as the floor expected at this place: if floor 4 is left out, the fourth row holds 5
    // and is reported.
    ++rowNo;
    const std::string key = "LayerID " + std::to_string(row.LayerID);
    auto bad = [&](const char* column, std::string what) {
      faults.push_back(LoadError{file, rowNo, key, column, std::move(what)});
    };
    // Rows in floor order without a gap: the map and the sweep count on them.
    if (row.LayerID != rowNo)
      bad("LayerID", "expected floor " + std::to_string(rowNo) + " here (floors 1 to 15 in order)");
    if (row.BoxType < 1 || row.BoxType > 3) bad("BoxType", "expected a box look of 1 to 3");
    if (row.EncGoodKindNum < 0 || row.EncGoodKindNum > 9) bad("EncGoodKindNum", "expected 0 to 9 item kinds");
    if (row.EncSunMny < 0 || row.EncSunMny > 999999) bad("EncSunMny", "expected 0 to 999999 sunstone coins");
    // Every level a player may reach gives a whole, non-negative amount.
    for (int level : {1, 50, 100}) {
      const std::optional<double> coins = row.EncCoin.at(level);
      // The order matters: an empty result must be caught before it is read, and NaN needs the
      // isfinite test because it compares false with both bounds and would slip through.
      if (!coins || !std::isfinite(*coins) || *coins < 0 || *coins > 1e9) {
        bad("EncCoin", "expected 0 to 1e9 coins at level " + std::to_string(level));
        // One fault per floor is enough; a broken formula would likely repeat it at the next
        // level.
        break;
      }
    }
  }
  // Catches a table that ends early: floors 1 to 14 in order pass the row checks but count 14.
  if (rowNo != kFloors)
    faults.push_back(LoadError{file, 0, "", "LayerID", "expected the 15 floors, found " + std::to_string(rowNo)});
  if (!faults.empty()) return LoadResult<TowerLayerProp>::failure(std::move(faults));
  return result;
}

std::optional<double> TowerLayerProp::encCoin(int floor, int level) const {
  const TowerLayerRow* row = getProp(floor);
  if (!row) return std::nullopt;
  return row->EncCoin.at(level);
}

std::optional<int64_t> TowerLayerProp::coinsShown(int floor, int level) const {
  const std::optional<double> coins = encCoin(floor, level);
  // The bound keeps the value well inside int64_t, since llround has no defined result for a
  // number that does not fit. It also lies below 2^53, up to which a double holds whole numbers
  // exactly.
  if (!coins || !std::isfinite(*coins) || std::fabs(*coins) > 9e15) return std::nullopt;
  // Rounds to nearest, halves away from zero: 7699.99 becomes 7700, where a plain cast would give
  // 7699.
  return std::llround(*coins);
}

const TowerLayerProp& towerlayerprop() { return shippedTable<TowerLayerProp>(); }

}  // namespace orv::app::props
