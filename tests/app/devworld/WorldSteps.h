#pragma once
// What the world tests share about their fixtures and answers: a shipped
// fixture file read whole, and the check that an answer holds the fields a
// step names.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/FileSystem.h"

namespace orv::app::devworld_test {

// A fixture file of the development server as it is shipped.
inline nlohmann::json shippedFixture(const std::string& name) {
  return nlohmann::json::parse(*orv::fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/" + name));
}

// Every key of `want` holds the same in `got` (objects recursively); on a
// miss `where` names the field and what it held.
inline bool jsonHolds(const nlohmann::json& got, const nlohmann::json& want, std::string& where) {
  if (!want.is_object()) {
    if (got == want) return true;
    where += " = " + got.dump() + ", not " + want.dump();
    return false;
  }
  if (!got.is_object()) {
    where += " is no record: " + got.dump();
    return false;
  }
  for (const auto& [k, v] : want.items()) {
    std::string at = where + "." + k;
    if (!got.contains(k)) {
      where = at + " is missing";
      return false;
    }
    if (!jsonHolds(got[k], v, at)) {
      where = at;
      return false;
    }
  }
  return true;
}

}  // namespace orv::app::devworld_test
