#pragma once
// Lookups that many tables share beside getProp.
#include <optional>
#include <span>

namespace orv::app::props {

// Default on absence: the field of the row, or a fixed value when there is no row.
template <class Row, class V>
V valueOr(const Row* row, V Row::*field, V fallback) {
  return row ? row->*field : fallback;
}

// Next-row value: what reaching level + 1 needs is stored in row level + 1.
template <class Table, class V>
std::optional<V> nextRowValue(const Table& table, int level, V Table::RowType::*field) {
  const auto* row = table.getProp(level + 1);
  if (!row) return std::nullopt;
  return row->*field;
}

// Band search: the row whose [begin, end] holds v (both ends included).
template <class Row, class B>
const Row* findBand(std::span<const Row> rows, B v, B Row::*begin, B Row::*end) {
  for (const auto& r : rows)
    if (r.*begin <= v && v <= r.*end) return &r;
  return nullptr;
}

// Threshold walk over rows in key order: the first row whose threshold
// exceeds the value (or reaches it, when `orEqual`).
template <class Row, class B>
const Row* thresholdWalk(std::span<const Row* const> rowsInOrder, B value, B Row::*threshold, bool orEqual) {
  for (const Row* r : rowsInOrder)
    if (r->*threshold > value || (orEqual && r->*threshold == value)) return r;
  return nullptr;
}

}  // namespace orv::app::props
