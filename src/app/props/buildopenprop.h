#pragma once
// The feature-unlock table: per feature (a building id of the EBK_ family,
// which the X_OPEN keys name too), the team level from which it opens, the
// campaign stage that announces it, its place among features of one level,
// and its name, description and icon for the unlock pop-up.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct BuildOpenRow {
  int BuildID = 0;
  int OpenLevel = 0;    // the player's team level from which the feature is open
  int EqualLvlIdx = 0;  // order among features of one level (smaller first)
  int IID = 0;          // the stage that announces it, 0 none
  int ISID = 0;         // the sub-stage of IID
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
