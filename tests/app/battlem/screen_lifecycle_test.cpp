// The battle screen's hold on the client while it is open: the battle's
// frame rate, its bus listeners, and what it gives back when it closes.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/EventNames.h"

namespace orv::app::battlem_test {
namespace {

using BattleScreenLifecycle = BattleFixture;

TEST_F(BattleScreenLifecycle, TheScreenDrawsAt48AndGivesTheClientBackAsItCloses) {
  int exits = 0;
  ObjNotificationM->addEventListener(Battle_Exit_Event, [&](EventData*) { ++exits; }, ListenerKey("test"));
  BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, {1, 1}));
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 48);
  load();
  ASSERT_TRUE(screen() && screen()->uiC());
  EXPECT_EQ(ObjNotificationM->listenerCount(Battle_Save_BLog_Event), 1u);
  director->setTimeScale(2.3);

  // A campaign battle keeps no replay: the save request sends nothing.
  EXPECT_FALSE(screen()->saveBLog());
  for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
  pump();
  EXPECT_FALSE(screen());
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 32);
  EXPECT_DOUBLE_EQ(director->scheduler().getTimeScale(), 1);
  EXPECT_EQ(ObjNotificationM->listenerCount(Battle_Save_BLog_Event), 0u);
  EXPECT_EQ(exits, 1);
  ObjNotificationM->postEvent(Battle_Save_BLog_Event);  // reaches nobody
  ObjNotificationM->removeEventListener(Battle_Exit_Event, ListenerKey("test"));
}

}  // namespace
}  // namespace orv::app::battlem_test
