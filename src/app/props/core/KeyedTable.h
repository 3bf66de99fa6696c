#pragma once
// The shapes every data table takes: rows keyed by one to three whole
// numbers, or a settings table of exactly one row. Rows are immutable once
// loaded; lookups hand out pointers to them, null for "no row".
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "app/props/core/KeyIndex.h"

namespace orv::app::props {

namespace detail {
struct TableBuild;
}

template <class Row, std::size_t N>
class KeyedTable {
  static_assert(N >= 1 && N <= 3, "tables have one to three keys");

 public:
  using RowType = Row;
  static constexpr std::size_t kKeyCount = N;

  KeyedTable() = default;
  // Rows may point at one another (template references), so a table moves but
  // is never copied.
  KeyedTable(KeyedTable&&) = default;
  KeyedTable& operator=(KeyedTable&&) = default;
  KeyedTable(const KeyedTable&) = delete;
  KeyedTable& operator=(const KeyedTable&) = delete;

  const Row* getProp(int key) const
    requires(N == 1)
  {
    const int k[1] = {key};
    return at(k);
  }
  const Row* getProp(int key1, int key2) const
    requires(N == 2)
  {
    const int k[2] = {key1, key2};
    return at(k);
  }
  const Row* getProp(int key1, int key2, int key3) const
    requires(N == 3)
  {
    const int k[3] = {key1, key2, key3};
    return at(k);
  }
  const Row* find(std::span<const int> keys) const { return at(keys); }

  // Every row, in file order (readers that need an order sort what they collect).
  std::span<const Row> rows() const { return rows_; }
  // The content version the file names; empty when it names none.
  const std::string& contentVersion() const { return contentVersion_; }
  std::size_t rowCount() const { return rows_.size(); }
  // First-level keys in ascending order.
  const std::vector<int>& firstKeys() const { return index_.firstKeys(); }
  // Second-level keys under a first key, ascending; null when it has no rows.
  const std::vector<int>* keysUnder(int key1) const
    requires(N >= 2)
  {
    return index_.keysUnder(key1);
  }

 protected:
  const Row* at(std::span<const int> keys) const {
    uint32_t r = index_.find(keys);
    return r == KeyIndex::kNone ? nullptr : &rows_[r];
  }

  std::vector<Row> rows_;
  NestedIndex index_;
  std::string contentVersion_;

  friend struct detail::TableBuild;
};

template <class Row>
class SettingsTable {
 public:
  using RowType = Row;
  static constexpr std::size_t kKeyCount = 0;

  SettingsTable() = default;
  SettingsTable(SettingsTable&&) = default;
  SettingsTable& operator=(SettingsTable&&) = default;
  SettingsTable(const SettingsTable&) = delete;
  SettingsTable& operator=(const SettingsTable&) = delete;

  // The one row; the same row every time.
  const Row& getProp() const { return rows_.front(); }
  std::span<const Row> rows() const { return rows_; }
  const std::string& contentVersion() const { return contentVersion_; }

 protected:
  std::vector<Row> rows_ = std::vector<Row>(1);
  std::string contentVersion_;

  friend struct detail::TableBuild;
};

}  // namespace orv::app::props
