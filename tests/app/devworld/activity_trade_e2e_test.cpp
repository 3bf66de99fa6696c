// The activities that take something from the player, and the rows that
// pay a hero, end to end: the built client against the built server and its
// shipped fixtures (the player edited where a case needs it). After each
// answer the client's bag, counts and red dots are the server's; a refused
// exchange or purchase changes nothing. Then the world's rules in process:
// the exchange limits and materials, the fund's VIP level, price and level
// rows, and a hero reward new or owned.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/InProcessWorld.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/props/heroprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "world/handlers/Handlers.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

constexpr int kTradeHero = 45;  // Mountain King, four stars: 56 shards of 30045 when owned

class ActivityTradeRoad : public DevServerClient {
 protected:
  // Starts the server on the shipped fixtures, the enter-game record first
  // passed through `edit`, and enters the main city with the table in.
  void enter(const std::function<void(Json&)>& edit = nullptr) {
    const std::string dir = orv::test::devserverFixturesDir();
    ASSERT_NO_FATAL_FAILURE(serveShippedFixture("activities.json"));
    if (edit) {
      auto record = fs::readFile(dir + "/entergame.json");
      ASSERT_TRUE(record);
      Json j = Json::parse(*record);
      edit(j);
      serverDir.write("fixtures/entergame.json", j.dump());
    }
    server = std::make_unique<DevServerProcess>(serverDir);
    server->waitReady();
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    ASSERT_TRUE(until([] { return ActivityM->isInitedPropFromSer(); }, 30.0, 1.0 / 32));
  }
  static ActivityObjBase* obj(int64_t type) { return ActivityM->getDataObjByActivityType(type); }
  static int state(int64_t type, int64_t idx) { return obj(type) ? obj(type)->getCanReceiveTypeByIdx(idx) : -1; }
  // Every answer sent before it has been handled once a table fetch answers
  // (one session, answers in order).
  void refetchActivities() {
    bool done = false;
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu, [&] { done = true; }));
    ASSERT_TRUE(until([&] { return done; }, 30.0, 1.0 / 32));
  }
  Json serverPlayer() {
    std::string out;
    EXPECT_EQ(server->ctl({"state", "12345"}, &out), 0) << out;
    const Json all = Json::parse(out, nullptr, false);
    if (all.is_discarded()) return Json();
    for (const auto& [pid, rec] : all.items())
      if (rec.contains("PlayerIf") && rec["PlayerIf"].value("ID", int64_t(0)) == Player->getID()) return rec;
    return Json();
  }
  static int64_t heldIn(const Json& rec, int64_t goodsId) {
    for (const Json& e : rec["BagIf"]["GoodsLst"])
      if (e.value("ID", int64_t(0)) == goodsId) return e.value("Num", int64_t(0));
    return 0;
  }
  static const Json* serverProgress(const Json& rec, int64_t type) {
    for (const Json& r : rec["ActIf"]["ActInfo"]["ActLst"])
      if (r.value("ActType", int64_t(0)) == type) return &r;
    return nullptr;
  }
  static int64_t serverCount(const Json& rec, int64_t idx) {
    int64_t n = 0;
    if (const Json* prog = serverProgress(rec, luaDefine::ACT_Exchange_Mooncake))
      for (const Json& e : prog->value("IdxLst", Json::array()))
        if (e.value("Idx", int64_t(0)) == idx) n += e.value("Num", int64_t(0));
    return n;
  }
  static summonHero* shownSummon() {
    auto city = screenGlobals().MaincityUIC.lock();
    auto layer = city ? city->getLayer() : nullptr;
    summonHero* last = nullptr;
    if (layer)
      for (const auto& ch : layer->getChildren())
        if (auto* s = dynamic_cast<summonHero*>(ch.get())) last = s;
    return last;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) out.push_back(c);
    return out;
  }
};

// The shipped exchange (activity 106): row 1 takes two of 20001 for 3000
// coins, five times; row 2 one of 20002 for a book 12001, three times; row 3
// three of 20001 for 30 diamonds and an item, once. The player holds four of
// 20001 and five of 20002.
TEST_F(ActivityTradeRoad, TheGoodsExchangeKeepsTheServersBagAndCounts) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto* ex = dynamic_cast<ActivityObjExchange*>(obj(luaDefine::ACT_Exchange_Mooncake));
  ASSERT_NE(ex, nullptr);
  EXPECT_TRUE(ex->getNeedMarker());  // no progress yet
  const int64_t coins = Player->getCoin(), books = BagM->getNumById(12001);

  // A row's exchange through its claim, as the exchange panel sends it.
  ex->setCurExchangeIdx(2);
  ActivityM->doReceivedReq({{"ActID", 106}, {"Idx", 2}});
  ASSERT_TRUE(until([&] { return ex->getExchangeCount(2) == 1; }, 30.0, 1.0 / 32));
  EXPECT_EQ(BagM->getNumById(20002), 4);
  EXPECT_EQ(BagM->getNumById(12001), books + 1);

  // Two hand-ins of 20001 take row 1 twice; the progress follows as a notification.
  for (int i = 1; i <= 2; ++i) {
    ActivityM->doExchangeReq({{"ActType", luaDefine::ACT_Exchange_Mooncake}, {"GoodsID", 20001}});
    ASSERT_TRUE(until([&] { return ex->getExchangeCount(1) == i; }, 30.0, 1.0 / 32)) << i;
  }
  ASSERT_NO_FATAL_FAILURE(refetchActivities());
  EXPECT_EQ(BagM->getNumById(20001), 0);
  EXPECT_EQ(Player->getCoin(), coins + 6000);

  // Nothing of 20001 is left: the third hand-in and row 3's claim are refused.
  const int64_t gold = Player->getGold();
  ActivityM->doExchangeReq({{"ActType", luaDefine::ACT_Exchange_Mooncake}, {"GoodsID", 20001}});
  ActivityM->doReceivedReq({{"ActID", 106}, {"Idx", 3}});
  ASSERT_NO_FATAL_FAILURE(refetchActivities());
  EXPECT_EQ(ex->getExchangeCount(1), 2);
  EXPECT_EQ(ex->getExchangeCount(3), 0);
  EXPECT_EQ(Player->getCoin(), coins + 6000);
  EXPECT_EQ(Player->getGold(), gold);

  // The client's bag, counts and red dot are the server's.
  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  for (int64_t goods : {20001, 20002, 12001}) EXPECT_EQ(BagM->getNumById(static_cast<int>(goods)), heldIn(rec, goods)) << goods;
  int64_t made = 0;
  for (int64_t idx = 1; idx <= 3; ++idx) {
    EXPECT_EQ(ex->getExchangeCount(idx), serverCount(rec, idx)) << idx;
    made += serverCount(rec, idx);
  }
  EXPECT_EQ(rec["PlayerIf"]["Coin"], Player->getCoin());
  EXPECT_EQ(rec["PlayerIf"]["Gold"], Player->getGold());
  EXPECT_EQ(ex->getNeedMarker(), made < 5 + 3 + 1);
}

// The shipped fund (activity 116, permanent): VIP 4 and 1000 diamonds buy it,
// then a row per team level (10, 20) and its share's rows (10, 50 buyers).
TEST_F(ActivityTradeRoad, TheLevelFundSellsOnceThenPaysItsLevelRows) {
  ASSERT_NO_FATAL_FAILURE(enter([](Json& r) {
    r["PlayerIf"]["VipLvl"] = 4;
    r["VipIf"]["VipLvl"] = 4;
    r["PlayerIf"]["Gold"] = 1500;
    r["PlayerIf"]["Lvl"] = 12;
  }));
  auto* fund = dynamic_cast<ActivityObjLevelFund*>(obj(luaDefine::ACT_Level_Fund));
  ASSERT_NE(fund, nullptr);
  EXPECT_FALSE(fund->getHasBuyFund());
  EXPECT_EQ(state(25, 1), 4);
  EXPECT_TRUE(fund->getNeedMarker());  // affordable
  EXPECT_EQ(state(46, 1), 0);           // the share waits for the purchase

  const int before = ActivityM->markerUpdates();
  ActivityM->doBuyLevelFunReq({{"Ext", 0}});
  ASSERT_TRUE(until([&] { return fund->getHasBuyFund() && ActivityM->getCBuyLFPNum() == 13; }, 30.0, 1.0 / 32));
  EXPECT_GT(ActivityM->markerUpdates(), before);
  EXPECT_EQ(Player->getGold(), 500);
  EXPECT_EQ(state(25, 1), 3);  // level 10 of 12
  EXPECT_EQ(state(25, 2), 4);  // level 20
  EXPECT_EQ(state(46, 1), 3);  // 13 buyers of 10
  EXPECT_EQ(state(46, 2), 4);

  // A second purchase is refused and takes nothing.
  ActivityM->doBuyLevelFunReq({{"Ext", 0}});
  ASSERT_NO_FATAL_FAILURE(refetchActivities());
  EXPECT_EQ(Player->getGold(), 500);

  const int64_t coins = Player->getCoin();
  ActivityM->doReceivedReq({{"ActID", 116}, {"Idx", 1}});
  ActivityM->doReceivedReq({{"ActID", 116}, {"Idx", 2}});  // refused: level 12 of 20
  ActivityM->doReceivedReq({{"ActID", 117}, {"Idx", 1}});
  ASSERT_NO_FATAL_FAILURE(refetchActivities());
  EXPECT_EQ(state(25, 1), 1);
  EXPECT_EQ(state(25, 2), 4);
  EXPECT_EQ(state(46, 1), 1);
  EXPECT_EQ(Player->getGold(), 700);
  EXPECT_EQ(Player->getCoin(), coins + 10000);

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(rec["PlayerIf"]["Gold"], 700);
  EXPECT_EQ(rec["ActIf"]["CBuyLFPNum"], 13);
  const Json* prog = serverProgress(rec, luaDefine::ACT_Level_Fund);
  ASSERT_NE(prog, nullptr);
  EXPECT_NE(prog->at("ActCond").value("FoundBuyT", int64_t(0)), 0);
}

// The VIP row 2 (activity 103) pays 20000 coins and hero 45; the third login
// day (activity 113) pays hero 45 again, now owned: its shards.
TEST_F(ActivityTradeRoad, AHeroRewardJoinsTheRosterWithItsDisplayThenComesAsShards) {
  ASSERT_NO_FATAL_FAILURE(enter([](Json& r) {
    Json kept = Json::array();
    for (const Json& h : r["HeroLst"]["HeroIf"])
      if (h.value("ID", 0) != kTradeHero) kept.push_back(h);
    r["HeroLst"]["HeroIf"] = kept;
    r["HeroLst"]["Num"] = kept.size();
  }));
  ASSERT_FALSE(HeroM->isOwnHeroByID(kTradeHero));
  ASSERT_EQ(shownSummon(), nullptr);
  sounds();
  const int64_t coins = Player->getCoin();
  ActivityM->doReceivedReq({{"ActID", 103}, {"Idx", 2}});
  ASSERT_TRUE(until([] { return HeroM->isOwnHeroByID(kTradeHero); }, 30.0, 1.0 / 32));
  EXPECT_EQ(Player->getCoin(), coins + 20000);
  EXPECT_EQ(HeroM->getHeroById(kTradeHero)->getData().lvl, 1);
  summonHero* shown = shownSummon();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->heroID(), kTradeHero);
  EXPECT_FALSE(shown->isChip());
  EXPECT_EQ(shown->getLocalZOrder(), 1000);
  const auto played = sounds();
  EXPECT_NE(std::find_if(played.begin(), played.end(),
                         [](const std::string& c) { return c.find("hero_summon.mp3") != std::string::npos; }),
            played.end());
  // OK takes it away once the opening has played.
  ASSERT_TRUE(until([&] { return shown->phase() == 3; }, 5.0, 1.0 / 32));
  tapNode(shown->sure());
  runFor(0.1);
  EXPECT_EQ(shownSummon(), nullptr);

  const props::HeroRow* row = props::heroprop().getProp(kTradeHero);
  ASSERT_NE(row, nullptr);
  const int64_t shards = props::herotoherochipprop().getProp(row->Star)->HeroChipNum;
  const int64_t chips = BagM->getNumById(row->ClipItemID);
  ActivityM->doReceivedReq({{"ActID", 113}, {"Idx", 3}});
  ASSERT_TRUE(until([&] { return BagM->getNumById(row->ClipItemID) == chips + shards; }, 30.0, 1.0 / 32));
  shown = shownSummon();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isChip());
  EXPECT_EQ(shown->chip(), shards);
  EXPECT_NE(shown->chipLine1().find(std::to_string(shards)), std::string::npos);

  const Json rec = serverPlayer();
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(heldIn(rec, row->ClipItemID), chips + shards);
  int owned = 0;
  for (const Json& h : rec["HeroLst"]["HeroIf"]) owned += h.value("ID", 0) == kTradeHero ? 1 : 0;
  EXPECT_EQ(owned, 1);
}

}  // namespace
}  // namespace orv::app

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// A player of VIP `vip`, `gold` diamonds and team level `lvl`, holding five
// of 20001 and one of 20002, and hero 4; the exchange, the fund, its share
// and a VIP activity whose rows pay hero 5 (new) and hero 4 (owned).
class ActivityTradeWorld : public test::InProcessWorldBase {
 protected:
  // The next new player is made of these.
  int vip_ = 0, lvl_ = 1;
  int64_t gold_ = 0;

  void start() {
    WorldServices services;
    services.admit = [](const json& r) { return Admission{0, "acct", r.value("PlayerID", int64_t{0})}; };
    services.seedRecord = [this](const std::string&) {
      return json{{"PlayerIf", {{"Gold", gold_}, {"Coin", 0}, {"Lvl", lvl_}, {"VipLvl", vip_}}},
                  {"BagIf", {{"Num", 2}, {"GoodsLst", json::array({{{"ID", 20001}, {"Num", 5}}, {{"ID", 20002}, {"Num", 1}}})}}},
                  {"HeroLst", {{"Num", 1}, {"HeroIf", json::array({{{"ID", 4}, {"Star", 3}, {"Color", 20}, {"Lvl", 9}}})}}},
                  {"ActIf", {{"ActInfo", {{"ActLst", json::array()}}}, {"CBuyLFPNum", 9}}}};
    };
    auto act = [](int64_t id, int type, int kind, json rows) {
      return json{{"ActID", id},     {"ActType", type},  {"ActKind", kind},   {"ActDays", 7},
                  {"DailyFlag", 0},  {"ShowOrder", 1},   {"StartTime", -100}, {"EndTime", 86400},
                  {"ActTitle", "T"}, {"Rows", std::move(rows)}};
    };
    auto enc = [](json list) { return json{{"EncInfo", std::move(list)}}; };
    const json coin = {{"ID", 1}, {"Param1", 100}, {"Param2", 0}};
    const json gold30 = {{"ID", 2}, {"Param1", 30}, {"Param2", 0}};
    services.fixtures["activities"] = {
        {"Version", 1},
        {"Activities",
         json::array(
             {act(1, 8, 0,
                  json::array({{{"Idx", 1}, {"Target_P1", 20001}, {"Target_P2", 2}, {"Target_P3", 2}, {"EncIf", enc(json::array({coin}))}},
                               {{"Idx", 2}, {"Target_P1", 20002}, {"Target_P2", 1}, {"Target_P3", 5},
                                {"EncIf", enc(json::array({{{"ID", 4}, {"Param1", 1}, {"Param2", 12001}}}))}},
                               {{"Idx", 3}, {"Target_P1", 20001}, {"Target_P2", 1}, {"Target_P3", 1}, {"EncIf", enc(json::array({coin, gold30}))}}})),
              act(2, 25, 1,
                  json::array({{{"Idx", 1}, {"Target_P1", 10}, {"EncIf", enc(json::array({gold30}))}},
                               {{"Idx", 2}, {"Target_P1", 20}, {"EncIf", enc(json::array({gold30}))}}})),
              act(3, 46, 1, json::array({{{"Idx", 1}, {"Target_P1", 10}, {"EncIf", enc(json::array({coin}))}}})),
              act(4, 3, 0,
                  json::array({{{"Idx", 1}, {"Target_P1", 1}, {"EncIf", enc(json::array({{{"ID", 12}, {"Param1", 1}, {"Param2", 5}}}))}},
                               {{"Idx", 2}, {"Target_P1", 1}, {"EncIf", enc(json::array({{{"ID", 12}, {"Param1", 1}, {"Param2", 4}}}))}}}))})}};
    startWorld(std::move(services), [](World& w) { addActivityHandlers(w); });
  }
  json stored(int64_t playerId = 7) {
    std::optional<PlayerRecord> r;
    std::string error;
    EXPECT_TRUE(store->load(playerId, r, error)) << error;
    return r ? r->enterGameRecord() : json();
  }
  static int64_t held(const json& rec, int64_t goods) {
    for (const json& e : rec["BagIf"]["GoodsLst"])
      if (e.value("ID", int64_t(0)) == goods) return e.value("Num", int64_t(0));
    return 0;
  }
  int err(size_t s, const char* name, const json& body) { return ask(s, name, body).value("ErrCode", -1); }
};

TEST_F(ActivityTradeWorld, AnExchangeRowTakesItsMaterialUpToItsLimit) {
  start();
  const size_t s = enter();
  struct Case {
    const char* what;
    int64_t idx;
    int err;
    int64_t left20001, left20002;
  };
  const Case cases[] = {
      {"row 1, two of five", 1, 0, 3, 1},        {"row 1 again, two of three", 1, 0, 1, 1},
      {"row 1 a third time: its limit", 1, 49, 1, 1}, {"row 3, the last one", 3, 0, 0, 1},
      {"row 2, one of one", 2, 0, 0, 0},         {"row 2 without its material", 2, 47, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json got = ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", 1}, {"Idx", c.idx}});
    EXPECT_EQ(got.value("ErrCode", -1), c.err) << got.dump();
    const json rec = stored();
    EXPECT_EQ(held(rec, 20001), c.left20001);
    EXPECT_EQ(held(rec, 20002), c.left20002);
    if (c.err != 0) continue;
    const int64_t material = c.idx == 2 ? 20002 : 20001;
    EXPECT_EQ(got["GoodsIf"], (json{{"ID", 4}, {"CurValue", held(rec, material)}, {"Param2", material}, {"Param3", 0}}));
    EXPECT_EQ(got["ActLst"][0]["ActType"], 8);
  }
  const json rec = stored();
  EXPECT_EQ(rec["ActIf"]["ActInfo"]["ActLst"][0]["IdxLst"],
            (json::array({{{"Idx", 1}, {"Num", 2}}, {{"Idx", 3}, {"Num", 1}}, {{"Idx", 2}, {"Num", 1}}})));
  EXPECT_EQ(rec["PlayerIf"]["Coin"], 300);
  EXPECT_EQ(rec["PlayerIf"]["Gold"], 30);
  EXPECT_EQ(held(rec, 12001), 1);
}

TEST_F(ActivityTradeWorld, HandingInGoodsTakesTheFirstRowOfThatMaterialWithExchangesLeft) {
  start();
  const size_t s = enter();
  auto handIn = [&](int64_t type, int64_t goods) {
    return ask(s, "msgid_P_EXCHG_GOODS_REQ", {{"ActType", type}, {"GoodsID", goods}});
  };
  json got = handIn(8, 20001);
  ASSERT_EQ(got.value("ErrCode", -1), 0) << got.dump();
  EXPECT_EQ(got["GoodsID"], 20001);
  EXPECT_EQ(got["CurGoodsNum"], 3);
  EXPECT_EQ(got["EncIf"], (json{{"ID", 1}, {"CurValue", 100}, {"Param2", 0}, {"Param3", 0}}));
  // The progress follows the answer as a notification.
  ASSERT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_ACTIVITY_NTF").empty(); }));
  const json ntf = json::parse(peers.framesNamed(s, "msgid_P_ACTIVITY_NTF").back().body);
  EXPECT_EQ(ntf["ActLst"][0]["IdxLst"], (json::array({{{"Idx", 1}, {"Num", 1}}})));
  EXPECT_EQ(handIn(8, 20001).value("CurGoodsNum", -1), 1);
  // Row 1 is used up; row 3 of the same material gives two rewards, more
  // than one reward record can carry.
  EXPECT_EQ(handIn(8, 20001).value("ErrCode", -1), 65);
  EXPECT_EQ(handIn(8, 22222).value("ErrCode", -1), 53);
  EXPECT_EQ(handIn(9, 20002).value("ErrCode", -1), 53);
  EXPECT_EQ(handIn(8, 20002).value("CurGoodsNum", -1), 0);
  EXPECT_EQ(handIn(8, 20002).value("ErrCode", -1), 47);
  const json rec = stored();
  EXPECT_EQ(held(rec, 20001), 1);
  EXPECT_EQ(rec["PlayerIf"]["Coin"], 200);
}

TEST_F(ActivityTradeWorld, TheLevelFundSellsFromItsVipLevelForItsPriceThenPaysByLevel) {
  struct Case {
    const char* what;
    int vip;
    int64_t gold;
    int lvl;
    int buy, row10, row20, share;
  };
  const Case cases[] = {
      {"VIP 3", 3, 2000, 12, 39, 64, 64, 64},
      {"999 diamonds", 4, 999, 12, 41, 64, 64, 64},
      {"bought at level 9: the tenth buyer", 4, 1000, 9, 0, 64, 64, 0},
      {"bought at level 10", 4, 1000, 10, 0, 0, 64, 0},
      {"bought at level 20", 5, 5000, 20, 0, 0, 0, 0},
  };
  start();
  int64_t player = 100, buyers = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vip_ = c.vip;
    gold_ = c.gold;
    lvl_ = c.lvl;
    const size_t s = enter(++player);
    const json got = ask(s, "msgid_P_BUY_LVL_FUND_REQ", {{"Ext", 0}});
    EXPECT_EQ(got.value("ErrCode", -1), c.buy) << got.dump();
    if (c.buy == 0) {
      EXPECT_EQ(got["CurGold"], c.gold - 1000);
      EXPECT_NE(got["ActLst"][0]["ActCond"].value("FoundBuyT", int64_t(0)), 0);
      // The world counts the buyers once: nine before the first of these.
      ++buyers;
      EXPECT_TRUE(until([&] {
        const auto got = peers.framesNamed(s, "msgid_P_LVL_FUND_NUM_NTF");
        return !got.empty() && json::parse(got.back().body)["BuyLFPNum"] == 9 + buyers;
      }));
      EXPECT_EQ(err(s, "msgid_P_BUY_LVL_FUND_REQ", {{"Ext", 0}}), 63);
    }
    EXPECT_EQ(err(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", 2}, {"Idx", 1}}), c.row10);
    EXPECT_EQ(err(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", 2}, {"Idx", 2}}), c.row20);
    EXPECT_EQ(err(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", 3}, {"Idx", 1}}), c.share);
    const int paid = (c.row10 == 0) + (c.row20 == 0);
    EXPECT_EQ(stored(player)["PlayerIf"]["Gold"], (c.buy == 0 ? c.gold - 1000 : c.gold) + 30 * paid);
  }
}

TEST_F(ActivityTradeWorld, AHeroRewardJoinsTheRosterOrBecomesItsShards) {
  vip_ = 1;
  start();
  const size_t s = enter();
  const json fresh = ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", 4}, {"Idx", 1}});
  ASSERT_EQ(fresh.value("ErrCode", -1), 0) << fresh.dump();
  EXPECT_EQ(fresh["EncLst"]["EncInfo"][0],
            (json{{"GoodType", 2}, {"GoodsIf", {{"HeroIf", {{"HeroID", 5}, {"GoodType", 0}, {"GoodsIf", json::array()}}}}}}));
  const app::props::HeroRow* five = app::props::heroprop().getProp(5);
  ASSERT_NE(five, nullptr);
  json rec = stored();
  ASSERT_EQ(rec["HeroLst"]["HeroIf"].size(), 2u);
  EXPECT_EQ(rec["HeroLst"]["Num"], 2);
  const json& joined = rec["HeroLst"]["HeroIf"][1];
  EXPECT_EQ(joined["ID"], 5);
  EXPECT_EQ(joined["Lvl"], 1);
  EXPECT_EQ(joined["Star"], five->Star);

  // Hero 4 is owned: the shards of its base star, on its shard item; its record stays.
  const app::props::HeroRow* four = app::props::heroprop().getProp(4);
  ASSERT_NE(four, nullptr);
  const int shards = app::props::herotoherochipprop().getProp(four->Star)->HeroChipNum;
  const json owned = ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", 4}, {"Idx", 2}});
  ASSERT_EQ(owned.value("ErrCode", -1), 0) << owned.dump();
  const json& hero = owned["EncLst"]["EncInfo"][0]["GoodsIf"]["HeroIf"];
  EXPECT_EQ(hero["GoodType"], 1);
  EXPECT_EQ(hero["GoodsIf"], (json::array({{{"ID", four->ClipItemID}, {"Num", shards}}})));
  rec = stored();
  EXPECT_EQ(held(rec, four->ClipItemID), shards);
  EXPECT_EQ(rec["HeroLst"]["HeroIf"][0]["Lvl"], 9);
  EXPECT_EQ(rec["HeroLst"]["HeroIf"].size(), 2u);
}

}  // namespace
}  // namespace orv::devserver::world
