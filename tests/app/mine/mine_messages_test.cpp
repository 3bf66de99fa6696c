// The mine messages against a scripted game server: the registration and
// the first requests, each handler's writes and events, the request bodies
// the screens and the line-up send, and error replies that never reach the
// model.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/models/HeroM.h"
#include "app/models/mine/MineRequests.h"
#include "app/network/MsgID.h"
#include "app/mine/MineFixture.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/PlayerEvents.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Runs the mine model against the fixture's peer. A test loads the model, registers its handlers
// through listen(), sends a server message with pushed() and then reads the model, the recorded
// events and the request bodies. Some tests call a handler directly when the network adds nothing
// to the case. Counts of events and requests accumulate during a test, so checks for something new
// compare with a count taken beforehand.
class MineMessages : public MineFixture {
 protected:
  // The order counts: setListenNetWork sends the first requests itself, so the connection must be
  // up and the model loaded by then. A fatal failure in here ends only this function, which is why
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void listen() {
    ASSERT_NO_FATAL_FAILURE(connect());
    mineM->init(block());
    mineM->setListenNetWork(&owner);
  }
  // Pushes a message and waits until its handler has posted `event`.
  void pushed(const std::string& name, Json body, std::string_view event) {
    // The body is taken by value, so the caller's message is not changed. Error code 0 marks the
    // reply as a success; a refused one has to be pushed by hand.
    body["ErrCode"] = 0;
    // Counted before the push, so an event of the same name from an earlier message cannot end the
    // wait too soon.
    const size_t before = count(event);
    peer.push(name, body.dump());
    ASSERT_TRUE(until([&] { return count(event) > before; })) << name;
  }
  // Three successful defences of robbing players and what else the list holds.
  Json logs(int held, const std::vector<Json>& more = {}) {
    Json lst = Json::array();
    // Held entries take the indices from 1 and robbers from 701: logs(3) holds records 1 to 3 by
    // players 701 to 703. Entries in `more` need other indices, because the model keeps its
    // records by index.
    for (int i = 1; i <= held; ++i) lst.push_back(defLog(i, 700 + i, 0));
    for (const auto& e : more) lst.push_back(e);
    // The length is read before the list is moved from.
    const size_t n = lst.size();
    return {{"Num", n}, {"LogLst", std::move(lst)}};
  }
};

TEST_F(MineMessages, TheCityRegistersSixteenHandlersAndAsksQuietlyFromTheMineLevel) {
  ASSERT_NO_FATAL_FAILURE(listen());
  // The expected order is part of the check: the IDs are compared as a sequence, not as a set.
  const std::vector<int> order = {
      MsgID::msgid_P_RECOMMEND_HERO_ACK, MsgID::msgid_P_MINE_ACK,          MsgID::msgid_P_SEARCH_ROB_PLAYER_ACK,
      MsgID::msgid_P_GET_MINE_INFO_ACK,  MsgID::msgid_P_CHANGE_MINE_FMT_ACK, MsgID::msgid_P_MINE_GET_HEROFMT_ACK,
      MsgID::msgid_P_RCV_MINE_ENC_ACK,   MsgID::msgid_P_SH_MINE_NTF,       MsgID::msgid_P_OPEN_HM_ACK,
      MsgID::msgid_P_HELP_MINE_ACK,      MsgID::msgid_P_BUY_ENERGY_ACK,    MsgID::msgid_P_MINE_SH_4_FRIORUN_ACK,
      MsgID::msgid_P_GET_DEFENSE_MLOG_ACK, MsgID::msgid_P_NEW_DEFENSE_MLOG_NTF, MsgID::msgid_P_RCV_ENERGY_ACK,
      MsgID::msgid_P_RCV_MINE_ROB_ENC_ACK};
  EXPECT_EQ(owner.ids, order);
  // The log request is the one waited for, and by its arrival the request for open mines must be
  // there as well, each exactly once.
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_GET_DEFENSE_MLOG_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_OPEN_HM_REQ"), (std::vector<Json>{Json{{"Ext", 0}}}));
  EXPECT_EQ(bodies("msgid_P_GET_DEFENSE_MLOG_REQ"), (std::vector<Json>{Json{{"Ext", 0}}}));

  // Below the mine level only the handlers are registered.
  peer.clearFrames();
  // Level 1 lies below the level at which mines open. A second owner is used so that its IDs are
  // counted apart from the first registration.
  Player->init({{"ID", kMe}, {"Lvl", 1}, {"VipLvl", 0}});
  ScreenTestOwner second;
  mineM->setListenNetWork(&second);
  EXPECT_EQ(second.ids.size(), 16u);
  // Something that must not happen cannot be waited for, so a few rounds of pumping give a wrong
  // request the chance to show up.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_OPEN_HM_REQ").empty());
}

TEST_F(MineMessages, ASearchTakesTheTargetAndCountsAStaleDayOnTop) {
  ASSERT_NO_FATAL_FAILURE(listen());
  struct Case {
    const char* name;
    int64_t lstHuntT;
    int64_t hunts;
  };
  // The reply says 7 in both cases. If the last hunt was today the count is taken as it is; if it
  // was 86400 seconds earlier, this search is added and the model holds 8.
  for (const Case& c : {Case{"today", serverNow(), 7}, Case{"yesterday", serverNow(-86400), 8}}) {
    SCOPED_TRACE(c.name);
    Json found = {{"ExtType", 0},
                  {"StartBtT", serverNow(-1)},
                  {"LstHuntT", c.lstHuntT},
                  {"HuntNum", 7},
                  {"CurCoin", 4321},
                  {"MineInfo", mineInfo(1, {position(0, 801, serverNow(-100))})},
                  {"EnemyLst", Json::array({enemy(801, {unit(1, 0)})})}};
    // An unclaimed award and a kill are put in place first, so that their absence afterwards is
    // the work of the new target.
    mineM->setPlunderAwardFlag(true);
    mineM->addPlunderMineKill(5);
    ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_SEARCH_ROB_PLAYER_ACK", found, MINE_PLUNDER_PLAYER));
    EXPECT_EQ(mineM->getHuntNum(), c.hunts);
    EXPECT_TRUE(mineM->getHasPlunderMine());
    EXPECT_EQ(mineM->getStartBtT(), serverNow(-1));
    EXPECT_FALSE(mineM->getPlunderAwardFlag());
    EXPECT_TRUE(mineM->getPlunderMineKillLst().empty());
    EXPECT_EQ(*mineM->getMyHPMP(), Json::array());
    EXPECT_EQ(mineM->getEnergyHeroHm(801), Json::array({unit(1, 0)}));
    EXPECT_EQ(Player->getCoin(), 4321);
    mineM->setHeroIfByID(3, unit(3, 1));  // a battle since
    // Leaves hit points of the player's own team behind, so that the next pass, and the empty
    // search after the loop, have something to reset.
    mineM->setMyHPMP(Json::array({unit(3, 1)}));
  }
  // Nothing found: the coins and the start change, the target stays.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_SEARCH_ROB_PLAYER_ACK",
                                 {{"ExtType", 1}, {"StartBtT", serverNow()}, {"CurCoin", 4000}}, MINE_PLUNDER_PLAYER));
  EXPECT_EQ(Player->getCoin(), 4000);
  EXPECT_EQ(mineM->getStartBtT(), serverNow());
  // The reply carries no HuntNum, so the 8 from the pass before stays. Enemy 801 also keeps its
  // hit points, while those of the player's own team are reset even though nothing was found.
  EXPECT_EQ(mineM->getHuntNum(), 8);
  EXPECT_EQ(mineM->getEnergyHeroHm(801), Json::array({unit(1, 0)}));
  EXPECT_EQ(*mineM->getMyHPMP(), Json::array());
}

TEST_F(MineMessages, InvitationsCountOnlyOpenMinesWithoutThePlayerAndArriveLatestFirst) {
  ASSERT_NO_FATAL_FAILURE(listen());
  // A mine of time type 1 lasts 3600 seconds and this one started just as long ago, so it sits
  // exactly on the boundary, where it already counts as over.
  const Json ended = mineInfo(1, {position(0, 601, serverNow(-3600))});                            // ends now
  const Json joined = mineInfo(2, {position(0, 602, serverNow(-60)), position(1, kMe, serverNow(-30))});  // 6 h
  const Json open = mineInfo(3, {position(0, 603, serverNow(-60))});                                 // 12 h
  ASSERT_NO_FATAL_FAILURE(
      pushed("msgid_P_OPEN_HM_ACK", {{"Num", 3}, {"MineLst", {ended, joined, open}}}, MINE_OPEN_ASSIST));
  // Of the three, the ended mine and the one the player has already joined drop out, which leaves
  // one.
  EXPECT_EQ(mineM->getAssistMineNum(), 1);
  // The stored time is the end of the open mine: 12 hours are 43200 seconds, counted from a start
  // 60 seconds ago.
  EXPECT_EQ(mineM->getAssistMineSTLst(), std::vector<int64_t>{serverNow(-60 + 43200)});
  EXPECT_TRUE(mineM->getAssistFlag());
  // The event carries all three mines, including the two that are not counted, in the reverse of
  // the order they were sent in.
  const Json& sent = last(MINE_OPEN_ASSIST)->payload;
  ASSERT_EQ(sent["MineLst"].size(), 3u);
  EXPECT_EQ(sent["MineLst"][0]["TimeType"], 3);
  EXPECT_EQ(sent["MineLst"][1]["TimeType"], 2);
  EXPECT_EQ(sent["MineLst"][2]["TimeType"], 1);
  EXPECT_EQ(postedNames().back(), MINE_MARKER_CHECK);
  // A count larger than the list reads the list.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_OPEN_HM_ACK", {{"Num", 5}, {"MineLst", Json::array({open})}}, MINE_OPEN_ASSIST));
  EXPECT_EQ(mineM->getAssistMineNum(), 1);
  // The reverse mismatch: a count of 0 hides the entry that is there. Taken with the case above,
  // the smaller of count and list length decides how much is read.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_OPEN_HM_ACK", {{"Num", 0}, {"MineLst", Json::array({open})}}, MINE_OPEN_ASSIST));
  EXPECT_EQ(mineM->getAssistMineNum(), 0);
  EXPECT_FALSE(mineM->getAssistFlag());
}

TEST_F(MineMessages, AnInvitationAtTheLimitLightsNoMarkerButRefreshesTheList) {
  Json b = block();
  b["MNum"] = 2;
  b["MLst"] = {perMine(1, 3, serverNow(-60), heroes({{11, 0}})), perMine(2, 3, serverNow(-60), heroes({{12, 0}}))};
  // listen() is not used because it would load the plain block, and this test needs the two mines
  // in the model before the handlers are registered.
  ASSERT_NO_FATAL_FAILURE(connect());
  mineM->init(b);
  mineM->setListenNetWork(&owner);
  // Waits for the request sent on registration, so that a second one later can only be the answer
  // to the pushed invitation.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_OPEN_HM_REQ").size() == 1; }));
  const Json info = {{"MineInfo", mineInfo(1, {position(0, 601, serverNow())})}};
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_SH_MINE_NTF", info, MINE_ASSIST_NTF));
  EXPECT_FALSE(mineM->getAssistFlag());
  EXPECT_FALSE(mineM->isShowMineMarker());
  EXPECT_EQ(postedNames().back(), MINE_MARKER_CHECK);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_OPEN_HM_REQ").size() == 2; }));
  // Below the limit the same push lights it.
  mineM->clearMine(2);
  // Clearing a mine has left one of two, so the same message now counts as an invitation the
  // player could accept.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_SH_MINE_NTF", info, MINE_ASSIST_NTF));
  EXPECT_TRUE(mineM->isShowMineMarker());
}

TEST_F(MineMessages, DefenceEnergyIsCountedCappedAndClaimedDownToZero) {
  ASSERT_NO_FATAL_FAILURE(listen());
  struct Count {
    const char* name;
    Json body;
    int64_t energy;
    bool flag;
  };
  Json many = Json::array();
  for (int i = 1; i <= 120; ++i) many.push_back(defLog(i, 700, 0));
  // An entry brings one energy if the defence held, a robber is named and it has not been claimed
  // yet. In the second case the lost one, the claimed one and the one with player 0 fall away and
  // one remains. The sum stops at 99, and a Num of 2 reads only two of three entries.
  const Count counts[] = {
      {"three held", logs(3), 3, true},
      {"a lost one, a claimed one, no robber", logs(1, {defLog(8, 701, 1), defLog(9, 702, 0, 1), defLog(10, 0, 0)}), 1,
       true},
      {"none worth energy", logs(0, {defLog(10, 0, 0)}), 0, false},
      {"120 held", {{"Num", 120}, {"LogLst", many}}, 99, true},
      {"a count shorter than the list", {{"Num", 2}, {"LogLst", logs(3)["LogLst"]}}, 2, true},
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.name);
    // Each case starts from an emptied model, so records from the case before cannot add to the
    // count.
    mineM->clear();
    mineM->init(block());
    ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_GET_DEFENSE_MLOG_ACK", c.body, MINE_DEF_RECORD));
    EXPECT_EQ(mineM->getDefEnergy(), c.energy);
    EXPECT_EQ(mineM->getMineDefRecordFlag(), c.flag);
  }

  // Claims of 1, then 2 of 3: the flag holds until nothing is left.
  mineM->clear();
  mineM->init(block());
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_GET_DEFENSE_MLOG_ACK", logs(3), MINE_DEF_RECORD));
  struct Claim {
    int num;
    int64_t left;
    bool flag;
  };
  // The claims work on the same three: 3 - 1 leaves 2 and the flag stays, then 2 - 2 leaves 0 and
  // it goes.
  for (const Claim& c : {Claim{1, 2, true}, Claim{2, 0, false}}) {
    SCOPED_TRACE(c.num);
    const size_t checks = count(MINE_MARKER_CHECK);
    ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_RCV_ENERGY_ACK",
                                   {{"Num", c.num},
                                    {"Energy", 20 + c.num},
                                    {"LstRefreT", serverNow()},
                                    {"NERCD", MineModel::kNoRegeneration},
                                    {"LogLst", Json::array({defLog(1, 701, 0, 1)})}},
                                   MINE_GET_ENERGY));
    EXPECT_EQ(mineM->getDefEnergy(), c.left);
    EXPECT_EQ(mineM->getMineDefRecordFlag(), c.flag);
    // The marker check is posted only by the claim that uses up the last energy; before that the
    // marker has no reason to change.
    EXPECT_EQ(count(MINE_MARKER_CHECK), checks + (c.flag ? 0 : 1));
    EXPECT_EQ(mineM->getEnergy(), 20 + c.num);
    // The added amount is the claimed number, while the model's energy is taken from the total in
    // the reply.
    EXPECT_EQ(lastPayload(PLAYER_ADD_ENC), (Json{{"ERK_ID", ERK_PlunderEnergy}, {"addedNum", c.num}}));
    EXPECT_EQ(postedNames().back(), MINE_ENERGY_UPDATE);
  }
  // The reply's own log entry replaced record 1, so the record now shows as claimed.
  EXPECT_EQ(mineM->getDefRecordLst().at(1)["IsGetEnergy"], 1);

  // A pushed record does not raise the count, so a claim-all may return more
  // than it holds: the count stops at 0 and the flag goes.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_GET_DEFENSE_MLOG_ACK", logs(1), MINE_DEF_RECORD));
  const size_t checks = count(MINE_MARKER_CHECK);
  peer.push("msgid_P_NEW_DEFENSE_MLOG_NTF", Json{{"ErrCode", 0}, {"NewLog", defLog(50, 720, 0)}}.dump());
  ASSERT_TRUE(until([&] { return count(MINE_MARKER_CHECK) > checks; }));
  EXPECT_EQ(mineM->getDefEnergy(), 1);
  EXPECT_EQ(mineM->getDefRecordLst().count(50), 1u);
  // One is held and two are claimed, which would give -1 without the lower bound. This reply also
  // has no refresh time and no log list, and the handler must cope without them.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_RCV_ENERGY_ACK", {{"Num", 2}, {"Energy", 24}}, MINE_GET_ENERGY));
  EXPECT_EQ(mineM->getDefEnergy(), 0);
  EXPECT_FALSE(mineM->getMineDefRecordFlag());
  EXPECT_FALSE(mineM->isShowMineMarker());
}

TEST_F(MineMessages, ANewRecordReplacesItsIndexAndALostDefenceLightsNothing) {
  ASSERT_NO_FATAL_FAILURE(listen());
  // The handlers are called directly here; what is tested is their effect on the records, which
  // needs no message exchange.
  mineM->onDefenseMlog(logs(0, {defLog(4, 701, 1)}));
  EXPECT_FALSE(mineM->getMineDefRecordFlag());
  const size_t checks = count(MINE_MARKER_CHECK);
  // It has the same index 4 but another robber, so finding player 702 there shows that the old
  // entry was overwritten. As this defence was lost too, neither the flag nor the number of marker
  // checks moves.
  mineM->onNewDefenseMlog({{"NewLog", defLog(4, 702, 1)}});
  EXPECT_EQ(count(MINE_MARKER_CHECK), checks);
  EXPECT_FALSE(mineM->getMineDefRecordFlag());
  EXPECT_EQ(mineM->getDefRecordLst().at(4)["PlayerID"], 702);
  mineM->onNewDefenseMlog({{"NewLog", {{"PlayerID", 3}}}});  // no Idx: skipped
  EXPECT_EQ(mineM->getDefRecordLst().size(), 1u);
}

TEST_F(MineMessages, AnOpenedOrJoinedMineBecomesAnOwnMine) {
  ASSERT_NO_FATAL_FAILURE(listen());
  mineM->onRecommendHero({{"ReHeroNum", 1}, {"ReHeoLst", Json::array({Json{{"TimeType", 2}, {"ReHeroID", 11}, {"AddValue", 20}}})}});
  EXPECT_TRUE(mineM->isReHeo());
  EXPECT_EQ(last(MINE_RECOMMEND_HERO)->name, MINE_RECOMMEND_HERO);
  // A team is in the line-up before the reply, so finding it empty afterwards shows that opening
  // the mine cleared it.
  LineUp editing;
  editing.set(1, SlotRecord{kMe, 11});
  mineM->setFmt(editing);
  const Json opened = {{"PerMineIf", perMine(6, 2, serverNow(), heroes({{11, 0}, {12, 2}}))},
                       {"MineInfo", mineInfo(2, {position(0, kMe, serverNow(), 6)})}};
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_MINE_ACK", opened, MINE_INFO));
  EXPECT_FALSE(mineM->isReHeo());
  EXPECT_EQ(mineM->getReHeoLst(), std::nullopt);
  EXPECT_EQ(mineM->getMnum(), 1);
  EXPECT_TRUE(mineM->getFmt().allEmpty());
  EXPECT_EQ(mineM->getMineHeroLstByIdx(6), heroes({{11, 0}, {12, 2}}));
  // Positions in the message count from 0 and slots in the formation from 1, so hero 12 at
  // position 2 stands in slot 3.
  EXPECT_EQ(mineM->getMineHeroFmt(6).slot(3).record()->HeroID, 12);
  // The type tells the screens where the mine came from: 1 for one just opened, 3 for one joined
  // as a helper, and 2 for the reply to a request for details.
  EXPECT_EQ(last(MINE_INFO)->payload["type"], 1);
  EXPECT_EQ(postedNames().back(), MINE_MARKER_CHECK);

  // A help team accepted: the free position is given back, the list asked again.
  mineM->setAssistInfo(MineModel::AssistInfo{602, 3, 1});
  // Taken before the help reply, since registration sends the same request and a fixed number
  // would mix the two.
  const size_t asked = bodies("msgid_P_OPEN_HM_REQ").size();
  const Json helped = {{"PerMineIf", perMine(7, 1, serverNow(), heroes({{13, 4}}))},
                       {"MineInfo", mineInfo(1, {position(0, 602, serverNow(-5), 3), position(1, kMe, serverNow(), 7)})}};
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_HELP_MINE_ACK", helped, MINE_ASSIST_CLOSE));
  EXPECT_EQ(mineM->getMnum(), 2);
  EXPECT_EQ(mineM->getAssistInfo(), std::nullopt);
  EXPECT_EQ(last(MINE_INFO)->payload["type"], 3);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_OPEN_HM_REQ").size() == asked + 1; }));

  // A mine without OwnIdx changes nothing.
  const size_t infos = count(MINE_INFO);
  // The own index is the key of a mine. Without it there is nothing to store the mine under, so
  // neither the count nor the event may follow.
  mineM->onMineOpened({{"PerMineIf", {{"MineType", 1}}}});
  EXPECT_EQ(mineM->getMnum(), 2);
  EXPECT_EQ(count(MINE_INFO), infos);
}

TEST_F(MineMessages, AChangedDefenceRebuildsTheFormationAndAsksForThePageQuietly) {
  // The mine to be changed must exist beforehand: index 3 with hero 11 at position 0.
  Json b = block();
  b["MNum"] = 1;
  b["MLst"] = Json::array({perMine(3, 3, serverNow(-60), heroes({{11, 0}}))});
  ASSERT_NO_FATAL_FAILURE(connect());
  mineM->init(b);
  mineM->setListenNetWork(&owner);
  mineM->setIsChangeFmt(true);
  // Pushed by hand because the sign that the reply was handled is a request going out, while
  // pushed() waits for an event.
  peer.push("msgid_P_CHANGE_MINE_FMT_ACK",
            Json{{"ErrCode", 0}, {"OwnIdx", 3}, {"HeroFmt", {{"Num", 2}, {"HeroLst", heroes({{14, 6}, {15, 7}})}}}}
                .dump());
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_GET_MINE_INFO_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_GET_MINE_INFO_REQ")[0], (Json{{"OwnIdx", 3}}));
  EXPECT_FALSE(mineM->getIsChangeFmt());
  EXPECT_EQ(mineM->getMineHeroLstByIdx(3), heroes({{14, 6}, {15, 7}}));
  // The new team replaces the old one as a whole. Slot 1, where hero 11 stood, is empty, and
  // positions 6 and 7 have become slots 7 and 8.
  EXPECT_TRUE(mineM->getMineHeroFmt(3).slot(1).empty());
  EXPECT_EQ(mineM->getMineHeroFmt(3).slot(8).record()->HeroID, 15);

  // The page's reply is the shown mine; a viewed formation comes on its own.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_GET_MINE_INFO_ACK",
                                 {{"MineInfo", mineInfo(3, {position(0, kMe, serverNow(-60), 3),
                                                            position(1, 0, 0, 0), position(2, 604, serverNow(-9), 2)})}},
                                 MINE_INFO));
  EXPECT_EQ(last(MINE_INFO)->payload["type"], 2);
  EXPECT_EQ(mineM->getTimeType(), 3);
  // The index picks a position of the shown mine. Position 1 is free, with player 0, and position
  // 2 belongs to player 604, whose own start, nine seconds ago, is then what getStartMT returns.
  mineM->setRobIndex(2);
  EXPECT_EQ((*mineM->getSelectPlayerInfo())["PlayerID"], 604);
  EXPECT_EQ(mineM->getStartMT(), serverNow(-9));
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_MINE_GET_HEROFMT_ACK",
                                 {{"HeroFmt", {{"HeroLst", Json::array({Json{{"HeroID", 9}}, Json{{"HeroID", 3}}})}}}}, MINE_SHOW_INFO));
  EXPECT_EQ(mineM->getSelectHeroList().size(), 2u);
  // The index counts from 1: with two heroes in the list, 2 is the second one, hero 3.
  EXPECT_EQ(mineM->getSelectReHeroIndex(), 2);
}

TEST_F(MineMessages, PurchasesRewardsAndInvitationFreezes) {
  ASSERT_NO_FATAL_FAILURE(listen());
  // The reply gives the new total and the event gives the difference: energy rises from the
  // block's 10 to 15, so 5 is announced. The number of purchases is not in the reply; the model
  // raises it itself from 2 to 3.
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_BUY_ENERGY_ACK",
                                 {{"CurGold", 30}, {"Energy", 15}, {"LstRefreT", serverNow()}, {"NERCD", serverNow(60)}},
                                 MINE_ENERGY_UPDATE));
  EXPECT_EQ(Player->getGold(), 30);
  EXPECT_EQ(mineM->getBuyENum(), 3);
  EXPECT_EQ(mineM->getEnergy(), 15);
  EXPECT_EQ(mineM->getNERCD(), serverNow(60));
  EXPECT_EQ(lastPayload(PLAYER_ADD_ENC), (Json{{"ERK_ID", ERK_PlunderEnergy}, {"addedNum", 5}}));

  const Json enc = {{"EncNum", 1}, {"EncInfo", Json::array({Json{{"ID", 1}, {"Param1", 500}, {"Param2", 0}, {"CurValue", 1500}}})}};
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_RCV_MINE_ENC_ACK", {{"OwnIdx", 2}, {"EncLst", enc}}, MINE_ENC_ACK));
  // The reward of an own mine is passed on with its index. The reward of a rob, checked next,
  // comes without Idx, and that is how a receiver can tell the two apart.
  EXPECT_EQ(lastPayload(MINE_ENC_ACK), (Json{{"data", enc}, {"Idx", 2}}));
  // Set first, so that the reply for the rob can be seen to take the flag away and with it the
  // refusal of a new search.
  mineM->setPlunderAwardFlag(true);
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_RCV_MINE_ROB_ENC_ACK", {{"EncLst", enc}}, MINE_ENC_ACK));
  EXPECT_EQ(lastPayload(MINE_ENC_ACK), (Json{{"data", enc}}));
  EXPECT_FALSE(mineM->getPlunderAwardFlag());

  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_MINE_SH_4_FRIORUN_ACK",
                                 {{"Type", 1}, {"OwnIdx", 2}, {"LstSH4UT", serverNow()}, {"LstSH4FT", 0}},
                                 MINE_ASSIST_COLD));
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_MINE_SH_4_FRIORUN_ACK",
                                 {{"Type", 2}, {"OwnIdx", 2}, {"LstSH4UT", serverNow()}, {"LstSH4FT", serverNow()}},
                                 MINE_ASSIST_COLD));
  // Both replies name mine 2, so the later one, type 2, replaces the earlier. A mine without such
  // a reply gives a null pointer, which is why the pointer is checked before it is read.
  ASSERT_NE(mineM->getAssistTimeInfo(2), nullptr);
  EXPECT_EQ((*mineM->getAssistTimeInfo(2))["Type"], 2);
  EXPECT_EQ(mineM->getAssistTimeInfo(3), nullptr);
}

TEST_F(MineMessages, AnErrorReplyShowsItsPromptAndLeavesTheModel) {
  ASSERT_NO_FATAL_FAILURE(listen());
  // The energy in the refused reply differs from the model's 10, so a handler that wrote it in
  // spite of the error would be noticed. It is pushed by hand because pushed() sets the error code
  // to 0.
  peer.push("msgid_P_BUY_ENERGY_ACK", Json{{"ErrCode", 12}, {"CurGold", 0}, {"Energy", 99}}.dump());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, std::vector<int>{12});
  EXPECT_EQ(mineM->getEnergy(), 10);
  EXPECT_EQ(mineM->getBuyENum(), 2);
  EXPECT_EQ(count(MINE_ENERGY_UPDATE), 0u);
}

TEST_F(MineMessages, TheTeamRequestsCarryTheFormationInTheServersForm) {
  // Connects without registering the handlers, as this test looks at outgoing bodies alone.
  ASSERT_NO_FATAL_FAILURE(connect());
  HeroM->addHero(Json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  // The expected power is read from the hero model, so the test does not depend on the formula
  // behind it.
  const int64_t power = HeroM->getHeroById(1)->getPower();
  LineUp fmt;
  fmt.set(2, SlotRecord{kMe, 1});
  mineM->setFmt(fmt);
  mineM->setMineType(2);
  mineM->setMineTimeType(3);
  Json pairs = Json::array();
  // The server's form has nine entries, one for each slot, with hero 0 for an empty one. The hero
  // in slot 2 is the player's own, and its hire ID is sent as 0 although the slot record names the
  // player.
  for (int k = 1; k <= 9; ++k) pairs.push_back({{"HeroID", k == 2 ? 1 : 0}, {"HirePID", 0}});
  EXPECT_EQ(mineReq::heroIf(fmt), pairs);
  mineM->sendReqMine();
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_MINE_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_MINE_REQ")[0],
            (Json{{"MineType", 2}, {"TimeType", 3}, {"Power", power}, {"HeroIf", pairs}}));

  // A changed defence and a help team need their mine and position.
  mineReq::sendChangeMineFmt();
  // These two calls come before a mine index and a help position are set and must send nothing.
  // The comparisons below with lists of exactly one body would fail if either had gone out.
  mineReq::sendHelpMine();
  mineM->setChangeFmtIdx(4);
  mineM->setAssistInfo(MineModel::AssistInfo{602, 3, 2});
  mineReq::sendChangeMineFmt();
  mineReq::sendHelpMine();
  // The help request is sent last, so once it has arrived the changed defence can be checked
  // without a wait of its own.
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_HELP_MINE_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_CHANGE_MINE_FMT_REQ"),
            std::vector<Json>{(Json{{"OwnIdx", 4}, {"Power", power}, {"HeroIf", pairs}})});
  EXPECT_EQ(bodies("msgid_P_HELP_MINE_REQ"),
            std::vector<Json>{(Json{{"MasterID", 602}, {"MasterIdx", 3}, {"Pos", 2}, {"Power", power}, {"HeroIf", pairs}})});

  // The plain ones.
  EXPECT_EQ(mineReq::heroFmtBody(2, 604), (Json{{"Idx", 2}, {"PlayerID", 604}}));
  EXPECT_EQ(mineReq::rcvEnergyBody(0), (Json{{"Idx", 0}}));
  EXPECT_EQ(mineReq::inviteBody(2, 5), (Json{{"Type", 2}, {"OwnIdx", 5}}));
  mineReq::sendSearchRobPlayer();
  mineReq::sendRcvEnergy(0);
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_RCV_ENERGY_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_SEARCH_ROB_PLAYER_REQ")[0], (Json{{"Ext", 0}}));
}

}  // namespace
}  // namespace orv::app::models_test
