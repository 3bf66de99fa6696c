// The advisor's hint table: thirty tips in both languages, the rules its
// loader checks, and the random pick in each language.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>

#include "app/props/dialogprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::props {
namespace {

// Reads and parses the file on each call, so the caller gets a document of its own to break.
nlohmann::json shippedHints() {
  return nlohmann::json::parse(*orv::fs::readFile(std::string(orv::test::sourceRoot()) + "/res/props/dialogprop.json"));
}

// After the shipped rows, each edit breaks one rule in a fresh copy and the loader has to refuse
// it.
TEST(CityTables, HintsAreThirtyTipsInBothLanguages) {
  const auto& t = dialogprop();
  ASSERT_EQ(t.rowCount(), 30u);
  // Numbers run from 1 to 30; 0 and 31 have no row and give null.
  EXPECT_EQ(t.getProp(0), nullptr);
  EXPECT_EQ(t.getProp(31), nullptr);
  std::set<std::string> cn, en;
  for (int id = 1; id <= 30; ++id) {
    const DialogRow* row = t.getProp(id);
    ASSERT_NE(row, nullptr) << id;
    cn.insert(row->Dialog.cn);
    en.insert(row->Dialog.en);
  }
  EXPECT_EQ(cn.size(), 30u);  // thirty different tips, not one copied
  EXPECT_EQ(en.size(), 30u);

  // A row holds its number, the Chinese tip and the English tip in that order, so index 2 is the
  // English text. Changing number 30 to 31 also leaves 30 without a row.
  const std::pair<const char*, std::function<void(nlohmann::json&)>> bad[] = {
      {"a row short", [](nlohmann::json& j) { j["rows"].erase(j["rows"].begin()); }},
      {"an empty English tip", [](nlohmann::json& j) { j["rows"][3][2] = ""; }},
      {"a Chinese tip with no Chinese", [](nlohmann::json& j) { j["rows"][3][1] = "Fight on"; }},
      {"an English tip in Chinese", [](nlohmann::json& j) { j["rows"][3][2] = "继续战斗"; }},
      {"a tip with a trailing blank", [](nlohmann::json& j) { j["rows"][3][2] = "Fight on "; }},
      {"an English tip too long for the bubble", [](nlohmann::json& j) { j["rows"][3][2] = std::string(121, 'a'); }},
      {"a number past 30", [](nlohmann::json& j) { j["rows"][29][0] = 31; }},
  };
  for (const auto& [what, edit] : bad) {
    auto j = shippedHints();
    edit(j);
    // Only the refusal is checked, not the reason, so each edit should break as little as
    // possible.
    EXPECT_FALSE(DialogProp::load(j.dump(), "dialogprop.json").ok()) << what;
  }
}

TEST(CityTables, ARandomHintComesFromEveryRowInTheLanguageAsked) {
  const auto& t = dialogprop();
  // The empty language is included to fix the fallback, which is the Chinese text.
  for (const char* lang : {"cn", "en", ""}) {
    SCOPED_TRACE(lang);
    // Holds the tips of the language asked for; a hint from the other column would not be found in
    // it.
    std::set<std::string> column;
    for (const auto& row : t.rows()) column.insert(std::string(lang) == "en" ? row.Dialog.en : row.Dialog.cn);
    Random r(7);
    std::set<std::string> seen;
    // With 600 draws over thirty rows each comes up about twenty times, and the fixed seed makes
    // the outcome the same on each run.
    for (int i = 0; i < 600; ++i) {
      const std::string hint = getRandom(r, lang);
      ASSERT_EQ(column.count(hint), 1u) << hint;
      seen.insert(hint);
    }
    EXPECT_EQ(seen.size(), 30u);
  }
  // The same seed gives the same hints.
  Random a(42), b(42);
  // Each generator is drawn from once per turn, so the two stay in step.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(getRandom(a, "en"), getRandom(b, "en"));
}

}  // namespace
}  // namespace orv::app::props
