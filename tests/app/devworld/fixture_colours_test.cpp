// The shipped fixtures give every hero a colour of the colour table: the
// client draws a hero's frame (and the battle its colour's attributes) by
// that code, and a code the table lacks has neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/props/herocolorprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Each hero block's colour that the table lacks, with where it stands.
void strayColours(const json& j, const std::set<int>& codes, const std::string& at, std::vector<std::string>& out) {
  if (j.is_object()) {
    auto c = j.find("Color");
    const bool hero = j.contains("Star") && (j.contains("ID") || j.contains("HeroID"));
    if (hero && c != j.end() && (!c->is_number_integer() || !codes.count(c->get<int>())))
      out.push_back(at + ": " + c->dump());
    for (const auto& [key, value] : j.items()) strayColours(value, codes, at + "/" + key, out);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) strayColours(j[i], codes, at + "/" + std::to_string(i), out);
  }
}

TEST(ShippedFixtures, EveryHeroColourIsARowOfTheColourTable) {
  std::set<int> codes;
  for (const auto& row : props::herocolorprop().rows()) codes.insert(row.Color);
  ASSERT_FALSE(codes.empty());
  size_t files = 0;
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(orv::test::devserverFixturesDir())) {
    if (entry.path().extension() != ".json") continue;
    auto text = fs::readFile(entry.path().string());
    ASSERT_TRUE(text) << entry.path();
    const json doc = json::parse(*text, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    strayColours(doc, codes, entry.path().filename().string(), stray);
    ++files;
  }
  EXPECT_GT(files, 30u);
  EXPECT_TRUE(stray.empty()) << stray.size() << " colours, the first " << stray.front();
}

}  // namespace
}  // namespace orv::app
