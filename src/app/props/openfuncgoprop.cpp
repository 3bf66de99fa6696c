/*
 * Loads the go button's destination for each building and checks it in two stages. load() compares
 * the names with a fixed list, which needs no other table. checkOpenFuncGoBuildings() then uses
 * the table set to confirm that each building has a row in buildopenprop.
 */
#include "app/props/openfuncgoprop.h"

#include <algorithm>
#include <array>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/buildopenprop.h"

namespace orv::app::props {

namespace {
// The names are matched exactly, including case. The array's size is written out, so a further
// name needs the 15 raised as well, or it will not compile.
constexpr std::array<std::string_view, 15> kOpenFuncGoEvents{
    "gotoHero",   "clickQuartermaster", "clickArena",    "clickShop",      "clickFreePK",
    "clickPrivateShop", "clickChat",    "clickClimbTower", "clickLadder",  "clickLifestream",
    "clickMidSpeIns", "clickUnion",     "clickBlackShop", "clickEvil",     "clickMine",
};
}  // namespace

// The span only views the array, which lives as long as the program, so callers may keep it.
std::span<const std::string_view> openFuncGoEvents() { return kOpenFuncGoEvents; }

LoadResult<OpenFuncGoProp> OpenFuncGoProp::load(std::string_view text, const std::string& file) {
  using R = OpenFuncGoRow;
  Schema<R> s("openfuncgoprop", {"BuildID"});
  s.keyRange("BuildID", 1, 99, "a building id");
  s.col("BuildID", &R::BuildID).col("GoEvent", &R::GoEvent);
  auto result = loadTable<OpenFuncGoProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    // An empty name is a valid row meaning no destination, so it must be skipped before the
    // search, which would refuse it.
    if (row.GoEvent.empty()) continue;
    if (std::find(kOpenFuncGoEvents.begin(), kOpenFuncGoEvents.end(), row.GoEvent) == kOpenFuncGoEvents.end())
      faults.push_back(LoadError{file, rowNo, "BuildID " + std::to_string(row.BuildID), "GoEvent",
                                 "\"" + row.GoEvent + "\" is no entry the popup knows"});
  }
  if (!faults.empty()) return LoadResult<OpenFuncGoProp>::failure(std::move(faults));
  return result;
}

const OpenFuncGoProp& openfuncgoprop() { return shippedTable<OpenFuncGoProp>(); }

// Separate from load(), which sees one table's text; this needs both tables already in the set. It
// returns its faults and leaves it to the caller to act on them.
std::vector<LoadError> checkOpenFuncGoBuildings(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& builds = set.slot<BuildOpenProp>()->table;
  const std::string file = set.source().fileFor(OpenFuncGoProp::kName);
  int rowNo = 0;
  for (const auto& row : set.slot<OpenFuncGoProp>()->table.rows()) {
    ++rowNo;
    // The key itself is what is looked up, so BuildID is both the row's place and the column at
    // fault.
    if (!builds.getProp(row.BuildID))
      faults.push_back(LoadError{file, rowNo, "BuildID " + std::to_string(row.BuildID), "BuildID",
                                 "building " + std::to_string(row.BuildID) + " has no row in buildopenprop"});
  }
  return faults;
}

}  // namespace orv::app::props
