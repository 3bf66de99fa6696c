// The world's card-flip hero game in process on a still clock: a game from
// its start to its claim (the deal, the turns' prices by their count, a
// prayer and the soul stones paid), each refusal either side of its price or
// limit leaving the record as it was, and the same deal for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/devworld/InProcessWorld.h"
#include "app/devworld/WorldSteps.h"
#include "base/Clock.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace herocard_world_test {
namespace {

using nlohmann::json;
using orv::app::devworld_test::jsonHolds;

// Sent with each request by `req` and given as the ActID of the one activity in the fixture, so
// the two must stay equal.
constexpr int64_t kActId = 127;
constexpr int64_t kLowHero = 2;    // grade 3: the first prayer always succeeds, 30 diamonds
constexpr int64_t kHighHero = 12;  // grade 4: the first prayer costs 60

// Builds the activities fixture with a single entry and a single row, Idx 1, whose Target_P1 is
// the hero the game is about. From StartTime to EndTime is 172800 + 864000 = 1036800 seconds,
// twelve days of 86400, which agrees with ActDays.
json activities(int64_t hero) {
  return {
      {"Version", 1},
      {"Activities",
       json::array(
           {{{"ActID", kActId},
             {"ActType", 54},
             {"ActKind", 0},
             {"ActDays", 12},
             {"DailyFlag", 0},
             {"ShowOrder", 54},
             {"StartTime", -172800},
             {"EndTime", 864000},
             {"ActTitle", "T"},
             {"Rows", json::array({{{"Idx", 1}, {"Target_P1", hero}, {"EncIf", {{"EncInfo", json::array()}}}}})}}})}};
}

// Adds up all bag entries of the id, so a stack split over several entries still counts in full;
// an id the bag lacks gives 0.
int64_t bagOf(const json& record, int64_t id) {
  int64_t n = 0;
  // The record is const, and indexing a const json object by an absent key is undefined, so both
  // keys are tested before the loop reads them.
  if (record.contains("BagIf") && record["BagIf"].contains("GoodsLst"))
    for (const json& e : record["BagIf"]["GoodsLst"])
      if (e["ID"] == id) n += e["Num"].get<int64_t>();
  return n;
}

// Runs the world with the activity handlers alone. A test calls `open` first, then `player` for
// each account, then `req`; `recordOf` and `condOf` read what the world has stored, independently
// of what the answers claim.
class HeroCardDevWorld : public test::InProcessWorldBase {
 protected:
  // The fixed default seed makes the deal the same on each run, so a failing test can be repeated.
  void open(int64_t hero = kLowHero, uint64_t seed = 7) {
    // `game` builds its card order from this member, so it has to name the same hero as the
    // activities fixture below.
    hero_ = hero;
    WorldServices services;
    services.admit = admitByPlayerId;
    // The map is looked up when the world asks for a record, not when the world starts, so
    // `player` can add accounts to a running world. An account with no entry gets a record without
    // diamonds and without a game.
    services.seedRecord = [this](const std::string& account) {
      auto it = seeds.find(account);
      return it == seeds.end() ? record(0, json::object()) : it->second;
    };
    services.fixtures["activities"] = activities(hero);
    WorldConfig config;
    config.seed = seed;
    startWorld(
        std::move(services), [](World& w) { addActivityHandlers(w); }, config, &still);
  }
  // Starts over with another hero or seed. The stored state is cleared in between, otherwise an
  // account that had already played would carry its old game and day counts into the new world.
  void reopen(int64_t hero, uint64_t seed) {
    stopAndClearState();
    open(hero, seed);
  }
  // A minimal player record: an empty bag, one hero and the given diamonds. The game record goes
  // under ActIf.ActInfo.ActLst in an entry with ActType 54, the same path `condOf` reads back.
  static json record(int64_t gold, const json& cond) {
    json r{{"PlayerIf", {{"Gold", gold}, {"Coin", 0}, {"VipLvl", 0}, {"Nickname", "Aster"}}},
           {"BagIf", {{"Num", 0}, {"GoodsLst", json::array()}}},
           {"HeroLst", {{"Num", 1}, {"HeroIf", json::array({{{"ID", 1}, {"Star", 1}}})}}}};
    // An empty or null `cond` leaves ActIf out altogether, which is the state of a player who has
    // never touched the activity.
    if (!cond.empty()) r["ActIf"] = {{"ActInfo", {{"ActLst", json::array({{{"ActType", 54}, {"ActCond", cond}}})}}}};
    return r;
  }
  // The seed must be stored before `enter`, because entering is what makes the world fetch the
  // record.
  size_t player(int64_t id, int64_t gold, const json& cond = json::object()) {
    seeds[std::to_string(id)] = record(gold, cond);
    return enter(id);
  }
  // A game under way: the hero on end slots 1, 3 and 6, these slots opened.
  json game(const json& opened, int64_t prayed = 0) {
    // Slots count from 1, so slot n is entry n - 1 here: the hero stands at 0, 2 and 5. The other
    // ids differ from both test heroes (2 and 12), so a game has exactly three cards to find, and
    // opening {1, 3, 6} finishes it.
    const json ends = {hero_, 4, hero_, 5, 6, hero_, 7, 8, 9};
    // The start time is the world's present time, so the game counts as begun today.
    return {{"IniHCLst", ends},  {"EndHCLst", ends},  {"EIdxLst", opened}, {"IniHCNum", 9},
            {"PrayNum", prayed}, {"LstOpenT", now()}, {"CurOpenNum", 1}};
  }
  json recordOf(int64_t id) { return world->stateOf(std::to_string(id))[std::to_string(id)]; }
  // Needs a record that has the activity's path, since a const json is indexed without a check;
  // the tests call it after a granted request. Null comes back when no entry has ActType 54.
  json condOf(int64_t id) {
    // The copy is held in a variable because the loop walks a reference into it; looping straight
    // over a temporary record would leave that reference dangling.
    const json rec = recordOf(id);
    for (const json& prog : rec["ActIf"]["ActInfo"]["ActLst"])
      if (prog["ActType"] == 54) return prog["ActCond"];
    return json();
  }
  int64_t now() { return world->clock().nowSecs(); }
  // Sends a request with the activity and row every handler here needs. `extra` is taken by value
  // because the two keys are written into it.
  json req(size_t s, const char* name, json extra = json::object()) {
    extra["ActID"] = kActId;
    extra["Idx"] = 1;
    return ask(s, name, extra);
  }

  // Passed to the world by address. Tests compare stored times with `now()` for equality, which
  // would fail now and then on a running clock.
  VirtualClock still;
  std::map<std::string, json> seeds;
  int64_t hero_ = kLowHero;
};

TEST_F(HeroCardDevWorld, AGamePlaysFromItsDealThroughPricedTurnsAndAPrayerToTheClaimedStones) {
  open();
  const size_t s = player(1, 1000);
  const json started = req(s, "msgid_P_OPEN_HEROCARD_REQ");
  ASSERT_EQ(started["ErrCode"], 0) << started.dump();
  // The answer carries the whole game record, so the test can plan its turns from the end order
  // instead of guessing slots.
  const json cond = started["ActInfo"]["ActCond"];
  EXPECT_EQ(started["ActInfo"]["ActID"], kActId);
  EXPECT_EQ(cond["IniHCNum"], 9);
  EXPECT_EQ(cond["CurOpenNum"], 1);
  EXPECT_EQ(cond["LstOpenT"], now());
  std::vector<int64_t> ini = cond["IniHCLst"].get<std::vector<int64_t>>();
  std::vector<int64_t> end = cond["EndHCLst"].get<std::vector<int64_t>>();
  ASSERT_EQ(ini.size(), 9u);
  EXPECT_EQ(std::count(ini.begin(), ini.end(), kLowHero), 3);
  // Sorted only after the hero's three copies are counted. `end` itself must keep its order,
  // because the slots to turn are worked out from it further down, hence the separate sorted copy.
  std::sort(ini.begin(), ini.end());
  std::vector<int64_t> sortedEnd = end;
  std::sort(sortedEnd.begin(), sortedEnd.end());
  EXPECT_EQ(ini, sortedEnd) << "the end order is a permutation of the deal";
  EXPECT_EQ(req(s, "msgid_P_OPEN_HEROCARD_REQ")["ErrCode"], 63) << "one game at a time";
  EXPECT_EQ(req(s, "msgid_P_HEROCARD_PRAY_REQ")["ErrCode"], 64) << "no prayer before the game is over";

  // Five other heroes first, then the activity's three: turns 1 to 3 free,
  // then 5, 10, 15, 20 and 30.
  std::vector<int64_t> order;
  // Picks slots by what lies under them. The deal has six cards of other heroes; five are kept, so
  // that the eighth turn finds the third hero and one slot stays closed.
  for (int64_t j = 1; j <= 9; ++j)
    if (end[j - 1] != kLowHero) order.push_back(j);
  order.resize(5);
  for (int64_t j = 1; j <= 9; ++j)
    if (end[j - 1] == kLowHero) order.push_back(j);
  // One price per turn, 80 diamonds together, which takes 1000 down to 920. The ninth price, 50,
  // cannot occur in this game, as it ends at the eighth turn; the table test below covers it.
  const std::vector<int64_t> prices = {0, 0, 0, 5, 10, 15, 20, 30};
  int64_t gold = 1000;
  for (size_t t = 0; t < order.size(); ++t) {
    SCOPED_TRACE("turn " + std::to_string(t + 1));
    const json got = req(s, "msgid_P_EXTRACT_HEROCARD_REQ", {{"ExtractIdx", order[t]}});
    ASSERT_EQ(got["ErrCode"], 0) << got.dump();
    gold -= prices[t];
    EXPECT_EQ(got["CurGold"], gold);
    // The count and the last entry show that opened slots are appended in the order they were
    // turned.
    EXPECT_EQ(got["EIdxNum"], t + 1);
    EXPECT_EQ(got["EIdxLst"].back(), order[t]);
    EXPECT_EQ(got["EncLst"]["EncNum"], got["EncLst"]["EncInfo"].size());
    // The repeat is tried once, after the first turn. The next pass still expects a count of 2, so
    // the refused repeat must not have been counted as a turn.
    if (t == 0) {
      EXPECT_EQ(req(s, "msgid_P_EXTRACT_HEROCARD_REQ", {{"ExtractIdx", order[0]}})["ErrCode"], 63)
          << "an opened card is not turned again";
    }
  }
  // Eight of the nine slots are in `order`, so exactly one is found here.
  int64_t leftSlot = 0;
  for (int64_t j = 1; j <= 9; ++j)
    if (std::find(order.begin(), order.end(), j) == order.end()) leftSlot = j;
  // With 920 diamonds left the turn could be paid, so the refusal comes from the finished game and
  // not from the price.
  EXPECT_EQ(req(s, "msgid_P_EXTRACT_HEROCARD_REQ", {{"ExtractIdx", leftSlot}})["ErrCode"], 49)
      << "three heroes found end the turns";
  EXPECT_EQ(recordOf(1)["PlayerIf"]["Gold"], gold);

  const json prayed = req(s, "msgid_P_HEROCARD_PRAY_REQ");
  ASSERT_EQ(prayed["ErrCode"], 0) << prayed.dump();
  EXPECT_EQ(prayed["PrayNum"], 1);
  // 920 - 30 = 890. `gold` keeps the sum before the prayer, as no later check needs it.
  EXPECT_EQ(prayed["CurGold"], gold - 30);

  // Counted just before the claim, so that whatever the turns may have put in the bag is not taken
  // for part of it.
  const int64_t stonesBefore = bagOf(recordOf(1), 30000 + kLowHero);
  const json claimed = req(s, "msgid_P_RCV_HEROCARD_ENC_REQ");
  ASSERT_EQ(claimed["ErrCode"], 0) << claimed.dump();
  ASSERT_EQ(claimed["EncLst"]["EncNum"], 1);
  const json stones = claimed["EncLst"]["EncInfo"][0];
  EXPECT_EQ(stones["ID"], 4);
  EXPECT_EQ(stones["Param2"], 30000 + kLowHero);
  EXPECT_EQ(stones["Param1"], 2);
  // Param1 is the amount given and CurValue the new total: the bag, the amount and the total must
  // agree, here a gain of 2 stones with id 30002.
  EXPECT_EQ(bagOf(recordOf(1), 30000 + kLowHero), stonesBefore + 2);
  EXPECT_EQ(stones["CurValue"], stonesBefore + 2);
  // The claim empties the game record. That is why the same closed slot, refused with 49 while the
  // finished game stood, is refused with 64 afterwards.
  EXPECT_EQ(claimed["ActInfo"]["ActCond"]["IniHCNum"], 0);
  EXPECT_EQ(claimed["ActInfo"]["ActCond"]["PrayNum"], 0);
  EXPECT_EQ(req(s, "msgid_P_RCV_HEROCARD_ENC_REQ")["ErrCode"], 64) << "a claim pays once";
  EXPECT_EQ(req(s, "msgid_P_EXTRACT_HEROCARD_REQ", {{"ExtractIdx", leftSlot}})["ErrCode"], 64);
}

// Negative so that it cannot be mistaken for an answer's code: the table uses 0 for granted and
// positive numbers for refusals.
constexpr int kMalformed = -1;  // the request is refused as malformed

// One request against one prepared record. For a refusal only `errCode` counts; `goldAfter` and
// `condAfter` are then not read.
struct RuleCase {
  const char* label;
  int64_t hero;
  const char* request;
  int64_t gold;
  json cond;  // the game record before; null: none
  json extra;
  int errCode;        // 0: granted
  int64_t goldAfter;  // when granted
  json condAfter;     // fields of the record after, when granted
};

// Each row enters its own player, sends one request and compares the stored record. Priced rows
// mostly come in pairs, one diamond short and exactly enough: the fourth turn is refused with 4
// (code 41) and granted with 5.
TEST_F(HeroCardDevWorld, EachPriceAndLimitIsCheckedEitherSideAndARefusalLeavesTheRecordAsItWas) {
  open();
  const int64_t t = now();
  // A full 86400 seconds back always falls on an earlier day, whatever the hour of the still
  // clock, so the day counts have to start anew.
  const int64_t yesterday = t - 86400;
  // A record between games: `n` games opened on the day of `at` and `bought` extra ones in hand.
  // IniHCNum 0 means no game is running, so opening is not refused for that reason.
  auto played = [&](int64_t n, int64_t bought, int64_t at) {
    return json{{"CurOpenNum", n}, {"LstOpenT", at}, {"ExOHCNum", bought}, {"IniHCNum", 0}};
  };
  // A record of bought games only. With 9 bought today the tenth costs 50; with 10 the limit
  // refuses even 500 diamonds; with 10 bought yesterday the price is back at 10.
  auto buys = [&](int64_t n, int64_t at) { return json{{"CurBuyOHCNum", n}, {"LstBuyOHCT", at}, {"ExOHCNum", 0}}; };
  // All three hero cards are open, the state in which prayers and the claim are allowed.
  auto over = [&](int64_t prayed) { return game({1, 3, 6}, prayed); };
  const std::vector<RuleCase> cases = {
      {"a fourth turn with 4 diamonds",
       kLowHero,
       "msgid_P_EXTRACT_HEROCARD_REQ",
       4,
       game({2, 4, 5}),
       {{"ExtractIdx", 1}},
       41,
       0,
       {}},
      {"a fourth turn with 5 diamonds",
       kLowHero,
       "msgid_P_EXTRACT_HEROCARD_REQ",
       5,
       game({2, 4, 5}),
       {{"ExtractIdx", 1}},
       0,
       0,
       {{"EIdxLst", {2, 4, 5, 1}}}},
      {"a ninth turn with 49 diamonds",
       kLowHero,
       "msgid_P_EXTRACT_HEROCARD_REQ",
       49,
       game({2, 4, 5, 7, 8, 9, 1, 3}),
       {{"ExtractIdx", 6}},
       41,
       0,
       {}},
      {"a ninth turn with 50 diamonds",
       kLowHero,
       "msgid_P_EXTRACT_HEROCARD_REQ",
       50,
       game({2, 4, 5, 7, 8, 9, 1, 3}),
       {{"ExtractIdx", 6}},
       0,
       0,
       {{"IniHCNum", 9}}},
      {"a slot beyond nine",
       kLowHero,
       "msgid_P_EXTRACT_HEROCARD_REQ",
       50,
       game({}),
       {{"ExtractIdx", 10}},
       kMalformed,
       0,
       {}},
      {"a sixth game of the day with none bought",
       kLowHero,
       "msgid_P_OPEN_HEROCARD_REQ",
       0,
       played(5, 0, t),
       json::object(),
       49,
       0,
       {}},
      {"a sixth game of the day with one bought",
       kLowHero,
       "msgid_P_OPEN_HEROCARD_REQ",
       0,
       played(5, 1, t),
       json::object(),
       0,
       0,
       {{"CurOpenNum", 6}, {"ExOHCNum", 0}, {"IniHCNum", 9}}},
      {"five games yesterday: a free one today",
       kLowHero,
       "msgid_P_OPEN_HEROCARD_REQ",
       0,
       played(5, 0, yesterday),
       json::object(),
       0,
       0,
       {{"CurOpenNum", 1}, {"ExOHCNum", 0}}},
      {"a first game bought with 9 diamonds",
       kLowHero,
       "msgid_P_BUY_OPEN_HC_NUM_REQ",
       9,
       json(),
       json::object(),
       41,
       0,
       {}},
      {"a first game bought with 10 diamonds",
       kLowHero,
       "msgid_P_BUY_OPEN_HC_NUM_REQ",
       10,
       json(),
       json::object(),
       0,
       0,
       {{"CurBuyOHCNum", 1}, {"ExOHCNum", 1}, {"LstBuyOHCT", t}}},
      {"a tenth game bought for 50",
       kLowHero,
       "msgid_P_BUY_OPEN_HC_NUM_REQ",
       50,
       buys(9, t),
       json::object(),
       0,
       0,
       {{"CurBuyOHCNum", 10}}},
      {"an eleventh game bought today",
       kLowHero,
       "msgid_P_BUY_OPEN_HC_NUM_REQ",
       500,
       buys(10, t),
       json::object(),
       49,
       0,
       {}},
      {"ten bought yesterday: one more today",
       kLowHero,
       "msgid_P_BUY_OPEN_HC_NUM_REQ",
       10,
       buys(10, yesterday),
       json::object(),
       0,
       0,
       {{"CurBuyOHCNum", 1}}},
      {"a first prayer for a grade-3 hero with 29",
       kLowHero,
       "msgid_P_HEROCARD_PRAY_REQ",
       29,
       over(0),
       json::object(),
       41,
       0,
       {}},
      {"a first prayer for a grade-3 hero with 30",
       kLowHero,
       "msgid_P_HEROCARD_PRAY_REQ",
       30,
       over(0),
       json::object(),
       0,
       0,
       {{"PrayNum", 1}}},
      {"a fourth prayer", kLowHero, "msgid_P_HEROCARD_PRAY_REQ", 500, over(3), json::object(), 49, 0, {}},
      {"a claim after three prayers",
       kLowHero,
       "msgid_P_RCV_HEROCARD_ENC_REQ",
       0,
       over(3),
       json::object(),
       0,
       0,
       {{"IniHCNum", 0}}},
      {"a claim with two heroes found",
       kLowHero,
       "msgid_P_RCV_HEROCARD_ENC_REQ",
       0,
       game({1, 3, 2}),
       json::object(),
       64,
       0,
       {}},
      {"a first prayer for a grade-4 hero with 59",
       kHighHero,
       "msgid_P_HEROCARD_PRAY_REQ",
       59,
       over(0),
       json::object(),
       41,
       0,
       {}},
      {"a first prayer for a grade-4 hero with 60", kHighHero, "msgid_P_HEROCARD_PRAY_REQ", 60, over(0), json::object(),
       0, 0, json::object()},
  };
  // Raised before each use, so no row meets the record an earlier row has changed.
  int64_t id = 100;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The rows for hero 12 stand last, so the world is restarted once and not at each change back
    // and forth.
    if (c.hero != hero_) reopen(c.hero, 7);
    // `game` reads the hero of the world now open.
    json cond = c.cond.is_null() ? json::object() : c.cond;
    // The table was filled while hero 2 was set, so a grade-4 row holds hero 2 on its end slots.
    // Rebuilding puts hero 12 there and keeps the opened slots and the prayers. Records without
    // EndHCLst name no hero and stay as they are.
    if (cond.contains("EndHCLst")) cond = game(cond["EIdxLst"], cond.value("PrayNum", int64_t{0}));
    const size_t s = player(++id, c.gold, cond);
    const json before = recordOf(id);
    const json got = req(s, c.request, c.extra);
    if (c.errCode == kMalformed) {
      // A malformed request may get no answer or one with an error; both pass, provided the record
      // is untouched.
      EXPECT_TRUE(got.is_null() || got["ErrCode"] != 0) << got.dump();
      EXPECT_EQ(recordOf(id), before);
      continue;
    }
    ASSERT_EQ(got["ErrCode"], c.errCode) << got.dump();
    if (c.errCode != 0) {
      // The whole body is compared, so a refusal that carried further fields, such as a diamond
      // balance, would fail.
      EXPECT_EQ(got, (json{{"ErrCode", c.errCode}}));
      EXPECT_EQ(recordOf(id), before);
      continue;
    }
    // Granted rows bring exactly the price, or nothing where the request is free, so each expects
    // 0; a price too low by even one would show here.
    EXPECT_EQ(recordOf(id)["PlayerIf"]["Gold"], c.goldAfter);
    std::string where = "game record";
    // Looks at the listed fields and not the whole record. The last row lists none, so the prayer
    // at 60 is judged by its code and the diamonds spent.
    EXPECT_TRUE(jsonHolds(condOf(id), c.condAfter, where)) << where;
  }
}

TEST_F(HeroCardDevWorld, TheSameSeedDealsTheSameCardsAndAnotherSeedAnotherDeal) {
  // Each call starts a cleared world, so player 1 opens a first game every time and the seed is
  // the only thing that differs. Both card orders are returned, so the comparison covers the deal
  // and its shuffle.
  auto dealOf = [&](uint64_t seed) {
    reopen(kLowHero, seed);
    const size_t s = player(1, 0);
    const json got = req(s, "msgid_P_OPEN_HEROCARD_REQ");
    return json{got["ActInfo"]["ActCond"]["IniHCLst"], got["ActInfo"]["ActCond"]["EndHCLst"]};
  };
  // `reopen` begins by stopping a world, so one is started for the first call to stop.
  open();
  const json first = dealOf(11);
  EXPECT_EQ(dealOf(11), first);
  EXPECT_NE(dealOf(12), first);
}

}  // namespace
}  // namespace herocard_world_test
}  // namespace orv::devserver::world
