/*
 * Joins the parts into one line, like "file: row 3 (key), column X: message", skipping an empty
 * column or unset row.
 */
#include "app/props/core/LoadError.h"

namespace orv::app::props {

std::string LoadError::describe() const {
  std::string s = file;
  if (row > 0) {
    s += ": row " + std::to_string(row);
    if (!rowKey.empty()) s += " (" + rowKey + ")";
  }
  if (!column.empty()) s += (row > 0 ? ", column " : ": column ") + column;
  s += ": " + message;
  return s;
}

}  // namespace orv::app::props
