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

// A table that stands in for the shipped copy while a test runs (a fixture
// row the shipped content does not have); null when none does.
template <class T>
const T*& tableStandIn() {
  static const T* standIn = nullptr;
  return standIn;
}

template <class T>
const T& shippedTable() {
  if (const T* standIn = tableStandIn<T>()) return *standIn;
  return shippedSlot<T>().table;
}

// Puts `table` in place of the shipped copy of T for its lifetime.
template <class T>
class ScopedTableStandIn {
 public:
  explicit ScopedTableStandIn(const T& table) : previous_(tableStandIn<T>()) { tableStandIn<T>() = &table; }
  ~ScopedTableStandIn() { tableStandIn<T>() = previous_; }
  ScopedTableStandIn(const ScopedTableStandIn&) = delete;
  ScopedTableStandIn& operator=(const ScopedTableStandIn&) = delete;

 private:
  const T* previous_;
};

}  // namespace orv::app::props
