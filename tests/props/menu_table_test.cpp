// The menu bars' button table: the six rows as the bars read them, and the
// rules its loader checks.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "app/props/mainmenuprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::props {
namespace {

using Keys = std::vector<std::string>;

// Parses the file under the source root anew on each call, so a caller may edit the result freely
// and the next call still starts from the shipped rows.
nlohmann::json shippedMenu() {
  return nlohmann::json::parse(*orv::fs::readFile(std::string(orv::test::sourceRoot()) + "/res/props/mainmenuprop.json"));
}

TEST(MenuTable, SixRowsOfButtonsNearestTheToggleFirst) {
  // The pair of group and variant is the lookup key; the scale and the keys are what that row must
  // hold.
  struct Row {
    int group, variant;
    double scale;
    Keys keys;
  };
  const Keys three = {"FendoAwaken", "FendohandBook", "Fendohero"};
  const Keys four = {"FendoAwaken", "FendohandBook", "Fendobag", "Fendohero"};
  const Row rows[] = {{1, 1, 0.83, three},
                      {1, 2, 1.07, four},
                      {2, 1, 0.83, three},
                      {2, 2, 1.07, four},
                      {3, 1, 0.55, {"Fendofriend", "FendreBorn"}},
                      {3, 2, 0.83, {"FendobackToCity", "Fendofriend", "FendreBorn"}}};
  const auto& t = mainmenuprop();
  EXPECT_EQ(t.rowCount(), 6u);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.group) + "," + std::to_string(r.variant));
    const MainMenuRow* row = t.getProp(r.group, r.variant);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->scale, r.scale);
    EXPECT_EQ(row->keys(), r.keys);
    // Keys, pictures and titles are parallel lists matched by position, so all three must have the
    // same length.
    EXPECT_EQ(row->pictures().size(), r.keys.size());
    EXPECT_EQ(row->titles().size(), r.keys.size());
  }
  const MainMenuRow* social = t.getProp(3, 2);
  EXPECT_EQ(social->pictures(), (Keys{"toCity_btn_1.png", "friend_btn_1.png", "talent_btn_1.png"}));
  // The friends caption keeps its blanks: it is the text-lookup key as well.
  EXPECT_EQ(social->titles(), (Keys{"回城", " 好友 ", "重生"}));
  EXPECT_EQ(t.getProp(1, 2)->titles(), (Keys{"觉醒", "图鉴", "背包", "英雄"}));
  EXPECT_EQ(t.getProp(1, 2)->pictures().front(), "juexing.png");
  // An empty text gives no items at all, but an empty piece between two separators is kept: "a||b"
  // gives three items. Dropping it would shift every later item against its key.
  EXPECT_EQ(splitMenuList(""), Keys{});
  EXPECT_EQ(splitMenuList("a||b"), (Keys{"a", "", "b"}));
}

TEST(MenuTable, TheLoaderRefusesRowsTheBarsCannotShow) {
  // Each edit breaks one thing in the document. Cells are addressed by position: 0 is the group, 2
  // the scale, 3 the keys, 4 the pictures and 5 the captions. The second entry, for instance,
  // leaves three pictures to a row of four keys.
  const std::pair<const char*, std::function<void(nlohmann::json&)>> bad[] = {
      {"a row missing", [](nlohmann::json& j) { j["rows"].erase(j["rows"].begin() + 4); }},
      {"a picture short", [](nlohmann::json& j) { j["rows"][1][4] = "juexing.png|sbook_btn_1.png|bag_btn_1.png"; }},
      {"a caption short", [](nlohmann::json& j) { j["rows"][4][5] = " 好友 "; }},
      {"an unknown key", [](nlohmann::json& j) { j["rows"][4][3] = "Fendofriend|shop"; }},
      {"a key twice", [](nlohmann::json& j) { j["rows"][4][3] = "Fendofriend|Fendofriend"; }},
      {"a picture out of its folder", [](nlohmann::json& j) { j["rows"][4][4] = "../x.png|talent_btn_1.png"; }},
      {"a picture that is no .png", [](nlohmann::json& j) { j["rows"][4][4] = "friend_btn_1|talent_btn_1.png"; }},
      {"a blank caption", [](nlohmann::json& j) { j["rows"][4][5] = "  |重生"; }},
      {"a strip of no length", [](nlohmann::json& j) { j["rows"][0][2] = 0; }},
      {"a fourth bar", [](nlohmann::json& j) { j["rows"][0][0] = 4; }},
  };
  // The unedited document must load first; otherwise the refusals below could come from something
  // other than the edits.
  ASSERT_TRUE(MainMenuProp::load(shippedMenu().dump(), "mainmenuprop.json").ok());
  for (const auto& [what, edit] : bad) {
    auto j = shippedMenu();
    edit(j);
    // Only the refusal is checked, not its message, so a row may break more than one rule.
    EXPECT_FALSE(MainMenuProp::load(j.dump(), "mainmenuprop.json").ok()) << what;
  }
}

}  // namespace
}  // namespace orv::app::props
