// What the rules say of the feature-unlock table and the loading tips, over
// the shipped files.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/props/buildopenprop.h"
#include "app/props/loadingtipsprop.h"

namespace orv::app::props {
namespace {

TEST(BuildOpenProp, EveryRowIsAFeatureOfItsOwnIdWithALevelANameAndADescription) {
  const auto& t = buildopenprop();
  // An empty table would pass the loop below without a single check.
  ASSERT_GT(t.rowCount(), 0u);
  for (const auto& row : t.rows()) {
    SCOPED_TRACE(row.BuildID);
    EXPECT_GE(row.BuildID, EBK_Item);
    EXPECT_LE(row.BuildID, EBK_SkyArena);
    // Comparing addresses demands that the lookup return this very row, so two rows sharing a
    // BuildID could not both pass.
    EXPECT_EQ(t.getProp(row.BuildID), &row);
    EXPECT_GE(row.OpenLevel, 1);
    EXPECT_GE(row.EqualLvlIdx, 1);
    EXPECT_GE(row.IID, 0);
    EXPECT_FALSE(row.Name.cn.empty());
    EXPECT_FALSE(row.Name.en.empty());
    EXPECT_FALSE(row.Dsc.cn.empty());
    EXPECT_FALSE(row.Dsc.en.empty());
  }
  EXPECT_EQ(t.getProp(0), nullptr);
  // One past the highest id must find nothing, just as 0 must; together they close the range
  // checked in the loop.
  EXPECT_EQ(t.getProp(EBK_SkyArena + 1), nullptr);
}

TEST(BuildOpenProp, TheAcademyAndTheArenaOpenWhereTheServerOpensThem) {
  const auto* academy = buildopenprop().getProp(EBK_Talent);
  // Fatal, because the following lines dereference the pointer.
  ASSERT_NE(academy, nullptr);
  EXPECT_EQ(academy->OpenLevel, 38);
  EXPECT_EQ(academy->EqualLvlIdx, 20);
  EXPECT_EQ(academy->IconID, 7);
  EXPECT_EQ(academy->Name.cn, "天赋研究院");
  EXPECT_EQ(academy->Name.en, "Academy");
  EXPECT_EQ(academy->Dsc.en, "Donate your items and unlock various welfares here!");
  const auto* arena = buildopenprop().getProp(EBK_Arena);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->OpenLevel, 8);
  EXPECT_EQ(arena->EqualLvlIdx, 15);
  EXPECT_EQ(arena->IID, 0);
  EXPECT_EQ(arena->ISID, 0);
  EXPECT_EQ(arena->IconID, 8);
  EXPECT_EQ(arena->Name.cn, "竞技场");
  EXPECT_EQ(arena->Name.en, "Arena");
  EXPECT_EQ(arena->Dsc.cn, "纯粹的实力碰撞，想知道谁的战力最强，搭配最牛，考验各种智慧极限，来这里挑战吧!");
}

TEST(BuildOpenProp, EveryKeyTheRouterGatesOnHasARow) {
  // The list mixes the OPEN keys with plain building kinds, as both are looked up in the same
  // table. The check is not fatal, so one run reports all the missing keys by number.
  for (int key : {OSTREL_OPEN, TOUCHGOLD_OPEN, LADDER_OPEN, ESCORT_OPEN, TALENT_OPEN, SHOP_OPEN, MID_SPEINS_OPEN,
                  SPEINS_OPEN, MINE_OPEN, EBK_Arena, EBK_Union})
    EXPECT_NE(buildopenprop().getProp(key), nullptr) << key;
}

TEST(LoadingTipsProp, TipsAreNumberedFromOneWithoutGapsAndSayTheirTextInBothLanguages) {
  const auto& t = loadingtipsprop();
  ASSERT_GE(t.rowCount(), 2u);
  // Finding a row for each id from 1 to the row count is enough to prove the numbering: with N
  // rows and N different ids found, no row is left over that could carry another number.
  for (int id = 1; id <= static_cast<int>(t.rowCount()); ++id) {
    SCOPED_TRACE(id);
    const auto* row = t.getProp(id);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Msg.cn.empty());
    EXPECT_FALSE(row->Msg.en.empty());
  }
}

}  // namespace
}  // namespace orv::app::props
