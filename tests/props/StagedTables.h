#pragma once
// Helpers of the table-rule tests: a shipped table file as JSON, one of its
// rows by key, and the faults the whole-table checks find when that table is
// replaced by a staged copy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/props/TableRegistry.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "support/TempDir.h"

namespace orv::app::props::staged_tables {

inline nlohmann::json shippedDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text) << table;
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

// The row whose first key (and second, when given) match; a failure and the
// first row when none does.
inline nlohmann::json& rowOf(nlohmann::json& doc, int key1, int key2 = -1) {
  for (nlohmann::json& row : doc["rows"])
    if (row[0] == key1 && (key2 < 0 || row[1] == key2)) return row;
  ADD_FAILURE() << key1 << "/" << key2;
  return doc["rows"][0];
}

// Every fault, one a line, of the checks run over the shipped tables with
// `table` replaced by `doc`.
inline std::string stagedFaults(const char* table, const nlohmann::json& doc) {
  test::TempDir staged;
  staged.write(std::string("res/props/") + table + ".json", doc.dump());
  std::string faults;
  for (const LoadError& e : checkTableFilesUnder(staged.path())) faults += e.describe() + "\n";
  return faults;
}

}  // namespace orv::app::props::staged_tables
