#pragma once
// What the world tests share about their fixtures and answers: a shipped
// fixture file read whole in the world's language, and the check that an
// answer holds the fields a step names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "world/FixtureTexts.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {

// A fixture file of the development server as it is shipped, its texts in
// `language` the way the world reads them (the tests' worlds serve Chinese
// unless a test says otherwise).
inline nlohmann::json shippedFixture(const std::string& name, std::string_view language = "cn") {
  auto doc = nlohmann::json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name));
  std::string error;
  if (!orv::devserver::pickWorldLanguage(doc, language, error)) ADD_FAILURE() << name << ": " << error;
  return doc;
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
