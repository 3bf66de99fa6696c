#pragma once
// Builds a data table file from its authoring files. A table's folder
// content/<table>/ holds defaults.json (the table's name, content version,
// keys, the key sets rows may take, and every column with its kind and
// default cell), optionally baseline.json (the cells most rows share, in place
// of those defaults) and any number of authoring files, each {"rows": [...]}
// of row objects that name the row's keys and only the cells that differ from
// the baseline; a row's "note" says what it is for and is not written. The
// table file res/props/<table>.json is every row, in key order, with every
// column in the declared order.
//
// An authoring file that names an unknown column, holds a cell of the wrong
// kind, repeats a key or names a key outside the key sets is refused, naming
// the file and the key; so is a row that the client's own loader of the table
// refuses (a record field, value code or hook out of place). Nothing is
// written then.
#include <filesystem>
#include <string>
#include <vector>

namespace orv::tools::propgen {

struct Generated {
  std::string table;
  std::string text;                 // the table file, when there is no fault
  std::string chosen;               // one line per chosen cell, in key order
  std::vector<std::string> faults;  // each names the file (and key) it is about

  bool ok() const { return faults.empty(); }
};

// Reads content/<table>/ under `folder` (the table's own folder).
Generated generate(const std::filesystem::path& folder);

// The table folders under `contentRoot` (each holding defaults.json), by name.
std::vector<std::filesystem::path> tableFolders(const std::filesystem::path& contentRoot);

}  // namespace orv::tools::propgen
