// The campaign's chapter table over the shipped file: every chapter holds
// seven main stages, ending where the battle controls and the campaign read
// their gates.
#include <gtest/gtest.h>

#include "app/props/instancechapterprop.h"

namespace orv::app::props {
namespace {

TEST(InstanceChapterProp, ChaptersRunInOrderSevenStagesEachWithNamesInBothLanguages) {
  const auto& t = instancechapterprop();
  ASSERT_EQ(t.rowCount(), 16u);
  int position = 0;
  for (const auto& row : t.rows()) {
    SCOPED_TRACE(row.ChapterID);
    // Counting along with the rows demands ids 1 to 16 in file order, without gaps or repeats.
    EXPECT_EQ(row.ChapterID, ++position);
    // Stage numbers run on through the campaign, so chapter 16 ends at 112.
    EXPECT_EQ(row.EndID, 7 * row.ChapterID);
    // Chapter 5 alone ends on a sub-stage.
    EXPECT_EQ(row.EndSID, row.ChapterID == 5 ? 1 : 0);
    EXPECT_EQ(row.OpenLvl, 1);
    EXPECT_FALSE(row.Name.cn.empty());
    EXPECT_FALSE(row.Name.en.empty());
  }
}

TEST(InstanceChapterProp, TheGatesOfTheBattleControlsSitAtSevenTwentyOneAndFiftySix) {
  const auto& t = instancechapterprop();
  EXPECT_EQ(t.endID(1), 7);
  EXPECT_EQ(t.endSID(1), 0);
  EXPECT_EQ(t.endID(3), 21);
  EXPECT_EQ(t.endID(8), 56);
  // A chapter without a row counts as ending at (0, 0).
  EXPECT_EQ(t.endID(0), 0);
  EXPECT_EQ(t.endID(17), 0);
  EXPECT_EQ(t.endSID(17), 0);
}

TEST(InstanceChapterProp, AStageBelongsToTheFirstChapterEndingAtOrAfterIt) {
  const auto& t = instancechapterprop();
  struct Case {
    int stage, chapter;
  };
  // Both sides of a border are asked: 7 still belongs to chapter 1 and 8 opens chapter 2. Stage
  // 113 lies past the last end and gives 0, which means no chapter.
  for (const Case c : {Case{1, 1}, Case{7, 1}, Case{8, 2}, Case{21, 3}, Case{22, 4}, Case{112, 16}, Case{113, 0}}) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(t.getChapterID(c.stage), c.chapter);
  }
}

// The row is complete apart from chapter number 0, so the refusal comes from the range. This keeps
// 0 free for the lookup's "no chapter" answer.
TEST(InstanceChapterProp, AChapterNumberOutsideTheRangeIsRefused) {
  const auto r = InstanceChapterProp::load(R"({"table": "instancechapterprop", "keys": ["ChapterID"],
    "columns": [{"name": "ChapterID", "type": "int"}, {"name": "EndID", "type": "int"},
                {"name": "EndSID", "type": "int"}, {"name": "Name_CN", "type": "text"},
                {"name": "Name_EN", "type": "text"}, {"name": "OpenLvl", "type": "int"}],
    "rows": [[0, 7, 0, "一", "One", 1]]})",
                                           "instancechapterprop.json");
  EXPECT_FALSE(r.errors.empty());
}

}  // namespace
}  // namespace orv::app::props
