#pragma once
// Reads one cell of a table file into its typed field. Each returns an empty
// text on success, else what is wrong with the cell.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"
#include "app/props/core/FormulaColumns.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {

std::string readCell(const nlohmann::json& cell, int& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, double& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, std::string& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, std::vector<int>& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, std::vector<double>& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, LevelFormula& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, ArgsFormula& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, FormulaText& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, SegmentTemplate& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, PieceTemplate& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, JoinedTemplate& out, const ColumnType& type);

// While one lives on this thread, equal formula texts of one signature are
// compiled once and share the compiled formula (a formula never changes once
// compiled). A table load holds one, so a table that repeats its curves in
// every row compiles each curve once. Scopes nest; the innermost one shares.
class FormulaShareScope {
 public:
  FormulaShareScope();
  ~FormulaShareScope();
  FormulaShareScope(const FormulaShareScope&) = delete;
  FormulaShareScope& operator=(const FormulaShareScope&) = delete;
  struct Cache;

 private:
  std::unique_ptr<Cache> cache_;
  Cache* previous_;
};

}  // namespace orv::app::props
