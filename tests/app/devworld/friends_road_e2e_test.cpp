// The friends end to end: the built client enters the main city of the
// built server, whose friends.json gives the player three friends (two
// with a waiting gift), two requests and three recommendations. The menu
// bar's "Fendofriend" opens the friends screen once the friend data is in;
// the player collects a gift (and is offered to give it back), gives the
// one-key gift, accepts a request, asks a recommended player, who accepts
// at once, searches that player, and deletes a friend from her detail. The friends tab is drawn by the software
// renderer into ORVANE_SHOT_DIR, or "friends-shots" in the working folder.
#include <gtest/gtest.h>

#include <string>

#include "app/MenuM.h"
#include "app/common/GameplayConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/VitM.h"
#include "app/models/friend/FriendM.h"
#include "app/uitab/friend/friendDB/FriendDBs.h"
#include "app/uitab/friend/friendView/myAddFriend.h"
#include "app/uitab/friend/friendView/myFriendDetail.h"
#include "app/uitab/friend/uiFriendController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app {
namespace {

class FriendsRoad : public DevServerClient {
 protected:
  FriendsRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  uiFriendController* openFriends() {
    MenuM->clickMenu("Fendofriend");
    runFor(0.5);
    auto ui = screen("uiFriend");
    return ui ? dynamic_cast<uiFriendController*>(ui->getControler()) : nullptr;
  }
  template <class T>
  T* dialog() {
    auto ui = screen("uiFriend");
    return ui && ui->getLayer() ? firstOn<T>(*ui->getLayer()) : nullptr;
  }
  ShotKeeper shots{*director, "friends-shots"};
};

TEST_F(FriendsRoad, TheFriendsScreenFollowsTheServersFriendsRequestsAndGifts) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return friendM->hasData(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(friendM->getFriendNum(), 3);
  EXPECT_EQ(friendM->getReqNum(), 2);
  EXPECT_EQ(friendM->getFriSendVitCanAcpNum(), 2);

  uiFriendController* fs = openFriends();
  ASSERT_NE(fs, nullptr);
  EXPECT_EQ(fs->tab(), uiFriendController::kFriends);
  ASSERT_EQ(fs->friends()->rows().size(), 3u);
  EXPECT_TRUE(fs->markerShown());
  EXPECT_FALSE(fs->noFriendShown());
  // Online first, then the waiting gifts: Bramble (online, gift), 青苔 (gift), Tansy.
  EXPECT_EQ(fs->friends()->rows()[0]->nickname(), "荆棘");
  EXPECT_EQ(fs->friends()->rows()[1]->nickname(), "青苔");
  runFor(2.5);  // the bars fade in
  EXPECT_GT(shots.keep("friends_screen.png", engine::Rect(226, 70, 700, 490)), 20u);

  // Collecting Bramble's gift: two stamina and the offer to give back.
  const int64_t vit = Player->getVitM()->getVit();
  friendBase& bramble = *fs->friends()->rows()[0];
  ASSERT_TRUE(bramble.button()->isEnabled());
  tapNode(*bramble.touchArea());
  ASSERT_TRUE(until([&] { return friendM->getAcceptNum() == 1; }, 30.0, 1.0 / 32));
  EXPECT_EQ(Player->getVitM()->getVit(), vit + 2);
  runFor(0.5);
  ASSERT_NE(dialog<friendBackSendVitDB>(), nullptr);
  EXPECT_EQ(dialog<friendBackSendVitDB>()->giverId(), 900201);
  // Declined: nothing is sent, and the one-key gift below still reaches Bramble.
  tapNode(*dialog<friendBackSendVitDB>()->cBtn());
  runFor(0.8);
  EXPECT_EQ(friendM->getSendNum(), 0);

  // The one-key gift: all three friends.
  EXPECT_EQ(fs->oneKeyInfo().toSendNum, 3);
  fs->oneKeyTap();
  runFor(0.5);
  ASSERT_NE(dialog<friendOneKeyVitDB>(), nullptr);
  tapNode(*dialog<friendOneKeyVitDB>()->sBtn());
  ASSERT_TRUE(until([&] { return friendM->getSendNum() == 3; }, 30.0, 1.0 / 32));
  EXPECT_EQ(fs->oneKeyInfo().toSendNum, 0);
  EXPECT_EQ(fs->sendLeftText(), std::to_string(friendM->getSendLimit() - 3));

  // The requests tab: accept the higher-level request (霜叶, 35, before Ember, 27).
  fs->chooseTab(uiFriendController::kRequests);
  runFor(0.3);
  ASSERT_NE(fs->morePanel(), nullptr);
  ASSERT_EQ(fs->morePanel()->requests()->rows().size(), 2u);
  auto* first = dynamic_cast<friendBaseWait*>(fs->morePanel()->requests()->rows()[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nickname(), "霜叶");
  tapNode(*first->acceptButton());
  ASSERT_TRUE(until([&] { return friendM->getFriendNum() == 4; }, 30.0, 1.0 / 32));
  runFor(0.3);
  EXPECT_EQ(fs->friends()->rows().size(), 4u);
  EXPECT_EQ(fs->morePanel()->requests()->rows().size(), 1u);

  // Recommendations, asked once; Juniper accepts at once.
  fs->chooseTab(uiFriendController::kRecommendations);
  ASSERT_TRUE(until([&] { return fs->morePanel()->recommendations()->hasRows(); }, 30.0, 1.0 / 32));
  fs->chooseTab(uiFriendController::kRequests);
  fs->chooseTab(uiFriendController::kRecommendations);
  runFor(0.3);
  auto& rows = fs->morePanel()->recommendations()->rows();
  ASSERT_EQ(rows.size(), 3u);
  friendBaseRefer* juniper = nullptr;
  for (auto& r : rows)
    if (r->id() == 900220) juniper = dynamic_cast<friendBaseRefer*>(r.get());
  ASSERT_NE(juniper, nullptr);
  tapNode(*juniper->button());
  ASSERT_TRUE(until([&] { return friendM->getFriendObjByID(900220) != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(friendM->getFriendNum(), 5);
  runFor(0.3);
  EXPECT_EQ(fs->friends()->rows().size(), 5u);

  // A search by nickname shows the found player, now a friend: no add.
  fs->morePanel()->searchField()->setText("杜松");
  fs->morePanel()->find();
  ASSERT_TRUE(until([&] { return dialog<myAddFriend>() != nullptr; }, 30.0, 1.0 / 32));
  myAddFriend* found = dialog<myAddFriend>();
  EXPECT_EQ(found->id(), 900220);
  EXPECT_FALSE(found->canAdd());
  EXPECT_EQ(found->gradeName(), "tab_27");  // a ladder score of 1300
  runFor(0.5);  // the card's pop: until it ends the card is still growing from nothing
  tapNode(*found->closeButton());
  ASSERT_TRUE(until([&] { return dialog<myAddFriend>() == nullptr; }, 30.0, 1.0 / 32));

  // Tansy's detail, from the server's profile; deleting her, confirmed.
  fs->chooseTab(uiFriendController::kFriends);
  runFor(0.3);
  friendBase* tansy = nullptr;
  for (auto& r : fs->friends()->rows())
    if (r->id() == 900203) tansy = r.get();
  ASSERT_NE(tansy, nullptr);
  // The row may stand below the list's fold: touched directly.
  tansy->simulateTouch(engine::ui::TouchEventType::Began);
  tansy->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return dialog<myFriendDetail>() && dialog<myFriendDetail>()->shown(); }, 30.0, 1.0 / 32));
  myFriendDetail* detail = dialog<myFriendDetail>();
  EXPECT_EQ(detail->headerValues()[0], "艾菊");
  EXPECT_EQ(detail->headerValues()[3], "310");
  runFor(0.5);
  tapNode(*detail->button(myFriendDetail::kDelete));
  runFor(0.3);
  ASSERT_NE(dialog<friendDelDB>(), nullptr);
  tapNode(*dialog<friendDelDB>()->sBtn());
  ASSERT_TRUE(until([&] { return friendM->getFriendObjByID(900203) == nullptr; }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([&] { return dialog<myFriendDetail>() == nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(friendM->getFriendNum(), 4);
  EXPECT_EQ(fs->friends()->rows().size(), 4u);
}

}  // namespace
}  // namespace orv::app
