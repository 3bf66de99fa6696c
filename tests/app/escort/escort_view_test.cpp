// The escort view table: each grade's armatures, name, colour and aura, the
// grades outside 1 to 5, the number colours and the roads' count and scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/escort/EscortViewProp.h"

namespace orv::app::escort_view_test {
namespace {

namespace view = EscortViewProp;

// Armature names are built from the grade number, so grade 3 must give yasong_3 and ys_3.
TEST(EscortViewProp, EachGradeHasItsArmaturesNameColourAndAura) {
  struct Case {
    int grade;
    const char* cn;
    const char* en;
    engine::Color3B color;
    const char* aura;
  };
  for (const Case& c : std::vector<Case>{
           {1, "普通队伍", "Common", {255, 255, 255}, "10%"},
           {2, "精良队伍", "Fine", {0, 255, 0}, "20%"},
           {3, "卓越队伍", "Superior", {2, 186, 255}, "30%"},
           {4, "史诗队伍", "Epic", {255, 0, 255}, "40%"},
           {5, "传奇队伍", "Legendary", {255, 255, 0}, "50%"},
       }) {
    SCOPED_TRACE(c.grade);
    const auto row = view::getGradeByType(c.grade);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->grade, c.grade);
    EXPECT_EQ(row->armName, "yasong_" + std::to_string(c.grade));
    EXPECT_EQ(row->armNameAct, "ys_" + std::to_string(c.grade));
    EXPECT_EQ(row->path, "res/uitab/uiEscort/animations/");
    // Without a language argument the name must match the row's own, whichever language the build
    // uses; the two explicit calls below pin both languages.
    EXPECT_EQ(row->CN, view::getCNByType(c.grade));
    EXPECT_EQ(view::getCNByType(c.grade, "cn"), c.cn);
    EXPECT_EQ(view::getCNByType(c.grade, "en"), c.en);
    EXPECT_EQ(row->txtColor, c.color);
    EXPECT_EQ(view::getGradeColor(c.grade), c.color);
    // The aura's figure leads, the word of the build's language follows.
    EXPECT_EQ(row->addAttr.rfind(c.aura, 0), 0u) << row->addAttr;
    EXPECT_GT(row->addAttr.size(), std::string(c.aura).size());
  }
}

TEST(EscortViewProp, GradesOutsideTheTableHaveNoRow) {
  // Covers both neighbours of the valid range, a negative number and one too large for 32 bits.
  for (int64_t grade : {int64_t{0}, int64_t{6}, int64_t{-1}, int64_t{1} << 40}) {
    SCOPED_TRACE(grade);
    EXPECT_FALSE(view::getGradeByType(grade));
    EXPECT_FALSE(view::getCNByType(grade));
    EXPECT_FALSE(view::getCNByType(grade, "en"));
    // The colour lookup has no empty result and falls back to white. Grade 1 is white as well, so
    // the colour alone cannot tell a caller that a grade is unknown.
    EXPECT_EQ(view::getGradeColor(grade), engine::Color3B::white());
  }
}

TEST(EscortViewProp, NumberColoursAndRoads) {
  EXPECT_EQ(view::getNumTxtColor("coinColor"), (engine::Color3B{254, 255, 121}));
  EXPECT_EQ(view::getNumTxtColor("magicStoneColor"), (engine::Color3B{3, 210, 228}));
  EXPECT_EQ(view::getNumTxtColor("goldColor"), (engine::Color3B{16, 158, 255}));
  // Unlike the grade colour, an unknown number colour comes back empty, so callers have to handle
  // a missing value here.
  EXPECT_FALSE(view::getNumTxtColor("stoneColor"));
  EXPECT_EQ(view::getEscortRoadNum(), 4);
  EXPECT_DOUBLE_EQ(view::getFrontRoadScale(), 1.15);
  EXPECT_DOUBLE_EQ(view::getBackRoadScale(), 0.85);
}

}  // namespace
}  // namespace orv::app::escort_view_test
