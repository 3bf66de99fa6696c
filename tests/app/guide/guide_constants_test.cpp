// The guide constants: one entity per battle event name wherever the battle
// library's names are also in view, and the exact snapshot node names.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "app/guide/GuideConstants.h"

namespace orv::app {
namespace battle_view {
// The battle screens read the battle library's names unqualified; the guide's
// must then be the same entities, not rivals.
using namespace orv::app::battle;
static_assert(BattleGuideEvent_BattleOver == 2 && BattleGuideEvent_BattleWin == 3 && BattleGuideEvent_BattleLoss == 4);
static_assert(BattleGuideEvent_EnemyInFmt == 1 && BattleGuideEvent_EnemyPreSkill == 5 &&
              BattleGuideEvent_ReachTime == 6 && BattleGuideEvent_ReachPos == 7 && BattleGuideEvent_BSettleMent == 8);
}  // namespace battle_view

namespace {

TEST(GuideConstants, OnlyTheListedNodeNamesWantASnapshot) {
  const std::set<std::string_view> distinct(NeedScreenshotGuideNodeLst.begin(), NeedScreenshotGuideNodeLst.end());
  EXPECT_EQ(distinct.size(), NeedScreenshotGuideNodeLst.size());
  for (std::string_view name : NeedScreenshotGuideNodeLst) EXPECT_TRUE(needScreenshotGuideNode(name)) << name;
  for (std::string_view name :
       {"HeroBase_4", "EquipSlot_4", "heroBase_1", "HeroBase_1 ", "task_receive_", "", "HeroBase_"})
    EXPECT_FALSE(needScreenshotGuideNode(name)) << name;
}

}  // namespace
}  // namespace orv::app
