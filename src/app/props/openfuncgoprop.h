#pragma once
// Where the feature-unlocked popup's go button leads, by building id: the
// name of the entry that opens the feature ("clickArena" ...), or an empty
// text for a feature without a destination (no go button). A building
// without a row has no go button either. The names are a fixed set that the
// popup maps to its entries; a file naming another is refused.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct OpenFuncGoRow {
  int BuildID = 0;
  std::string GoEvent;  // empty: no destination
};

// The entry names a row may give.
std::span<const std::string_view> openFuncGoEvents();

class OpenFuncGoProp : public KeyedTable<OpenFuncGoRow, 1> {
 public:
  static constexpr std::string_view kName = "openfuncgoprop";
  static LoadResult<OpenFuncGoProp> load(std::string_view text, const std::string& file);
};

const OpenFuncGoProp& openfuncgoprop();

class TableSet;
// Every destination is a building the feature-unlock table has a row for.
std::vector<LoadError> checkOpenFuncGoBuildings(TableSet& set);

}  // namespace orv::app::props
