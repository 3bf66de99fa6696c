#pragma once
// Why a table file could not be loaded, placed as exactly as the fault allows.
#include <optional>
#include <string>
#include <vector>

namespace orv::app::props {

struct LoadError {
  std::string file;    // "res/props/heroprop.json"
  int row = 0;         // from 1; 0 when the fault is not in a row
  std::string rowKey;  // "ID 7" when the row's keys could be read
  std::string column;  // empty when the fault is not in a column
  std::string message;

  // "res/props/heroprop.json: row 7 (ID 7), column HP: expected a number"
  std::string describe() const;
};

// A loaded table, or the reasons it could not be loaded (never both).
template <class T>
struct LoadResult {
  std::optional<T> table;
  std::vector<LoadError> errors;

  bool ok() const { return table.has_value(); }
  static LoadResult failure(std::vector<LoadError> errs) {
    LoadResult r;
    r.errors = std::move(errs);
    return r;
  }
};

}  // namespace orv::app::props
