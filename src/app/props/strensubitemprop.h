#pragma once
// Equipment strengthening prices. Every strengthenable item belongs to a
// family of consecutive ids (weapons, armour, accessories), and every item of
// a family is priced by its family's schedule of nine bands of ten levels:
// the band starting at s holds the levels s + 1 to s + 10, each step to a
// level L of it costing `ToNxLvlCostCoin`(L) coins and the band's stones.
// The file holds the schedules, keyed by the family's first and last item id
// and the band start; the item rows and the stone index (stone -> the items
// it serves) are built from them at load. Stones are written as one list of
// id, count pairs.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// Stone (or any goods) id -> count.
using MaterialMap = std::map<int, int64_t>;

struct StrenBandRow {
  int FirstID = 0, LastID = 0;  // the family's items
  int BandStart = 0;
  int EndLvl = 0;  // BandStart + 10
  LevelFormula ToNxLvlCostCoin;  // of L, the level a step reaches
  std::vector<int> SubItems;     // as written: stone, count, stone, count ...

  MaterialMap subItems;  // stones each step of the band takes, built at load
};

class StrenSubItemProp : public KeyedTable<StrenBandRow, 3> {
 public:
  static constexpr std::string_view kName = "strensubitemprop";
  static constexpr int kBands = 9;
  static constexpr int kMaxLvl = 90;
  static LoadResult<StrenSubItemProp> load(std::string_view text, const std::string& file);

  // Whether the item can be strengthened (it has a row).
  bool hasRow(int64_t item) const { return familyOf(item) != nullptr; }
  // Every item with a row, ascending.
  std::vector<int> itemIds() const;

  // Adds `n` of `id` to `acc` and returns it.
  static MaterialMap& addSubItems(int id, int64_t n, MaterialMap& acc);
  // The coins given back for an item strengthened to `lvl`: all it cost.
  int64_t getBackToPlayerCoin(int64_t item, int lvl) const { return getStrenCostCoin(item, lvl); }
  // The coins of all steps from level 0 to `lvl` (a level above 90 counts as 90).
  int64_t getStrenCostCoin(int64_t item, int lvl) const;
  // The stones of all steps from level 0 to `lvl`; a fresh map.
  MaterialMap getStrenSubItems(int64_t item, int lvl) const;
  // The stones of the step from `lvl` to `lvl` + 1; the table's own map.
  const MaterialMap& getEquipToNextLvlNeedStuffs(int64_t item, int lvl) const;
  // The coins of the step from `lvl` to `lvl` + 1: 0 from level -1, nothing
  // where there is no step (no row, 90 or more, below -1).
  std::optional<int64_t> getEquipToNextLvlNeedCoin(int64_t item, int lvl) const;
  // The stones and coins of the steps from `from` to `to`; nothing when to <= from.
  MaterialMap getEquipToDestLvlNeedStuffs(int64_t item, int from, int to) const;
  int64_t getEquipToDestLvlNeedCoin(int64_t item, int from, int to) const;
  // The items whose strengthening takes `stone`, ascending; empty for none.
  const std::vector<int>& getCanStrenDestIDLst(int64_t stone) const;

 private:
  struct Family {
    int first = 0, last = 0;
    std::array<const StrenBandRow*, kBands> bands{};  // by start / 10
    std::array<int64_t, kMaxLvl + 1> stepCoin{};      // the step to level L
    std::array<int64_t, kMaxLvl + 1> spentCoin{};     // levels 1 to L
  };
  const Family* familyOf(int64_t item) const;
  static const StrenBandRow* bandOf(const Family& f, int level);

  std::vector<Family> families_;
  std::unordered_map<int, std::vector<int>> itemsOfStone_;
};

const StrenSubItemProp& strensubitemprop();

}  // namespace orv::app::props
