// The mystery shop's messages: the eight pushes taken for the main city
// through a loopback game server, and the appliers of the shop screen's,
// the line-ups' and the main city's replies with their writes and events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/models/BagM.h"
#include "app/network/MsgID.h"
#include "app/privateShop/PrivateShopFixture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using orv::test::ScriptedTcpPeer;

class ShopMessages : public PrivateShopFixture {
 protected:
  // Pushes `body` as `name` and waits until `done`.
  void push(const char* name, const Json& body, const std::function<bool()>& done) {
    peer.sendFrame(ScriptedTcpPeer::idOf(name), 0, body.dump());
    // A fatal failure returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(until(done));
  }
};

// One guard's story told in order: each push builds on the state left by the one before, so the
// steps cannot be moved about freely.
TEST_F(ShopMessages, ThePushesReachTheModelThroughTheCitysRegistrations) {
  ASSERT_NO_FATAL_FAILURE(connect());
  priShopM->setListenNetWork(&owner);
  EXPECT_EQ(owner.ids.size(), 8u);
  // The first guard is the player, which makes the later change of guard the loss of the player's
  // own post.
  const int64_t me = Player->getID();

  // A new shop record, then a re-timing of the stay.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_MYSTERYSHOP_NTF", shop(0, 1800, guard(me, 3)),
                               [&] { return count(TOWER_PRISHOP_RESET_TIME) == 1; }));
  EXPECT_TRUE(priShopM->isOpen());
  EXPECT_EQ(last(TOWER_PRISHOP_RESET_TIME)->payload, (Json{{"subStayTime", 1800}}));
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_RESETTIME_NTF", Json{{"StayTime", 600}, {"TrgrType", 2}, {"FirstRefrT", serverAt(0)}},
                               [&] { return count(TOWER_PRISHOP_RESET_TIME) == 2; }));
  EXPECT_EQ(last(TOWER_PRISHOP_RESET_TIME)->payload, (Json{{"subStayTime", 600}}));
  at(1);
  priShopM->onLoopByOneSecond();
  // The re-timed stay of 600 seconds runs from the same arrival, so one second in leaves 599.
  EXPECT_EQ(priShopM->getLastStayTimes(), 599);

  // The guard's team: another guard's changes nothing, the guard's own replaces it.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_MSHOPGDFMT_NTF", Json{{"GdPID", 5}, {"HeroFmt", {{"HeroLst", Json::array()}}}},
                               [&] { return true; }));
  // The guard from the shop record has one hero, so a size of 2 shows that this push has landed.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_MSHOPGDFMT_NTF",
                               Json{{"GdPID", me}, {"HeroFmt", {{"HeroLst", {{{"HeroID", 12}, {"FmtIdx", 1}}, {{"HeroID", 13}, {"FmtIdx", 2}}}}}}},
                               [&] { return priShopM->getPlayer()->getFmt().size() == 2; }));
  EXPECT_EQ(priShopM->getPlayer()->getFmt()[1].HeroID, 13);
  // The push carries no Num, so the hero count has to come from the length of the list.
  EXPECT_EQ(priShopM->getPlayer()->data().PublicIf.HeroNum, 2);

  // The guard's public data, the challenger count and the term.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_GDPLAYER_UIF_NTF",
                               Json{{"BaseIf", {{"MID", 3}, {"Nickname", "Aster"}, {"Lvl", 41}, {"UnionNi", "Oaks"}, {"UnionID", 8}}}},
                               [&] { return count(PRIVATE_SHOP_GD_UNIONINFO) == 1; }));
  EXPECT_EQ(last(PRIVATE_SHOP_GD_UNIONINFO)->payload, (Json{{"unionName", "Oaks"}}));
  EXPECT_EQ(priShopM->getPlayer()->getLvl(), 41);
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_GET_CHLG_PNUM_ACK", Json{{"ErrCode", 0}, {"BtNum", 4}},
                               [&] { return count(kShopChallengerCountEvent) == 1; }));
  EXPECT_EQ(priShopM->getBtNum(), 4);
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_GDPLAYER_GDTIME_NTF", Json{{"GdTime", 99}},
                               [&] { return count(PRIVATE_SHOP_GDPLAER_GDTIME) == 1; }));
  EXPECT_EQ(priShopM->getPlayer()->getTime(), 99);

  // The guard changes: the player lost the post.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_CHGGDPLAYER_NTF", Json{{"GdPlayerIf", guard(78, 4, 0, 3600, "Rook")}},
                               [&] { return count(PRIVATE_SHOP_CWATCH) == 1; }));
  // The payload describes the new guard: isSelf is false and the name is Rook's, not the player's.
  EXPECT_EQ(last(PRIVATE_SHOP_CWATCH)->payload, (Json{{"isFadeOut", true}, {"isSelf", false}, {"nickName", "Rook"}}));
  // The average refresh goes out because the player was the guard; a change between two other
  // players posts none.
  EXPECT_EQ(count(PRIVATE_SHOP_AVG_REFRE), 1);
  // The new record says LastGdPID 0, so the last guard is taken from the one being replaced.
  EXPECT_EQ(priShopM->getLastID(), me);

  // A fight result with an error still goes to the settlement, without a prompt.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_MSHOPBTOVER_NTF", Json{{"ErrCode", 12}, {"BLIdx", 44}},
                               [&] { return count(PRIVATE_SHOP_MSHOPBTOVER_NTF) == 1; }));
  EXPECT_TRUE(prompts.empty());
  // The battle log index is stored although the reply has an error, so the settlement can still
  // refer to the fight.
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 44);
  EXPECT_EQ(count(Battle_Save_BLog_Event), 1);
  // The reply travels whole under "data", which lets the receiver read the error code itself.
  EXPECT_EQ(last(PRIVATE_SHOP_MSHOPBTOVER_NTF)->payload["data"]["ErrCode"], 12);
  // A won fight moves the guard term.
  ASSERT_NO_FATAL_FAILURE(push("msgid_P_MSHOPBTOVER_NTF",
                               Json{{"ErrCode", 0}, {"BLIdx", 45}, {"BOIf", {{"BRet", 1}, {"GdPlayerIf", {guard(me, 9)}}}}},
                               [&] { return count(PRIVATE_SHOP_MSHOPBTOVER_NTF) == 2; }));
  // The term comes from the guard record inside the result and replaces the 4 that Rook's record
  // brought.
  EXPECT_EQ(priShopM->curMShopIdx, 9);
}

TEST_F(ShopMessages, ARetimingWhileTheMerchantIsAwayLeavesItAway) {
  // The merchant came 4000 seconds ago for 1800, so the visit ended 2200 seconds before the start.
  priShopM->init(shop(-4000, 1800, guard(0, 1)));
  ASSERT_FALSE(priShopM->isOpen());
  // The applier is called directly, so no connection is needed and its effects are there on
  // return.
  shopPushes::stayRetimed(Json{{"StayTime", 1800}, {"TrgrType", 1}, {"FirstRefrT", serverAt(0)}});
  EXPECT_EQ(last(TOWER_PRISHOP_RESET_TIME)->payload, (Json{{"subStayTime", 1800}}));
  priShopM->onLoopByOneSecond();
  // The new times alone would make the merchant present, with 1800 seconds left. Presence is not
  // regained by a re-timing; that takes a new record through init().
  EXPECT_FALSE(priShopM->isOpen());
  EXPECT_EQ(priShopM->getLastStayTimes(), 0);
  // A re-timing without its times changes nothing.
  shopPushes::stayRetimed(Json{{"StayTime", "soon"}});
  // The text in StayTime does not read as a number and FirstRefrT is missing, so the countdown
  // keeps its earlier value.
  EXPECT_EQ(priShopM->getSubStayTime(), 1800);
}

// The reply brings a full grid, but at most the bought cell is taken from it, while the currencies
// and the bag count are written for every successful reply.
TEST_F(ShopMessages, APurchaseReplySetsCurrenciesAndBagAndTheCellOnlyWhenItsStateChanged) {
  priShopM->init(shop(0, 1800, guard(0, 1)));
  struct Case {
    const char* label;
    int shopType, gridIdx, newState;
    bool cellChanged;
  };
  // The states are compared with what the model holds at that moment. Cell 1 starts on sale, so
  // state 1 changes nothing in the first case and 0 changes it in the second; the cases therefore
  // depend on their order.
  const Case cases[] = {
      {"the same state", SHOP_TYPE_MYSTERY, 1, 1, false},
      {"sold out now", SHOP_TYPE_MYSTERY, 1, 0, true},
      {"the soul branch", SHOP_TYPE_HEROCHIP, 2, 0, true},
      {"a cell the grid lacks", SHOP_TYPE_MYSTERY, 99, 0, false},
  };
  int64_t gold = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    Json cells = Json::array();
    // These cells differ from the model's on purpose: cell 2 is on sale again and cell 3 has lost
    // its activity flag. Copying the whole reply would show up in the comparison with the earlier
    // grid.
    for (int i = 1; i <= 3; ++i)
      cells.push_back(c.shopType == SHOP_TYPE_MYSTERY ? cell(1000 + i, i == c.gridIdx ? c.newState : 1)
                                                      : chipCell(2000 + i, i == c.gridIdx ? c.newState : 1));
    // A copy is taken, since the reply may change the model's own list.
    const auto before = (c.shopType == SHOP_TYPE_MYSTERY ? priShopM->getItmeInfo() : chipShopM->getItmeInfo());
    // The gold differs in each case, 499 down to 496, so a value left over from the previous reply
    // cannot pass.
    --gold;
    auto out = shopReplies::applyBuyItem(Json{{"ShopType", c.shopType},
                                             {"GridIdx", c.gridIdx},
                                             {"Shopif", {{"ItemInfo", cells}}},
                                             {"CurCoin", 900},
                                             {"CurGold", gold},
                                             {"CurHeroChip", 70},
                                             {"CurGoodIf", {{"ID", 22001}, {"Num", 6}}}});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->changedCell.has_value(), c.cellChanged);
    const auto& after = c.shopType == SHOP_TYPE_MYSTERY ? priShopM->getItmeInfo() : chipShopM->getItmeInfo();
    if (!c.cellChanged) {
      EXPECT_EQ(after, before);
    } else {
      // GridIdx counts from 1 and the list from 0, so cell 2 is after[1].
      EXPECT_EQ(after[static_cast<size_t>(c.gridIdx - 1)].SelOutSt, c.newState);
    }
    EXPECT_EQ(Player->getGold(), gold);
    EXPECT_EQ(Player->getCoin(), 900);
    EXPECT_EQ(Player->getHeroChip(), 70);
    // Each of the four replies says 6 and the bag still holds 6, so the reply sets the count and
    // does not add to it.
    EXPECT_EQ(BagM->getNumById(22001), 6);
    EXPECT_EQ(count(BAG_ADD_GOODS), 1);
  }
  // A reply with an error writes nothing.
  EXPECT_FALSE(shopReplies::applyBuyItem(Json{{"ErrCode", 3}, {"CurGold", 1}}));
  // The error reply offered a gold of 1; the 496 of the last case has to stand.
  EXPECT_EQ(Player->getGold(), gold);
}

TEST_F(ShopMessages, ARefreshOfTheOtherTabUpdatesItsModelAndNamesIt) {
  priShopM->init(shop(0, 1800, guard(0, 1)));
  // This copy of the grid shop's cells proves later that refreshing the soul branch left the other
  // model alone.
  const auto grid = priShopM->getItmeInfo();
  auto type = shopReplies::applyRefresh(
      Json{{"ShopType", SHOP_TYPE_HEROCHIP},
           {"Shopif", {{"RefrNum", 3}, {"ItemInfo", {chipCell(2101), chipCell(2102), chipCell(2103)}}, {"Num", 3}}},
           {"CurGold", 321}});
  ASSERT_TRUE(type);
  // The type is returned so that the caller can tell which tab the reply was for, even when
  // another one is showing.
  EXPECT_EQ(*type, SHOP_TYPE_HEROCHIP);
  EXPECT_EQ(chipShopM->getRefreshCount(), 3);
  // Unlike a purchase, a refresh replaces the whole list: two cells become three.
  ASSERT_EQ(chipShopM->getItmeInfo().size(), 3u);
  EXPECT_EQ(chipShopM->getItmeInfo()[0].ID, 2101);
  EXPECT_EQ(priShopM->getItmeInfo(), grid);
  EXPECT_EQ(Player->getGold(), 321);
  // The price follows the count just written: three refreshes put the soul branch at 400.
  EXPECT_EQ(chipShopM->getRefreshCost(), 400);
}

TEST_F(ShopMessages, TheDividendPollOfAnotherGuardIsDroppedAndTheCurrentOnesAddsTheHours) {
  priShopM->init(shop(0, 7200, guard(77, 1, serverAt(0))));
  at(1800);
  // The reply names player 78 while 77 holds the post, so it is late or foreign and must not post
  // figures for the wrong guard.
  EXPECT_FALSE(shopReplies::applyGuardDividend(Json{{"GdPIf", {{"PlayerID", 78}}}, {"EncCoin", 5}, {"EncGold", 1}}));
  EXPECT_EQ(count(PRIVATE_SHOP_SET_ENC), 0);
  EXPECT_TRUE(shopReplies::applyGuardDividend(
      Json{{"GdPIf", {{"PlayerID", 77}, {"MID", 4}, {"Lvl", 42}, {"Nickname", "Wren"}}}, {"EncCoin", 5}, {"EncGold", 1}}));
  // An hour on guard earns 500000 coins and 250 gold, so 1800 seconds give 250000 and 125. The
  // reply's own 5 and 1 are added on top, making 250005 and 126.
  EXPECT_EQ(last(PRIVATE_SHOP_SET_ENC)->payload,
            (Json{{"coin", 250005}, {"gold", 126}, {"mid", 4}, {"lvl", 42}, {"nickName", "Wren"}}));
  // No player guard: nothing.
  priShopM->init(shop(0, 7200, guard(0, 1)));
  // The ids agree here, 0 and 0, so the refusal rests on there being no player guard and not on a
  // mismatch.
  EXPECT_FALSE(shopReplies::applyGuardDividend(Json{{"GdPIf", {{"PlayerID", 0}}}, {"EncCoin", 5}}));
}

TEST_F(ShopMessages, AChallengeReplySetsTheGoldAndOnlyAnAcceptedOneStartsTheFight) {
  priShopM->init(shop(0, 1800, guard(77, 1)));
  // A busy guard refuses the fight through ExType; there is no ErrCode, so the reply still counts
  // as read and has a result.
  auto refused = shopReplies::applyChallenge(Json{{"CurGold", 80}, {"ExType", MSHOP_CHLG_GDPLAYER_BUSYING_TYPE}, {"BtType", 1}});
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->accepted);
  // The gold is written before or apart from the verdict, so a refused challenge updates it too.
  EXPECT_EQ(Player->getGold(), 80);
  EXPECT_FALSE(priShopM->getFigthData());
  // A refusal must leave no fight data and no fight type behind, or a battle could be taken as
  // pending.
  EXPECT_FALSE(priShopM->CurPvpType);
  auto accepted = shopReplies::applyChallenge(Json{{"CurGold", 60}, {"ExType", 0}, {"BtType", 1}});
  ASSERT_TRUE(accepted && accepted->accepted);
  EXPECT_EQ(accepted->BtType, 1);
  EXPECT_EQ(Player->getGold(), 60);
  ASSERT_TRUE(priShopM->getFigthData());
  // The reply itself is kept as the fight data, where BtType can be read later.
  EXPECT_EQ((*priShopM->getFigthData())["BtType"], 1);
  EXPECT_EQ(priShopM->CurPvpType, EPVP_Mshop);
}

TEST_F(ShopMessages, TheRecordMarkerFollowsTheNewestFightAgainstTheGuard) {
  const int64_t me = Player->getID();
  // Builds a log list from pairs of index and time, all against the same defender, and reads it
  // the way a reply is read.
  auto logs = [&](std::vector<std::pair<int64_t, int64_t>> idxTime, int64_t beChlg) {
    Json list = Json::array();
    for (auto [idx, t] : idxTime)
      list.push_back({{"LogIf", {{"Idx", idx}, {"ChlgID", 5}, {"BeChlgID", beChlg}, {"ChlgTime", t}, {"ChlgRlt", 0}}}});
    return shopReplies::readLogs(Json{{"LogLst", list}});
  };
  priShopM->init(shop(0, 1800, guard(me, 1)));
  // The newest fight is 7, at time 300. It differs from the index passed, 3, so the marker shows;
  // passing 7 hides it.
  EXPECT_TRUE(shopReplies::recordMarkerShown(logs({{3, 100}, {7, 300}, {5, 200}}, me), 3));
  EXPECT_FALSE(shopReplies::recordMarkerShown(logs({{3, 100}, {7, 300}}, me), 7));
  EXPECT_FALSE(shopReplies::recordMarkerShown(logs({{3, 100}}, 55), 0));  // fights against others
  // Without an index to compare with, the marker stays hidden even though a fight against the
  // player exists.
  EXPECT_FALSE(shopReplies::recordMarkerShown(logs({{7, 300}}, me), std::nullopt));
  EXPECT_TRUE(shopReplies::readLogs(Json::object()).empty());
  EXPECT_TRUE(shopReplies::newRecordMarkerShown());
  priShopM->init(shop(0, 1800, guard(77, 1)));
  // The same log that could raise the marker is ignored once player 77 is the guard: the marker
  // belongs to the player's own post.
  EXPECT_FALSE(shopReplies::recordMarkerShown(logs({{7, 300}}, me), 3));
  EXPECT_FALSE(shopReplies::newRecordMarkerShown());
}

TEST_F(ShopMessages, TheBreakDownTheGuardQueryAndTheSavedGuardTeam) {
  // The second item has text for its ID. It is passed over without failing the reply, and the
  // first item and the chips are still written.
  EXPECT_TRUE(shopReplies::applyBreakDown(
      Json{{"ErrCode", 0}, {"CurHeroChip", 930}, {"LeftIf", {{{"ID", 22001}, {"Num", 2}}, {{"ID", "x"}}}}}));
  EXPECT_EQ(Player->getHeroChip(), 930);
  EXPECT_EQ(BagM->getNumById(22001), 2);
  EXPECT_FALSE(shopReplies::applyBreakDown(Json{{"ErrCode", 9}, {"CurHeroChip", 1}}));
  EXPECT_EQ(Player->getHeroChip(), 930);

  priShopM->init(shop(0, 1800, guard(0, 1)));
  // The reply carries a valid guard along with the error, so the monsters staying on shows that
  // the error code is checked first.
  EXPECT_FALSE(shopReplies::applyGuardQuery(Json{{"ErrCode", 4}, {"GdPlayerIf", guard(77, 2)}}));
  EXPECT_FALSE(priShopM->isPlayer());
  EXPECT_TRUE(shopReplies::applyGuardQuery(Json{{"ErrCode", 0}, {"GdPlayerIf", guard(77, 2)}}));
  EXPECT_TRUE(priShopM->isPlayer());
  EXPECT_EQ(last(PRIVATE_SHOP_CWATCH)->payload["isFadeOut"], true);

  GuardHero h;
  h.HeroID = 21;
  h.FmtIdx = 4;
  // The same hero is given twice, and both entries are kept: the team is stored as listed and
  // HeroNum follows its length.
  shopReplies::applyGuardTeamSaved({h, h});
  EXPECT_EQ(priShopM->getPlayerFmt()->size(), 2u);
  EXPECT_EQ(priShopM->getPlayer()->data().PublicIf.HeroNum, 2);
  EXPECT_EQ(count(PRIVATE_SHOP_SET_FMT), 1);
}

TEST_F(ShopMessages, TheRequestsGoOutAsBuilt) {
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_TRUE(shopRequests::send(shopRequests::buyItem(3, SHOP_TYPE_HEROCHIP)));
  ASSERT_TRUE(shopRequests::send(shopRequests::breakDown({{31001, 2}, {31002, 5}})));
  ASSERT_TRUE(shopRequests::send(shopRequests::personalLogs(true)));
  // The three requests go out in order on one connection, so once the last has arrived the other
  // two can be read without waiting.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_GET_MSHOP_PERLOG_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_BUYITEM_REQ").at(0), (Json{{"GridIdx", 3}, {"ShopType", SHOP_TYPE_HEROCHIP}}));
  // Num is the number of entries in the list, 2, and not the 7 pieces they add up to.
  EXPECT_EQ(bodies("msgid_P_BREAK_DOWN_HC_REQ").at(0),
            (Json{{"Num", 2}, {"GoodsLst", {{{"ID", 31001}, {"Num", 2}}, {{"ID", 31002}, {"Num", 5}}}}}));
  // The flag true goes out as OpenType 0, which is easy to get backwards.
  EXPECT_EQ(bodies("msgid_P_GET_MSHOP_PERLOG_REQ").at(0), (Json{{"OpenType", 0}}));
  EXPECT_FALSE(shopRequests::refresh(SHOP_TYPE_MYSTERY).spinner);
  EXPECT_FALSE(shopRequests::guardQuery().spinner);
  // This body is checked as built, without sending it.
  EXPECT_EQ(shopRequests::guardFightStart(77).body, (Json{{"EnemyID", 77}, {"PvpType", EPVP_Mshop}}));
}

}  // namespace
}  // namespace orv::app::models_test
