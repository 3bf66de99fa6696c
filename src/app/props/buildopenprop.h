#pragma once
// Feature unlocks, keyed by feature (building) id: the player level from
// which the feature opens, its order among features of that level, the stage
// that announces it, and the texts of its unlock pop-up.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct BuildOpenRow {
  int BuildID = 0;
  int OpenLevel = 0;
  int EqualLvlIdx = 0;
  int IID = 0;  // the campaign stage tied to the feature, 0 none
  int ISID = 0;
  int IconID = 0;
  TextPair Name;
  TextPair Dsc;
};

class BuildOpenProp : public KeyedTable<BuildOpenRow, 1> {
 public:
  static constexpr std::string_view kName = "buildopenprop";
  static LoadResult<BuildOpenProp> load(std::string_view text, const std::string& file);

  // The feature's opening level; nothing for a feature without a row.
  std::optional<int> openLevel(int buildId) const;
};

const BuildOpenProp& buildopenprop();

}  // namespace orv::app::props
