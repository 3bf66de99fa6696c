#pragma once
// The monster table, as far as the battle reads it: the model a monster is
// drawn and fights as, and the hate its enemies start with towards it. Wave
// and instance monsters have ids above 10000.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MonsterRow {
  int ID = 0;
  int ModelID = 0;
  // One value, or none: the column is optional per row (enemies then start
  // with the default hate).
  std::vector<int> InitHateValue;

  std::optional<int> initHateValue() const {
    return InitHateValue.empty() ? std::nullopt : std::optional<int>(InitHateValue.front());
  }
};

class MonsterProp : public KeyedTable<MonsterRow, 1> {
 public:
  static constexpr std::string_view kName = "monsterprop";
  static LoadResult<MonsterProp> load(std::string_view text, const std::string& file);
};

const MonsterProp& monsterprop();

}  // namespace orv::app::props
