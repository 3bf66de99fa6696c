#pragma once
// A table whose rows are keyed by a name (one text column) instead of whole
// numbers, such as the button visibility table keyed by guide node names.
// The file form is the usual one with that column as its one key:
//   {"table": "buttonviewprop", "keys": ["ButtonName"], "columns": [...], "rows": [...]}
// An empty or repeated name is a load fault. Rows are immutable once loaded.
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"
#include "app/props/core/Schema.h"
#include "app/props/core/TableDoc.h"

namespace orv::app::props {

template <class Row>
class NamedTable {
 public:
  using RowType = Row;

  NamedTable() = default;
  NamedTable(NamedTable&&) = default;
  NamedTable& operator=(NamedTable&&) = default;
  NamedTable(const NamedTable&) = delete;
  NamedTable& operator=(const NamedTable&) = delete;

  // The row of that name, or null.
  const Row* getProp(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  std::span<const Row> rows() const { return rows_; }
  std::size_t rowCount() const { return rows_.size(); }
  // The content version the file names; empty when it names none.
  const std::string& contentVersion() const { return contentVersion_; }

  // Reads a table file whose key is the text column `keyColumn` (a column of
  // the schema filling `key`).
  template <class Table>
  static LoadResult<Table> loadNamed(const Schema<Row>& schema, std::string Row::*key, std::string_view text,
                                     const std::string& file) {
    std::vector<LoadError> errors;
    if (schema.keys().size() != 1) {
      errors.push_back(LoadError{file, 0, "", "", "a named table has exactly one key"});
      return LoadResult<Table>::failure(std::move(errors));
    }
    std::vector<std::pair<std::string, ColumnType>> expected;
    for (const auto& c : schema.columns()) expected.emplace_back(c.name, c.type);
    TableDoc doc = openTableDoc(text, file, schema.table(), schema.keys(), expected);
    if (!doc.errors.empty()) return LoadResult<Table>::failure(std::move(doc.errors));
    const std::string& keyName = schema.keys().front();

    Table table;
    table.rows_.resize(doc.rowCount());
    for (std::size_t r = 0; r < table.rows_.size(); ++r) {
      Row& row = table.rows_[r];
      for (std::size_t c = 0; c < schema.columns().size(); ++c) {
        const auto& col = schema.columns()[c];
        std::string err = col.read(row, doc.cell(r, c));
        if (!err.empty()) addLoadError(errors, LoadError{file, static_cast<int>(r + 1), "", col.name, err});
      }
      const std::string& name = row.*key;
      if (name.empty()) {
        addLoadError(errors, LoadError{file, static_cast<int>(r + 1), "", keyName, "a row needs a name"});
        continue;
      }
      if (!table.index_.emplace(name, r).second)
        addLoadError(errors, LoadError{file, static_cast<int>(r + 1), keyName + " " + name, "",
                                       "repeats the name of an earlier row"});
    }
    if (!errors.empty()) return LoadResult<Table>::failure(std::move(errors));
    table.contentVersion_ = doc.content;
    LoadResult<Table> out;
    out.table.emplace(std::move(table));
    return out;
  }

 protected:
  std::vector<Row> rows_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::string contentVersion_;
};

}  // namespace orv::app::props
