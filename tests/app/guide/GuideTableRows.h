#pragma once
// A guide table file of the shipped table's columns holding the caller's
// rows, given field by field: a field left out is 0, "", an empty list or
// the stage {0, 0}.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orv::test {

inline std::string guideTableText(const std::vector<nlohmann::json>& rows) {
  nlohmann::json file = nlohmann::json::parse(fs::readResource("res/props/guideprop.json").value_or("{}"));
  nlohmann::json out = nlohmann::json::array();
  for (const nlohmann::json& r : rows) {
    nlohmann::json row = nlohmann::json::array();
    for (const nlohmann::json& c : file["columns"]) {
      const std::string name = c["name"];
      if (r.contains(name)) row.push_back(r[name]);
      else if (name == "InsID") row.push_back(nlohmann::json{{"id", 0}, {"sid", 0}});
      else if (c["type"] == "int") row.push_back(0);
      else if (c["type"] == "text") row.push_back("");
      else row.push_back(nlohmann::json::array());
    }
    out.push_back(row);
  }
  file["rows"] = out;
  return file.dump();
}

}  // namespace orv::test
