// The development server's hero growth against the built server: a star
// for the shards and coins of its row, the next quality for its emblems,
// level and coins, a level-up by one potion, and the refusals that change
// nothing.
#include <functional>

#include "WorldFixture.h"
#include "app/props/herocolorprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "app/props/commonprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroupgradeprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

// Each test first calls start, which writes the account's record, starts the server and enters the
// game. Before that, s is only 0 and there is no session to ask on. The expected costs are read
// from the game tables in SetUp, so the tests follow the tables when a price changes.
class HeroGrowthWorld : public WorldFixture {
 protected:
  static constexpr int kHero = 1;  // star 2, quality 40 in the starting record

  void SetUp() override {
    star3 = props::herostarprop().getProp(kHero, 3);
    clip = props::heroprop().getProp(kHero)->ClipItemID;
    // A hero with no quality after 40 gives 0 here. That value goes into the row lookup below, and
    // the assertion stops the test if no row comes back.
    next = props::herocolorprop().getNextHeroColorVal(kHero, 40).value_or(0);
    colourRow = props::herocolorprop().getProp(kHero, next);
    ASSERT_TRUE(star3 && colourRow);
  }
  // Enters with the hero's shards, the coins and the hero's level set.
  void start(int64_t shards, int64_t coins, int64_t heroLvl, bool emblems = false,
             const std::function<void(json&)>& edit = nullptr) {
    json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    own["PlayerIf"]["Coin"] = coins;
    // The level goes to the first roster entry, while the tests read the hero back by ID, so hero
    // 1 has to stand first in the starting record.
    own["HeroLst"]["HeroIf"][0]["Lvl"] = heroLvl;
    json goods = json::array();
    // Existing stacks of the shards, and of the emblems when asked for, are dropped before the
    // wanted amounts are added. Otherwise an ID could stand in the bag twice and the counts would
    // not be exact.
    for (const json& e : own["BagIf"]["GoodsLst"])
      if (e["ID"] != clip && !(emblems && isEmblem(e["ID"].get<int>()))) goods.push_back(e);
    // With zero shards the bag gets no entry at all, rather than one with a Num of 0.
    if (shards > 0) goods.push_back({{"ID", clip}, {"Num", shards}});
    if (emblems)
      for (auto [id, num] : emblemNeeds()) goods.push_back({{"ID", id}, {"Num", num}});
    own["BagIf"]["GoodsLst"] = goods;
    own["BagIf"]["Num"] = goods.size();
    // The edit runs last and can override anything set above. If it changes the goods list, it
    // must also set the bag's Num again.
    if (edit) edit(own);
    // The record has to be written under the account's name before the server starts and the
    // player logs in.
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    startServer(1);
    logIn(1);
    s = enter(1);
  }
  // Slots without an ID or an amount are left out. The others keep their table order, which the
  // comparison with GoodsIf relies on.
  std::vector<std::pair<int, int>> emblemNeeds() const {
    std::vector<std::pair<int, int>> out;
    for (auto [id, num] : {std::pair{colourRow->Item1ID, colourRow->Item1Num}, std::pair{colourRow->Item2ID, colourRow->Item2Num},
                           std::pair{colourRow->Item3ID, colourRow->Item3Num}, std::pair{colourRow->Item4ID, colourRow->Item4Num}})
      if (id > 0 && num > 0) out.emplace_back(id, num);
    return out;
  }
  bool isEmblem(int id) const {
    for (auto [e, n] : emblemNeeds())
      if (e == id) return true;
    return false;
  }
  json hero() { return heroOf(kHero); }

  const props::HeroStarRow* star3 = nullptr;
  const props::HeroColorRow* colourRow = nullptr;
  int clip = 0, next = 0;
  size_t s = 0;
};

TEST_F(HeroGrowthWorld, AStarTakesExactlyItsShardsAndCoinsAndASecondIsRefusedWithNothingChanged) {
  // Exact shards and seven spare coins make the remainders known: 0 shards and 7 coins.
  start(star3->ClipNum, star3->CostCoin + 7, 6);
  json ack = ask(s, "msgid_P_HERO_STAR_REQ", {{"ID", kHero}});
  // A reply without an ErrCode counts as success here.
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ID"], kHero);
  EXPECT_EQ(ack["Star"], 3);
  EXPECT_EQ(ack["ClipNum"], 0);
  EXPECT_EQ(ack["CurCoin"], 7);
  EXPECT_EQ(hero()["Star"], 3);
  EXPECT_EQ(held(clip), 0);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 7);

  ack = ask(s, "msgid_P_HERO_STAR_REQ", {{"ID", kHero}});
  EXPECT_EQ(ack["ErrCode"], 65);  // no shards for star 4
  EXPECT_EQ(hero()["Star"], 3);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 7);
}

TEST_F(HeroGrowthWorld, AStarOneCoinShortAHeroNotOwnedAndAStarPastFiveAreRefused) {
  start(star3->ClipNum, star3->CostCoin - 1, 6);
  // If the star costs nothing, there is no coin shortage to provoke, so this part is skipped.
  if (star3->CostCoin > 0) {
    EXPECT_EQ(ask(s, "msgid_P_HERO_STAR_REQ", {{"ID", kHero}})["ErrCode"], 40);
    EXPECT_EQ(held(clip), star3->ClipNum);
    EXPECT_EQ(hero()["Star"], 2);
  }
  EXPECT_EQ(ask(s, "msgid_P_HERO_STAR_REQ", {{"ID", 39}})["ErrCode"], 42);  // not in the roster
  EXPECT_EQ(ask(s, "msgid_P_HERO_STAR_REQ", {{"ID", 4}})["ErrCode"], 89);   // five stars: awakening
}

TEST_F(HeroGrowthWorld, AQualityStepTakesItsEmblemsAndCoinsOnceTheHeroHasItsLevel) {
  // The level is at least 1 even if the table asks for 0. The coins match the price exactly, so 0
  // must remain.
  start(0, colourRow->CostCoin, std::max(colourRow->NeedLvl, 1), true);
  json ack = ask(s, "msgid_P_HERO_COLOR_REQ", {{"ID", kHero}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["HeroID"], kHero);
  EXPECT_EQ(ack["Color"], next);
  EXPECT_EQ(ack["CurCoin"], 0);
  // The reply is expected to list each spent emblem with a Num of 0, not to omit it. JSON arrays
  // compare in order, so the slots must match too.
  json left = json::array();
  for (auto [id, num] : emblemNeeds()) left.push_back({{"ID", id}, {"Num", 0}});
  EXPECT_EQ(ack["GoodsIf"], left);
  EXPECT_EQ(hero()["Color"], next);
  for (auto [id, num] : emblemNeeds()) EXPECT_EQ(held(id), 0) << id;
  // The emblems are spent: the step after is refused and nothing changes.
  EXPECT_NE(ask(s, "msgid_P_HERO_COLOR_REQ", {{"ID", kHero}})["ErrCode"], 0);
  EXPECT_EQ(hero()["Color"], next);
}

TEST_F(HeroGrowthWorld, AQualityStepBelowItsHeroLevelIsRefused) {
  if (colourRow->NeedLvl <= 1) GTEST_SKIP() << "the step needs no level";
  // Coins and emblems suffice, so the level, one too low, is the only reason left for error 52.
  start(0, colourRow->CostCoin, colourRow->NeedLvl - 1, true);
  EXPECT_EQ(ask(s, "msgid_P_HERO_COLOR_REQ", {{"ID", kHero}})["ErrCode"], 52);
  EXPECT_EQ(hero()["Color"], 40);
  for (auto [id, num] : emblemNeeds()) EXPECT_EQ(held(id), num) << id;
}

// Leaves only `potions` of the smallest experience potion in the bag and
// sets the player's level.
std::function<void(json&)> potionsAndPlayerLevel(int64_t potions, int64_t playerLvl) {
  // The amounts are captured by value because the returned function runs after this call has
  // ended.
  return [=](json& own) {
    json goods = json::array();
    for (const json& e : own["BagIf"]["GoodsLst"]) {
      const int id = e["ID"].get<int>();
      // All IDs from 12001 to 12005 go, so the potion added below is the only one in that range
      // that a level-up can spend.
      if (id < 12001 || id > 12005) goods.push_back(e);
    }
    if (potions > 0) goods.push_back({{"ID", 12001}, {"Num", potions}});
    own["BagIf"]["GoodsLst"] = goods;
    own["BagIf"]["Num"] = goods.size();
    own["PlayerIf"]["Lvl"] = playerLvl;
  };
}

TEST_F(HeroGrowthWorld, ALevelUpSpendsOnePotionAndRaisesTheHeroByItsExperience) {
  // The hero's level 6 is already above the player's 5, yet the level-up must pass. The refusal at
  // the player's level is tested further down with both at 30.
  start(0, 0, 6, false, potionsAndPlayerLevel(2, 5));
  // The expected total starts from 7, so the starting record must hold hero 1 with that much
  // experience.
  int64_t lvl = 6, exp = 7 + static_cast<int64_t>(props::goodsprop().rowOf(12001)->Param1Val);
  // The comparison is strict: experience equal to the need does not raise the level. With a need
  // of 100, 130 moves up a level and keeps 30, while 100 stays. The post-increment subtracts the
  // need of the level being left.
  while (exp > props::heroupgradeprop().getToNextLvlNeedHeroExp(static_cast<int>(lvl)))
    exp -= props::heroupgradeprop().getToNextLvlNeedHeroExp(static_cast<int>(lvl++));
  json ack = ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", kHero}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ExtType"], 0);
  EXPECT_EQ(ack["HeroLvl"], lvl);
  EXPECT_EQ(ack["Exp"], exp);
  EXPECT_EQ(ack["LeftIf"], (json{{{"ID", 12001}, {"Num", 1}}}));
  EXPECT_EQ(hero()["Lvl"], lvl);
  EXPECT_EQ(held(12001), 1);

  // This spends the second and last potion, so the snapshot below is taken with none left.
  ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", kHero}});
  const json before = hero();
  ack = ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", kHero}});  // the potions are gone
  EXPECT_EQ(ack.value("ErrCode", 0), 0);
  // Running out of potions is not an error: ErrCode stays 0, and ExtType 1 with no HeroLvl tells
  // it apart from a level-up.
  EXPECT_EQ(ack["ExtType"], 1);
  EXPECT_FALSE(ack.contains("HeroLvl"));
  EXPECT_EQ(hero(), before);
}

TEST_F(HeroGrowthWorld, AHeroAtThePlayersLevelAboveTenIsRefusedAndKeepsItsPotions) {
  start(0, 0, 30, false, potionsAndPlayerLevel(3, 30));
  EXPECT_EQ(ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", kHero}})["ErrCode"], 89);
  EXPECT_EQ(held(12001), 3);
  EXPECT_EQ(hero()["Lvl"], 30);
  EXPECT_EQ(ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", 39}})["ErrCode"], 42);
}

}  // namespace
}  // namespace orv::app::devworld_test
