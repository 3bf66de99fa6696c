#pragma once
// A VIP value table for a test: the functions a test gives, at its own
// values, and every other function's rows as shipped, so that the table
// still holds what the whole table must (a row for each function and level).
#include <set>

#include <nlohmann/json.hpp>

#include "app/props/core/TableSet.h"
#include "platform/FileSystem.h"

namespace orv::test {

// `doc` is a vipnumprop file of the test's rows (FuncKind, VipLvl, Num).
inline nlohmann::json withShippedVipRows(nlohmann::json doc) {
  std::set<int> given;
  for (const auto& r : doc["rows"]) given.insert(r[0].get<int>());
  auto text = orv::fs::readResource(orv::app::props::tableFileName("vipnumprop"));
  if (!text) return doc;
  const auto shipped = nlohmann::json::parse(*text, nullptr, false);
  if (!shipped.is_object() || !shipped.contains("rows")) return doc;
  for (const auto& r : shipped["rows"])
    if (!given.count(r[0].get<int>())) doc["rows"].push_back(r);
  return doc;
}

}  // namespace orv::test
