#pragma once
// The shipped equipment table with some rows edited, for the equipment tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/props/equipprop.h"
#include "platform/FileSystem.h"

namespace orv::app::equip_test {

// Column name -> value, set on a copy of the row of `id` (which it replaces).
struct EquipRowEdit {
  int id = 0;
  nlohmann::json columns = nlohmann::json::object();
};

inline std::optional<props::EquipProp> equipTableWith(const std::vector<EquipRowEdit>& edits) {
  nlohmann::json doc = nlohmann::json::parse(*orv::fs::readResource(props::tableFileName("equipprop")));
  std::vector<std::string> names;
  for (const auto& c : doc["columns"]) names.push_back(c["name"].get<std::string>());
  for (const EquipRowEdit& e : edits)
    for (auto& r : doc["rows"])
      if (r[0] == e.id)
        for (const auto& [name, value] : e.columns.items())
          r[static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin())] = value;
  auto loaded = props::EquipProp::load(doc.dump(), "test equipprop");
  for (const auto& err : loaded.errors) ADD_FAILURE() << err.describe();
  return std::move(loaded.table);
}

}  // namespace orv::app::equip_test
