// The development server's daily purchases against the built server: each
// purchase at the client's price up to the VIP level's daily maximum, the
// day's total in the reply, the refusals that change nothing, the new day,
// and the control path's recharge and module-data notices.
#include <gtest/gtest.h>

#include <functional>

#include "WorldFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

// Buys stamina, skill points, talent resets, elite resets and coins from a running server and
// compares every reply with amounts worked out by hand. Each test seeds one account through start,
// which writes the record, starts the server, logs in and enters, in that order. Requests then go
// out on session s, and record() shows what the server stored, so a refusal can be checked for
// leaving the balance alone. Moving the server's clock a day on tests the daily counts. This elite
// instance is the one that start seeds as already played.
constexpr int kCostWorldElite = 10001;

class CostWorld : public WorldFixture {
 protected:
  // Builds the account's record from the shipped one. The edit runs last, so it can override
  // anything set here, and the file must be written before the server starts and the account
  // enters.
  void start(int64_t gold, int64_t coin, int64_t vip, const std::function<void(json&)>& edit = nullptr) {
    json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    own["PlayerIf"]["Gold"] = gold;
    own["PlayerIf"]["Coin"] = coin;
    own["PlayerIf"]["VipLvl"] = vip;
    // Three plays are on record, so a reset has something to clear.
    own["InstIf"]["Elite"] = {{"InstNum", 1},
                              {"InstIf", json::array({{{"ID", kCostWorldElite}, {"Score", 3}, {"LPNum", 3}}})}};
    if (edit) edit(own);
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    dir.write("fixtures/recharge.json", *orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/recharge.json"));
    startServer(1);
    logIn(1);
    s = enter(1);
  }
  // Reads the stored record instead of a reply, which shows that a refused request took nothing.
  int64_t gold() { return record()["PlayerIf"]["Gold"].get<int64_t>(); }

  size_t s = 0;
};

TEST_F(CostWorld, StaminaIsBoughtAtRisingPricesUpToTheVipMaximum) {
  // The 300 diamonds are exactly the four prices: 50 + 50 + 100 + 100.
  start(300, 0, 2);  // VIP 2: four a day
  struct Step {
    int64_t price, total;
  };
  int64_t left = 300, vit = record()["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>();
  for (const Step& st : {Step{50, 1}, Step{50, 2}, Step{100, 3}, Step{100, 4}}) {
    SCOPED_TRACE(st.total);
    json ack = ask(s, "msgid_P_BUY_VIT_REQ", {{"Ext", 0}});
    ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
    left -= st.price;
    // Each purchase adds 120 stamina, so the fourth reply stands 480 above the start.
    vit += 120;
    EXPECT_EQ(ack["CurGold"], left);
    EXPECT_EQ(ack["VitIf"]["Num"], st.total);
    EXPECT_EQ(ack["VitIf"]["CurVit"], vit);
    EXPECT_TRUE(ack["VitIf"]["Time"].is_number_integer());
  }
  // No diamonds are left either, yet the answer is 53 and not 41: the daily maximum is checked
  // before the price.
  EXPECT_EQ(ask(s, "msgid_P_BUY_VIT_REQ", {{"Ext", 0}})["ErrCode"], 53);  // the maximum
  EXPECT_EQ(gold(), 0);
  // The next server day starts the count afresh, at the first price.
  std::string out;
  // The same request now answers 41, which shows that the count has gone back and only the price
  // stands in the way.
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  EXPECT_EQ(ask(s, "msgid_P_BUY_VIT_REQ", {{"Ext", 0}})["ErrCode"], 41);  // 50 diamonds, none left
}

TEST_F(CostWorld, SkillPointsAndTalentResetsAnswerTheirTotals) {
  // Ten diamonds pay for one skill point purchase and 20000 coins for one talent reset, so the
  // second try of each must fail on its price.
  start(10, 20000, 0, [](json& own) {
    own["PlayerIf"]["SkillPIf"] = {{"CurSkillP", 4}, {"RefrCD", 100}};
    own["TalentIf"]["TltSklBag"] = json::array({{{"ID", 4}, {"Lvl", 2}}, {{"ID", 50}, {"Lvl", 1}}});
    own["TalentIf"]["TltP"] = 5;
    own["TalentIf"]["AtkTltP"] = 2;
    own["TalentIf"]["DfsTltP"] = 1;
    own["TalentIf"]["SelTltSkls"] = json::array({4, 0, 50});
  });
  json ack = ask(s, "msgid_P_BUY_SKILLP_REQ", {{"Ext", 0}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["CurGold"], 0);
  EXPECT_EQ(ack["SkillPIf"]["Num"], 1);
  // The purchase gives 30 points on top of the 4 seeded. The check is a lower bound, so a few
  // points more do not fail it.
  EXPECT_GE(ack["SkillPIf"]["CurSkillP"].get<int64_t>(), 34);
  EXPECT_EQ(ask(s, "msgid_P_BUY_SKILLP_REQ", {{"Ext", 0}})["ErrCode"], 41);  // 20 for the second

  ack = ask(s, "msgid_P_RESETTLT_REQ", {{"Ext", 0}});  // exactly the coins of the first
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["CurCoin"], 0);
  // The 5 unspent points and the 3 spent ones, 2 in attack and 1 in defence, come back as 8.
  EXPECT_EQ(ack["TalentIf"]["CurTltP"], 8);
  EXPECT_EQ(ack["TalentIf"]["ResetTltPNum"], 1);
  // The skills stay in the bag at level 0; they are not removed.
  EXPECT_EQ(ack["TalentIf"]["TltSklBag"], json::parse(R"([{"ID": 4, "Lvl": 0}, {"ID": 50, "Lvl": 0}])"));
  EXPECT_EQ(ack["TalentIf"]["Num"], 2);
  EXPECT_EQ(ack["TalentIf"]["AtkTltP"], 0);
  EXPECT_EQ(ack["TalentIf"]["DfsTltP"], 0);
  EXPECT_EQ(ack["TalentIf"]["CmnTltP"], 0);
  EXPECT_EQ(ack["TalentIf"]["SelTltSkls"], json::array({0, 0, 0}));  // no level left to fight with
  EXPECT_EQ(ask(s, "msgid_P_RESETTLT_REQ", {{"Ext", 0}})["ErrCode"], 40);
  // The next entry reads the unspent points where the record keeps them.
  const json stored = record()["TalentIf"];
  // The reply calls the unspent points CurTltP, but the record must keep them as TltP and must not
  // gain the reply's key.
  EXPECT_EQ(stored["ResetTltPNum"], 1);
  EXPECT_EQ(stored["TltP"], 8);
  EXPECT_FALSE(stored.contains("CurTltP"));
}

TEST_F(CostWorld, AnEliteResetTakesItsPriceWithinTheVipAllowance) {
  start(25, 0, 2);  // VIP 2: one reset a day
  json ack = ask(s, "msgid_P_ELITE_RESET_REQ", {{"ID", kCostWorldElite}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  // A reset costs 20 of the 25 diamonds.
  EXPECT_EQ(ack["CurGold"], 5);
  EXPECT_EQ(ack["InsIf"]["ID"], kCostWorldElite);
  EXPECT_EQ(ack["InsIf"]["LPNum"], 0);
  EXPECT_EQ(ack["InsIf"]["ReNum"], 1);
  EXPECT_EQ(record()["InstIf"]["Elite"]["InstIf"][0]["LPNum"], 0);
  // The 5 diamonds left would not pay for a second reset, but the allowance is checked first,
  // hence 53.
  EXPECT_EQ(ask(s, "msgid_P_ELITE_RESET_REQ", {{"ID", kCostWorldElite}})["ErrCode"], 53);
  EXPECT_EQ(ask(s, "msgid_P_ELITE_RESET_REQ", {{"ID", kCostWorldElite + 5}})["ErrCode"], 19);  // never played
  // Neither refusal took anything.
  EXPECT_EQ(gold(), 5);
}

TEST_F(CostWorld, TheControlPathAnnouncesARechargeAndModuleRecords) {
  start(100, 0, 2);
  std::string out;
  ASSERT_EQ(server->ctl({"recharge", accountName(1)}, &out), 0) << out;
  // The notice comes on the player's connection, apart from the control command's own result, so
  // it has to be waited for.
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_RECHARGE_SUCCESS_NTF").empty(); }));
  json notice = json::parse(peers.framesNamed(s, "msgid_P_RECHARGE_SUCCESS_NTF").front().body);
  EXPECT_EQ(notice["PID"], 9);
  // The recharge adds 6000 diamonds to the 100 seeded and lifts the VIP level from 2 to 6.
  EXPECT_EQ(notice["CurGold"], 6100);
  EXPECT_EQ(notice["VipIf"]["VipLvl"], 6);
  EXPECT_EQ(record()["VipIf"]["VipExp"], 3150);
  EXPECT_EQ(record()["PlayerIf"]["VipLvl"], 6);

  // One stamina purchase puts a count into the cost record that the next notice must carry.
  ASSERT_EQ(ask(s, "msgid_P_BUY_VIT_REQ", {{"Ext", 0}}).value("ErrCode", 0), 0);
  ASSERT_EQ(server->ctl({"moddata", accountName(1), "cost"}, &out), 0) << out;
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_MODDATA_NTF").empty(); }));
  json mod = json::parse(peers.framesNamed(s, "msgid_P_MODDATA_NTF").front().body);
  ASSERT_EQ(mod["Num"], 1);
  EXPECT_EQ(mod["ModIf"][0]["BuildID"], COMMON_OPEN);
  // ModData is a JSON text inside the JSON notice, so it needs a parse of its own.
  json costs = json::parse(mod["ModIf"][0]["ModData"].get<std::string>());
  bool vitCounted = false;
  // The list is searched by Kind, so the order of the entries does not matter; stamina is Kind 1
  // and was bought once.
  for (const json& e : costs["CostIf"])
    if (e["Kind"] == 1) vitCounted = e["Num"] == 1;
  EXPECT_TRUE(vitCounted) << costs.dump();
  // A module name the control path does not accept must make the command fail.
  EXPECT_NE(server->ctl({"moddata", accountName(1), "bag"}, &out), 0);
}

}  // namespace
}  // namespace orv::app::devworld_test

namespace orv::app::devworld_test {
namespace {

TEST_F(CostWorld, CoinsAreBoughtAtTheExchangePricesUpToTheVipMaximum) {
  start(330, 7, 0);  // VIP 0: ten a day, costing 330 diamonds in all
  struct Step {
    // Growth is counted from the base and fractions are dropped: the second exchange gives 50030 *
    // 1.02 = 51030.6, so 51030, and the tenth 50030 * 1.18 = 59035.4, so 59035.
    int64_t price, coins;
  };
  // Level 30: (50000 + 30) coins, growing by 2% for each exchange made today.
  const Step steps[] = {{10, 50030}, {10, 51030}, {20, 52031}, {20, 53031}, {20, 54032},
                        {50, 55033}, {50, 56033}, {50, 57034}, {50, 58034}, {50, 59035}};
  int64_t left = 330, coin = 7, total = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(total + 1);
    json ack = ask(s, "msgid_P_BUY_COIN_REQ", {{"Ext", 0}});
    ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
    left -= st.price;
    // The 7 coins seeded stay in the sum, so a reply that gave only the coins bought would fail.
    coin += st.coins;
    ++total;
    EXPECT_EQ(ack["CurGold"], left);
    EXPECT_EQ(ack["CurCoin"], coin);
    EXPECT_EQ(ack["CostIf"]["Kind"], luaDefine::COST_BUY_COIN);
    EXPECT_EQ(ack["CostIf"]["Num"], total);
    EXPECT_TRUE(ack["CostIf"]["Time"].is_number_integer());
  }
  EXPECT_EQ(ask(s, "msgid_P_BUY_COIN_REQ", {{"Ext", 0}})["ErrCode"], 53);  // the maximum
  EXPECT_EQ(record()["PlayerIf"]["Coin"], coin);
  EXPECT_EQ(gold(), 0);
  // The next server day counts afresh: the first exchange's 10 diamonds are missing.
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  EXPECT_EQ(ask(s, "msgid_P_BUY_COIN_REQ", {{"Ext", 0}})["ErrCode"], 41);
  // The refused exchange must leave the coins as they were, on the new day too.
  EXPECT_EQ(record()["PlayerIf"]["Coin"], coin);
}

}  // namespace
}  // namespace orv::app::devworld_test
