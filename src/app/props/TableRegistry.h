#pragma once
// Every data table the client ships. Start-up calls validateAllTables() and
// refuses to start when it returns any fault, rather than run with wrong numbers.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ShippedTableEntry {
  std::string_view name;
  // Loads the shipped copy if not yet loaded; its load faults.
  std::vector<LoadError> (*loadShipped)();
  // Reads the file afresh, leaving the shipped copy alone; its load faults.
  std::vector<LoadError> (*checkFile)();
  // Reads a table from a text instead of its file (`file` names it in the
  // faults), leaving the shipped copy alone; its load faults.
  std::vector<LoadError> (*checkText)(std::string_view text, const std::string& file);
};

const std::vector<ShippedTableEntry>& shippedTables();

// Loads every shipped table (they stay loaded) and returns all faults.
std::vector<LoadError> validateAllTables();

// Reads every table file afresh and returns all faults (for a content check
// after files changed on disk; the loaded tables are not replaced).
std::vector<LoadError> checkAllTableFiles();

}  // namespace orv::app::props
