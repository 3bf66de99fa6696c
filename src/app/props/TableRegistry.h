#pragma once
// Every data table the client ships. Start-up calls validateAllTables() and
// refuses to start when it returns any fault, rather than run with wrong numbers.
//
// A table registers with one `entry<XProp>()` line in the list of
// TableRegistry.cpp; its accessor returns `shippedTable<XProp>()`, which reads
// the set in force (TableSet.h).
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

struct ShippedTableEntry {
  std::string_view name;
  // Loads the table into the set in force if not yet loaded; its load faults.
  std::vector<LoadError> (*loadShipped)();
  // Reads a table from a text instead of its file (`file` names it in the
  // faults), leaving every set alone; its load faults.
  std::vector<LoadError> (*checkText)(std::string_view text, const std::string& file);
  // Loads the table into `set` if not yet loaded; its load faults.
  std::vector<LoadError> (*loadInto)(TableSet& set);
  // The content version the table's file names in a set where it loaded;
  // empty when it names none.
  std::string (*contentIn)(TableSet& set);
};

const std::vector<ShippedTableEntry>& shippedTables();

// A rule that reads several tables of a set together; its faults fail the
// set as load faults do.
using TableRule = std::vector<LoadError> (*)(TableSet& set);

// Every rule; a set runs them once all of its tables have loaded.
const std::vector<TableRule>& tableRules();

// Loads every table of the set in force and returns all faults, the rules'
// included. Each table whose file names a content version is logged with it
// ("data table res/props/skillprop.json: content skillprop 1").
std::vector<LoadError> validateAllTables();

// Logs the content version of every table of `set` that names one.
void logContentVersions(TableSet& set);

// Reads every table file afresh into a set of its own and returns all faults,
// the rules' included (for a content check after files changed on disk; the
// tables in force are not replaced).
std::vector<LoadError> checkAllTableFiles();

// The same check for an update staged under `root`: a table the update brings
// is read from "<root>/res/props/<name>.json", every other from the installed
// file. The tables in force are not replaced.
std::vector<LoadError> checkTableFilesUnder(const std::string& root);

// Reads every table afresh through the resource lookup into a new set and
// stages it to take force at the start of the next frame. On any fault the
// set in force stays and the faults come back (each logged with its table).
std::vector<LoadError> reloadTables();

}  // namespace orv::app::props
