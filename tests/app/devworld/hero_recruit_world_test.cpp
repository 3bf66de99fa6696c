// The development server's recruit from shards against the built server:
// the shipped player recruits hero 9 and not hero 20; a hero joins fresh for
// exactly the shards of its table star and its coin price, and every refusal
// changes nothing.
#include <functional>

#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

constexpr const char* kRecruit = "msgid_P_HERO_CLIP_RECUIT_REQ";

// The helpers read a given player's record from the server's state, so a test can take it before
// and after a request and compare the two as a whole.
class HeroRecruitWorld : public WorldFixture {
 protected:
  // The file is parsed anew on each call, so every case edits its own copy.
  static json shipped() {
    return json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  }
  json record(int n) { return state(n)[std::to_string(playerOf(n))]; }
  // A hero missing from the roster comes back as JSON null, which callers test with is_null.
  static json heroIn(const json& rec, int heroId) {
    for (const json& h : rec["HeroLst"]["HeroIf"])
      if (h["ID"] == heroId) return h;
    return nullptr;
  }
  // An absent item counts as 0, so a removed stack and one with a Num of 0 read the same.
  static int64_t held(const json& rec, int id) {
    for (const json& e : rec["BagIf"]["GoodsLst"])
      if (e["ID"] == id) return e["Num"].get<int64_t>();
    return 0;
  }
};

TEST_F(HeroRecruitWorld, TheShippedPlayerRecruitsHeroNineOnceAndNotHeroTwenty) {
  startServer(1);
  logIn(1);
  const size_t s = enter(1);
  const json before = record(1);
  ASSERT_TRUE(heroIn(before, 9).is_null());
  ASSERT_TRUE(heroIn(before, 20).is_null());
  ASSERT_EQ(held(before, 30009), 10);
  ASSERT_EQ(held(before, 30020), 12);
  const int64_t coins = before["PlayerIf"]["Coin"].get<int64_t>();

  const json ack = ask(s, kRecruit, {{"ID", 9}});
  // The default of -1 makes a reply without an ErrCode fail.
  ASSERT_EQ(ack.value("ErrCode", -1), 0) << ack.dump();
  EXPECT_EQ(ack["HeroIf"], (json{{"HeroID", 9}, {"Star", 1}}));
  EXPECT_EQ(ack["ClipNum"], 0);
  EXPECT_EQ(ack["CurCoin"], coins - 1000);
  const json after = record(1);
  const json hero = heroIn(after, 9);
  ASSERT_TRUE(hero.is_object());
  EXPECT_EQ(hero["Lvl"], 1);
  EXPECT_EQ(hero["Color"], 10);
  EXPECT_EQ(hero["Star"], 1);
  EXPECT_EQ(hero["EquipIf"], json::array());
  EXPECT_EQ(after["HeroLst"]["Num"], before["HeroLst"]["HeroIf"].size() + 1);
  EXPECT_EQ(held(after, 30009), 0);
  EXPECT_EQ(after["PlayerIf"]["Coin"], coins - 1000);

  // The shards are gone as well by now, yet the answer is 45 and not 44: ownership is reported
  // ahead of missing shards.
  EXPECT_EQ(ask(s, kRecruit, {{"ID", 9}})["ErrCode"], 45);   // owned now
  EXPECT_EQ(ask(s, kRecruit, {{"ID", 20}})["ErrCode"], 44);  // 12 of 30 shards
  EXPECT_EQ(record(1), after);
}

TEST_F(HeroRecruitWorld, AHeroTakesExactlyTheShardsAndCoinsOfItsTableStarAndARefusalChangesNothing) {
  struct Case {
    const char* what;
    int hero, shardItem;
    int64_t shards, coins;
    int err;
    int64_t shardsLeft, coinsLeft;
  };
  // Each refusal lacks one thing only. Hero 20 takes 30 shards and 30000 coins, so 45 and 40000
  // leave 15 and 10000, while 29 shards are refused with 44. Heroes 39 and 1 get plenty of both,
  // so the refusal must come from the hero itself.
  const Case cases[] = {
      {"star 1, exactly enough", 9, 30009, 10, 1000, 0, 0, 0},
      {"star 1, a coin short", 9, 30009, 10, 999, 40, 10, 999},
      {"star 1, a shard short", 9, 30009, 9, 5000, 44, 9, 5000},
      {"star 2, shards and coins to spare", 20, 30020, 45, 40000, 0, 15, 10000},
      {"star 2, a shard short", 20, 30020, 29, 40000, 44, 29, 40000},
      {"a hero no table has", 39, 30009, 100, 5000000, 42, 100, 5000000},
      {"an owned hero", 1, 30001, 100, 5000000, 45, 100, 5000000},
  };
  const int n = static_cast<int>(std::size(cases));
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    json own = shipped();
    own["PlayerIf"]["Coin"] = c.coins;
    const int shard = c.shardItem;
    json goods = json::array();
    for (const json& e : own["BagIf"]["GoodsLst"])
      if (e["ID"] != shard) goods.push_back(e);
    goods.push_back({{"ID", shard}, {"Num", c.shards}});
    own["BagIf"]["GoodsLst"] = goods;
    own["BagIf"]["Num"] = goods.size();
    // Accounts count from 1, so case 0 belongs to account 1. All records are written before the
    // one server starts, and no case touches another's player.
    dir.write("fixtures/entergame." + accountName(i + 1) + ".json", own.dump());
  }
  startServer(n);
  logIn(n);
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const size_t s = enter(i + 1);
    const json before = record(i + 1);
    const json ack = ask(s, kRecruit, {{"ID", c.hero}});
    EXPECT_EQ(ack.value("ErrCode", -1), c.err) << ack.dump();
    const json after = record(i + 1);
    const int shard = c.shardItem;
    EXPECT_EQ(held(after, shard), c.shardsLeft);
    EXPECT_EQ(after["PlayerIf"]["Coin"], c.coinsLeft);
    // A refusal must leave the entire record equal, not just shards and coins. The reply fields
    // checked below apply to a successful recruit.
    if (c.err != 0) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(ack["ClipNum"], c.shardsLeft);
    EXPECT_EQ(ack["CurCoin"], c.coinsLeft);
    EXPECT_EQ(heroIn(after, c.hero)["Star"], ack["HeroIf"]["Star"]);
  }
}

}  // namespace
}  // namespace orv::app::devworld_test
