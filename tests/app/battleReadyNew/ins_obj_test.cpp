// An instance as the pre-battle screen reads it: its row's texts and costs,
// its enemies once each with the boss apart, its shown drops, and the
// campaign's record of stars and fights.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ModelsFixture.h"
#include "app/models/instance/InsObj.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class InsObjTest : public ModelsFixture {};

TEST_F(InsObjTest, TheEnemiesComeOnceEachWithTheBossNamedAndTheRowsLevelColourAndStar) {
  const ShowMonsterTable first = insObjOf(1, 0).getShowMonster();
  ASSERT_EQ(first.entries.size(), 3u);
  EXPECT_EQ(first.entries[0].first, 10001);
  EXPECT_EQ(first.entries[2].first, 10002);
  ASSERT_TRUE(first.BossID);
  EXPECT_EQ(*first.BossID, 10002);
  const ShowMonster* m = first.find(10003);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Lvl, 1);
  EXPECT_EQ(m->Color, 10);
  EXPECT_EQ(m->Star, 1);
  EXPECT_NE(m->ModelID, 0);
  EXPECT_FALSE(m->CurHP);
  // 1-1 has no boss; the bridge shows its wave's level and colour.
  EXPECT_FALSE(insObjOf(1, 1).getShowMonster().BossID);
  const ShowMonsterTable bridge = insObjOf(1, 2).getShowMonster();
  ASSERT_FALSE(bridge.entries.empty());
  EXPECT_EQ(bridge.entries[0].second.Lvl, 3);
  EXPECT_EQ(bridge.entries[0].second.Color, 20);
  // An instance the table lacks shows nothing and costs nothing.
  const InsObj missing = insObjOf(999, 0);
  EXPECT_FALSE(missing.getProp());
  EXPECT_TRUE(missing.getShowMonster().entries.empty());
  EXPECT_TRUE(missing.getInsItem().empty());
  EXPECT_EQ(missing.name(), "");
}

TEST_F(InsObjTest, TheRecordGivesStarsAndFightsAndTheRowItsDropsWithoutTheHiddenOnes) {
  orv::test::setCampaign(1, 1);
  orv::test::winStage(1, 2, 3, 2);
  const InsObj bridge = insObjOf(1, 2);
  EXPECT_EQ(bridge.getData().score, 3);
  EXPECT_EQ(bridge.getLpNum(), 2);
  EXPECT_EQ(bridge.getInsItem(), (std::vector<int>{12001, 10001}));
  EXPECT_EQ(bridge.name(), props::languageIsEnglish() ? "Ambush at the Broken Bridge" : "断桥伏兵");
  EXPECT_EQ(insObjOf(2, 1).getData().score, 0);  // not reached yet
}

}  // namespace
}  // namespace orv::app::models_test
