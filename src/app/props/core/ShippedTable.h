#pragma once
// The copy of each table that lookups use: the table of the set in force (see
// TableSet.h), read from "res/props/<name>.json" (an installed update first)
// the first time it is used. A table that fails to load logs every fault and
// stays empty (lookups give nothing); start-up checks every table first and
// refuses to run on such a fault.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {

// A table that is in no registry (a test's probe) keeps one copy for the
// life of the process.
template <class T>
const ShippedSlot<T>& unregisteredSlot() {
  static const ShippedSlot<T> slot = [] {
    ShippedSlot<T> s = makeSlot<T>(TableSource{});
    for (const auto& e : s.errors) orv::logError("data table: %s", e.describe().c_str());
    return s;
  }();
  return slot;
}

template <class T>
const ShippedSlot<T>& shippedSlot() {
  if (const ShippedSlot<T>* s = tablesInForce().slot<T>()) return *s;
  return unregisteredSlot<T>();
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
