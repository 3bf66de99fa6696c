// Results checked, in process: a reported battle counts only when the
// server started it, once, and its evidence shows the battle the start
// handed out (each side's units at their places with the hit points the
// battle library makes of those sides, hits a battle can give, no more
// damage than its units could deal). A forged arena win is refused as
// tampered with (BTRlt 7) and moves nothing; the
// escort robbery, the mystery-shop guard and the campaign refuse theirs;
// the monster guard's win needs its challenge first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/devworld/HonestEvidence.h"
#include "app/devworld/InProcessWorld.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "app/devworld/WorldSteps.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

json shipped(const std::string& name) { return orv::app::devworld_test::shippedFixture(name); }

constexpr int64_t kArenaPlayer = 7, kSideModes = 8, kCampaigner = 9;

class BattleChecksWorld : public test::InProcessWorldBase {
 protected:
  BattleChecksWorld() {
    WorldServices services;
    services.admit = admitByPlayerId;
    services.seedRecord = [](const std::string& account) {
      const int64_t id = std::stoll(account);
      return shipped(id == kArenaPlayer ? "entergame.23456.json"
                     : id == kSideModes ? "entergame.50505.json"
                                        : "entergame.json");
    };
    services.fixtures["arena"] = shipped("arena.json");
    services.fixtures["pvpstart"] = shipped("pvpstart.json");
    services.fixtures["battleEnd"] = shipped("battleend.json");
    startWorld(std::move(services), [](World& w) { addAllHandlers(w); }, {}, &clock);
  }
  json record(int64_t id) { return world->stateOf(std::to_string(id))[std::to_string(id)]; }
  // A report of kind `kind`, answered by the notice `notice`.
  json report(size_t s, int kind, int ret, const std::string& evidence, const std::string& notice) {
    const size_t before = peers.framesNamed(s, notice).size();
    peers.send(s, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", kind}, {"BRet", ret}, {"Star", 3}, {"P", json::object()}, {"BMData", evidence}}.dump());
    EXPECT_TRUE(until([&] { return peers.framesNamed(s, notice).size() > before; })) << notice;
    auto got = peers.framesNamed(s, notice);
    return got.size() > before ? json::parse(got.back().body) : json();
  }

  VirtualClock clock;
};

// The honest evidence of a start, changed as a client that forged it would.
std::string forged(int kind, const json& start, const std::function<void(json&)>& change) {
  json e = json::parse(test::honestEvidence(kind, start));
  change(e);
  return e.dump();
}

// The true units, the first of them listing the ten blows the evidence
// keeps, none of which took anything.
std::string blowsOfNoDamage(int kind, const json& start) {
  json e = json::parse(test::unfoughtEvidence(kind, start));
  const int64_t enemy = e["EnemyIf"].empty() ? 1 : e["EnemyIf"][0]["FIdx"].get<int64_t>();
  for (int k = 0; k < 10; ++k) e["MyIf"][0]["ALst"].push_back({{"A", 0}, {"S", 1}, {"T", enemy}});
  return e.dump();
}

struct Forgery {
  const char* what;
  std::function<void(json&)> change;
};

const std::vector<Forgery>& forgeries() {
  static const std::vector<Forgery> list = {
      {"a hero with more hit points than the battle made", [](json& e) { e["MyIf"][0]["HP"] = e["MyIf"][0]["HP"].get<double>() * 2; }},
      {"an opponent's unit left out", [](json& e) { e["EnemyIf"].erase(e["EnemyIf"].size() - 1); }},
      {"a hero at another place", [](json& e) { e["MyIf"][0]["FIdx"] = e["MyIf"][0]["FIdx"].get<int>() % 9 + 1; }},
      {"a hit of less than nothing", [](json& e) { e["MyIf"][0]["ALst"].push_back({{"A", -500}, {"S", 1}, {"T", 1}}); }},
      {"eleven hits of one hero", [](json& e) {
         for (int k = 0; k < 11; ++k) e["MyIf"][0]["ALst"].push_back({{"A", 100}, {"S", 1}, {"T", 1}});
       }},
      {"no evidence record at all", [](json& e) { e = json::object(); }},
  };
  return list;
}

TEST_F(BattleChecksWorld, AnArenaWinWhoseEvidenceIsNotOfTheBattleHandedOutIsRefusedAndMovesNothing) {
  const size_t s = enter(kArenaPlayer);
  const json open = ask(s, "msgid_P_OPENARENA_REQ", {{"Ext", 0}});
  const json offered = open["ChlgerLst"];
  ASSERT_FALSE(offered.empty());
  const int64_t target = offered[0]["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>();
  const json before = record(kArenaPlayer)["ArenaIf"];
  // A result for no challenge is refused.
  EXPECT_EQ(report(s, 2, 1, "{}", "msgid_P_ARENABTOVER_NTF"), (json{{"ErrCode", 53}}));

  for (const Forgery& f : forgeries()) {
    SCOPED_TRACE(f.what);
    const json start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
    ASSERT_EQ(start["ErrCode"], 0) << start;
    const json n = report(s, 2, 1, forged(2, start, f.change), "msgid_P_ARENABTOVER_NTF");
    EXPECT_EQ(n["BTRlt"], 7) << n;  // the client's "report rejected" road
    EXPECT_EQ(n["LeftChlgN"], open["LeftChlgN"]);
    EXPECT_EQ(n["Rank"], open["Rank"]);
    EXPECT_FALSE(n.contains("BrkEnc"));
    EXPECT_EQ(record(kArenaPlayer)["ArenaIf"], before);
  }

  // The honest report of the same challenge counts, once.
  const json start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
  json honest = json::parse(test::honestEvidence(2, start));
  for (int k = 0; k < 10; ++k) honest["MyIf"][0]["ALst"].push_back({{"A", 120.5 + k}, {"S", 1}, {"T", 1}});
  const json won = report(s, 2, 1, honest.dump(), "msgid_P_ARENABTOVER_NTF");
  EXPECT_EQ(won["BTRlt"], 1) << won;
  EXPECT_EQ(won["LeftChlgN"], open["LeftChlgN"].get<int64_t>() - 1);
  EXPECT_LT(won["Rank"].get<int64_t>(), open["Rank"].get<int64_t>());
  EXPECT_EQ(report(s, 2, 1, honest.dump(), "msgid_P_ARENABTOVER_NTF"), (json{{"ErrCode", 53}}));
}

// The report cannot be fought again (the client's seeds, steps and
// requests are in no field), so what it claims is held to what its units
// could deal: the server fights the same sides itself.
TEST_F(BattleChecksWorld, AnArenaWinBeyondWhatItsTrueUnitsCouldDealIsRefusedAndMovesNothing) {
  const size_t s = enter(kArenaPlayer);
  const json open = ask(s, "msgid_P_OPENARENA_REQ", {{"Ext", 0}});
  ASSERT_FALSE(open["ChlgerLst"].empty());
  const int64_t target = open["ChlgerLst"][0]["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>();
  const json before = record(kArenaPlayer)["ArenaIf"];
  auto refused = [&](const json& n) {
    EXPECT_EQ(n["BTRlt"], 7) << n;
    EXPECT_EQ(n["LeftChlgN"], open["LeftChlgN"]);
    EXPECT_EQ(n["Rank"], open["Rank"]);
    EXPECT_EQ(record(kArenaPlayer)["ArenaIf"], before);
  };
  // The true units and not one hit: the other side cannot have fallen.
  json start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
  ASSERT_EQ(start["ErrCode"], 0) << start;
  refused(report(s, 2, 1, test::unfoughtEvidence(2, start), "msgid_P_ARENABTOVER_NTF"));
  // Nor with blows that took nothing: the evidence's ten of a unit, none of
  // which did any damage, are no hits.
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
  refused(report(s, 2, 1, blowsOfNoDamage(2, start), "msgid_P_ARENABTOVER_NTF"));
  // A fought battle whose one hit grew far beyond any the hero dealt.
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
  json grown = json::parse(test::honestEvidence(2, start));
  json* hitter = nullptr;
  for (json& u : grown["MyIf"])
    if (!hitter && !u["ALst"].empty()) hitter = &u;
  ASSERT_TRUE(hitter) << grown;
  (*hitter)["ALst"][0]["A"] = (*hitter)["ALst"][0]["A"].get<double>() * 100 + 1e6;
  refused(report(s, 2, 1, grown.dump(), "msgid_P_ARENABTOVER_NTF"));
  // A loss claims nothing of the other side: the same hitless evidence counts.
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
  const json lost = report(s, 2, 2, test::unfoughtEvidence(2, start), "msgid_P_ARENABTOVER_NTF");
  EXPECT_EQ(lost["BTRlt"], 2) << lost;
  EXPECT_EQ(lost["LeftChlgN"], open["LeftChlgN"].get<int64_t>() - 1);
}

TEST_F(BattleChecksWorld, AnEscortRobberyAndAShopGuardFightCountOnlyWithTheEvidenceOfTheirStart) {
  const size_t s = enter(kSideModes);
  // A caravan of the fixture's roads.
  const json roads = ask(s, "msgid_P_GETESCTPLST_REQ", {{"First", 0}, {"Type", 0}, {"LegendNum", 0}})["PlayerLst"];
  const int64_t robs = record(kSideModes)["EscortIf"]["RobNum"].get<int64_t>();
  int64_t owner = 0;
  json start;
  for (const json& c : roads) {
    const int64_t id = c["PlayerID"].get<int64_t>();
    if (owner != 0 || id >= 5000000 || id == kSideModes) continue;
    start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", id}});
    if (start.value("ErrCode", -1) == 0) owner = id;  // one not busy nor robbed out
  }
  ASSERT_NE(owner, 0) << roads;
  json n = report(s, 4, 1, forged(4, start, forgeries()[0].change), "msgid_P_ESCORTBTOVER_NTF");
  EXPECT_EQ(n["ExRet"], 1) << n;
  EXPECT_EQ(n["ChlgRet"], 0);
  EXPECT_EQ(record(kSideModes)["EscortIf"]["RobNum"], robs);
  // A won robbery without a hit takes nothing either.
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", owner}});
  ASSERT_EQ(start["ErrCode"], 0) << start;
  n = report(s, 4, 1, test::unfoughtEvidence(4, start), "msgid_P_ESCORTBTOVER_NTF");
  EXPECT_EQ(n["ExRet"], 1) << n;
  EXPECT_EQ(record(kSideModes)["EscortIf"]["RobNum"], robs);
  // Nor one whose blows took nothing: no coins, no magic stones, no count.
  const json wealth = record(kSideModes)["PlayerIf"];
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", owner}});
  ASSERT_EQ(start["ErrCode"], 0) << start;
  n = report(s, 4, 1, blowsOfNoDamage(4, start), "msgid_P_ESCORTBTOVER_NTF");
  EXPECT_EQ(n["ExRet"], 1) << n;
  EXPECT_EQ(n["EncIf"], json::array());
  EXPECT_EQ(record(kSideModes)["EscortIf"]["RobNum"], robs);
  EXPECT_EQ(record(kSideModes)["PlayerIf"], wealth);
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", owner}});
  ASSERT_EQ(start["ErrCode"], 0) << start;
  n = report(s, 4, 1, test::honestEvidence(4, start), "msgid_P_ESCORTBTOVER_NTF");
  EXPECT_EQ(n["ExRet"], 0) << n;
  EXPECT_EQ(record(kSideModes)["EscortIf"]["RobNum"], robs + 1);

  // The shop's player guard: the challenge, the fight, its report.
  auto guardFight = [&] {
    const json chlg = ask(s, "msgid_P_CHLGGUARDER_REQ", {{"Ext", 0}});
    EXPECT_EQ(chlg["ExType"], 0) << chlg;
    EXPECT_EQ(chlg["BtType"], 1);
    const int64_t guard =
        ask(s, "msgid_P_GET_GDPLAYERIF_REQ", {{"Ext", 0}})["GdPlayerIf"]["PublicIf"]["GdPID"].get<int64_t>();
    return ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 3}, {"EnemyID", guard}});
  };
  start = guardFight();
  ASSERT_EQ(start["ErrCode"], 0) << start;
  n = report(s, 3, 1, forged(3, start, forgeries()[2].change), "msgid_P_MSHOPBTOVER_NTF");
  EXPECT_EQ(n, (json{{"ErrCode", 53}}));
  start = guardFight();
  ASSERT_EQ(start["ErrCode"], 0) << start;
  n = report(s, 3, 1, test::honestEvidence(3, start), "msgid_P_MSHOPBTOVER_NTF");
  EXPECT_EQ(n["ErrCode"], 0) << n;
  EXPECT_EQ(n["BOIf"]["GdFlag"], 1);
}

TEST_F(BattleChecksWorld, TheMonsterGuardsWinIsTakenOnlyAfterItsChallenge) {
  const size_t s = enter(kSideModes);
  std::string text;
  ASSERT_TRUE((*world->command("shop"))({std::to_string(kSideModes), "monster"}, text)) << text;
  EXPECT_EQ(ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}}), (json{{"ErrCode", 53}}));
  EXPECT_EQ(record(kSideModes)["MShopIf"]["ShopIf"].value("GdFlag", 0), 0);
  const int64_t gold = record(kSideModes)["PlayerIf"]["Gold"].get<int64_t>();
  const json chlg = ask(s, "msgid_P_CHLGGUARDER_REQ", {{"Ext", 0}});
  ASSERT_EQ(chlg["ExType"], 0) << chlg;
  EXPECT_EQ(chlg["BtType"], 0);
  EXPECT_EQ(chlg["CurGold"], gold);  // the monster team's challenge is free
  const json won = ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}});
  ASSERT_EQ(won["ErrCode"], 0) << won;
  EXPECT_EQ(won["BOIf"]["GdFlag"], 1);
  // The challenge let one result in.
  EXPECT_EQ(ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}}), (json{{"ErrCode", 53}}));
}

TEST_F(BattleChecksWorld, ACampaignReportMustShowTheStagesMonsters) {
  const size_t s = enter(kCampaigner);
  auto end = [&](const std::string& evidence) {
    return ask(s, "msgid_P_INSTBO_REQ",
               {{"ItemID", 1}, {"BRet", 1}, {"Star", 3}, {"BoxNum", 0}, {"BossD", 0}, {"BMData", evidence}});
  };
  // The shared record's next stage is 16-2; stage 1's monsters are others.
  ASSERT_NE(test::stageEvidence(1, 0), test::stageEvidence(16, 2));
  ASSERT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}})["ErrCode"], 0);
  EXPECT_EQ(end(test::stageEvidence(1, 0)), (json{{"ErrCode", 53}}));
  // The refused report used the fight up.
  EXPECT_EQ(end(test::stageEvidence(16, 2)), (json{{"ErrCode", 53}}));
  EXPECT_EQ(record(kCampaigner)["InstIf"]["NSID"], 1);
  ASSERT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}})["ErrCode"], 0);
  const json won = end(test::stageEvidence(16, 2));
  EXPECT_EQ(won["PassFlag"], 1) << won;
  EXPECT_EQ(record(kCampaigner)["InstIf"]["NSID"], 2);
}

}  // namespace
}  // namespace orv::devserver::world
