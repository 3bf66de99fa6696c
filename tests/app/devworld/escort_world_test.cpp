// The development server program's escort on the shipped side-mode record:
// the fixture's twenty caravans and a top-up with its legendary ones, a
// caravan owner's info, the robbery's refusals, sides, result and log, the
// grade refresh (free, then priced, on the seeded sequence), the legendary
// call, the start of an escort and the purchases with their limits.
#include <set>
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "WorldSteps.h"
#include "app/props/escortbaseprop.h"
#include "app/props/escortkindprop.h"
#include "app/props/vipnumprop.h"

namespace orv::app::devworld_test {
namespace escort_world_test {
namespace {

constexpr int kEwRefused = 53, kEwRunning = 19, kEwGold = 41;
constexpr int64_t kEwLegend = 620001, kEwBusy = 620004, kEwRobbedOut = 620005, kEwRobbedByMe = 620006;
constexpr int64_t kEwTarget = 620007, kEwQuitTarget = 620008;

// A second server of the same fixtures, for the same seed's draws.
struct EwSecondServer : WorldFixture {
  void TestBody() override {}
  using WorldFixture::ask;
  using WorldFixture::dir;
  using WorldFixture::enter;
  using WorldFixture::logIn;
  using WorldFixture::startServer;
};

// The shipped record for account 1 with more diamonds and a lower grade,
// and for account 2 the day's escorts used up at VIP 0.
class EscortWorldProgram : public WorldFixture {
 protected:
  void SetUp() override {
    own = shippedFixture("entergame.50505.json");
    own["PlayerIf"]["Gold"] = 400;
    own["EscortIf"]["CurKind"] = 1;
    dir.write("fixtures/entergame.30001.json", own.dump());
    json spent = shippedFixture("entergame.50505.json");
    spent["PlayerIf"]["VipLvl"] = 0;
    spent["EscortIf"]["EscortNum"] = 6;
    spent["EscortIf"]["LstEscortT"] = -10;
    dir.write("fixtures/entergame.30002.json", spent.dump());
    startServer(2, DevServerProcess::atNoon({"--seed", "7"}));
    logIn(2);
    session = enter(1, &entered);
  }
  json rob(int64_t owner) {
    return lastStart = ask(session, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", owner}});
  }
  // A robbery's report with the evidence of its start, answered by the
  // escort's battle-over notice.
  json robOver(int ret) {
    const char* notice = "msgid_P_ESCORTBTOVER_NTF";
    const size_t before = peers.framesNamed(session, notice).size();
    peers.send(session, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", 4},
                    {"BRet", ret},
                    {"Star", 3},
                    {"P", json::object()},
                    {"BMData", devserver::world::test::honestEvidence(4, lastStart)}}
                   .dump());
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesNamed(session, notice).size() > before; }));
    const auto got = peers.framesNamed(session, notice);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  json info(int64_t owner) { return ask(session, "msgid_P_GETPLAYERIF_REQ", {{"PlayerID", owner}}); }

  json own;
  size_t session = 0;
  json entered;
  json lastStart;
};

TEST_F(EscortWorldProgram, TheRoadsHoldTheFixturesCaravansAndATopUpBringsTheLegendaryOnesAskedFor) {
  ASSERT_TRUE(entered.contains("EscortIf"));
  EXPECT_FALSE(entered["EscortIf"].contains("Server"));
  EXPECT_FALSE(entered["EvilIf"].contains("Server"));
  const int64_t now = entered["SvrTime"].get<int64_t>();

  const json whole = ask(session, "msgid_P_GETESCTPLST_REQ", {{"First", 0}, {"Type", 0}});
  ASSERT_EQ(whole["ErrCode"], 0);
  ASSERT_EQ(whole["PlayerLst"].size(), 20u);
  std::set<int64_t> owners;
  int legends = 0;
  for (const json& c : whole["PlayerLst"]) {
    owners.insert(c["PlayerID"].get<int64_t>());
    legends += c["EscortKind"] == 5;
    const int64_t start = c["StartEsctT"].get<int64_t>(), travel = c["EscortT"].get<int64_t>();
    EXPECT_GT(travel, 0) << c;
    EXPECT_LE(start, now + 2) << c;
    EXPECT_GT(start + travel, now) << c;  // every caravan is on its way
  }
  EXPECT_EQ(owners.size(), 20u);
  EXPECT_EQ(legends, 3);

  struct TopUp {
    int type, legendNum;
    size_t count;
    int legendsFirst;
  };
  for (const TopUp& t : {TopUp{3, 2, 3, 2}, TopUp{2, 5, 2, 2}, TopUp{4, 0, 4, 0}}) {
    SCOPED_TRACE(t.type * 10 + t.legendNum);
    const json top =
        ask(session, "msgid_P_GETESCTPLST_REQ", {{"First", 1}, {"Type", t.type}, {"LegendNum", t.legendNum}});
    ASSERT_EQ(top["PlayerLst"].size(), t.count);
    for (size_t k = 0; k < t.count; ++k)
      EXPECT_EQ(top["PlayerLst"][k]["EscortKind"] == 5, static_cast<int>(k) < t.legendsFirst) << top["PlayerLst"][k];
  }

  // An owner's side for the target panel: the fixture's defence and the reward at his level and VIP.
  const json target = info(kEwTarget);
  ASSERT_EQ(target["ErrCode"], 0);
  const json& base = target["BaseIf"]["BaseIf"];
  EXPECT_EQ(base["Nickname"], "基甸");
  EXPECT_GT(target["BaseIf"]["HeroFmt"]["Num"].get<int>(), 0);
  EXPECT_EQ(target["BaseIf"]["HeroFmt"]["HeroLst"].size(), target["BaseIf"]["HeroFmt"]["Num"].get<size_t>());
  EXPECT_EQ(target["BeRobNum"], 0);
  EXPECT_EQ(target["BeRobFlag"], 0);
  EXPECT_GT(target["LeftT"].get<int64_t>(), 0);
  int grade = 0;
  for (const json& c : whole["PlayerLst"])
    if (c["PlayerID"] == kEwTarget) grade = c["EscortKind"].get<int>();
  ASSERT_GT(grade, 0);
  const double stones = *app::props::escortkindprop().encMagicStone(grade, base["Lvl"].get<double>());
  const auto vip = app::props::vipnumprop().getProp(18, base["VipLvl"].get<int>());
  const int64_t scaled = static_cast<int64_t>(stones) * (100 + (vip ? vip->Num : 0));
  EXPECT_EQ(target["EncMStone"], scaled / 100 + (scaled % 100 ? 1 : 0));
  EXPECT_EQ(info(kEwBusy)["BeRobFlag"], 1);
  EXPECT_EQ(info(kEwRobbedByMe)["RobPLst"], json::array({playerOf(1)}));
  EXPECT_EQ(info(42)["ErrCode"], kEwRefused);
  EXPECT_EQ(info(kEwLegend)["BaseIf"]["HeroFmt"]["Num"].get<int>(), 3);
}

TEST_F(EscortWorldProgram, ARobberyIsRefusedByTheCaravansLimitsAndAWinPaysCoinsAndStonesAndLogsIt) {
  for (int64_t owner : {kEwBusy, kEwRobbedOut, kEwRobbedByMe, playerOf(1)})
    EXPECT_EQ(rob(owner)["ErrCode"], kEwRefused) << owner;

  const json target = info(kEwTarget);
  const json start = rob(kEwTarget);
  ASSERT_EQ(start["ErrCode"], 0);
  EXPECT_EQ(start["PvpType"], 4);
  EXPECT_EQ(start["EInfo"]["PlayerID"], kEwTarget);
  EXPECT_EQ(start["EInfo"]["HeroIf"].size(), target["BaseIf"]["HeroFmt"]["Num"].get<size_t>());
  EXPECT_FALSE(start["MInfo"]["HeroIf"].empty());

  const json won = robOver(1);
  EXPECT_EQ(won["ExRet"], 0);
  EXPECT_EQ(won["RobNum"], 4);  // three made before entry
  EXPECT_EQ(won["BeCName"], "基甸");
  ASSERT_EQ(won["ChlgRet"], 1);
  const json& paid = won["EncIf"][0]["EncInfo"];
  ASSERT_EQ(paid.size(), 2u);
  const int64_t lvl = target["BaseIf"]["BaseIf"]["Lvl"].get<int64_t>();
  EXPECT_EQ(paid[0], (json{{"ID", 1}, {"Param1", 100 * lvl}, {"Param2", 0}, {"CurValue", 500000 + 100 * lvl}}));
  const int64_t rate =
      app::props::escortbaseprop().getProp().RobMagicStoneRate + app::props::vipnumprop().getProp(19, 5)->Num;
  const int64_t share = target["EncMStone"].get<int64_t>() * rate / 100;
  EXPECT_EQ(paid[1], (json{{"ID", 10}, {"Param1", share}, {"Param2", 0}, {"CurValue", 40 + share}}));

  // The caravan remembers its robber; the log shows the robbery first.
  const json after = info(kEwTarget);
  EXPECT_EQ(after["BeRobNum"], 1);
  EXPECT_EQ(after["RobPLst"], json::array({playerOf(1)}));
  EXPECT_EQ(rob(kEwTarget)["ErrCode"], kEwRefused);
  const json log = ask(session, "msgid_P_GETESORTLOG_REQ", {{"Ext", 0}});
  ASSERT_EQ(log["Num"], 4);
  ASSERT_EQ(log["LogLst"].size(), 4u);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["ChlgRlt"], 0);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["RobCoin"], share);
  EXPECT_EQ(log["LogLst"][0]["BaseIf"]["PlayerID"], kEwTarget);
  EXPECT_EQ(log["LogLst"][2]["LogIf"]["ChlgID"], playerOf(1));  // the fixture's own robbery
  for (size_t k = 1; k < 4; ++k)
    EXPECT_GE(log["LogLst"][k - 1]["LogIf"]["ChlgTime"].get<int64_t>(),
              log["LogLst"][k]["LogIf"]["ChlgTime"].get<int64_t>());

  // A quit counts one and pays nothing; a result without a start counts nothing.
  ASSERT_EQ(rob(kEwQuitTarget)["ErrCode"], 0);
  const json quit = robOver(4);
  EXPECT_EQ(quit["RobNum"], 5);
  EXPECT_EQ(quit["ChlgRet"], 0);
  EXPECT_EQ(quit["EncIf"], json::array());
  EXPECT_EQ(info(kEwQuitTarget)["BeRobNum"], 0);
  const json stray = robOver(1);
  EXPECT_EQ(stray["ExRet"], 1);
  EXPECT_EQ(stray["RobNum"], 5);
}

TEST_F(EscortWorldProgram, TheGradeRisesOnTheSeededSequenceForFreeThenForItsPriceAndTheLegendCallAndStartFollow) {
  // The day's second and third refreshes are free, the fourth costs 5, the fifth 10.
  std::vector<int64_t> grades;
  int64_t gold = 400, grade = 1;
  for (int n = 2; n <= 5 && grade < 5; ++n) {
    SCOPED_TRACE(n);
    const json r = ask(session, "msgid_P_REFRESHESCTKIND_REQ", {{"Ext", 0}});
    ASSERT_EQ(r["ErrCode"], 0);
    EXPECT_EQ(r["RefreshNum"], n);
    gold -= static_cast<int64_t>(*app::props::escortbaseprop().refreshCost(n));
    EXPECT_EQ(r["CurGold"], gold);
    const int64_t next = r["CurKind"].get<int64_t>();
    EXPECT_TRUE(next == grade || next == grade + 1) << next;
    grade = next;
    grades.push_back(grade);
  }

  // The same seed draws the same grades.
  EwSecondServer again;
  again.dir.write("fixtures/entergame.30001.json", own.dump());
  again.startServer(1, DevServerProcess::atNoon({"--seed", "7"}));
  again.logIn(1);
  const size_t s2 = again.enter(1);
  for (size_t k = 0; k < grades.size(); ++k)
    EXPECT_EQ(again.ask(s2, "msgid_P_REFRESHESCTKIND_REQ", {{"Ext", 0}})["CurKind"], grades[k]) << k;

  // The legendary call for 250 diamonds; at grade 5 neither it nor a refresh is taken.
  const json legend = ask(session, "msgid_P_CALLLEGENDKIND_REQ", {{"Ext", 0}});
  if (grade < 5) {
    ASSERT_EQ(legend["ErrCode"], 0);
    EXPECT_EQ(legend["CurKind"], 5);
    gold -= 250;
    EXPECT_EQ(legend["CurGold"], gold);
  } else {
    EXPECT_EQ(legend["ErrCode"], kEwRefused);
  }
  EXPECT_EQ(ask(session, "msgid_P_CALLLEGENDKIND_REQ", {{"Ext", 0}})["ErrCode"], kEwRefused);
  EXPECT_EQ(ask(session, "msgid_P_REFRESHESCTKIND_REQ", {{"Ext", 0}})["ErrCode"], kEwRefused);

  // The start: a legendary caravan for the VIP's travel time, then none while it runs.
  const json started = ask(session, "msgid_P_ESCORT_REQ", {{"Ext", 0}});
  ASSERT_EQ(started["ErrCode"], 0);
  EXPECT_EQ(started["CurKind"], 1);
  EXPECT_EQ(started["EscortKind"], 5);
  EXPECT_EQ(started["EscortNum"], 3);
  EXPECT_EQ(started["EscorIf"]["PlayerID"], playerOf(1));
  EXPECT_EQ(started["EscorIf"]["EscortT"], app::props::vipnumprop().getProp(20, 5)->Num);
  EXPECT_EQ(ask(session, "msgid_P_ESCORT_REQ", {{"Ext", 0}})["ErrCode"], kEwRunning);
  const json roads = ask(session, "msgid_P_GETESCTPLST_REQ", {{"First", 1}, {"Type", 0}});
  ASSERT_EQ(roads["PlayerLst"].size(), 20u);
  EXPECT_EQ(roads["PlayerLst"][0]["PlayerID"], playerOf(1));
  // The server's clock is the wall clock: a second may pass since the start.
  const int64_t left = info(playerOf(1))["LeftT"].get<int64_t>(), length = started["EscorIf"]["EscortT"].get<int64_t>();
  EXPECT_LE(left, length);
  EXPECT_GE(left, length - 2);
  // 150 diamonds short of another legendary call.
  if (gold < 250) {
    EXPECT_EQ(ask(session, "msgid_P_CALLLEGENDKIND_REQ", {{"Ext", 0}})["ErrCode"], kEwGold);
  }
}

TEST_F(EscortWorldProgram, PurchasesTakeTheDaysNextPriceUnderTheVipLimit) {
  // VIP 5 buys two runs and two robberies a day; one run and both robberies were bought before entry.
  struct Buy {
    const char* request;
    int err;
    int64_t gold;
  };
  const std::vector<Buy> buys = {{"msgid_P_BUY_ESCORT_NUM_REQ", 0, 400 - 50},
                                 {"msgid_P_BUY_ESCORT_NUM_REQ", kEwRefused, 350},
                                 {"msgid_P_BUY_ROB_NUM_REQ", kEwRefused, 350}};
  for (const Buy& b : buys) {
    const json r = ask(session, b.request, {{"Ext", 0}});
    EXPECT_EQ(r["ErrCode"], b.err) << b.request;
    if (b.err == 0) {
      EXPECT_EQ(r["CurGold"], b.gold);
    }
  }
  EXPECT_EQ(record()["PlayerIf"]["Gold"], 350);
  EXPECT_EQ(record()["EscortIf"]["BuyENum"], 2);

  // Account 2 at VIP 0: its day's six escorts are used and it may buy none.
  const size_t other = enter(2);
  EXPECT_EQ(ask(other, "msgid_P_ESCORT_REQ", {{"Ext", 0}})["ErrCode"], kEwRefused);
  EXPECT_EQ(ask(other, "msgid_P_BUY_ESCORT_NUM_REQ", {{"Ext", 0}})["ErrCode"], kEwRefused);
  EXPECT_EQ(ask(other, "msgid_P_BUY_ROB_NUM_REQ", {{"Ext", 0}})["ErrCode"], kEwRefused);
}

}  // namespace
}  // namespace escort_world_test
}  // namespace orv::app::devworld_test
