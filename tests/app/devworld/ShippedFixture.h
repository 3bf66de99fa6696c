#pragma once
// A shipped fixture of the world as the world reads it: its texts written in
// both languages become those of one language (the default world's Chinese
// unless asked otherwise), so a test compares what the world serves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "world/FixtureTexts.h"
#include "support/CheckoutPaths.h"

namespace orv::test {

inline nlohmann::json shippedFixture(const std::string& name, std::string_view language = "cn") {
  auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name);
  EXPECT_TRUE(text) << name;
  nlohmann::json doc = nlohmann::json::parse(text.value_or("null"));
  std::string error;
  EXPECT_TRUE(orv::devserver::pickWorldLanguage(doc, language, error)) << name << ": " << error;
  return doc;
}

}  // namespace orv::test
