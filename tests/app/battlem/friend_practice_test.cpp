// A friendly challenge the friend accepted opens the line-up of the practice
// fight, whose OK fights the friend's side on the practice stage; without a
// line-up screen the practice fight starts at once with the saved practice
// line-up or else the main one, and without the friend's side or own heroes
// nothing starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "app/FriendPractice.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/friend/FriendM.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/ui/lineupController.h"

namespace orv::app::friend_practice_test {
namespace {

using nlohmann::json;

json accepted() {
  return {{"ExtType", 0},
          {"PvpData",
           {{"PlayerID", 501},
            {"Nickname", "Bramble"},
            {"HeroIf", {{{"ID", 5}, {"Lvl", 30}, {"Star", 3}, {"Color", 30}, {"FmtIdx", 1}}}}}}};
}

class FriendPractice : public battlem_test::BattleFixture {};

TEST_F(FriendPractice, AnAcceptedChallengeFightsTheFriendsSideOnThePracticeStage) {
  connect();
  friendM->initNetworkLis();
  LineUp practice;
  practice.set(2, SlotRecord{Player->getID(), 8});  // one of the file's heroes, where two may stand
  FmtM->setFriendPK(practice);
  peer.push("msgid_P_FRIEND_CHLG_ACK", accepted().dump());
  for (int i = 0; i < 200 && !(LINEUP_DEF && LINEUP_DEF->FMT); ++i) pump();
  ASSERT_TRUE(LINEUP_DEF);
  EXPECT_EQ(LINEUP_DEF->TYPE, LINEUP_TYPE_FRIENDPK);
  const std::vector<std::string> screens = ScenesM->realNamesOf(lineupController::kScreenName);
  ASSERT_EQ(screens.size(), 1u);
  auto* lineup = dynamic_cast<lineupController*>(ScenesM->screenOf(screens[0])->getControler());
  ASSERT_NE(lineup, nullptr);
  lineup->onOk();
  for (int i = 0; i < 8; ++i) pump();
  // A place is free: the screen asks first, and its OK fights.
  LineupDB* ask = nullptr;
  for (const auto& c : ScenesM->screenOf(screens[0])->getLayer()->getChildren())
    if (auto* d = dynamic_cast<LineupDB*>(c.get())) ask = d;
  ASSERT_NE(ask, nullptr);
  EXPECT_NE(BattleM->pvpType, EPVP_Study);
  tapNode(*(ask->sBtn()));
  for (int i = 0; i < 200 && BattleM->pvpType != EPVP_Study; ++i) pump();
  ASSERT_EQ(BattleM->pvpType, EPVP_Study);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{FRIEND_CHLG_INS_ID, 0}));
  EXPECT_EQ(BattleM->params.encItemData, "");
}

TEST_F(FriendPractice, WithoutTheFriendsSideOrOwnHeroesNothingStarts) {
  friendM->setPvpData(json::object());
  EXPECT_FALSE(startFriendPractice());
  friendM->setPvpData(accepted());
  FmtM->setFriendPK(LineUp());
  FmtM->setNormal(LineUp());
  EXPECT_FALSE(startFriendPractice());
  EXPECT_NE(BattleM->pvpType, EPVP_Study);
}

}  // namespace
}  // namespace orv::app::friend_practice_test
