// The world's economy in process, on a virtual clock: a stage fight takes
// its stamina on a win and pays the stage's drops, a sweep takes the
// stage's stamina and its row's price and pays a win's rewards for each
// sweep, stamina regenerates on the server's clock as the client counts it,
// an escort's arrival and a sealed invasion pay by mail once, mine energy is
// the same after a buy, a claim and a rob in any order, and the daily
// ranking mail comes once a server day however often the player enters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/devworld/HonestEvidence.h"
#include "app/devworld/InProcessWorld.h"
#include "app/props/escortkindprop.h"
#include "app/props/instanceprop.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "app/devworld/WorldSteps.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

json shipped(const std::string& name) { return orv::app::devworld_test::shippedFixture(name); }

// The players of the file, each seeded from a record of its own.
constexpr int64_t kCampaigner = 7, kSideModes = 8, kMailed = 9, kMinerBase = 20;

json campaignRecord() {
  json r = shipped("entergame.json");
  r["PlayerIf"]["Gold"] = 20;
  // The level that opens several sweeps at once.
  r["PlayerIf"]["VipLvl"] = 4;
  r["PlayerIf"]["VitIf"] = {{"CurVit", 50}, {"RefrCD", 360}};
  json kept = json::array();
  for (const json& g : r["BagIf"]["GoodsLst"])
    if (g["ID"] != 22001) kept.push_back(g);  // no sweep cards: each sweep is paid in diamonds
  r["BagIf"]["GoodsLst"] = kept;
  r["BagIf"]["Num"] = kept.size();
  return r;
}

// A miner with 27 energy whose last point came 3700 s before his first
// entry: three points are due at once, the cap (30) is reached.
json minerRecord() {
  json r = shipped("entergame.json");
  r["PlayerIf"]["Coin"] = 100000;
  r["PlayerIf"]["Gold"] = 1000;
  r["PlayerIf"]["Lvl"] = 40;
  r["MineIf"] = {{"Energy", 27}, {"LstRefreT", -3700}, {"BuyENum", 0}, {"LstBuyET", -90000},
                 {"HuntNum", 0},  {"LstHuntT", -90000}, {"StartBtT", 0}, {"EndRobTime", 0},
                 {"MNum", 0},     {"MLst", json::array()}};
  return r;
}

class EconomyWorld : public test::InProcessWorldBase {
 protected:
  EconomyWorld() {
    WorldServices services;
    services.admit = admitByPlayerId;
    services.seedRecord = [](const std::string& account) {
      const int64_t id = std::stoll(account);
      if (id == kSideModes) return shipped("entergame.50505.json");
      if (id >= kMinerBase) return minerRecord();
      return campaignRecord();
    };
    for (const char* f : {"battleEnd", "pvpstart", "mail"}) {
      const std::string file = std::string(f == std::string("battleEnd") ? "battleend" : f) + ".json";
      services.fixtures[f] = shipped(file);
    }
    WorldConfig config;
    config.mailPushSecs = 0;
    startWorld(std::move(services), [](World& w) { addAllHandlers(w); }, config, &clock);
  }
  // The server's record of a player.
  json record(int64_t id) { return world->stateOf(std::to_string(id))[std::to_string(id)]; }
  int64_t vit(int64_t id) { return record(id)["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>(); }
  // Frames of a name that came on session s so far.
  size_t count(size_t s, const std::string& name) { return peers.framesNamed(s, name).size(); }
  json last(size_t s, const std::string& name) { return json::parse(peers.framesNamed(s, name).back().body); }
  // Mail pushes of a type that came on session s.
  size_t notified(size_t s, int64_t type) {
    size_t n = 0;
    for (const auto& f : peers.framesNamed(s, "msgid_P_MAIL_NOTIFY")) n += typeOf(json::parse(f.body)["MailIf"]) == type;
    return n;
  }
  // A mail envelope's type: its base record is BaseIf, MailIf.BaseIf or MailIf itself.
  static int64_t typeOf(const json& envelope) {
    if (!envelope.is_object()) return 0;
    if (envelope.contains("BaseIf")) return envelope["BaseIf"].value("TypeID", int64_t{0});
    if (!envelope.contains("MailIf") || !envelope["MailIf"].is_object()) return 0;
    const json& mailIf = envelope["MailIf"];
    return mailIf.contains("BaseIf") ? mailIf["BaseIf"].value("TypeID", int64_t{0}) : mailIf.value("TypeID", int64_t{0});
  }
  // The mails of a type in the player's mailbox.
  std::vector<json> mailsOfType(size_t s, int64_t type) {
    std::vector<json> out;
    const json box = ask(s, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}});
    for (const json& m : box["MailIf"]["MailLst"])
      if (typeOf(m) == type) out.push_back(m);
    return out;
  }
  json fightEnd(size_t s, int ret, int stars, const std::string& evidence) {
    return ask(s, "msgid_P_INSTBO_REQ",
               {{"ItemID", 1}, {"BRet", ret}, {"Star", stars}, {"BoxNum", 0}, {"BossD", 0}, {"BMData", evidence}});
  }

  VirtualClock clock;
};

// The total a reward block's records end with for a kind (and goods).
int64_t lastTotal(const json& blocks, int kind, int64_t goods = 0) {
  int64_t total = -1;
  for (const json& b : blocks)
    for (const json& r : b["Enc"]["EncInfo"])
      if (r["ID"] == kind && (kind != 4 || r["Param2"] == goods) && (kind != 5 || r["Param2"] == 0))
        total = r["CurValue"].get<int64_t>();
  return total;
}

TEST_F(EconomyWorld, AStageFightTakesItsStaminaOnAWinOnceAndASweepTakesTheRowsPriceAndPaysItsDrops) {
  const size_t s = enter(kCampaigner);
  const int64_t coin = record(kCampaigner)["PlayerIf"]["Coin"].get<int64_t>();
  const int cost = app::props::instanceprop().getProp(16, 2)->CostVit;
  ASSERT_EQ(cost, 6);
  // A report for no fight started is refused.
  EXPECT_EQ(fightEnd(s, 1, 3, test::stageEvidence(16, 2)), (json{{"ErrCode", 53}}));

  // A lost fight costs nothing.
  ASSERT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}})["ErrCode"], 0);
  json lost = fightEnd(s, 2, 0, test::stageEvidence(16, 2));
  EXPECT_EQ(lost["PassFlag"], 0) << lost;
  EXPECT_EQ(lost["VitIf"]["CurVit"], 50);

  // A won one takes the stage's stamina and pays the drops its start rolled.
  const json start = ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}});
  ASSERT_EQ(start["ErrCode"], 0) << start;
  json won = fightEnd(s, 1, 3, test::stageEvidence(16, 2));
  ASSERT_EQ(won["PassFlag"], 1) << won;
  EXPECT_EQ(won["VitIf"]["CurVit"], 50 - cost);
  EXPECT_EQ(vit(kCampaigner), 50 - cost);
  EXPECT_EQ(lastTotal(won["PassLvlIf"], 1), coin + 50);
  for (const json& d : start["EIData"]) EXPECT_GT(lastTotal(won["PassLvlIf"], 4, d["ID"].get<int64_t>()), 0) << d;
  // It is reported once.
  EXPECT_EQ(fightEnd(s, 1, 3, test::stageEvidence(16, 2)), (json{{"ErrCode", 53}}));
  EXPECT_EQ(vit(kCampaigner), 50 - cost);

  // Three sweeps of elite stage 1 (12 stamina, 4 diamonds each, no card held).
  const auto* elite = app::props::instanceprop().getProp(10001, 0);
  ASSERT_TRUE(elite);
  ASSERT_EQ(elite->CostGold, 4);
  json swept = ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 10001}, {"Num", 3}});
  ASSERT_EQ(swept["ErrCode"], 0) << swept;
  EXPECT_EQ(swept["CurGold"], 20 - 3 * 4);
  // Cards are no price here (none held); those the drops brought are held.
  EXPECT_EQ(swept["CurOhINum"], std::max<int64_t>(lastTotal(swept["PassLvlIf"], 4, 22001), 0));
  EXPECT_EQ(swept["VitIf"]["CurVit"], 50 - cost - 3 * elite->CostVit);
  ASSERT_EQ(swept["PassLvlIf"].size(), 3u);
  EXPECT_EQ(lastTotal(swept["PassLvlIf"], 1), coin + 4 * 50);
  EXPECT_EQ(swept["InsIf"]["LPNum"], 3);
  // The record holds what the sweep answered.
  json r = record(kCampaigner);
  EXPECT_EQ(r["PlayerIf"]["Coin"], coin + 4 * 50);
  EXPECT_EQ(r["PlayerIf"]["Gold"], 8);
  std::map<int64_t, int64_t> bag;
  for (const json& g : r["BagIf"]["GoodsLst"]) bag[g["ID"].get<int64_t>()] = g["Num"].get<int64_t>();
  for (const json& b : swept["PassLvlIf"])
    for (const json& e : b["Enc"]["EncInfo"])
      if (e["ID"] == 4) {
        EXPECT_GE(bag[e["Param2"].get<int64_t>()], e["CurValue"].get<int64_t>()) << e;
      }
  // Two more sweeps of a normal stage need 12 stamina; 8 are left.
  EXPECT_EQ(ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", 2}}), (json{{"ErrCode", 53}}));
  EXPECT_EQ(record(kCampaigner)["PlayerIf"]["Gold"], 8);
}

TEST_F(EconomyWorld, StaminaComesBackOnTheServersClockAsTheClientCountsIt) {
  const size_t s = enter(kCampaigner);
  ASSERT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}})["ErrCode"], 0);
  ASSERT_EQ(fightEnd(s, 1, 3, test::stageEvidence(16, 2))["VitIf"]["CurVit"], 44);
  // The countdown of the next point was at 360 s at the entry.
  clock.advance(359);
  ask(s, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}});
  EXPECT_EQ(vit(kCampaigner), 44);
  clock.advance(2 + 360 * 2);
  ask(s, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}});
  EXPECT_EQ(vit(kCampaigner), 47);
  // An entry answers the stamina counted to it, and the seconds to the next point.
  clock.advance(100);
  const size_t again = enter(kCampaigner);
  const json entry = json::parse(peers.framesNamed(again, "msgid_P_ENTERGS_ACK").back().body);
  EXPECT_EQ(entry["PlayerIf"]["VitIf"]["CurVit"], 47);
  EXPECT_EQ(entry["PlayerIf"]["VitIf"]["RefrCD"], 360 - 1 - 100);
}

TEST_F(EconomyWorld, AnEscortsArrivalPaysItsStonesByMailOnce) {
  const size_t s = enter(kSideModes);
  const json started = ask(s, "msgid_P_ESCORT_REQ", {{"Ext", 0}});
  ASSERT_EQ(started["ErrCode"], 0) << started;
  const int64_t travel = started["EscorIf"]["EscortT"].get<int64_t>();
  const json info = ask(s, "msgid_P_GETPLAYERIF_REQ", {{"PlayerID", kSideModes}});
  ASSERT_EQ(info["ErrCode"], 0) << info;
  const int64_t stones = info["EncMStone"].get<int64_t>();
  ASSERT_GT(stones, 0);
  const size_t held = mailsOfType(s, 13).size();  // the mail fixture's own

  clock.advance(static_cast<double>(travel) + 1);
  // The first request after the arrival finds the mail; its push follows.
  const std::vector<json> mails = mailsOfType(s, 13);
  ASSERT_EQ(mails.size(), held + 1);
  const json& mailIf = mails.back()["MailIf"];
  EXPECT_EQ(mailIf["MailCdt"]["EscortKind"], started["EscortKind"]);
  EXPECT_EQ(mailIf["MailCdt"]["EscortTime"], started["LstEscortT"].get<int64_t>() + travel);
  ASSERT_EQ(mailIf["EncIf"]["EncInfo"].size(), 1u);
  EXPECT_EQ(mailIf["EncIf"]["EncInfo"][0]["ID"], 10);
  EXPECT_EQ(mailIf["EncIf"]["EncInfo"][0]["Param1"], stones);
  ASSERT_TRUE(until([&] { return notified(s, 13) >= 1; }));
  EXPECT_EQ(last(s, "msgid_P_MAIL_NOTIFY")["MailIf"], mails.back());
  // Once: not at the next request, not at the next entry.
  clock.advance(600);
  EXPECT_EQ(mailsOfType(s, 13).size(), held + 1);
  const size_t again = enter(kSideModes);
  EXPECT_EQ(mailsOfType(again, 13).size(), held + 1);
  for (int i = 0; i < 20; ++i) poll();
  EXPECT_EQ(notified(s, 13) + notified(again, 13), 1u);
  // Claimed, the stones are the player's.
  const int64_t before = record(kSideModes)["PlayerIf"]["MagicStone"].get<int64_t>();
  const int64_t mailId = mailIf["BaseIf"]["MailID"].get<int64_t>();
  ASSERT_EQ(ask(again, "msgid_P_MAIL_READ_REQ", {{"MailID", mailId}, {"Type", 0}})["ErrCode"], 0);
  EXPECT_EQ(record(kSideModes)["PlayerIf"]["MagicStone"], before + stones);
  // The road has no caravan of his any more: he may start the next.
  EXPECT_EQ(ask(again, "msgid_P_ESCORT_REQ", {{"Ext", 0}})["ErrCode"], 0);
}

TEST_F(EconomyWorld, ASealedInvasionPaysTheStagesTheSealerSealedByMailOnce) {
  const size_t s = enter(kSideModes);
  const int64_t level = record(kSideModes)["PlayerIf"]["Lvl"].get<int64_t>();
  auto fight = [&](int64_t finder, int64_t insId) {
    EXPECT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 5}, {"EnemyID", 1000}, {"P", {{"P1", finder}, {"P2", insId}, {"P3", 0}}}})
                  .value("ErrCode", -1),
              0);
    const size_t before = count(s, "msgid_P_EVIL_BATTLE_END_NTF");
    peers.send(s, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", 5}, {"BRet", 1}, {"Star", 3}, {"P", {{"P1", 60}, {"P2", 0}}}, {"BMData", "{}"}}.dump());
    EXPECT_TRUE(until([&] { return count(s, "msgid_P_EVIL_BATTLE_END_NTF") > before; }));
  };
  fight(kSideModes, 30011);
  fight(kSideModes, 30012);
  EXPECT_TRUE(mailsOfType(s, 24).empty());
  fight(kSideModes, 30013);
  // The last seal ends the invasion: its three stages' rewards at three
  // stars come in one mail, pushed as it comes.
  ASSERT_TRUE(until([&] { return notified(s, 24) >= 1; }));
  std::vector<json> mails = mailsOfType(s, 24);
  ASSERT_EQ(mails.size(), 1u);
  std::map<int64_t, int64_t> by;
  for (const json& e : mails[0]["MailIf"]["EncIf"]["EncInfo"])
    by[e["ID"].get<int64_t>() * 100000 + e["Param2"].get<int64_t>()] += e["Param1"].get<int64_t>();
  EXPECT_EQ(by[1 * 100000], 3 * (5000 + 300 * level));  // coins
  EXPECT_EQ(by[13 * 100000], 3 * 50);                   // union medals
  EXPECT_EQ(by[4 * 100000 + 38002], 3 * 2);
  // The helper's invasion, sealed by its discoverer once and by the player
  // twice, pays the player's two stages.
  fight(900211, 30013);
  fight(900211, 30014);
  ASSERT_TRUE(until([&] { return notified(s, 24) >= 2; }));
  mails = mailsOfType(s, 24);
  ASSERT_EQ(mails.size(), 2u);
  int64_t coins = 0;
  for (const json& e : mails[1]["MailIf"]["EncIf"]["EncInfo"])
    if (e["ID"] == 1) coins = e["Param1"].get<int64_t>();
  EXPECT_EQ(coins, 2 * (5000 + 300 * level));
  // Nothing is left to seal and nothing more comes.
  std::string text;
  EXPECT_FALSE((*world->command("evil"))({std::to_string(kSideModes), "seal"}, text)) << text;
  for (int i = 0; i < 20; ++i) poll();
  EXPECT_EQ(mailsOfType(s, 24).size(), 2u);
  EXPECT_EQ(notified(s, 24), 2u);
}

TEST_F(EconomyWorld, TheDailyRankingMailComesOnceAServerDayHoweverOftenThePlayerEnters) {
  const size_t first = enter(kMailed);
  ASSERT_TRUE(until([&] { return notified(first, 5) == 1; }));
  for (int k = 0; k < 3; ++k) {
    const size_t again = enter(kMailed);
    for (int i = 0; i < 20; ++i) poll();
    EXPECT_EQ(notified(again, 5), 0u) << "entry " << k;
  }
  const size_t s = enter(kMailed);
  EXPECT_EQ(mailsOfType(s, 5).size(), 2u);  // the fixture's own and the day's
  // The next server day brings the next one.
  clock.advance(86400);
  const size_t tomorrow = enter(kMailed);
  ASSERT_TRUE(until([&] { return notified(tomorrow, 5) == 1; }));
  EXPECT_EQ(mailsOfType(tomorrow, 5).size(), 3u);
}

// One miner per order; each ends with the same energy: 27 and three points
// due (the cap, 30), five bought, three claimed (three held defences), two
// taken by a rob battle: 36, whatever came first. Bought and claimed energy
// above the cap is kept; a rob from the cap starts the next point's count.
TEST_F(EconomyWorld, MineEnergyIsTheSameAfterABuyAClaimAndARobInAnyOrder) {
  std::vector<std::string> order{"buy", "claim", "rob"};
  int64_t miner = kMinerBase;
  do {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    const size_t s = enter(miner);
    ASSERT_EQ(ask(s, "msgid_P_GET_DEFENSE_MLOG_REQ", {{"Ext", 0}})["ErrCode"], 0);
    const json found = ask(s, "msgid_P_SEARCH_ROB_PLAYER_REQ", {{"Ext", 0}});
    ASSERT_EQ(found["ErrCode"], 0) << found;
    json defender;
    for (const json& pos : found["MineInfo"]["MinePLst"])
      if (defender.is_null() && pos["PlayerIf"]["PlayerID"] != 0) defender = pos;
    ASSERT_TRUE(defender.is_object()) << found;
    const int64_t defenderId = defender["PlayerIf"]["PlayerID"].get<int64_t>();
    json energy;
    for (const std::string& step : order) {
      if (step == "buy") {
        energy = ask(s, "msgid_P_BUY_ENERGY_REQ", {{"Ext", 0}});
      } else if (step == "claim") {
        energy = ask(s, "msgid_P_RCV_ENERGY_REQ", {{"Idx", 0}});
        EXPECT_EQ(energy["Num"], 3);
      } else {
        const json start = ask(s, "msgid_P_PVPB_REQ",
                               {{"PvpType", 8}, {"EnemyID", defenderId}, {"P", {{"P1", miner}, {"P2", defenderId}, {"P3", defender["Idx"]}}}});
        ASSERT_EQ(start["ErrCode"], 0) << start;
        const size_t before = count(s, "msgid_P_MINE_ROB_BT_NTF");
        peers.send(s, "msgid_P_PVPB_RET_REQ",
                   json{{"PvpType", 8},
                        {"BRet", 2},
                        {"Star", 0},
                        {"P", {{"P1", miner}, {"P2", defenderId}, {"P3", defender["Idx"]}}},
                        {"BMData", test::honestEvidence(8, start)}}
                       .dump());
        ASSERT_TRUE(until([&] { return count(s, "msgid_P_MINE_ROB_BT_NTF") > before; }));
        energy = last(s, "msgid_P_MINE_ROB_BT_NTF");
      }
      ASSERT_EQ(energy.value("ErrCode", 0), 0) << step << ": " << energy;
    }
    EXPECT_EQ(energy["Energy"], 36);
    EXPECT_EQ(energy["NERCD"], 65535);  // above the cap no point is due
    EXPECT_EQ(record(miner)["MineIf"]["Energy"], 36);
    ++miner;
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace orv::devserver::world
