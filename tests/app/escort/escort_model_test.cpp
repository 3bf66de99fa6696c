// The escort model: the record's defaults, the day's purchases at entry,
// the day change, the rewards with a VIP bonus rounded up, the allowances,
// the caravan guard of a robbery, the price hooks and the return to login;
// then the escort's message wrapper against a loopback game server: model
// writes before callbacks, errors kept away, one slot per request, the
// caravan list's fields, and the two purchase replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EscortEvents.h"
#include "app/common/LuaDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/ModeExtraUnits.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/models/escort/EscortPrices.h"
#include "app/models/escort/EscortReplies.h"
#include "app/network/MsgID.h"
#include "app/props/vipnumprop.h"
#include "support/VipTableWith.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// A VIP table of the escort's functions: at level v the reward bonus is
// 3v percent, the robbery points v, the travel time 1800 − 60v seconds.
props::VipNumProp escortVipTable() {
  Json rows = Json::array();
  // One row per function at each VIP level, in the order of the columns below: function, level,
  // number. VIP 5, the fixture's level, gets 15 % bonus, 5 robbery points and 1500 s; VIP 15 gets
  // 45 %, 15 points and 900 s.
  for (int v = 0; v <= 15; ++v) {
    rows.push_back({EVF_EscortNum, v, 3 * v});
    rows.push_back({EVF_EscortRobNum, v, v});
    rows.push_back({EVF_EscortTime, v, 1800 - 60 * v});
  }
  // The two key columns together name a row, so a function may appear once per VIP level; the
  // number is looked up by that pair.
  Json doc{{"table", "vipnumprop"},
           {"keys", {"FuncKind", "VipLvl"}},
           {"columns", {{{"name", "FuncKind"}, {"type", "int"}}, {{"name", "VipLvl"}, {"type", "int"}},
                        {{"name", "Num"}, {"type", "int"}}}},
           {"rows", rows}};
  auto loaded = props::VipNumProp::load(orv::test::withShippedVipRows(doc).dump(), "vipnumprop.json");
  EXPECT_TRUE(loaded.ok());
  return std::move(*loaded.table);
}

// A player at VIP 5 over the table above, with the two purchase events recorded. The expectations
// that give no VIP level of their own rest on this 5.
class Escort : public ScreenFixture {
 protected:
  Escort() {
    // The address of a member is handed over here. The member has its default initialiser, so it
    // is already filled when the constructor's body runs.
    EscortM->setVipTable(&vip);
    Player->setVipLvl(5);
    CostM->create();  // the day's counters, as the enter-game record makes them
    record({ESCORT_MAX_ESCORT_NUM_CHANGE, ESCORT_MAX_ROB_NUM_CHANGE});
  }
  // The price hooks are reached through a free function and outlive the fixture, so they are
  // emptied here to keep one test's hooks out of the next.
  ~Escort() override { escortPriceHooks() = {}; }
  // The client clock with the time zone difference taken off, which gives seconds as the server
  // writes them in its records.
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }

  props::VipNumProp vip = escortVipTable();
};

// Each case feeds one section to init and reads back what was kept. A missing, wrongly typed,
// fractional or negative field falls back to its default, and so does a grade of 9. Zero is
// treated differently by the two grades: CurKind 0 becomes 1, while EscortKind 0 stays 0.
TEST_F(Escort, TheRecordReadsItsDefaultsAndKeepsWhatTheDayChangeLeaves) {
  struct Case {
    const char* name;
    Json section;
    int64_t curKind, escortKind, escortNum;
  };
  for (const Case& c : std::vector<Case>{
           {"empty", Json::object(), 1, 1, 0},
           {"grade 0 on offer", {{"CurKind", 0}, {"EscortKind", 0}}, 1, 0, 0},
           {"legendary", {{"CurKind", 5}, {"EscortKind", 4}, {"EscortNum", 3}}, 5, 4, 3},
           {"unreadable", {{"CurKind", "3"}, {"EscortKind", 1.5}, {"EscortNum", -2}}, 1, 1, 0},
           {"unknown grade", {{"CurKind", 9}}, 1, 1, 0},
       }) {
    SCOPED_TRACE(c.name);
    EscortM->init(c.section);
    EXPECT_EQ(EscortM->getCurKind(), c.curKind);
    EXPECT_EQ(EscortM->getEscortKind(), c.escortKind);
    EXPECT_EQ(EscortM->getEscortNum(), c.escortNum);
    EXPECT_EQ(EscortM->checkIsLegendKind(), c.curKind == 5);
  }

  // Read once, so that the times in the record and those expected below are the same numbers even
  // if the clock moves on.
  const int64_t t = now();
  // The escort purchase is dated now and the robbery purchase two days back, so only the first
  // counts towards today's allowance.
  const Json escortIf{{"EscortNum", 4}, {"RobNum", 6},       {"RefreshNum", 7},         {"CurKind", 3},
                      {"EscortKind", 2}, {"LstEscortT", t},  {"LstRobT", t - 5},        {"LstRefreshT", t - 9},
                      {"BuyENum", 2},    {"LstBuyENumT", t}, {"BuyRobNum", 3},          {"LstBuyRobNumT", t - 86400 * 2}};
  EscortM->init(escortIf);
  CostM->takeEscortTotals(escortIf);  // as ModM hands it the same section
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 2);
  EXPECT_EQ(CostM->getTime(EVF_BuyENum), t);
  EXPECT_EQ(CostM->getNum(EVF_BuyRobNum), 0);  // bought on an earlier day
  // The day's 5 escorts, less 4 made, plus the 2 bought today leave 3.
  EXPECT_EQ(EscortM->getEscortsLeft(), 5 - 4 + 2);
  // The 3 robberies bought two days ago add nothing: 8 less 6 leaves 2.
  EXPECT_EQ(EscortM->getRobsLeft(), 8 - 6);
  // The day change sets the three counts of the day to 0. The grades and the times of the last
  // escort, robbery and refresh must survive it, as the checks below show.
  EscortM->passToday();
  EXPECT_EQ(EscortM->getEscortNum(), 0);
  EXPECT_EQ(EscortM->getRobNum(), 0);
  EXPECT_EQ(EscortM->getRefreshNum(), 0);
  EXPECT_EQ(EscortM->getCurKind(), 3);
  EXPECT_EQ(EscortM->getEscortKind(), 2);
  EXPECT_EQ(EscortM->getLstEscortT(), t);
  EXPECT_EQ(EscortM->getLstRobT(), t - 5);
  EXPECT_EQ(EscortM->getLstRefreshT(), t - 9);
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 2);  // the purchase counters are CostM's own
}

TEST_F(Escort, TheAllowancesRefuseAtTheDaysMaximumPlusThePurchases) {
  struct Case {
    int64_t made, bought;
    bool can;
  };
  // The limit is the day's maximum plus the purchases, and reaching it already refuses. With 5
  // made and 1 bought, 5 is below 6 and passes; 6 made is refused. Robberies run three higher, so
  // the same case compares 8 with 9.
  for (const Case& c : std::vector<Case>{{4, 0, true}, {5, 0, false}, {5, 1, true}, {6, 1, false}, {9, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.made << " made, " << c.bought << " bought");
    // The counters start from an empty record in every case, before the purchases are set, so that
    // no case inherits the counts of the one before it.
    CostM->init(Json::object());
    CostM->setData(EVF_BuyENum, c.bought);
    CostM->setData(EVF_BuyRobNum, c.bought);
    EscortM->setEscortNum(c.made);
    EscortM->setRobNum(c.made + 3);  // robberies allow three more
    EXPECT_EQ(EscortM->canStartEscort(), c.can);
    EXPECT_EQ(EscortM->canRob(), c.can);
  }
}

TEST_F(Escort, RewardsTakeTheVipBonusRoundedUpAndRobberiesTheirShare) {
  struct Case {
    int64_t grade, level, vipLevel, stones;
  };
  // Stones depend on grade and player level, then grow by 3 % per VIP level, with any fraction
  // rounded up. The two rows of grade 4 at VIP 0 stand on either side of a level step, and the
  // last shows an unknown grade falling back to grade 1.
  for (const Case& c : std::vector<Case>{
           {3, 30, 5, 1150},   // 1000 × 1.15
           {1, 26, 5, 357},    // 310 × 1.15 = 356.5, up
           {4, 24, 0, 1000},   // the epic grade's jump comes at 25
           {4, 25, 0, 1200},
           {5, 25, 15, 2900},  // 2000 × 1.45
           {9, 30, 0, 350},    // an unknown grade pays as the first
       }) {
    SCOPED_TRACE(testing::Message() << c.grade << " at " << c.level << " VIP " << c.vipLevel);
    EXPECT_EQ(EscortM->getEscortKindEncMagicStone(c.grade, c.level, c.vipLevel), c.stones);
  }
  // The player's own levels when none are given: level 20, VIP 5.
  EXPECT_EQ(EscortM->getEscortKindEncMagicStone(2), 575);
  // A base rate of 20 plus one point for each of the player's 5 VIP levels.
  EXPECT_EQ(EscortM->getRobMagicStoneRate(), 25);
  // The robber's share is 25 % of the caravan's stones, rounded up like the reward itself.
  EXPECT_EQ(EscortM->getRobMagicStone(1150), 288);  // 287.5, up
  // 1800 s less 60 s for each of 5 VIP levels.
  EXPECT_EQ(EscortM->getEscortTime(), 1500);
  // Without the VIP rows the bonus and points are 0 and the time is unknown.
  const props::VipNumProp& shipped = props::vipnumprop();
  // From here on the model reads the shipped table instead of the fixture's.
  EscortM->setVipTable(&shipped);
  // The fallbacks can be seen only when the shipped table has no travel time for VIP 5; if it has
  // one, these two checks are skipped.
  if (!shipped.getProp(EVF_EscortTime, 5)) {
    EXPECT_EQ(EscortM->getEscortTime(), std::nullopt);
    EXPECT_EQ(EscortM->getRobMagicStoneRate(), 20);
  }
}

TEST_F(Escort, TheConstantsAndPriceHooksAnswerFromTheTable) {
  EXPECT_EQ(EscortM->getMaxEscortNum(), 5);
  EXPECT_EQ(EscortM->getMaxRobNum(), 8);
  EXPECT_EQ(EscortM->getMaxBeRobNum(), 2);
  EXPECT_EQ(EscortM->getRefreshTime(), 20);
  EXPECT_EQ(EscortM->getMaxEscortPlayerNum(), 20);
  EXPECT_EQ(EscortM->getMaxEscortLegendNum(), 5);
  EXPECT_EQ(EscortM->getCallLegendKindCost(), 250);
  EXPECT_EQ(EscortM->getFreeRefleshTimes(), 3);
  EXPECT_EQ(EscortM->getLegendKindMarker(), 5);
  EXPECT_EQ(EscortM->getEscortPlayerBusy(), luaDefine::ESCORT_PLAYER_BUSY);
  // The argument is the ordinal of the refresh about to be made, not the number already made. The
  // first three are free, the fourth costs 5, and the price has reached its ceiling of 50 by the
  // fifteenth.
  EXPECT_EQ(EscortM->getRefreshCost(3), 0);
  EXPECT_EQ(EscortM->getRefreshCost(4), 5);
  EXPECT_EQ(EscortM->getRefreshCost(15), 50);
  EXPECT_EQ(EscortM->getRefreshCost(40), 50);
  // The price functions read the model's current count through their hooks. With 6 refreshes made,
  // the next is the seventh, hence the + 1, and it costs 20.
  EscortM->setRefreshNum(6);
  EXPECT_EQ(escortPrices::refreshNum(), 6);
  EXPECT_EQ(escortPrices::refreshCost(escortPrices::refreshNum() + 1), 20);
  EXPECT_EQ(escortPrices::callLegendKindCost(), 250);
}

TEST_F(Escort, TheCaravanGuardTakesTheTargetsGradeAndLevel) {
  // Builds a side whose units stand at battle indices 1 to `defenders`, so the guard's own index
  // shows whether it was placed after them.
  auto side = [](int defenders) {
    battle::SideBattleData s;
    s.PlayerID = 4242;
    for (int i = 0; i < defenders; ++i) {
      battle::UnitBattleData u;
      u.Lvl = 60;
      u.BIdx = i + 1;
      s.HeroIf.push_back(u);
    }
    return s;
  };
  struct Case {
    const char* name;
    std::optional<EscortRobTarget> target;
    Json info;
    int defenders;
    int colour, level, bidx;
  };
  // The guard's colour is ten times the target's grade, with grade 1 assumed for no target or
  // grade 0. Its level sits two BaseIf deep in the target's info; the last case has only one, so
  // the level falls back to 1. Its index follows the defenders: 5 of them give 6.
  for (const Case& c : std::vector<Case>{
           {"legendary at 33", EscortRobTarget{7, "Rook", 5, 0, 0}, {{"BaseIf", {{"BaseIf", {{"Lvl", 33}}}}}}, 5, 50, 33, 6},
           {"no target", std::nullopt, Json(), 2, 10, 1, 3},
           {"unknown grade, no level", EscortRobTarget{7, "Rook", 0, 0, 0}, {{"BaseIf", {{"Lvl", 33}}}}, 0, 10, 1, 1},
       }) {
    SCOPED_TRACE(c.name);
    // Both halves of the target are set anew in each case, even when empty, because the model
    // keeps them between calls.
    EscortM->setRobPlayerData(c.target);
    EscortM->setRobPlayerDataByRob(c.info);
    battle::SideBattleData mine = side(1), robbed = side(c.defenders);
    // Changes the sides in place: the guard is appended to the robbed side and that side's player
    // id is cleared, while the robber's side keeps its id.
    escortM::moduleChangeBData(mine, robbed, battle::InsKey{luaDefine::ESCORT_INS_ID, 0});
    EXPECT_EQ(robbed.PlayerID, 0);
    EXPECT_EQ(mine.PlayerID, 4242);
    // Must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_EQ(robbed.HeroIf.size(), static_cast<size_t>(c.defenders + 1));
    const battle::UnitBattleData& g = robbed.HeroIf.back();
    EXPECT_EQ(g.Color, c.colour);
    EXPECT_EQ(g.Lvl, c.level);
    EXPECT_EQ(g.BIdx, c.bidx);
    EXPECT_EQ(g.FmtIdx, battle::SpeFmtIdx);
    EXPECT_TRUE(g.Boss);
    ASSERT_TRUE(g.BossBuff);
    EXPECT_EQ(g.BossBuff->ID, 72);
    // A variant compares equal only when both hold the same alternative, so the colour has to be
    // cast to double first: 50 is expected as 50.0.
    EXPECT_EQ(g.BossBuff->Value, (std::variant<double, std::string>(static_cast<double>(c.colour))));
  }
}

// Fills the record, the own journey, the robbery target and the first-list flag, then clears.
// Everything but the flag returns to its default; an unset travel time is nullopt rather than 0,
// and a missing target reads as grade 1 and level 1.
TEST_F(Escort, TheReturnToLoginForgetsTheAccountButNotTheFirstListFlag) {
  EscortM->init(Json{{"EscortNum", 2}, {"CurKind", 4}});
  EscortM->setFirstGetPlayer(1);
  EscortM->setSelfStartEsctT(100);
  EscortM->setSelfEscortT(1500);
  EscortM->setRobPlayerData(EscortRobTarget{7, "Rook", 3, 0, 0});
  EscortM->clear();
  EXPECT_EQ(EscortM->getEscortNum(), 0);
  EXPECT_EQ(EscortM->getCurKind(), 1);
  EXPECT_EQ(EscortM->getSelfStartEsctT(), 0);
  EXPECT_EQ(EscortM->getSelfEscortT(), std::nullopt);
  EXPECT_FALSE(EscortM->getRobPlayerData());
  EXPECT_EQ(EscortM->getRobPlayerDataKind(), 1);
  EXPECT_EQ(EscortM->getRobPlayerDataByRobLvl(), 1);
  EXPECT_EQ(EscortM->getFirstGetPlayer(), 1);
}

// ---- the message wrapper ----

class EscortMessages : public Escort {
 protected:
  EscortMessages() {
    connect();
    network = std::make_unique<EscortNetWork>(owner);
  }
  // Members are destroyed in reverse order, so `calls` would go before `network`. Resetting here
  // ends the wrapper while everything its callbacks captured still exists.
  ~EscortMessages() override { network.reset(); }
  // The last body of that request the server saw.
  Json last(const std::string& name) {
    // Returns as soon as one frame of that name has arrived, so a test that sends the same request
    // twice has to clear the frames in between.
    EXPECT_TRUE(until([&] { return !peer.framesNamed(name).empty(); }));
    auto all = bodies(name);
    return all.empty() ? Json() : all.back();
  }
  // Sends a reply at the test's own moment, whether or not a request is waiting for it.
  void push(const std::string& name, const Json& body) { peer.push(name, body.dump()); }

  std::unique_ptr<EscortNetWork> network;
  std::vector<std::string> calls;
};

TEST_F(EscortMessages, TheCaravanListCarriesTheFirstFlagAndLegendsOnlyForATopUp) {
  // One id for each of the six requests these tests send through the wrapper.
  EXPECT_EQ(owner.ids.size(), 6u);
  network->sendReqGetPlayerList({Json{{"Type", 0}, {"LegendNum", 3}}, [&](const Json& r) {
                                   calls.push_back("list " + std::to_string(r["PlayerLst"].size()));
                                 }});
  // LegendNum was given but is left out for Type 0; the next request, of Type 4, carries it.
  EXPECT_EQ(last("msgid_P_GETESCTPLST_REQ"), (Json{{"First", 0}, {"Type", 0}}));
  // The flag is already up once the request has been seen, so the next request sends First 1.
  EXPECT_EQ(EscortM->getFirstGetPlayer(), 1);
  // Without this, last() would be satisfied by the first request and might not wait for the
  // second.
  peer.clearFrames();
  network->sendReqGetPlayerList({Json{{"Type", 4}, {"LegendNum", 2}}, nullptr});
  EXPECT_EQ(last("msgid_P_GETESCTPLST_REQ"), (Json{{"First", 1}, {"Type", 4}, {"LegendNum", 2}}));
}

TEST_F(EscortMessages, RepliesWriteTheModelBeforeTheirCallbackAndErrorsReachNeither) {
  // Starting values that differ from those in the replies, so that each write, or its absence, can
  // be told.
  EscortM->init(Json{{"RefreshNum", 2}, {"CurKind", 1}, {"EscortNum", 1}});
  const int64_t gold = Player->getGold();
  // The callback reads the model instead of the reply, so its text proves that the model was
  // written first.
  network->sendReqRefreshKind({Json::object(), [&](const Json&) {
                                 calls.push_back("refresh " + std::to_string(EscortM->getRefreshNum()) + " " +
                                                 std::to_string(EscortM->getCurKind()));
                               }});
  EXPECT_EQ(last("msgid_P_REFRESHESCTKIND_REQ"), (Json{{"Ext", 0}}));

  // An error: the prompt, no model write, no callback.
  push("msgid_P_REFRESHESCTKIND_ACK", {{"ErrCode", 7}, {"RefreshNum", 9}, {"CurKind", 5}});
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{7}));
  // The failed reply carried 9; the count stays at 2.
  EXPECT_EQ(EscortM->getRefreshNum(), 2);

  // Success without CurGold: the diamonds stay.
  push("msgid_P_REFRESHESCTKIND_ACK", {{"ErrCode", 0}, {"RefreshNum", 3}, {"CurKind", 4}, {"LstRefreshT", 777}});
  // No second request was sent. The callback stayed in its slot through the error and takes this
  // reply.
  ASSERT_TRUE(until([&] { return calls.size() == 1; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"refresh 3 4"}));
  EXPECT_EQ(EscortM->getLstRefreshT(), 777);
  EXPECT_EQ(Player->getGold(), gold);

  // The legendary call with CurGold: the diamonds follow without a gain notice.
  network->sendReqCallLegendKind({Json::object(), [&](const Json&) { calls.push_back("legend"); }});
  push("msgid_P_CALLLEGENDKIND_ACK", {{"ErrCode", 0}, {"CurKind", 5}, {"CurGold", 10}});
  ASSERT_TRUE(until([&] { return calls.size() == 2; }));
  EXPECT_EQ(EscortM->getCurKind(), 5);
  EXPECT_EQ(Player->getGold(), 10);

  // The start without RefreshNum keeps the day's refreshes.
  network->sendReqEscort({Json::object(), [&](const Json& r) { calls.push_back("escort " + r["EscorIf"]["Nickname"].get<std::string>()); }});
  // RefreshNum is left out on purpose: the 3 from the earlier refresh must remain, as the last
  // check shows.
  push("msgid_P_ESCORT_ACK", {{"ErrCode", 0}, {"CurKind", 1}, {"EscortKind", 5}, {"EscortNum", 2}, {"LstEscortT", 900},
                              {"EscorIf", {{"PlayerID", 9001}, {"Nickname", "Aster"}}}});
  ASSERT_TRUE(until([&] { return calls.size() == 3; }));
  EXPECT_EQ(calls.back(), "escort Aster");
  EXPECT_EQ(EscortM->getEscortKind(), 5);
  EXPECT_EQ(EscortM->getEscortNum(), 2);
  EXPECT_EQ(EscortM->getLstEscortT(), 900);
  EXPECT_EQ(EscortM->getRefreshNum(), 3);
}

TEST_F(EscortMessages, OneSlotPerRequestAndAnEmptySlotDropsTheReply) {
  std::vector<std::string> seen;
  // Both requests share one slot, so the second callback replaces the first before any reply
  // arrives.
  network->sendReqGetPlayerInfo({Json{{"PlayerID", 11}}, [&](const Json& r) { seen.push_back("first " + r["Tag"].get<std::string>()); }});
  network->sendReqGetPlayerInfo({Json{{"PlayerID", 12}}, [&](const Json& r) { seen.push_back("second " + r["Tag"].get<std::string>()); }});
  EXPECT_EQ(last("msgid_P_GETPLAYERIF_REQ"), (Json{{"PlayerID", 12}}));
  push("msgid_P_GETPLAYERIF_ACK", {{"ErrCode", 0}, {"Tag", "a"}});
  push("msgid_P_GETPLAYERIF_ACK", {{"ErrCode", 0}, {"Tag", "b"}});
  ASSERT_TRUE(until([&] { return seen.size() == 2; }));
  // A reply does not empty the slot: the second callback takes both, and the first is never
  // called.
  EXPECT_EQ(seen, (std::vector<std::string>{"second a", "second b"}));

  // The panel closed: the model still takes the write, the reply goes nowhere.
  network->sendReqRefreshKind({Json::object(), [&](const Json&) { seen.push_back("refresh"); }});
  // The slot is named by the request's id, not by that of the reply.
  network->clearCallBack(MsgID::msgid_P_REFRESHESCTKIND_REQ);
  push("msgid_P_REFRESHESCTKIND_ACK", {{"ErrCode", 0}, {"RefreshNum", 8}, {"CurKind", 2}});
  // With the callback gone, the model's own count is the only sign that the reply has arrived.
  ASSERT_TRUE(until([&] { return EscortM->getRefreshNum() == 8; }));
  // This later exchange marks the end of the wait: had the refresh called back, its entry would
  // stand in the list before the log's.
  network->sendReqGetEscortLog({Json::object(), [&](const Json& r) { seen.push_back("log " + std::to_string(r["Num"].get<int>())); }});
  push("msgid_P_GETESORTLOG_ACK", {{"ErrCode", 0}, {"Num", 0}, {"LogLst", Json::array()}});
  ASSERT_TRUE(until([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen.back(), "log 0");  // the refresh never called back
  EXPECT_EQ(EscortNetWork::requestOf(MsgID::msgid_P_GETESORTLOG_ACK), MsgID::msgid_P_GETESORTLOG_REQ);
  // Purchase replies do not belong to this wrapper, so they map to no request; escortReplies
  // applies them.
  EXPECT_EQ(EscortNetWork::requestOf(MsgID::msgid_P_BUY_ESCORT_NUM_ACK), std::nullopt);
}

TEST_F(EscortMessages, TheWrapperEndsWithItsScreen) {
  std::vector<std::string> seen;
  network->sendReqRefreshKind({Json::object(), [&](const Json&) { seen.push_back("refresh"); }});
  // Destroyed while a request is still open and its callback still in the slot.
  network.reset();
  push("msgid_P_REFRESHESCTKIND_ACK", {{"ErrCode", 0}, {"RefreshNum", 4}});
  push("msgid_P_GETESORTLOG_ACK", {{"ErrCode", 0}});
  // Nothing is registered any more: the model and the slot see nothing.
  for (int i = 0; i < 20; ++i) pump();
  // There is no event to wait for when nothing should happen, so a fixed number of pumps gives the
  // replies time to arrive first.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(EscortM->getRefreshNum(), 0);
}

TEST_F(Escort, ThePurchaseRepliesSetTheDaysTotalsAndPostTheirEvents) {
  // Starts at 1 so that setting the total, which gives 3, differs from adding to it, which would
  // give 4.
  CostM->setData(EVF_BuyENum, 1);
  const int64_t boughtAt = now() - 60;
  EXPECT_TRUE(
      escortReplies::applyBuyEscortNum({{"ErrCode", 0}, {"CurGold", 30}, {"BuyENum", 3}, {"LstBuyENumT", boughtAt}}));
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 3);  // the day's total, not added to
  EXPECT_EQ(CostM->getTime(EVF_BuyENum), boughtAt);
  EXPECT_EQ(Player->getGold(), 30);
  EXPECT_TRUE(escortReplies::applyBuyRobNum({{"ErrCode", 0}, {"BuyRobNum", "x"}, {"CurGold", 20}}));
  EXPECT_EQ(CostM->getNum(EVF_BuyRobNum), 0);  // an unreadable total changes no count
  EXPECT_EQ(Player->getGold(), 20);             // the rest applies
  // A reply that is not an object is refused, and it posts no event, as the list below shows.
  EXPECT_FALSE(escortReplies::applyBuyRobNum(Json::array()));
  // One event for each accepted reply, in order. The robbery event is posted even though its total
  // could not be read.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ESCORT_MAX_ESCORT_NUM_CHANGE),
                                                     std::string(ESCORT_MAX_ROB_NUM_CHANGE)}));
}

}  // namespace
}  // namespace orv::app::models_test
