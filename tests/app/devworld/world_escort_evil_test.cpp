// The world's escort robberies and invasion stage battles in process, from
// their start to their battle-over notice: the robbery counted against the
// day's limit and paid its share of the caravan's stones, a fight without a
// start counting nothing; the stage taken, sealed with its stars or freed by
// a loss, help battles counted against their limit, and a fully sealed
// invasion leaving the list.
#include <gtest/gtest.h>

#include "ShippedFixture.h"
#include "app/devworld/HonestEvidence.h"
#include "app/devworld/InProcessWorld.h"
#include "app/props/escortbaseprop.h"
#include "app/props/vipnumprop.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kCaravan = 5000123;  // a computer-run caravan on the roads
constexpr int64_t kHelped = 5100001;   // the computer-run discoverer of the invasion the player may help in

class SideBattleWorld : public test::InProcessWorldBase {
 protected:
  SideBattleWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return r.value("SID", "") == "ok" ? Admission{0, "acct", r.value("PlayerID", int64_t{0})} : Admission{19, {}, 0};
    };
    services.seedRecord = [](const std::string&) {
      // Seven of the day's eight robberies made; four of the day's five help
      // battles (reputation level 3) used. Times relative to the seeding.
      // The shipped player's heroes grown strong stand in the grid: a
      // robbery's win is held to what they could deal.
      json heroes = orv::test::shippedFixture("entergame.json")["HeroLst"];
      for (json& h : heroes["HeroIf"]) {
        h["Lvl"] = 60;
        h["Star"] = 5;
        h["Color"] = 40;
      }
      return json{{"PlayerIf",
                   {{"Nickname", "紫菀"}, {"MID", 3}, {"Lvl", 50}, {"Gold", 500}, {"MagicStone", 40}, {"VipLvl", 5}}},
                  {"HeroLst", std::move(heroes)},
                  {"TalentIf", {{"ReptLvl", 3}}},
                  {"EscortIf", {{"RobNum", 7}, {"LstRobT", -1}, {"BuyRobNum", 0}, {"LstBuyRobNumT", -1}}},
                  {"EvilIf", {{"HBNum", 4}, {"LstHBT", -1}, {"BuyHBNum", 0}, {"LstBuyHBNumT", -1}}}};
    };
    services.fixtures["pvpstart"] =
        orv::test::shippedFixture("pvpstart.json");
    startWorld(std::move(services), [](World& w) {
      addEscortHandlers(w);
      addEvilHandlers(w);
      addBattleStartHandlers(w);
      addBattleEndHandlers(w);
    });
    s = enter(7);
  }
  // A half-PvP report of that kind, answered by its notice.
  json result(int kind, int ret, int star, const char* notice) {
    const size_t before = peers.framesNamed(s, notice).size();
    peers.send(s, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", kind},
                    {"BRet", ret},
                    {"Star", star},
                    {"P", json::object()},
                    {"BMData", test::honestEvidence(kind, lastStart)}}
                   .dump());
    EXPECT_TRUE(until([&] { return peers.framesNamed(s, notice).size() > before; })) << notice;
    auto got = peers.framesNamed(s, notice);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  json rob(int ret) { return result(4, ret, 3, "msgid_P_ESCORTBTOVER_NTF"); }
  json stage(int ret, int star) { return result(5, ret, star, "msgid_P_EVIL_BATTLE_END_NTF"); }
  int64_t startRob(int64_t owner) {
    lastStart = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", owner}});
    return lastStart.value("ErrCode", -1);
  }
  int64_t startStage(int64_t finder, int insId) {
    return ask(s, "msgid_P_PVPB_REQ",
               {{"PvpType", 5}, {"EnemyID", 1000}, {"P", {{"P1", finder}, {"P2", insId}, {"P3", 0}}}})
        .value("ErrCode", -1);
  }
  json invasions() { return ask(s, "msgid_P_OPEN_HB_REQ", json::object())["EvilLst"]; }
  size_t s = 0;
  json lastStart;  // the last robbery's start answer
};

TEST_F(SideBattleWorld, ARobberyCountsAgainstTheDaysLimitAndAWinPaysTheCaravansShare) {
  const json target = ask(s, "msgid_P_GETPLAYERIF_REQ", {{"PlayerID", kCaravan}});
  ASSERT_EQ(target["ErrCode"], 0);
  // A result without a robbery started counts nothing.
  json n = rob(1);
  EXPECT_EQ(n["ExRet"], 1);
  EXPECT_EQ(n["RobNum"], 7);
  EXPECT_EQ(n["ChlgRet"], 0);

  ASSERT_EQ(startRob(kCaravan), 0);
  n = rob(1);
  EXPECT_EQ(n["ExRet"], 0);
  EXPECT_EQ(n["RobNum"], 8);
  EXPECT_NEAR(n["LstRobT"].get<int64_t>(), world->clock().nowSecs(), 2);
  EXPECT_EQ(n["BeCName"], target["BaseIf"]["BaseIf"]["Nickname"]);
  ASSERT_EQ(n["ChlgRet"], 1);
  const int64_t rate =
      app::props::escortbaseprop().getProp().RobMagicStoneRate + app::props::vipnumprop().getProp(19, 5)->Num;
  const int64_t share = target["EncMStone"].get<int64_t>() * rate / 100;
  ASSERT_GT(share, 0);
  // Coins first, then the stones.
  ASSERT_EQ(n["EncIf"][0]["EncInfo"].size(), 2u);
  EXPECT_EQ(n["EncIf"][0]["EncInfo"][0]["ID"], 1);
  EXPECT_EQ(n["EncIf"][0]["EncInfo"][1],
            (json{{"ID", 10}, {"Param1", share}, {"Param2", 0}, {"CurValue", 40 + share}}));

  // The eighth was the last of the day until one is bought.
  EXPECT_NE(startRob(kCaravan), 0);
  ASSERT_EQ(ask(s, "msgid_P_BUY_ROB_NUM_REQ", {{"Ext", 0}})["ErrCode"], 0);
  ASSERT_EQ(startRob(kCaravan), 0);
  n = rob(2);  // lost: counted, nothing paid
  EXPECT_EQ(n["RobNum"], 9);
  EXPECT_EQ(n["ChlgRet"], 0);
  EXPECT_EQ(n["EncIf"], json::array());
  EXPECT_NE(startRob(7), 0);  // never the player's own caravan
}

TEST_F(SideBattleWorld, AStageIsTakenThenSealedOrFreedAndASealedInvasionEnds) {
  ASSERT_EQ(invasions().size(), 2u);  // handed out at the entry
  ASSERT_EQ(startStage(7, 30011), 0);
  json n = stage(1, 2);
  EXPECT_EQ(n["ExRet"], 0);
  EXPECT_EQ(n["EvilInIf"]["InsLst"][0]["SealF"], 1);
  EXPECT_EQ(n["EvilInIf"]["InsLst"][0]["SealPID"], 7);
  EXPECT_EQ(n["EvilInIf"]["InsLst"][0]["Score"], 2);
  EXPECT_EQ(n["HBNum"], 4);  // the player's own: no help battle
  EXPECT_NE(startStage(7, 30011), 0);  // sealed

  // Another's invasion: its sealed stage is refused; a loss frees the stage
  // and uses the day's last help battle.
  EXPECT_NE(startStage(kHelped, 30012), 0);
  ASSERT_EQ(startStage(kHelped, 30013), 0);
  n = stage(2, 0);
  EXPECT_EQ(n["EvilInIf"]["InsLst"][1]["SealPID"], 0);
  EXPECT_FALSE(n["EvilInIf"]["InsLst"][1].contains("PlayerIf"));
  EXPECT_EQ(n["HBNum"], 5);
  EXPECT_NEAR(n["LstHBT"].get<int64_t>(), world->clock().nowSecs(), 2);
  EXPECT_NE(startStage(kHelped, 30013), 0);  // no help battle left

  // The own invasion's last two stages: sealed, it leaves the list.
  ASSERT_EQ(startStage(7, 30012), 0);
  stage(1, 3);
  ASSERT_EQ(startStage(7, 30013), 0);
  n = stage(1, 3);
  for (const json& st : n["EvilInIf"]["InsLst"]) EXPECT_EQ(st["SealF"], 1) << st;
  const json left = invasions();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["TriPID"], kHelped);

  // A stage of an invasion the world does not hold may be fought; it counts nothing.
  ASSERT_EQ(startStage(42, 30011), 0);
  n = stage(1, 3);
  EXPECT_EQ(n["ExRet"], 1);
  EXPECT_EQ(n["HBNum"], 5);
}

}  // namespace
}  // namespace orv::devserver::world
