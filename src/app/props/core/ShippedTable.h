#pragma once
// The shipped copy of each table: read from "res/props/<name>.json" the first
// time it is used and kept, unchanged, for the life of the process. A table
// that fails to load logs every fault and stays empty (lookups give nothing);
// start-up checks every table first and refuses to run on such a fault.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"
#include "app/props/core/TableFile.h"
#include "base/Log.h"

namespace orv::app::props {

inline std::string tableFileName(std::string_view tableName) { return "res/props/" + std::string(tableName) + ".json"; }

// Loads a table from its file, fresh; the shipped copy is not touched.
template <class T>
LoadResult<T> loadTableFile() {
  const std::string file = tableFileName(T::kName);
  TableFileText read = readTableFile(file);
  if (!read.text) return LoadResult<T>::failure({*read.error});
  return T::load(*read.text, file);
}

template <class T>
struct ShippedSlot {
  T table;
  std::vector<LoadError> errors;
};

template <class T>
const ShippedSlot<T>& shippedSlot() {
  static const ShippedSlot<T> slot = [] {
    ShippedSlot<T> s;
    LoadResult<T> r = loadTableFile<T>();
    if (r.table) s.table = std::move(*r.table);
    s.errors = std::move(r.errors);
    for (const auto& e : s.errors) orv::logError("data table: %s", e.describe().c_str());
    return s;
  }();
  return slot;
}

template <class T>
const T& shippedTable() {
  return shippedSlot<T>().table;
}

}  // namespace orv::app::props
