#pragma once
// The outer form of a table file, checked against what the code expects:
//   {"table": "heroprop", "content": "heroes 3", "keys": ["ID"],
//    "columns": [{"name": "ID", "type": "int"}, {"name": "HP", "type": "number"}, ...],
//    "rows": [[1, 220.0, ...], ...]}
// Each row is a list of cells in the order of "columns". "content" is
// optional: the version of the authored content the file was made from,
// kept with the table and logged when the client validates or reloads its
// tables, so that a report names the data it ran on.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/props/core/ColumnType.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// Most faults reported for one file; the rest are summed up in one line.
inline constexpr std::size_t kMaxErrorsPerFile = 25;
// Largest table file read. The biggest shipped tables are a few hundred
// kilobytes; a file far beyond that is broken or planted, and parsing it
// would cost memory many times its size.
inline constexpr std::size_t kMaxTableFileBytes = 8u << 20;
// Longest content version text.
inline constexpr std::size_t kMaxContentVersionBytes = 64;

struct TableDoc {
  nlohmann::json root;
  std::vector<std::size_t> position;  // expected column -> cell index in a row
  std::vector<LoadError> errors;
  std::string content;  // empty when the file names no content version

  std::size_t rowCount() const { return root["rows"].size(); }
  const nlohmann::json& cell(std::size_t row, std::size_t column) const { return root["rows"][row][position[column]]; }
};

// Refuses a text over kMaxTableFileBytes unparsed, and one that is not JSON
// with the row and column where it breaks. Then checks the table name, the keys, the column
// declarations (the same names and kinds as `columns`, in any order) and the
// shape of every row. On any fault `errors` is not empty.
TableDoc openTableDoc(std::string_view text, const std::string& file, const std::string& table,
                      const std::vector<std::string>& keys,
                      const std::vector<std::pair<std::string, ColumnType>>& columns);

// The fault of a table file over kMaxTableFileBytes.
std::string tooLarge(std::size_t bytes);

// Adds an error unless the file already has too many; the first one past the
// limit becomes a summary line.
void addLoadError(std::vector<LoadError>& errors, LoadError e);

}  // namespace orv::app::props
