/*
 * Builds a table in stages, each entered only if the one before left no fault: check the schema
 * and document, read the cells, index the keys, link the formula references. TableBuild::load
 * fills the rows and the index inside the table object itself, and resolveReferences then links
 * formulas between those rows. Within the cell and reference stages faults are collected over all
 * rows, up to the limit of addLoadError. A failure returns the errors and no table, so a caller
 * does not get a half-built one.
 */
#pragma once
// Turns the text of a table file into a typed, immutable table. Included only
// by the source files that define tables.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/Schema.h"
#include "app/props/core/TableDoc.h"

namespace orv::app::props {
namespace detail {

struct TableBuild {
  template <class Table>
  static LoadResult<Table> load(const Schema<typename Table::RowType>& schema, std::string_view text,
                                const std::string& file) {
    using Row = typename Table::RowType;
    constexpr std::size_t N = Table::kKeyCount;
    // Rows repeat their curves: each distinct formula text compiles once.
    FormulaShareScope shareFormulas;
    std::vector<LoadError> errors;
    if (schema.keys().size() != N) {
      errors.push_back(LoadError{file, 0, "", "", "the client's schema names the wrong number of keys"});
      return LoadResult<Table>::failure(std::move(errors));
    }
    std::vector<std::pair<std::string, ColumnType>> expected;
    // Same order as schema.columns(), so an index into the schema's columns also works as the
    // column argument of doc.cell(), whatever order the file uses.
    for (const auto& c : schema.columns()) expected.emplace_back(c.name, c.type);
    TableDoc doc = openTableDoc(text, file, schema.table(), schema.keys(), expected);
    if (!doc.errors.empty()) return LoadResult<Table>::failure(std::move(doc.errors));

    // Key columns first, so that later faults can name the row by its keys.
    std::vector<std::size_t> keyCols, order;
    for (const auto& k : schema.keys()) {
      for (std::size_t c = 0; c < schema.columns().size(); ++c)
        if (schema.columns()[c].name == k) keyCols.push_back(c);
    }
    // A key that matches no schema column adds nothing to keyCols and leaves it short of N.
    if (keyCols.size() != N) {
      errors.push_back(LoadError{file, 0, "", "", "a key is not a column of the client's schema"});
      return LoadResult<Table>::failure(std::move(errors));
    }
    for (const KeyRule& rule : schema.keyRules()) {
      if (std::find(schema.keys().begin(), schema.keys().end(), rule.column) == schema.keys().end()) {
        errors.push_back(LoadError{file, 0, "", rule.column, "the client's schema limits a column that is not a key"});
        return LoadResult<Table>::failure(std::move(errors));
      }
    }
    // Keys come first, in key order, then the other columns in schema order. With columns ID,
    // Name, Level and keys ID, Level, order is {0, 2, 1}. The test i < N in the cell loop relies
    // on this.
    order = keyCols;
    for (std::size_t c = 0; c < schema.columns().size(); ++c)
      if (std::find(keyCols.begin(), keyCols.end(), c) == keyCols.end()) order.push_back(c);

    Table table;
    std::vector<Row>& rows = table.rows_;
    rows.clear();
    rows.resize(doc.rowCount());
    std::vector<std::vector<int>> keys(rows.size());
    std::vector<std::string> rowKeys(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& col = schema.columns()[order[i]];
        // read() stores the cell in the row and returns the fault as text, empty when there is
        // none.
        std::string err = col.read(rows[r], doc.cell(r, order[i]));
        if (!err.empty()) {
          addLoadError(errors, LoadError{file, static_cast<int>(r + 1), rowKeys[r], col.name, err});
          // A key cell that fails leaves keys[r] short, which is harmless only because the error
          // check after the loop returns before the index is built.
          continue;
        }
        if (i < N) {
          if (!col.intValue) {
            addLoadError(errors, LoadError{file, 0, "", col.name, "a key column must hold whole numbers"});
            // Returns at once, as this is a fault of the schema and would otherwise repeat for
            // every row.
            return LoadResult<Table>::failure(std::move(errors));
          }
          const int key = col.intValue(rows[r]);
          keys[r].push_back(key);
          // Grows with each key read: "ID 7" after the first, "ID 7, Level 2" after the second. A
          // fault in the first key cell therefore names no keys, only the row number.
          rowKeys[r] += (rowKeys[r].empty() ? "" : ", ") + col.name + " " + std::to_string(key);
          for (const KeyRule& rule : schema.keyRules())
            if (rule.column == col.name && !rule.allows(key))
              addLoadError(errors, LoadError{file, static_cast<int>(r + 1), rowKeys[r], col.name,
                                             std::to_string(key) + " is not " + rule.describe()});
        }
      }
    }
    if (!errors.empty()) return LoadResult<Table>::failure(std::move(errors));

    // A table without keys has nothing to index or look up, so it must be one single row.
    if constexpr (N == 0) {
      if (rows.size() != 1) {
        errors.push_back(LoadError{file, 0, "", "", "a settings table has exactly one row, found " +
                                                        std::to_string(rows.size())});
        return LoadResult<Table>::failure(std::move(errors));
      }
    } else {
      // build() gives the zero-based position of a row whose keys were seen before; reports count
      // from 1. Only one repeat is reported per load.
      if (auto dup = table.index_.build(keys, N)) {
        errors.push_back(LoadError{file, static_cast<int>(*dup + 1), rowKeys[*dup], "", "repeats the keys of an earlier row"});
        return LoadResult<Table>::failure(std::move(errors));
      }
    }
    // Must wait until every row is read and indexed, because a formula may refer to a row further
    // down.
    resolveReferences(table, schema, rows, rowKeys, file, errors);
    if (!errors.empty()) return LoadResult<Table>::failure(std::move(errors));
    table.contentVersion_ = doc.content;
    LoadResult<Table> out;
    // Moving a vector hands over its buffer, so the rows keep the addresses they had while
    // references were resolved; copying would place them elsewhere.
    out.table.emplace(std::move(table));
    return out;
  }

 private:
  // `rows` is the table's own row vector, passed separately because the table is const here while
  // the references in its rows are written. It must not be resized during the loop.
  template <class Table, class Row>
  static void resolveReferences(const Table& table, const Schema<Row>& schema, std::vector<Row>& rows,
                                const std::vector<std::string>& rowKeys, const std::string& file,
                                std::vector<LoadError>& errors) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (const auto& col : schema.columns()) {
        if (!col.refs) continue;
        col.refs(rows[r], [&](FormulaRef& ref) {
          // Returning through this ends the work on one reference only; the next ones are still
          // checked.
          auto fault = [&](std::string msg) {
            addLoadError(errors, LoadError{file, static_cast<int>(r + 1), rowKeys[r], col.name, std::move(msg)});
          };
          // A reference without keys means a column of its own row.
          const Row* target = &rows[r];
          if (!ref.keys.empty()) {
            // Decided at compile time, so the lookup by keys is not instantiated for a settings
            // table.
            if constexpr (Table::kKeyCount == 0) {
              return fault("a settings table has no other row to refer to");
            } else {
              if (ref.keys.size() != Table::kKeyCount) return fault("a formula reference names the wrong number of keys");
              target = table.find(ref.keys);
              if (!target) return fault("a formula reference names a row that does not exist");
            }
          }
          const ColumnDef<Row>* source = schema.column(ref.column);
          // `level` is set only for columns that can supply a level formula, so a known column of
          // another kind is refused like an unknown name.
          if (!source || !source->level) return fault("\"" + ref.column + "\" is not a level-formula column");
          ref.target = source->level(*target);
        });
      }
    }
  }
};

}  // namespace detail

template <class Table>
LoadResult<Table> loadTable(const Schema<typename Table::RowType>& schema, std::string_view text,
                            const std::string& file) {
  return detail::TableBuild::load<Table>(schema, text, file);
}

}  // namespace orv::app::props
