// The development server program's invasions on the shipped side-mode
// record: the fixture's two (the player's own first), naming a helper with
// each refusal, the help requests' cooldown, the purchase of help battles,
// stage battles sealed with the stars of their kills and the changed
// invasion pushed, a help battle counted, and the control path's new
// invasion.
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "WorldFixture.h"
#include "WorldSteps.h"

namespace orv::app::devworld_test {
namespace evil_world_test {
namespace {

constexpr int kVwCooldown = 53, kVwTaken = 19, kVwRefused = 53;
constexpr int64_t kVwOther = 900211;

class EvilWorldProgram : public WorldFixture {
 protected:
  void SetUp() override {
    dir.write("fixtures/entergame.30001.json", shippedFixture("entergame.50505.json").dump());
    startServer(1);
    logIn(1);
    session = enter(1, &entered);
  }
  json list() { return ask(session, "msgid_P_OPEN_HB_REQ", {{"inBattle", 0}})["EvilLst"]; }
  int64_t start(int64_t finder, int insId) {
    return ask(session, "msgid_P_PVPB_REQ",
               {{"PvpType", 5}, {"EnemyID", 1000}, {"P", {{"P1", finder}, {"P2", insId}, {"P3", 0}}}})
        .value("ErrCode", -1);
  }
  // A stage battle's report with its kills: the result notice, then the invasion pushed.
  std::pair<json, json> over(int ret, int64_t kills) {
    const size_t before = peers.framesNamed(session, "msgid_P_EVIL_BATTLE_END_NTF").size();
    const size_t pushes = peers.framesNamed(session, "msgid_P_EVIL_INSTANCE_NTF").size();
    peers.send(
        session, "msgid_P_PVPB_RET_REQ",
        json{{"PvpType", 5}, {"BRet", ret}, {"Star", 3}, {"P", {{"P1", kills}, {"P2", 0}}}, {"BMData", "{}"}}.dump());
    EXPECT_TRUE(peers.waitFor([&] {
      return peers.framesNamed(session, "msgid_P_EVIL_BATTLE_END_NTF").size() > before &&
             peers.framesNamed(session, "msgid_P_EVIL_INSTANCE_NTF").size() > pushes;
    }));
    const auto n = peers.framesNamed(session, "msgid_P_EVIL_BATTLE_END_NTF");
    const auto p = peers.framesNamed(session, "msgid_P_EVIL_INSTANCE_NTF");
    return {n.size() > before ? json::parse(n.back().body) : json(),
            p.size() > pushes ? json::parse(p.back().body) : json()};
  }

  size_t session = 0;
  json entered;
};

TEST_F(EvilWorldProgram, TheFixturesInvasionsComeOwnFirstAndTheHelpAnswersEachCase) {
  EXPECT_FALSE(entered["EvilIf"].contains("Server"));
  const int64_t now = entered["SvrTime"].get<int64_t>();
  const json evils = list();
  ASSERT_EQ(evils.size(), 2u);
  EXPECT_EQ(evils[0]["TriPID"], playerOf(1));
  EXPECT_EQ(evils[0]["HBType"], 0);
  EXPECT_NEAR(evils[0]["TriT"].get<int64_t>(), now - 600, 2);
  for (const json& st : evils[0]["InsLst"]) EXPECT_EQ(st["SealPID"], 0) << st;
  EXPECT_EQ(evils[1]["TriPID"], kVwOther);
  EXPECT_EQ(evils[1]["HBType"], 1);
  EXPECT_EQ(evils[1]["InsLst"][0]["SealF"], 1);
  EXPECT_EQ(evils[1]["InsLst"][0]["PlayerIf"]["Nickname"], "霜叶");

  const std::string self = entered["PlayerIf"]["Nickname"].get<std::string>();
  struct Appoint {
    std::string name;
    int err;
  };
  for (const Appoint& a : std::vector<Appoint>{{"荆棘", 0}, {self, 347}, {"炭火", 343}, {"Nobody", 351}, {"", 351}})
    EXPECT_EQ(ask(session, "msgid_P_APPOINT_ONE_HP_REQ", {{"Name", a.name}}).value("ErrCode", -1), a.err) << a.name;

  // Each help request once per 15 s, the union's and the friends' apart.
  const json union1 = ask(session, "msgid_P_SEEKHELP_4_FRIORUN_REQ", {{"Type", 1}});
  ASSERT_EQ(union1["ErrCode"], 0);
  EXPECT_NEAR(union1["LstSH4UT"].get<int64_t>(), now, 5);
  EXPECT_EQ(union1["LstSH4FT"], 0);
  EXPECT_EQ(ask(session, "msgid_P_SEEKHELP_4_FRIORUN_REQ", {{"Type", 1}})["ErrCode"], kVwCooldown);
  EXPECT_EQ(ask(session, "msgid_P_SEEKHELP_4_FRIORUN_REQ", {{"Type", 2}})["ErrCode"], 0);
  EXPECT_EQ(list()[0]["LstSH4UT"], union1["LstSH4UT"]);

  // VIP 5 buys two help battles a day; one was bought before entry, the second costs 10.
  const json bought = ask(session, "msgid_P_BUY_HB_NUM_REQ", {{"Ext", 0}});
  ASSERT_EQ(bought["ErrCode"], 0);
  EXPECT_EQ(bought["BuyHBNum"], 2);
  EXPECT_EQ(bought["CurGold"], 140);
  EXPECT_EQ(ask(session, "msgid_P_BUY_HB_NUM_REQ", {{"Ext", 0}})["ErrCode"], kVwRefused);
}

TEST_F(EvilWorldProgram, StagesAreSealedWithTheStarsOfTheirKillsAndTheSealedInvasionEnds) {
  struct Stage {
    int insId;
    int64_t kills, score;
  };
  const std::vector<Stage> stages = {{30011, 5, 1}, {30012, 30, 2}, {30013, 50, 3}};
  for (size_t k = 0; k < stages.size(); ++k) {
    const Stage& st = stages[k];
    SCOPED_TRACE(st.insId);
    ASSERT_EQ(start(playerOf(1), st.insId), 0);
    const auto [notice, pushed] = over(1, st.kills);
    EXPECT_EQ(notice["ExRet"], 0);
    EXPECT_EQ(notice["HBNum"], 2);  // the player's own invasion uses no help battle
    const json& sealed = notice["EvilInIf"]["InsLst"][k];
    EXPECT_EQ(sealed["SealF"], 1);
    EXPECT_EQ(sealed["SealPID"], playerOf(1));
    EXPECT_EQ(sealed["Score"], st.score);
    EXPECT_EQ(sealed["KillNum"], st.kills);
    EXPECT_EQ(pushed["EvilInIf"], notice["EvilInIf"]);
    // Sealed while its invasion runs; the last seal ends the invasion.
    if (k + 1 < stages.size()) {
      EXPECT_EQ(start(playerOf(1), st.insId), kVwTaken);
    }
  }
  // Sealed, the own invasion left: no helper can be named for it.
  ASSERT_EQ(list().size(), 1u);
  EXPECT_EQ(ask(session, "msgid_P_APPOINT_ONE_HP_REQ", {{"Name", "荆棘"}})["ErrCode"], 340);
  EXPECT_EQ(record()["EvilIf"]["KillNum"], 12 + 5 + 30 + 50);

  // Another's invasion: its sealed stage is refused, a lost one is freed and counts a help battle.
  EXPECT_EQ(start(kVwOther, 30012), kVwTaken);
  ASSERT_EQ(start(kVwOther, 30013), 0);
  const auto [lost, pushed] = over(2, 3);
  EXPECT_EQ(lost["EvilInIf"]["InsLst"][1]["SealPID"], 0);
  EXPECT_EQ(lost["HBNum"], 3);
  EXPECT_EQ(pushed["EvilInIf"]["TriPID"], kVwOther);

  // The control path's new invasion arrives announced and comes first.
  const size_t before = peers.framesNamed(session, "msgid_P_EVIL_INSTANCE_NTF").size();
  std::string out;
  ASSERT_EQ(server->ctl({"evil", accountName(1), "new"}, &out), 0) << out;
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(session, "msgid_P_EVIL_INSTANCE_NTF").size() > before; }));
  const json fresh = json::parse(peers.framesNamed(session, "msgid_P_EVIL_INSTANCE_NTF").back().body)["EvilInIf"];
  EXPECT_EQ(fresh["TriPID"], playerOf(1));
  EXPECT_EQ(fresh["PopFlag"], 1);
  const json now = list();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0]["TriPID"], playerOf(1));
  EXPECT_EQ(ask(session, "msgid_P_APPOINT_ONE_HP_REQ", {{"Name", "荆棘"}})["ErrCode"], 0);
}

}  // namespace
}  // namespace evil_world_test
}  // namespace orv::app::devworld_test
