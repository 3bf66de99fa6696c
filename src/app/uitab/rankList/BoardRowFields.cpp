/*
 * Reads single fields out of JSON ranking rows, testing that the row is an object before any
 * lookup and giving an empty result when a read fails.
 */
#include "app/uitab/rankList/BoardRowFields.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/models/ServerFields.h"

namespace orv::app::rankBoard {

std::optional<int64_t> rowFigure(const nlohmann::json& row, const char* key, const char* context) {
  if (!row.is_object()) return std::nullopt;
  ServerFieldReader r(context);
  // 2^53 converts to double exactly, so the upper bound is not rounded.
  auto v = r.number(row, key, 0, static_cast<double>(kMaxFigure));
  r.logFaults();
  if (!v.value) return std::nullopt;
  return static_cast<int64_t>(std::floor(*v.value));
}

std::optional<std::string> rowText(const nlohmann::json& row, const char* key, const char* context) {
  if (!row.is_object()) return std::nullopt;
  ServerFieldReader r(context);
  if (!r.has(row, key)) return std::nullopt;
  // operator[] on a const json must not be given a missing key, hence the test before it.
  auto s = platform::stringValue(row[key]);
  if (!s) {
    r.fault(key, "not a text");
    r.logFaults();
  }
  return s;
}

const nlohmann::json* rowRecord(const nlohmann::json& row, const char* key) {
  if (!row.is_object()) return nullptr;
  auto it = row.find(key);
  // Points into `row` itself, so it is valid only while that json lives unchanged.
  return it != row.end() && it->is_object() ? &*it : nullptr;
}

std::optional<int64_t> rowPlayerId(const nlohmann::json& row) {
  const nlohmann::json* p = rowRecord(row, "PlayerIf");
  if (!p) return std::nullopt;
  auto it = p->find("PlayerID");
  if (it == p->end()) return std::nullopt;
  return platform::intValue(*it, 0, kMaxPlayerId);
}

}  // namespace orv::app::rankBoard
