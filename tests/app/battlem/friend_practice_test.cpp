// A friendly challenge the friend accepted: until the line-up screen exists
// the shell fights the practice battle at once, on the practice stage, with
// the saved practice line-up or else the main one; without the friend's
// side or own heroes nothing starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "app/FriendPractice.h"
#include "app/common/GameplayConstants.h"
#include "app/models/friend/FriendM.h"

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
  peer.push("msgid_P_FRIEND_CHLG_ACK", accepted().dump());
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
