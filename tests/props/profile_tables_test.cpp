// The profile's tables: the avatar monsters (45, four of them at level 1)
// and the currency icons (ten kinds), each with the rules its loader checks.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/props/littlemonstermid.h"
#include "app/props/taskTextureProp.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::props {
namespace {

// The file is read from the source tree and parsed anew on each call, so an edit made for one bad
// case never reaches the next.
nlohmann::json shipped(const std::string& name) {
  return nlohmann::json::parse(*orv::fs::readFile(std::string(orv::test::sourceRoot()) + "/res/props/" + name + ".json"));
}

// The table answers which monsters are open at a level. The counts add up as the level rises: four
// at levels 1 and 2, five at level 3, 42 at level 59 and all 45 from 60 on. A level below 1 opens
// nothing.
TEST(ProfileTables, AvatarMonstersOpenByLevel) {
  const auto& t = littlemonstermid();
  EXPECT_EQ(t.rows().size(), 45u);
  EXPECT_EQ(t.getMonsterIDsByLvl(1), (std::vector<int>{10036, 10037, 10041, 10048}));
  EXPECT_EQ(t.getMonsterIDsByLvl(0), std::vector<int>{});
  // An id without a row gives a null pointer.
  EXPECT_EQ(t.getProp(10026), nullptr);  // the four ids between the two runs are no avatars
  ASSERT_NE(t.getProp(10014), nullptr);
  EXPECT_EQ(t.getProp(10014)->MonsterMID, 10014);
  // Each level opens what its row names, and the last three open at 60.
  const std::pair<int, size_t> open[] = {{2, 4}, {3, 5}, {10, 9}, {14, 13}, {23, 21}, {59, 42}};
  for (const auto& [lvl, n] : open) EXPECT_EQ(t.getMonsterIDsByLvl(lvl).size(), n) << "level " << lvl;
  EXPECT_EQ(t.getProp(10032)->OpenrLvl, 10);
  EXPECT_EQ(t.getProp(10014)->OpenrLvl, 23);
  EXPECT_EQ(t.getProp(10030)->OpenrLvl, 48);
  EXPECT_EQ(t.getMonsterIDsByLvl(60).size(), 45u);
  EXPECT_EQ(t.getMonsterIDsByLvl(-5), std::vector<int>{});
  const auto all = t.getMonsterIDsByLvl(90);
  ASSERT_EQ(all.size(), 45u);
  EXPECT_EQ(all.front(), 10001);
  EXPECT_EQ(all.back(), 10049);
  // The ids come back in ascending order, whatever levels they open at.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

  struct Bad {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
  };
  // Each edit starts from the shipped table and breaks one rule, so a refusal points at that rule.
  // In a row, cell 0 is the id, cell 1 the model and cell 2 the opening level.
  const Bad bad[] = {
      {"a level-1 monster opened later", [](nlohmann::json& j) {
         // The row is found by its id, since 10036 is one of the four that must open at level 1.
         // Moving it to 5 leaves only three there.
         for (auto& r : j["rows"])
           if (r[0] == 10036) r[2] = 5;
       }},
      {"another monster at level 1", [](nlohmann::json& j) { j["rows"][0][2] = 1; }},
      {"a row naming another model", [](nlohmann::json& j) { j["rows"][0][1] = 10002; }},
      {"a model outside the avatar ranges", [](nlohmann::json& j) { j["rows"][0][0] = 10027; }},
      {"a row short", [](nlohmann::json& j) { j["rows"].erase(j["rows"].begin()); }},
  };
  for (const Bad& b : bad) {
    auto j = shipped("littlemonstermid");
    b.edit(j);
    EXPECT_FALSE(LittleMonsterMidProp::load(j.dump(), "littlemonstermid.json").ok()) << b.what;
  }
}

// pathOf answers an empty text, not a failure, for ERK_SkyCoin and for a kind that has no row, so
// a caller has to check for an empty path before drawing.
TEST(ProfileTables, CurrencyIconsCoverTheTenKinds) {
  const auto& t = taskTextureProp();
  EXPECT_EQ(t.rows().size(), 10u);
  EXPECT_EQ(t.pathOf(ERK_Coin), "res/common/texture/coin.png");
  EXPECT_EQ(t.pathOf(ERK_SkyCoin), "");
  EXPECT_EQ(t.pathOf(ERK_Vit), "");  // not one of the ten
  // Cell 0 is the kind and cell 1 the path. The path res/../secret.png starts with res/ and ends
  // as a picture does, so the loader has to look at the steps inside the path and not just at its
  // two ends. Erasing a row leaves nine kinds, which is refused because the table must cover all
  // ten.
  const std::pair<const char*, std::function<void(nlohmann::json&)>> bad[] = {
      {"a path leaving res/", [](nlohmann::json& j) { j["rows"][0][1] = "res/../secret.png"; }},
      {"a path that is no picture", [](nlohmann::json& j) { j["rows"][0][1] = "res/common/texture/coin.txt"; }},
      {"a kind missing", [](nlohmann::json& j) { j["rows"].erase(j["rows"].begin()); }},
      {"a kind of no currency row", [](nlohmann::json& j) { j["rows"][0][0] = ERK_Vit; }},
  };
  for (const auto& [what, edit] : bad) {
    auto j = shipped("taskTextureProp");
    edit(j);
    EXPECT_FALSE(TaskTextureProp::load(j.dump(), "taskTextureProp.json").ok()) << what;
  }
}

}  // namespace
}  // namespace orv::app::props
