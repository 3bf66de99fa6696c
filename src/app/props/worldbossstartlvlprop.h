#pragma once
// The world boss's first level per zone; a zone without a row starts at 1.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct WorldBossStartLvlRow {
  int ZoneID = 0;
  int BossStartLvl = 1;
};

class WorldBossStartLvlProp : public KeyedTable<WorldBossStartLvlRow, 1> {
 public:
  static constexpr std::string_view kName = "worldbossstartlvlprop";
  static LoadResult<WorldBossStartLvlProp> load(std::string_view text, const std::string& file);
};

const WorldBossStartLvlProp& worldbossstartlvlprop();

}  // namespace orv::app::props
