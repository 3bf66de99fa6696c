/*
 * Loads test data files whole, the JSON reader going through the text one; a failure is recorded
 * without stopping the test, so callers still get a value back.
 */
#include "support/TestData.h"
#include "support/CheckoutPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace orv::test {

std::string testDataText(const std::string& name) {
  std::ifstream in(std::string(orv::test::testDataDir()) + "/" + name, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read tests/data/" << name;
    return {};
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json testDataJson(const std::string& name) {
  // With exceptions off, bad JSON comes back as a discarded value. An unreadable file arrives as
  // empty text, which does not parse either, so it records two failures.
  auto j = nlohmann::json::parse(testDataText(name), nullptr, false);
  if (j.is_discarded()) {
    ADD_FAILURE() << "tests/data/" << name << " is not JSON";
    return nullptr;
  }
  return j;
}

}  // namespace orv::test
