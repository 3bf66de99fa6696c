// The skill range pictures against the skills the cards cast: the shipped
// heroes' active skills all have their area picture, and the check names a
// row whose area kind or picture is missing.
#include <gtest/gtest.h>

#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleRangCheck.h"
#include "battle/SkillRows.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::bdef {
namespace {

std::string rangSourceFile(const std::string& rel) {
  auto text = fs::readFile(fs::joinPath(orv::test::sourceRoot(), rel));
  EXPECT_TRUE(text) << rel;
  return text.value_or("");
}

std::string rangJoined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(SkillRangCheck, EveryShippedHerosActiveSkillHasItsAreaPicture) {
  auto texts = props::SkillProp::load(rangSourceFile("res/props/skillprop.json"), "res/props/skillprop.json");
  auto rows = props::SkillDataProp::load(rangSourceFile("res/props/skilldataprop.json"), "res/props/skilldataprop.json");
  ASSERT_TRUE(texts.ok() && rows.ok());
  int checked = 0;
  const auto faults = checkManualSkillRangs(*texts.table, *rows.table, "res/props/skilldataprop.json",
                                            [&](const std::string& p) {
                                              ++checked;
                                              return fs::isFile(fs::joinPath(orv::test::sourceRoot(), p));
                                            });
  EXPECT_EQ(rangJoined(faults), "");
  EXPECT_GE(checked, 4);  // several area shapes are in use
}

TEST(SkillRangCheck, ARowWithoutAnAreaEntryOrPictureIsNamed) {
  battle::test::SkillRows rows;
  rows.add(7, 1, {{"ARangType", 27}}).add(7, 2, {{"ARangType", 4}}).add(7, 3, {{"ARangType", 4}});
  rows.add(1003, 1, {{"ARangType", 27}});  // a summon has no card
  auto data = props::SkillDataProp::load(rows.json()["skilldataprop"].dump(), "rows");
  ASSERT_TRUE(data.ok());
  auto texts = props::SkillProp::load(rows.json()["skillprop"].dump(), "texts");
  ASSERT_TRUE(texts.ok());
  std::vector<std::string> asked;
  const auto faults = checkManualSkillRangs(*texts.table, *data.table, "rows", [&](const std::string& p) {
    asked.push_back(p);
    return false;
  });
  // The circle's picture is looked for once.
  EXPECT_EQ(asked, std::vector<std::string>{std::string(SkillAngType2File(4)->png)});
  EXPECT_EQ(rangJoined(faults),
            "rows row (7, 1): area kind 27 has no range picture entry\n"
            "rows row (7, 2): the range picture " + std::string(SkillAngType2File(4)->png) +
                " of area kind 4 does not ship\n");
}

}  // namespace
}  // namespace orv::app::bdef
