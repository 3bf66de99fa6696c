#pragma once
// How often the server offers two or three secret areas on a floor, keyed by
// the number of areas. No client screen reads it (the reply says how many
// areas a floor has); it is shipped so both sides describe one tower.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TowerSaNumRow {
  int SecretAreaNum = 0;  // the key: 2 or 3 areas
  int Rate = 0;           // percent of floors offering that many
};

class TowerSaNumProp : public KeyedTable<TowerSaNumRow, 1> {
 public:
  static constexpr std::string_view kName = "towersanumprop";
  static LoadResult<TowerSaNumProp> load(std::string_view text, const std::string& file);
};

const TowerSaNumProp& towersanumprop();

}  // namespace orv::app::props
