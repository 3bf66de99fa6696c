// The friends model on the virtual clock: the day's limits by reputation,
// the load with its day test and its hostile entries, the order of the
// list, the one-key plans and the day change; its protocol against a
// loopback game server: the open request, deletes, refusals, accepts, gifts
// to several friends and collections with the gift-back offer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/events/FriendEvents.h"
#include "app/common/LangM.h"
#include "app/common/GameplayConstants.h"
#include "support/ScreenFixture.h"
#include "app/models/VitM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/friend/FriendNetwork.h"
#include "app/models/talentM.h"
#include "app/network/MsgID.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Checks the friends model without opening a screen, in two ways: the first tests hand replies
// straight to friendM and read its state, the later ones push the same kinds of message through a
// loopback peer. Both end in the same model, whose notices are collected in posted and read
// through names(). Protocol tests call start first, and host as well where toasts or gift-back
// offers are checked. Times are server seconds, because the model decides by date whether a count
// or a gift belongs to today.
Json base(int64_t id, const std::string& name, int lvl, int mid = 10036) {
  return {{"PlayerID", id}, {"Nickname", name}, {"Lvl", lvl}, {"MID", mid}, {"VipLvl", 1}, {"Score", 10}, {"Rank", 3}};
}

// The defaults describe the plainest friend: offline, no gift waiting, and never gifted, since a
// time of 0 is not today.
Json entry(int64_t id, const std::string& name, int lvl, int online = FRIEND_OFFLINE_FLAG, int gift = NOT_GIVE_VIT_FLAG,
           int64_t lastGift = 0) {
  return {{"OnlineFlag", online}, {"GVFlag", gift}, {"FriIf", {{"LstGiveVitT", lastGift}}}, {"PlayerIf", base(id, name, lvl)}};
}

// The record list in the constructor decides which notices names() can see; a notice left out of
// it would go unnoticed by the exact comparisons in the tests.
class FriendModelTest : public ScreenFixture {
 protected:
  FriendModelTest() {
    record({FRIEND_MARKER_SHOW, SEND_OR_ACCEPT, FRIEND_INC_OR_CUT, FRIEND_ADD_SUCCESS, FRIEND_NEW_WAIT,
            FRIEND_SEND_VIT_SUCCESS, FRIEND_DETAIL_UPDATA});
  }
  // Server seconds now.
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // Both day times are set from sendT, so the sent and the collected count are valid or outdated
  // together. FriNum follows the list's size; tests that need another count overwrite it.
  Json ack(Json friends, int64_t sendT, int sent = 2, int got = 1) {
    return {{"GiveVitNum", sent}, {"LstGiveVitT", sendT}, {"GetVitNum", got}, {"LstGetVitT", sendT},
            {"FriNum", friends.size()}, {"FriendLst", friends}, {"ReqFNum", 0}, {"ReqLst", Json::array()},
            {"AddFriNum", 0}, {"AddFriLst", Json::array()}};
  }
  // Dated now, so `sent` holds as today's count. The ASSERT ends only this helper when it fails,
  // not the calling test.
  void load(Json friends, int sent = 0) { ASSERT_TRUE(friendM->takeFriendLst(ack(std::move(friends), now(), sent))); }
  // Needs a loaded list, since getFriendLst returns null before the first load.
  std::vector<int64_t> order() {
    std::vector<int64_t> out;
    for (const auto& f : *friendM->getFriendLst()) out.push_back(f.id);
    return out;
  }
  // Empties posted as it reads, so each call returns only the notices since the one before. A call
  // whose result is dropped serves to clear what the setup posted.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& p : posted) out.push_back(ObjNotification::upper(p.name));
    posted.clear();
    return out;
  }
  // A host and a screen that note what the protocol asked of them.
  void host() {
    // alive stands for the life of the screen behind the two callbacks: once a test resets it, the
    // protocol must treat the host as gone.
    friendM->network()->setUic(FriendHost{alive, [this](const std::string& t) { toasts.push_back(t); },
                                          [this](int64_t id, int64_t gained) { offers.emplace_back(id, gained); }},
                               std::nullopt);
  }
  // Waiting for the open request makes sure the connection is up and the client has asked before a
  // test pushes anything.
  void start() {
    connect();
    friendM->initNetworkLis();
    ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_OPEN_FRIEND_REQ").empty(); }));
  }
  // Pushes a message and waits until the client's handler of it ran.
  void push(const std::string& name, const Json& body) {
    bool handled = false;
    // Registered before the message is sent, so that its arrival cannot be missed.
    NetworkM->regExtCB(*MsgID::idOf(name), [&handled](MsgData&) { handled = true; });
    peer.push(name, body.dump());
    ASSERT_TRUE(until([&] { return handled; })) << name;
  }

  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::vector<std::string> toasts;
  std::vector<std::pair<int64_t, int64_t>> offers;
};

TEST_F(FriendModelTest, TheDailyLimitsFollowTheReputationLevel) {
  struct Case {
    std::optional<int> rept;
    // Up to level 69 the cases fit 10 plus one for every ten levels: 9 gives 10, 10 gives 11, and
    // 69 gives 10 + 6 = 16. At 70 the limit is 20, not 17. With no reputation known it is 10.
    int limit;
  } cases[] = {{9, 10}, {10, 11}, {69, 16}, {70, 20}, {std::nullopt, 10}};
  for (const auto& c : cases) {
    if (c.rept) talentM->setReptLv(*c.rept);
    else talentM->clear();
    EXPECT_EQ(friendM->getSendLimit(), c.limit) << (c.rept ? *c.rept : -1);
    EXPECT_EQ(friendM->getAcceptLimit(), c.limit) << (c.rept ? *c.rept : -1);
  }
}

TEST_F(FriendModelTest, TheDaysCountsCountOnlyOnTheirServerDate) {
  struct Case {
    int64_t at;
    // 86400 seconds is one full day, so that case lands on another date at whatever hour the test
    // runs.
    int sent;
  } cases[] = {{now(), 4}, {now() - 86400, 0}, {0, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(friendM->takeFriendLst(ack(Json::array(), c.at, 4, 3)));
    EXPECT_EQ(friendM->getSendNum(), c.sent) << c.at;
    // The collected count is 3 in the reply and shares the time of the sent count, so it must drop
    // to 0 in the same cases.
    EXPECT_EQ(friendM->getAcceptNum(), c.sent ? 3 : 0) << c.at;
  }
  // A gift time of 0 is never today.
  load(Json::array({entry(5, "Elm", 9)}));
  EXPECT_FALSE(friendM->getFriendObjByID(5)->getIsToday());
}

TEST_F(FriendModelTest, NothingIsKnownBeforeTheFirstLoad) {
  EXPECT_EQ(friendM->getFriendLst(), nullptr);
  EXPECT_EQ(friendM->getFriendNum(), 0);
  EXPECT_EQ(friendM->getReqNum(), 0);
  EXPECT_TRUE(friendM->getIsAddID().empty());
  // Changes that arrive before the first load must be dropped: there is no list to hold them, and
  // they must not create one.
  friendM->addReqPlayer(base(7, "Ash", 3));
  friendM->friendSendVit(7);
  EXPECT_EQ(friendM->getReqNum(), 0);
  EXPECT_EQ(friendM->getFriSendVitCanAcpNum(), 0);
  EXPECT_FALSE(friendM->hasData());
}

TEST_F(FriendModelTest, UnreadableEntriesAreSkippedWithALogLine) {
  orv::test::LogCapture logs;
  // Five entries, of which one has no player block, one has text for an id and one repeats id 5: 5
  // - 3 = 2 remain, and one bad entry does not spoil the rest.
  Json bad = Json::array({entry(5, "Elm", 9), {{"OnlineFlag", 1}},                       // no player block
                          entry(6, "Oak", 4), {{"PlayerIf", {{"PlayerID", "seven"}}}},  // wrong type
                          entry(5, "Elm", 9)});                                         // repeated
  Json a = ack(bad, now());
  a["FriNum"] = 5;
  ASSERT_TRUE(friendM->takeFriendLst(a));
  EXPECT_EQ(friendM->friends().size(), 2u);
  EXPECT_TRUE(logs.contains("friend"));
  // A reply without a list changes nothing.
  EXPECT_FALSE(friendM->takeFriendLst(Json{{"FriNum", 3}}));
  // The list from the previous load is still in place, as the refused reply must not clear it.
  EXPECT_EQ(friendM->friends().size(), 2u);
  // The count names how many of the list count.
  a = ack(Json::array({entry(1, "A", 1), entry(2, "B", 2), entry(3, "C", 3)}), now());
  // Three entries but a count of 2: the list is cut to the count.
  a["FriNum"] = 2;
  ASSERT_TRUE(friendM->takeFriendLst(a));
  EXPECT_EQ(friendM->friends().size(), 2u);
}

TEST_F(FriendModelTest, TheListSortsByOnlineThenGiftThenLevel) {
  load(Json::array({entry(1, "A", 50, FRIEND_OFFLINE_FLAG, GIVE_VIT_FLAG), entry(2, "B", 10, FRIEND_ONLINE_FLAG),
                    entry(3, "C", 30, FRIEND_ONLINE_FLAG, GIVE_VIT_FLAG), entry(4, "D", 40, FRIEND_ONLINE_FLAG),
                    entry(5, "E", 60, FRIEND_OFFLINE_FLAG)}));
  // Online 3, 4 and 2 come first, with 3 ahead for its waiting gift and 4 (level 40) before 2
  // (level 10). Among the offline, 1 precedes 5 in spite of its lower level, because the gift
  // weighs more.
  EXPECT_EQ(order(), (std::vector<int64_t>{3, 4, 2, 1, 5}));
  // Once online, 5 passes 4 by level 60 against 40 but stays behind 3, which has a gift waiting.
  friendM->setFriendOnline(5, true);
  EXPECT_EQ(order(), (std::vector<int64_t>{3, 5, 4, 2, 1}));
}

TEST_F(FriendModelTest, TheOneKeyPlanTakesTheFirstUngiftedWithinTheDaysGifts) {
  talentM->setReptLv(1);  // 10 a day
  struct Case {
    int sent;      // gifts already sent today
    int ungifted;  // friends not gifted today
    int gifted;    // friends gifted today
    // toSend is the smaller of 10 - sent and the ungifted, and last is what remains of the day.
    // With 7 sent and 5 ungifted: 3 to send, 0 left; with 5 sent and 2 ungifted: 2 to send, 3
    // left.
    int toSend, last;
  } cases[] = {{7, 5, 1, 3, 0}, {5, 2, 3, 2, 3}, {10, 4, 0, 0, 0}, {6, 0, 0, 0, 4}};
  for (const auto& c : cases) {
    Json list = Json::array();
    // The gifted friends are online and of higher level, so they sort ahead of the others and the
    // plan has to step over them.
    for (int i = 0; i < c.gifted; ++i) list.push_back(entry(100 + i, "G", 80 - i, FRIEND_ONLINE_FLAG, 2, now()));
    // Levels fall as ids rise (50, 49, ...), so the sorted order is 200, 201, ... and the planned
    // ids can be checked by index.
    for (int i = 0; i < c.ungifted; ++i) list.push_back(entry(200 + i, "U", 50 - i));
    load(list, c.sent);
    friendM->getFriendLst();
    const auto plan = friendM->doOneKey();
    EXPECT_EQ(plan.toSendNum, c.toSend) << c.sent << "/" << c.ungifted;
    EXPECT_EQ(plan.lastNum, c.last) << c.sent << "/" << c.ungifted;
    // Stops here on a wrong size, since the loop below indexes the list.
    ASSERT_EQ(plan.friendsLst.size(), static_cast<size_t>(c.toSend));
    for (int i = 0; i < c.toSend; ++i) EXPECT_EQ(plan.friendsLst[i], 200 + i);
  }
}

TEST_F(FriendModelTest, TheDayChangeDropsEveryWaitingGiftOnce) {
  load(Json::array({entry(1, "A", 5, 1, GIVE_VIT_FLAG), entry(2, "B", 5, 1, GIVE_VIT_FLAG), entry(3, "C", 5),
                    entry(4, "D", 5, 2, GIVE_VIT_FLAG)}),
       3);
  names();
  friendM->passToday();
  // One notice for each of the three waiting gifts (A, B and D; C has none), then a single marker
  // update at the end.
  EXPECT_EQ(names(), (std::vector<std::string>{"SEND_OR_ACCEPT", "SEND_OR_ACCEPT", "SEND_OR_ACCEPT", "FRIEND_MARKER_SHOW"}));
  EXPECT_EQ(friendM->getFriSendVitCanAcpNum(), 0);
  EXPECT_EQ(friendM->getSendNum(), 0);
}

Json ok(Json body) {
  body["ErrCode"] = 0;
  return body;
}

TEST_F(FriendModelTest, TheProtocolAsksAtOnceAndTakesTheReply) {
  start();
  EXPECT_EQ(bodies("msgid_P_OPEN_FRIEND_REQ").at(0), (Json{{"Ext", 0}}));
  names();
  push("msgid_P_OPEN_FRIEND_ACK", ok(ack(Json::array({entry(5, "Elm", 9)}), now())));
  EXPECT_TRUE(friendM->hasData());
  EXPECT_EQ(names(), (std::vector<std::string>{"FRIEND_MARKER_SHOW"}));
}

TEST_F(FriendModelTest, RepliesAndNoticesChangeTheListAsTheServerSays) {
  start();
  host();
  push("msgid_P_OPEN_FRIEND_ACK", ok(ack(Json::array({entry(5, "Elm", 9), entry(6, "Oak", 12)}), now())));
  names();
  // Delete: the record goes from the list and the lookup; the count is the reply's.
  push("msgid_P_ADDORDEL_FRIEND_ACK", ok({{"Flag", DEL_FRIEND_FLAG}, {"PlayerID", 5}, {"ExType", 0}, {"FriNum", 7}}));
  EXPECT_EQ(friendM->getFriendObjByID(5), nullptr);
  EXPECT_EQ(friendM->friends().size(), 1u);
  EXPECT_EQ(friendM->getFriendNum(), 7);
  EXPECT_EQ(names(), (std::vector<std::string>{"FRIEND_INC_OR_CUT", "FRIEND_MARKER_SHOW"}));
  // An add: asked, then refused: askable again.
  push("msgid_P_ADDORDEL_FRIEND_ACK", ok({{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 40}, {"ExType", 0}, {"FriNum", 7}}));
  EXPECT_TRUE(friendM->isAsked(40));
  EXPECT_EQ(toasts.back(), getLangTxt("添加好友成功，等待对方处理"));
  // This reply has no FriNum, and the count must stay at 7. The player was asked before, so this
  // attempt must not mark 41 as asked.
  push("msgid_P_ADDORDEL_FRIEND_ACK", ok({{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 41}, {"ExType", ADD_SAME_FRIEND_TWICE}}));
  EXPECT_EQ(toasts.back(), getLangTxt("您已添加过该玩家！"));
  EXPECT_FALSE(friendM->isAsked(41));
  push("msgid_P_REFUSE_FRIEND_NTF", ok({{"PlayerID", 40}}));
  EXPECT_FALSE(friendM->isAsked(40));
  EXPECT_EQ(friendM->getFriendNum(), 7);
  // An accept whose player has no avatar is ignored whole.
  Json zero = entry(50, "Nil", 3);
  zero["PlayerIf"]["MID"] = 0;
  // The count of 9 must be ignored along with the player, so nothing from the message may be
  // applied before the entry has been checked.
  push("msgid_P_ACCEPT_FRIEND_NTF", ok({{"FriendIf", zero}, {"FriNum", 9}}));
  EXPECT_EQ(friendM->getFriendObjByID(50), nullptr);
  EXPECT_EQ(friendM->getFriendNum(), 7);
  // A valid entry lets the count through, even though 2 is lower than the 7 held before.
  push("msgid_P_ACCEPT_FRIEND_NTF", ok({{"FriendIf", entry(51, "Ivy", 3)}, {"FriNum", 2}}));
  ASSERT_NE(friendM->getFriendObjByID(51), nullptr);
  EXPECT_EQ(friendM->getFriendNum(), 2);
  // A request arrives; a removal notice names a friend.
  names();
  push("msgid_P_ADD_FRIEND_NTF", ok({{"BaseIf", base(60, "Fern", 8)}}));
  EXPECT_EQ(friendM->getReqNum(), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"FRIEND_NEW_WAIT", "FRIEND_MARKER_SHOW"}));
  push("msgid_P_DEL_FRIEND_NTF", ok({{"PlayerID", 6}, {"FriNum", 1}}));
  EXPECT_EQ(friendM->getFriendObjByID(6), nullptr);
  EXPECT_EQ(friendM->getFriendNum(), 1);
}

TEST_F(FriendModelTest, AGiftToSeveralSetsEachTimeAndTheCountFromTheReply) {
  start();
  push("msgid_P_OPEN_FRIEND_ACK", ok(ack(Json::array({entry(5, "Elm", 9), entry(6, "Oak", 12), entry(7, "Yew", 3)}), now())));
  names();
  const int64_t t = now();
  Json entries = Json::array();
  for (int64_t id : {5, 7}) entries.push_back({{"FriIf", {{"LstGiveVitT", t}}}, {"PlayerIf", base(id, "x", 1)}});
  // GiveVitNum is the day's total and not an increase: the load gave 2, and two more gifts make 4.
  // CurValue is likewise the new stamina itself.
  push("msgid_P_GVIE_VIT_ACK", ok({{"GiveVitNum", 4}, {"LstGiveVitT", t}, {"FriendIf", entries},
                                   {"EncIf", {{"ID", 3}, {"CurValue", 44}, {"Param2", 120}}}}));
  EXPECT_EQ(friendM->getSendNum(), 4);
  EXPECT_TRUE(friendM->getFriendObjByID(5)->getIsToday());
  EXPECT_FALSE(friendM->getFriendObjByID(6)->getIsToday());
  EXPECT_TRUE(friendM->getFriendObjByID(7)->getIsToday());
  EXPECT_EQ(Player->getVitM()->getVit(), 44);
  // Two friends were gifted, yet one reply posts one notice.
  EXPECT_EQ(names(), (std::vector<std::string>{"FRIEND_SEND_VIT_SUCCESS"}));
}

TEST_F(FriendModelTest, ACollectionOffersTheGiftBackOnlyWhereAGiftMayGo) {
  talentM->setReptLv(1);
  start();
  host();
  const int64_t t = now();
  push("msgid_P_OPEN_FRIEND_ACK",
       ok(ack(Json::array({entry(5, "Elm", 9, 1, GIVE_VIT_FLAG), entry(6, "Oak", 9, 1, GIVE_VIT_FLAG, t)}), t, 3)));
  // The stamina values below are written relative to this one, so the test does not depend on the
  // fixture's starting stamina.
  const int64_t before = Player->getVitM()->getVit();
  names();
  push("msgid_P_GET_VIT_ACK", ok({{"PlayerID", 5}, {"GetVitNum", 2}, {"LstGetVitT", t},
                                  {"EncIf", {{"ID", 3}, {"CurValue", before + 2}, {"Param2", 60}}}}));
  ASSERT_EQ(offers.size(), 1u);
  // The offer names the friend who gave and the 2 points gained, the step from before to before +
  // 2.
  EXPECT_EQ(offers[0], std::make_pair(int64_t{5}, int64_t{2}));
  EXPECT_EQ(friendM->getAcceptNum(), 2);
  EXPECT_EQ(names(), (std::vector<std::string>{"SEND_OR_ACCEPT", "FRIEND_MARKER_SHOW"}));
  // Already gifted today: no offer.
  push("msgid_P_GET_VIT_ACK", ok({{"PlayerID", 6}, {"GetVitNum", 3}, {"LstGetVitT", t},
                                  {"EncIf", {{"ID", 3}, {"CurValue", before + 4}, {"Param2", 60}}}}));
  EXPECT_EQ(offers.size(), 1u);
  EXPECT_EQ(friendM->getFriSendVitCanAcpNum(), 0);
  // The day's gifts used up: no offer either, and no host: nothing shown.
  friendM->friendSendVit(5);
  // 10 is the limit at reputation level 1. Friend 5 has still not been gifted today, so the
  // used-up limit is the one reason for no offer.
  friendM->setSendNum(10);
  push("msgid_P_GET_VIT_ACK", ok({{"PlayerID", 5}, {"GetVitNum", 4}, {"LstGetVitT", t},
                                  {"EncIf", {{"ID", 3}, {"CurValue", before + 6}, {"Param2", 60}}}}));
  EXPECT_EQ(offers.size(), 1u);
  alive.reset();
  // With gifts to spare again, only the missing host can hold the offer back.
  friendM->setSendNum(0);
  friendM->friendSendVit(5);
  push("msgid_P_GET_VIT_ACK", ok({{"PlayerID", 5}, {"GetVitNum", 5}, {"LstGetVitT", t},
                                  {"EncIf", {{"ID", 3}, {"CurValue", before + 8}, {"Param2", 60}}}}));
  EXPECT_EQ(offers.size(), 1u);
  // The stamina is taken over even with no host: only the offer depends on the screen.
  EXPECT_EQ(Player->getVitM()->getVit(), before + 8);
}

}  // namespace
}  // namespace orv::app::models_test
