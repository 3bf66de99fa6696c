// The world's mines in process: the hero offers, opening a mine and changing
// its defence (the heroes the player's, free and not twice, the VIP limit),
// the invitations to a running mine and their freezing time, joining an
// invited mine, a finished mine's output, and a rob from the search through
// its battles (energy, window, defenders) to its reward.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/devworld/HonestEvidence.h"
#include "app/devworld/InProcessWorld.h"
#include "app/props/minebaseprop.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "support/CheckoutPaths.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// Nine {HeroID, HirePID} slots, the given ones first.
json slots(std::vector<std::pair<int, int64_t>> filled) {
  json out = json::array();
  for (size_t k = 0; k < 9; ++k)
    out.push_back(k < filled.size() ? json{{"HeroID", filled[k].first}, {"HirePID", filled[k].second}}
                                    : json{{"HeroID", 0}, {"HirePID", 0}});
  return out;
}

class MineWorld : public test::InProcessWorldBase {
 protected:
  MineWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return r.value("SID", "") == "ok" ? Admission{0, "acct", r.value("PlayerID", int64_t{0})} : Admission{19, {}, 0};
    };
    services.seedRecord = [](const std::string&) {
      json heroes = json::array();
      for (int id = 1; id <= 4; ++id)
        heroes.push_back({{"ID", id}, {"Star", 3}, {"Color", 30}, {"Lvl", 40}, {"FmtIdx", id}});
      // One own mine of an hour, started ten minutes before entry (times
      // relative to the seeding), three energy and no rob.
      return json{{"PlayerIf",
                   {{"Nickname", "Aster"}, {"MID", 3}, {"Lvl", 40}, {"Coin", 1000}, {"Gold", 100}, {"VipLvl", 5}}},
                  {"HeroLst", {{"Num", 4}, {"HeroIf", heroes}}},
                  {"ZoneID", 4},
                  {"MineIf",
                   {{"PlayerID", 7},
                    {"MNum", 1},
                    {"MLst",
                     {{{"OwnIdx", 1},
                       {"MineType", 1},
                       {"TimeType", 1},
                       {"MStartMT", -600},
                       {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", 1}, {"FmtIdx", 0}}}}}},
                       {"LstSH4UT", 0},
                       {"LstSH4FT", 0}}}},
                    {"ReHeroNum", 0},
                    {"ReHeoLst", json::array()},
                    {"Energy", 3},
                    {"LstRefreT", 0},
                    {"BuyENum", 0},
                    {"LstBuyET", -90000},
                    {"HuntNum", 0},
                    {"LstHuntT", -90000},
                    {"StartBtT", 0},
                    {"EndRobTime", 0},
                    {"MineInfo", {{"MinePNum", 0}, {"MinePLst", json::array()}}}}}};
    };
    services.fixtures["pvpstart"] =
        json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/pvpstart.json"));
    startWorld(std::move(services), [](World& w) {
      addMineHandlers(w);
      addBattleStartHandlers(w);
      addBattleEndHandlers(w);
    });
    s = enter(7);
  }
  bool refused(const std::string& name, const json& body) {
    const json ack = ask(s, name, body);
    return ack.is_object() && ack.value("ErrCode", 0) != 0;
  }
  void moveClock(int64_t secs) {
    std::string text;
    ASSERT_TRUE(world->moveClock(ClockStep{false, secs}, text)) << text;
  }
  // The last rob battle's start answer on the session.
  json lastStart() {
    const auto got = peers.framesNamed(s, "msgid_P_PVPB_NTF");
    return got.empty() ? json() : json::parse(got.back().body);
  }
  // The rob battle's report with the evidence of its start, answered by its notice.
  json robResult(int ret) {
    const json hpmp = {{"HeroIf", {{{"Idx", 1}, {"MaxHP", 900}, {"CurHP", 500}, {"MP", 10}}}},
                       {"MonsterIf", {{{"Idx", 5}, {"MaxHP", 800}, {"CurHP", ret == 1 ? 0 : 300}, {"MP", 0}}}}};
    const size_t before = peers.framesNamed(s, "msgid_P_MINE_ROB_BT_NTF").size();
    peers.send(s, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", 8},
                    {"BRet", ret},
                    {"Star", 3},
                    {"P", {{"P1", 5}, {"P2", 0}, {"P3", 0}, {"P4", hpmp.dump()}}},
                    {"BMData", test::honestEvidence(8, lastStart())}}
                   .dump());
    EXPECT_TRUE(until([&] { return peers.framesNamed(s, "msgid_P_MINE_ROB_BT_NTF").size() > before; }));
    auto got = peers.framesNamed(s, "msgid_P_MINE_ROB_BT_NTF");
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  json robStart(int64_t defender, int64_t idx) {
    return {{"PvpType", 8}, {"EnemyID", defender}, {"P", {{"P1", 7}, {"P2", defender}, {"P3", idx}}}};
  }
  size_t s = 0;
};

TEST_F(MineWorld, EnergyBoughtPastTheDiamondsHeldIsRefusedAsTooFewDiamonds) {
  // 100 diamonds buy a few rounds of energy; the next is refused with the
  // table's shortfall, never with "the game server is not running".
  json last;
  int64_t gold = 100;
  for (int i = 0; i < 100; ++i) {
    last = ask(s, "msgid_P_BUY_ENERGY_REQ", {{"Ext", 0}});
    if (last.value("ErrCode", 0) != 0) break;
    ASSERT_LT(last["CurGold"].get<int64_t>(), gold);
    gold = last["CurGold"].get<int64_t>();
  }
  EXPECT_EQ(last["ErrCode"], 41) << last;
}

TEST_F(MineWorld, AMinesDefenceIsThePlayersFreeHeroesUnderTheVipLimit) {
  const json offers = ask(s, "msgid_P_RECOMMEND_HERO_REQ", {{"Ext", 0}});
  ASSERT_EQ(offers["ReHeroNum"], 3);
  EXPECT_EQ(ask(s, "msgid_P_RECOMMEND_HERO_REQ", {{"Ext", 0}})["ReHeoLst"], offers["ReHeoLst"]);  // kept until used

  // Hero 1 defends the running mine; hero 9 is not the player's; hero 2 twice.
  for (const json& team : {slots({{1, 0}}), slots({{9, 0}}), slots({{2, 0}, {2, 0}}), slots({})})
    EXPECT_TRUE(refused("msgid_P_MINE_REQ", {{"MineType", 2}, {"TimeType", 2}, {"Power", 500}, {"HeroIf", team}}))
        << team;
  const json opened =
      ask(s, "msgid_P_MINE_REQ", {{"MineType", 2}, {"TimeType", 2}, {"Power", 500}, {"HeroIf", slots({{2, 0}, {3, 0}})}});
  ASSERT_EQ(opened["ErrCode"], 0) << opened;
  EXPECT_EQ(opened["PerMineIf"]["OwnIdx"], 2);
  EXPECT_EQ(opened["PerMineIf"]["HeroFmt"],
            (json{{"Num", 2}, {"HeroLst", {{{"HeroID", 2}, {"FmtIdx", 0}}, {{"HeroID", 3}, {"FmtIdx", 1}}}}}));
  const json& discoverer = opened["MineInfo"]["MinePLst"][0];
  EXPECT_EQ(discoverer["PlayerIf"]["PlayerID"], 7);
  EXPECT_EQ(discoverer["Power"], 500);
  EXPECT_EQ(discoverer["ReHeroID"], offers["ReHeoLst"][1]["ReHeroID"]);  // the offer of that duration
  EXPECT_EQ(opened["MineInfo"]["MinePLst"].size(), 3u);
  EXPECT_EQ(opened["MineInfo"]["ZoneID"], 4);
  // Two mines at VIP 5: a third is refused.
  EXPECT_TRUE(refused("msgid_P_MINE_REQ", {{"MineType", 1}, {"TimeType", 1}, {"Power", 1}, {"HeroIf", slots({{4, 0}})}}));

  // A new defence shows in the shared record; the heroes it freed may defend elsewhere.
  const json changed = ask(s, "msgid_P_CHANGE_MINE_FMT_REQ", {{"OwnIdx", 2}, {"Power", 800}, {"HeroIf", slots({{4, 0}})}});
  ASSERT_EQ(changed["ErrCode"], 0) << changed;
  EXPECT_EQ(changed["HeroFmt"]["HeroLst"], (json{{{"HeroID", 4}, {"FmtIdx", 0}}}));
  const json info = ask(s, "msgid_P_GET_MINE_INFO_REQ", {{"OwnIdx", 2}})["MineInfo"];
  EXPECT_EQ(info["MinePLst"][0]["Power"], 800);
  EXPECT_EQ(info["MinePLst"][0]["HeroFmt"]["HeroLst"],
            (json{{{"HeroID", 4}, {"Star", 3}, {"Color", 30}, {"Lvl", 40}}}));
  EXPECT_TRUE(refused("msgid_P_CHANGE_MINE_FMT_REQ", {{"OwnIdx", 1}, {"Power", 1}, {"HeroIf", slots({{4, 0}})}}));
  EXPECT_EQ(ask(s, "msgid_P_CHANGE_MINE_FMT_REQ", {{"OwnIdx", 1}, {"Power", 1}, {"HeroIf", slots({{2, 0}})}})["ErrCode"], 0);
  // The fixture's mine has a shared record made from it; another index has none.
  EXPECT_EQ(ask(s, "msgid_P_GET_MINE_INFO_REQ", {{"OwnIdx", 1}})["MineInfo"]["MinePLst"][0]["PlayerIf"]["PlayerID"], 7);
  EXPECT_TRUE(refused("msgid_P_GET_MINE_INFO_REQ", {{"OwnIdx", 9}}));

  // Invitations: each kind once per freezing time.
  const json union1 = ask(s, "msgid_P_MINE_SH_4_FRIORUN_REQ", {{"Type", 1}, {"OwnIdx", 2}});
  ASSERT_EQ(union1["ErrCode"], 0);
  EXPECT_NEAR(union1["LstSH4UT"].get<int64_t>(), world->clock().nowSecs(), 2);
  EXPECT_EQ(union1["LstSH4FT"], 0);
  EXPECT_TRUE(refused("msgid_P_MINE_SH_4_FRIORUN_REQ", {{"Type", 1}, {"OwnIdx", 2}}));
  EXPECT_EQ(ask(s, "msgid_P_MINE_SH_4_FRIORUN_REQ", {{"Type", 2}, {"OwnIdx", 2}})["ErrCode"], 0);
  moveClock(app::props::minebaseprop().getProp().SHFreezingTime + 1);
  EXPECT_EQ(ask(s, "msgid_P_MINE_SH_4_FRIORUN_REQ", {{"Type", 1}, {"OwnIdx", 2}})["ErrCode"], 0);

  // A team that does not read is a broken request: the session ends.
  EXPECT_TRUE(ask(s, "msgid_P_MINE_REQ", {{"MineType", 1}, {"TimeType", 1}, {"Power", 1}, {"HeroIf", "x"}}).is_null());
  EXPECT_TRUE(peers.closedByPeer(s));
}

TEST_F(MineWorld, AFinishedMinePaysItsOutputAndItsDiamondsOnceAndFreesItsHeroes) {
  EXPECT_TRUE(refused("msgid_P_RCV_MINE_ENC_REQ", {{"OwnIdx", 1}}));  // still running
  moveClock(3000);
  const json paid = ask(s, "msgid_P_RCV_MINE_ENC_REQ", {{"OwnIdx", 1}});
  ASSERT_EQ(paid["ErrCode"], 0) << paid;
  EXPECT_EQ(paid["OwnIdx"], 1);
  const json& lines = paid["EncLst"]["EncInfo"];
  ASSERT_EQ(paid["EncLst"]["EncNum"], 2);
  // An hour of a defence of power 0: 3000 coins; 6 to 10 diamonds.
  EXPECT_EQ(lines[0], (json{{"ID", 1}, {"Param1", 3000}, {"Param2", 0}, {"CurValue", 4000}}));
  EXPECT_EQ(lines[1]["ID"], 2);
  EXPECT_GE(lines[1]["Param1"].get<int64_t>(), 6);
  EXPECT_LE(lines[1]["Param1"].get<int64_t>(), 10);
  EXPECT_TRUE(refused("msgid_P_RCV_MINE_ENC_REQ", {{"OwnIdx", 1}}));
  EXPECT_TRUE(refused("msgid_P_GET_MINE_INFO_REQ", {{"OwnIdx", 1}}));
  EXPECT_EQ(ask(s, "msgid_P_MINE_REQ", {{"MineType", 1}, {"TimeType", 1}, {"Power", 1}, {"HeroIf", slots({{1, 0}})}})["ErrCode"],
            0);
}

TEST_F(MineWorld, AnInvitedMineIsJoinedAtAFreePositionAndEndsWithItsDiscoverers) {
  const json list = ask(s, "msgid_P_OPEN_HM_REQ", {{"Ext", 0}});
  ASSERT_EQ(list["Num"], 2);
  const json& master = list["MineLst"][0]["MinePLst"][0];
  const int64_t masterId = master["PlayerIf"]["PlayerID"];
  auto help = [&](int64_t who, int pos, int hero) {
    return json{{"MasterID", who}, {"MasterIdx", 1}, {"Pos", pos}, {"Power", 300}, {"HeroIf", slots({{hero, 0}})}};
  };
  EXPECT_TRUE(refused("msgid_P_HELP_MINE_REQ", help(12345, 1, 2)));  // no such invitation
  const json joined = ask(s, "msgid_P_HELP_MINE_REQ", help(masterId, 1, 2));
  ASSERT_EQ(joined["ErrCode"], 0) << joined;
  EXPECT_EQ(joined["PerMineIf"]["OwnIdx"], 2);
  EXPECT_EQ(joined["PerMineIf"]["MStartMT"], master["StartMineT"]);
  EXPECT_EQ(joined["MineInfo"]["MinePLst"][1]["PlayerIf"]["PlayerID"], 7);
  EXPECT_EQ(joined["MineInfo"]["MinePLst"][1]["Idx"], 2);
  EXPECT_EQ(ask(s, "msgid_P_GET_MINE_INFO_REQ", {{"OwnIdx", 2}})["MineInfo"], joined["MineInfo"]);
  EXPECT_EQ(ask(s, "msgid_P_OPEN_HM_REQ", {{"Ext", 0}})["MineLst"][0], joined["MineInfo"]);
  EXPECT_TRUE(refused("msgid_P_HELP_MINE_REQ", help(masterId, 2, 3)));  // in it already
  // The other invitation: two mines are the limit at VIP 5.
  const int64_t other = list["MineLst"][1]["MinePLst"][0]["PlayerIf"]["PlayerID"];
  EXPECT_TRUE(refused("msgid_P_HELP_MINE_REQ", help(other, 1, 3)));
  // The defender view of a position the player sees.
  const json team = ask(s, "msgid_P_MINE_GET_HEROFMT_REQ", {{"Idx", 1}, {"PlayerID", masterId}});
  EXPECT_EQ(team["HeroFmt"], master["HeroFmt"]);
  EXPECT_TRUE(refused("msgid_P_MINE_GET_HEROFMT_REQ", {{"Idx", 5}, {"PlayerID", masterId}}));
}

TEST_F(MineWorld, ARobSpendsEnergyDefenderByDefenderInItsWindowAndPaysOnceAllFell) {
  EXPECT_TRUE(refused("msgid_P_PVPB_REQ", robStart(4300, 1)));  // no rob
  const json first = ask(s, "msgid_P_SEARCH_ROB_PLAYER_REQ", {{"Ext", 0}});
  ASSERT_EQ(first["ErrCode"], 0) << first;
  EXPECT_EQ(first["ExtType"], 0);
  EXPECT_EQ(first["HuntNum"], 1);
  EXPECT_EQ(first["CurCoin"], 900);  // the day's first search: 100
  const json found = ask(s, "msgid_P_SEARCH_ROB_PLAYER_REQ", {{"Ext", 0}});
  EXPECT_EQ(found["HuntNum"], 2);
  EXPECT_EQ(found["CurCoin"], 700);  // the second: 200
  const json& info = found["MineInfo"];
  std::vector<json> defenders;
  for (const json& pos : info["MinePLst"])
    if (pos["PlayerIf"]["PlayerID"] != 0) defenders.push_back(pos);
  ASSERT_EQ(static_cast<int64_t>(defenders.size()), info["MinePNum"].get<int64_t>());
  ASSERT_GE(defenders.size(), 2u);
  const json view = ask(s, "msgid_P_MINE_GET_HEROFMT_REQ",
                        {{"Idx", defenders[0]["Idx"]}, {"PlayerID", defenders[0]["PlayerIf"]["PlayerID"]}});
  EXPECT_EQ(view["HeroFmt"], defenders[0]["HeroFmt"]);

  EXPECT_TRUE(refused("msgid_P_PVPB_REQ", robStart(999, 1)));  // no defender of the target
  const auto idOf = [](const json& d) { return d["PlayerIf"]["PlayerID"].get<int64_t>(); };
  ASSERT_EQ(ask(s, "msgid_P_PVPB_REQ", robStart(idOf(defenders[0]), defenders[0]["Idx"].get<int64_t>()))["ErrCode"], 0);
  EXPECT_EQ(robResult(1)["Energy"], 1);  // 3 less the battle's 2
  EXPECT_TRUE(refused("msgid_P_PVPB_REQ", robStart(idOf(defenders[1]), defenders[1]["Idx"].get<int64_t>())));  // 1 energy
  EXPECT_EQ(ask(s, "msgid_P_BUY_ENERGY_REQ", {{"Ext", 0}})["Energy"], 6);
  EXPECT_TRUE(refused("msgid_P_PVPB_REQ", robStart(idOf(defenders[0]), defenders[0]["Idx"].get<int64_t>())));  // beaten
  // A lost battle keeps the defender standing.
  ASSERT_EQ(ask(s, "msgid_P_PVPB_REQ", robStart(idOf(defenders[1]), defenders[1]["Idx"].get<int64_t>()))["ErrCode"], 0);
  EXPECT_EQ(robResult(2)["Energy"], 4);
  EXPECT_TRUE(refused("msgid_P_RCV_MINE_ROB_ENC_REQ", {{"Ext", 0}}));  // not all fell
  for (size_t k = 1; k < defenders.size(); ++k) {
    ASSERT_EQ(ask(s, "msgid_P_BUY_ENERGY_REQ", {{"Ext", 0}})["ErrCode"], 0);
    ASSERT_EQ(ask(s, "msgid_P_PVPB_REQ", robStart(idOf(defenders[k]), defenders[k]["Idx"].get<int64_t>()))["ErrCode"], 0);
    robResult(1);
  }
  // The unpaid reward comes before another search.
  EXPECT_TRUE(refused("msgid_P_SEARCH_ROB_PLAYER_REQ", {{"Ext", 0}}));
  const json paid = ask(s, "msgid_P_RCV_MINE_ROB_ENC_REQ", {{"Ext", 0}});
  ASSERT_EQ(paid["ErrCode"], 0) << paid;
  const auto& t = app::props::minebaseprop();
  const bool gold = info["MineType"] == 1;
  int64_t expected = static_cast<int64_t>(gold ? *t.sysRobEncCoin() : *t.sysRobEncExp());
  for (const json& d : defenders) {
    const double power = d["Power"].get<double>(), secs = t.getProp().RobPlayerEarnTime;
    expected += static_cast<int64_t>(gold ? *t.coinEarn(power, secs) : *t.expEarn(power, secs));
  }
  const json& line = paid["EncLst"]["EncInfo"][0];
  EXPECT_EQ(line["ID"], gold ? 1 : 8);
  EXPECT_EQ(line["Param1"], expected);
  EXPECT_EQ(paid["EncLst"]["EncInfo"][1]["ID"], 2);
  EXPECT_TRUE(refused("msgid_P_RCV_MINE_ROB_ENC_REQ", {{"Ext", 0}}));

  // A new rob closes with its window.
  const json next = ask(s, "msgid_P_SEARCH_ROB_PLAYER_REQ", {{"Ext", 0}});
  ASSERT_EQ(next["ErrCode"], 0);
  const json& d = next["MineInfo"]["MinePLst"][0];
  moveClock(t.getProp().RobKeepTime + 1);
  EXPECT_TRUE(refused("msgid_P_PVPB_REQ", robStart(idOf(d), d["Idx"].get<int64_t>())));
}

}  // namespace
}  // namespace orv::devserver::world
