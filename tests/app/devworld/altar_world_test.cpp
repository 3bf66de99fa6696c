// The world's summoning altar in process, on a clock that moves only when
// told: each summon's answer and what it leaves in the record, the free
// summons either side of their cooldowns and of the day's five, the prices
// either side of the purse, the soul summon's VIP level, the pity runs'
// certain hero, the ten summons' certain rewards, the same draws for the
// same seed, the ten-summon discount, the day reset and the altar account.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/devworld/InProcessWorld.h"
#include "app/devworld/WorldSteps.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/props/herotoherochipprop.h"
#include "base/Clock.h"
#include "world/World.h"
#include "world/handlers/AltarFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace altar_world_test {
namespace {

using nlohmann::json;
using orv::app::devworld_test::jsonHolds;
using orv::app::devworld_test::shippedFixture;

// These GoodType values tell a reply's entries apart: a hero entry is read under GoodsIf.HeroIf,
// an item entry under GoodsIf.GoodsIf. ExtEnc uses the item value again, as its ID.
constexpr int kHeroEntry = 2, kItemEntry = 4;
// Bonus goods are answered in ExtEnc, apart from the drawn entries: one for a single summon, ten
// for a ten, and one for a soul summon although that fills five places.
constexpr int64_t kCoinBonus = 12002, kDmdBonus = 12003;
// The test pools: one item each, the coin pool's blue item all but never
// drawn by its weight, and no hero but the certain ones.
constexpr int64_t kCoinItem = 12001, kBlueItem = 16001, kDmdItem = 12004, kSoulItem = 12005;
// The low hero lets a test tell a certain three-star hero from just any hero of the diamond pool.
// Hero 12 must keep at least three stars in heroprop.
constexpr int64_t kLowHero = 9, kThreeStarHero = 12;

// With heroChance 0 a hero can come only from a pity run or a ten's certain reward, so expected
// bags can be exact. The blue item has weight 1 against 1000000, so a blue in a coin ten comes in
// practice from the guarantee. The fault cases at the end edit these pools by position, so the
// blue item must stay second.
json testDraws() {
  return {{"coin",
           {{"heroChance", 0},
            {"heroes", {7}},
            {"items",
             {{{"ID", kCoinItem}, {"Num", 2}, {"Weight", 1000000}}, {{"ID", kBlueItem}, {"Num", 1}, {"Weight", 1}}}}}},
          {"diamond",
           {{"heroChance", 0},
            {"heroes", {kLowHero, kThreeStarHero}},
            {"items", {{{"ID", kDmdItem}, {"Num", 2}, {"Weight", 1}}}}}},
          {"soul",
           {{"hero", kThreeStarHero}, {"heroChance", 0}, {"items", {{{"ID", kSoulItem}, {"Num", 1}, {"Weight", 1}}}}}}};
}

// A player in the fixture form: AltarIf times relative to the seeding.
json baseRecord() {
  // The purse is empty and the VIP level 0, so a case must grant whatever it spends. FirstInTime
  // lies a day back, which puts the 1200 s wait for a first free diamond summon behind the player.
  // A last-summon time of 0 means none yet and stays 0 in the seeded record. The bag needs
  // json::array(), since bare braces would not give an empty array.
  return {{"PlayerIf", {{"Gold", 0}, {"Coin", 0}, {"VipLvl", 0}, {"Nickname", "Aster"}}},
          {"BagIf", {{"Num", 0}, {"GoodsLst", json::array()}}},
          {"HeroLst", {{"Num", 1}, {"HeroIf", json::array({{{"ID", 1}, {"Star", 1}}})}}},
          {"AltarIf",
           {{"FirstInTime", -86400},
            {"CoinFreeClNum", 0},
            {"CoinLastFreeClT", 0},
            {"DmdLastFreeClT", 0},
            {"DmdByOneNum", 0},
            {"SoulNum", 0}}}};
}

// Adds up all stacks of the id and gives 0 when there are none. The record must hold
// BagIf.GoodsLst, because operator[] on a const json does not create a missing key.
int64_t bagOf(const json& record, int64_t id) {
  int64_t n = 0;
  for (const json& e : record["BagIf"]["GoodsLst"])
    if (e["ID"] == id) n += e["Num"].get<int64_t>();
  return n;
}

bool ownsHero(const json& record, int64_t id) {
  for (const json& h : record["HeroLst"]["HeroIf"])
    if (h["ID"] == id) return true;
  return false;
}

// The result refers into the reply, so the reply must be a named value that outlives its use, not
// a temporary.
const json& entries(const json& reply) { return reply["GoodsIf"]["EncInfo"]; }

// Lists heroes in reply order, whether they joined the roster or came as shards, since both kinds
// of entry carry HeroID.
std::vector<int64_t> heroesIn(const json& reply) {
  std::vector<int64_t> out;
  for (const json& e : entries(reply))
    if (e["GoodType"] == kHeroEntry) out.push_back(e["GoodsIf"]["HeroIf"]["HeroID"].get<int64_t>());
  return out;
}

// What a summon drew, place by place: a hero's id, or an item's id and count.
std::vector<std::pair<int64_t, int64_t>> picksOf(const json& reply) {
  // CurValue is left out on purpose: it is a running total, so two summons by one player would
  // differ in it even if they had drawn the same. A hero is stored with count 0.
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const json& e : entries(reply))
    if (e["GoodType"] == kHeroEntry) out.emplace_back(e["GoodsIf"]["HeroIf"]["HeroID"].get<int64_t>(), 0);
    else
      out.emplace_back(e["GoodsIf"]["GoodsIf"]["Param2"].get<int64_t>(),
                       e["GoodsIf"]["GoodsIf"]["Param1"].get<int64_t>());
  return out;
}

// A test opens the world, makes sessions with player() and sends requests with summon(). The
// account name is the PlayerID in decimal, and the admission, the seeds map and recordOf() must
// all agree on that form.
class AltarDevWorld : public test::InProcessWorldBase {
 protected:
  void open(json draws, uint64_t seed = 7, std::optional<json> activities = std::nullopt) {
    WorldServices services;
    // A session is admitted only with SID "ok"; any other or missing SID is answered with code 19
    // and no account.
    services.admit = [](const json& r) {
      const int64_t id = r.value("PlayerID", int64_t{0});
      return r.value("SID", "") == "ok" ? Admission{0, std::to_string(id), id} : Admission{19, {}, 0};
    };
    // The seed is looked up when the world asks for it, so a test may fill the map after open()
    // but must do so before the player enters. An account without a seed gets the base record.
    services.seedRecord = [this](const std::string& account) {
      auto it = seeds.find(account);
      return it == seeds.end() ? baseRecord() : it->second;
    };
    services.fixtures["altarDraws"] = std::move(draws);
    if (activities) services.fixtures["activities"] = std::move(*activities);
    WorldConfig config;
    config.seed = seed;
    startWorld(
        std::move(services),
        [](World& w) {
          addBaseHandlers(w);
          addActivityHandlers(w);
          addAltarHandlers(w);
        },
        config, &still);
  }
  // A fresh world on an empty state.
  void reopen(json draws, uint64_t seed) {
    // The state has to go before the new world starts, or a returning player would keep the purse,
    // bag and pity counts of the last run. The seeds map and the clock belong to the fixture and
    // are kept.
    stopAndClearState();
    open(std::move(draws), seed);
  }
  // A session of a new player: the base record with these sections' fields.
  size_t player(int64_t id, const json& changes = json::object()) {
    json r = baseRecord();
    // The merge is one level deep: {"PlayerIf": {"Gold": 300}} leaves Coin at 0, but a list such
    // as HeroIf or GoodsLst is replaced whole, so its Num must be given with it.
    for (const auto& [section, fields] : changes.items()) r[section].update(fields);
    seeds[std::to_string(id)] = r;
    return enter(id);
  }
  json recordOf(int64_t id) { return world->stateOf(std::to_string(id))[std::to_string(id)]; }
  int64_t now() { return world->clock().nowSecs(); }
  // With beforeMidnight the clock goes to that many seconds before midnight, as in moveClock(0,
  // 1). A failed ASSERT here marks the test as failed but returns only from this helper, so the
  // test body runs on.
  void moveClock(int64_t secs, std::optional<int64_t> beforeMidnight = std::nullopt) {
    std::string error;
    ASSERT_TRUE(world->moveClock(ClockStep{false, secs, beforeMidnight}, error)) << error;
  }
  json summon(size_t s, const char* request) { return ask(s, request, {{"Ext", 0}}); }

  VirtualClock still;
  std::map<std::string, json> seeds;
};

// The reply and after fields are partial: jsonHolds looks for them inside the full JSON, so a
// field not named there is not checked. The bag likewise checks only the goods it lists.
struct SummonCase {
  const char* label;
  const char* request;
  json before;  // fields of the base record changed
  json reply;   // what the answer holds
  json after;   // what the record then holds
  std::map<int64_t, int64_t> bag;
  std::size_t places;
};

TEST_F(AltarDevWorld, EachSummonAnswersItsFieldsAndPaysWhatItAnswersIntoTheRecord) {
  open(testDraws());
  // One reading of the clock serves all the cases, since nothing here moves it; that is why
  // expected times can be compared exactly.
  const int64_t t = now();
  const json coinBonus1 = {{"ID", kItemEntry}, {"Param1", 1}, {"Param2", kCoinBonus}};
  const json dmdBonus1 = {{"ID", kItemEntry}, {"Param1", 1}, {"Param2", kDmdBonus}};
  // A ten fills ten places, one of them its certain reward: the coin ten gives nine items of 2, so
  // 18, plus one blue, and the diamond ten gives 18 plus hero 12. The purses hold the exact price,
  // or one coin more in the coin ten, where 90001 - 90000 leaves 1.
  const std::vector<SummonCase> cases = {
      {"a first free coin summon, due at once",
       "msgid_P_CNFREECALL_REQ",
       json::object(),
       {{"CnFrClNum", 1}, {"CnLstFrCallT", t}, {"ExtEnc", coinBonus1}},
       {{"AltarIf", {{"CoinFreeClNum", 1}, {"CoinLastFreeClT", t}}}},
       {{kCoinItem, 2}, {kCoinBonus, 1}},
       1},
      {"a coin summon for the coins it needs",
       "msgid_P_CNCALLONE_REQ",
       {{"PlayerIf", {{"Coin", 10000}}}},
       {{"CurCoin", 0}, {"ExtEnc", coinBonus1}},
       {{"PlayerIf", {{"Coin", 0}}}, {"AltarIf", {{"CoinFreeClNum", 0}, {"CoinLastFreeClT", 0}}}},
       {{kCoinItem, 2}, {kCoinBonus, 1}},
       1},
      {"ten coin summons, one of them blue",
       "msgid_P_CNCALLTEN_REQ",
       {{"PlayerIf", {{"Coin", 90001}}}},
       {{"CurCoin", 1}, {"ExtEnc", {{"ID", kItemEntry}, {"Param1", 10}, {"Param2", kCoinBonus}}}},
       {{"PlayerIf", {{"Coin", 1}}}},
       {{kCoinItem, 18}, {kBlueItem, 1}, {kCoinBonus, 10}},
       10},
      {"a first free diamond summon, 1200 s after the first entry",
       "msgid_P_DMDFREECALL_REQ",
       {{"AltarIf", {{"FirstInTime", -1200}, {"DmdByOneNum", 0}}}},
       {{"DmdLastFreeClT", t}, {"DmdByOneNum", 1}, {"ExtEnc", dmdBonus1}},
       {{"AltarIf", {{"DmdLastFreeClT", t}, {"DmdByOneNum", 1}}}},
       {{kDmdItem, 2}, {kDmdBonus, 1}},
       1},
      {"a diamond summon counts on the pity run",
       "msgid_P_DMDCALLONE_REQ",
       {{"PlayerIf", {{"Gold", 300}}}, {"AltarIf", {{"DmdByOneNum", 3}}}},
       {{"CurDmd", 0}, {"DmdByOneNum", 4}, {"ExtEnc", dmdBonus1}},
       {{"PlayerIf", {{"Gold", 0}}}, {"AltarIf", {{"DmdByOneNum", 4}, {"DmdLastFreeClT", 0}}}},
       {{kDmdItem, 2}, {kDmdBonus, 1}},
       1},
      {"ten diamond summons at the day's 2700, the pity run standing",
       "msgid_P_DMDCALLTEN_REQ",
       {{"PlayerIf", {{"Gold", 2700}}}, {"AltarIf", {{"DmdByOneNum", 3}}}},
       {{"CurDmd", 0}, {"ExtEnc", {{"ID", kItemEntry}, {"Param1", 10}, {"Param2", kDmdBonus}}}},
       {{"PlayerIf", {{"Gold", 0}}}, {"AltarIf", {{"DmdByOneNum", 3}}}},
       {{kDmdItem, 18}, {kDmdBonus, 10}},
       10},
      {"a soul summon at VIP 9",
       "msgid_P_SOUL_CALL_REQ",
       {{"PlayerIf", {{"Gold", 998}, {"VipLvl", 9}}}, {"AltarIf", {{"SoulNum", 3}}}},
       {{"CurDmd", 0}, {"SoulNum", 4}, {"ExtEnc", dmdBonus1}},
       {{"PlayerIf", {{"Gold", 0}}}, {"AltarIf", {{"SoulNum", 4}}}},
       {{kSoulItem, 5}, {kDmdBonus, 1}},
       5},
  };
  // Ids follow the table from 101, so the sixth row, the ten diamond summons, is player 106, who
  // is looked up again after the loop. A row added above it would shift that id.
  int64_t id = 100;
  for (const SummonCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new player for each case keeps purses, cooldowns and pity counts from carrying over.
    const size_t s = player(++id, c.before);
    const json got = summon(s, c.request);
    json want = c.reply;
    want["ErrCode"] = 0;
    std::string where = "answer";
    EXPECT_TRUE(jsonHolds(got, want, where)) << where << " in " << got.dump();
    ASSERT_EQ(entries(got).size(), c.places) << got.dump();
    EXPECT_EQ(got["GoodsIf"]["EncNum"], c.places);
    const json rec = recordOf(id);
    where = "record";
    EXPECT_TRUE(jsonHolds(rec, c.after, where)) << where;
    for (const auto& [goods, n] : c.bag) EXPECT_EQ(bagOf(rec, goods), n) << "goods " << goods;
    // An item's last entry carries its new total, the bag's count.
    std::map<int64_t, int64_t> totals;
    // Later entries overwrite earlier ones, so the map ends with the last CurValue for each item:
    // after nine coin items of 2 that must be 18.
    for (const json& e : entries(got))
      if (e["GoodType"] == kItemEntry)
        totals[e["GoodsIf"]["GoodsIf"]["Param2"].get<int64_t>()] = e["GoodsIf"]["GoodsIf"]["CurValue"].get<int64_t>();
    for (const auto& [goods, total] : totals) EXPECT_EQ(bagOf(rec, goods), total) << "goods " << goods;
  }
  // The diamond ten's certain hero joined the roster; a re-entry reads the
  // same bag and roster as the record.
  const json tenRecord = recordOf(106);
  EXPECT_TRUE(ownsHero(tenRecord, kThreeStarHero));
  // This calls enter() and not player(), which would write the seed again. The seed's bag is
  // empty, so a match with the record shows that the summon's goods were kept.
  const size_t again = enter(106);
  const json entered = json::parse(peers.framesNamed(again, "msgid_P_ENTERGS_ACK").back().body);
  EXPECT_EQ(entered["BagIf"], tenRecord["BagIf"]);
  EXPECT_EQ(entered["HeroLst"], tenRecord["HeroLst"]);
}

// The codes the table expects are 39 for too low a VIP level, 40 for too few coins, 41 for too few
// diamonds, 48 for a free summon still cooling down and 49 for the day's free summons used up.
struct RuleCase {
  const char* label;
  const char* request;
  json before;
  int errCode;  // 0: answered
};

TEST_F(AltarDevWorld, FreeSummonsPricesAndTheSoulLevelAreCheckedEitherSideAndARefusalChangesNothing) {
  open(testDraws());
  auto altar = [](json fields) { return json{{"AltarIf", std::move(fields)}}; };
  // Diamonds are kept in the record's Gold field and answered as CurDmd, so the second argument is
  // the diamond purse.
  auto purse = [](int64_t coin, int64_t gold, int64_t vip = 0) {
    return json{{"PlayerIf", {{"Coin", coin}, {"Gold", gold}, {"VipLvl", vip}}}};
  };
  // Each row leaves one rule to decide. With five used, the last summon is 3600 s back, well past
  // the 600 s cooldown, so 49 can come only from the count; at VIP 8 the purse holds the full 998,
  // so only the level can refuse. The 1199 s row has no earlier free diamond summon, so its wait
  // runs from FirstInTime.
  const std::vector<RuleCase> cases = {
      {"free coin 599 s after the last", "msgid_P_CNFREECALL_REQ",
       altar({{"CoinFreeClNum", 1}, {"CoinLastFreeClT", -599}}), 48},
      {"free coin 600 s after the last", "msgid_P_CNFREECALL_REQ",
       altar({{"CoinFreeClNum", 1}, {"CoinLastFreeClT", -600}}), 0},
      {"free coin with five used today", "msgid_P_CNFREECALL_REQ",
       altar({{"CoinFreeClNum", 5}, {"CoinLastFreeClT", -3600}}), 49},
      {"free coin with four used today", "msgid_P_CNFREECALL_REQ",
       altar({{"CoinFreeClNum", 4}, {"CoinLastFreeClT", -3600}}), 0},
      {"free diamond 82799 s after the last", "msgid_P_DMDFREECALL_REQ", altar({{"DmdLastFreeClT", -82799}}), 48},
      {"free diamond 82800 s after the last", "msgid_P_DMDFREECALL_REQ", altar({{"DmdLastFreeClT", -82800}}), 0},
      {"first free diamond 1199 s after the first entry", "msgid_P_DMDFREECALL_REQ", altar({{"FirstInTime", -1199}}),
       48},
      {"coin summon with 9999 coins", "msgid_P_CNCALLONE_REQ", purse(9999, 0), 40},
      {"ten coin summons with 89999 coins", "msgid_P_CNCALLTEN_REQ", purse(89999, 0), 40},
      {"ten coin summons are never free", "msgid_P_CNCALLTEN_REQ", altar({{"CoinFreeClNum", 0}}), 40},
      {"diamond summon with 299 diamonds", "msgid_P_DMDCALLONE_REQ", purse(0, 299), 41},
      {"ten diamond summons with 2699 diamonds", "msgid_P_DMDCALLTEN_REQ", purse(0, 2699), 41},
      {"soul summon at VIP 8", "msgid_P_SOUL_CALL_REQ", purse(0, 998, 8), 39},
      {"soul summon at VIP 9 with 997 diamonds", "msgid_P_SOUL_CALL_REQ", purse(0, 997, 9), 41},
  };
  int64_t id = 200;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t s = player(++id, c.before);
    // Read after entering, so that anything the entry itself writes is not taken for a change made
    // by the refused summon.
    const json before = recordOf(id);
    const json got = summon(s, c.request);
    EXPECT_EQ(got["ErrCode"], c.errCode) << got.dump();
    if (c.errCode != 0) {
      // The whole reply is compared: a refusal carries its code and nothing else. The extra
      // parentheses keep the macro from splitting the braces at their comma.
      EXPECT_EQ(got, (json{{"ErrCode", c.errCode}}));
      EXPECT_EQ(recordOf(id), before);
    } else {
      EXPECT_FALSE(entries(got).empty());
    }
  }
}

TEST_F(AltarDevWorld, ThePityRunsGiveTheirHeroAtExactlyTheTenthAndFifteenthSummonAndStartAgain) {
  open(testDraws());
  const size_t dmd = player(301, {{"PlayerIf", {{"Gold", 300 * 11}}}});
  // Eleven summons cover the full run and the start of the next: the count is answered as 1 to 9,
  // then 0 with the hero, then 1. Only the number of heroes is checked, as the pool holds two.
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("diamond summon " + std::to_string(n));
    const json got = summon(dmd, "msgid_P_DMDCALLONE_REQ");
    ASSERT_EQ(got["ErrCode"], 0) << got.dump();
    EXPECT_EQ(got["DmdByOneNum"], n % 10);
    EXPECT_EQ(heroesIn(got).size(), n == 10 ? 1u : 0u) << got.dump();
  }
  EXPECT_EQ(recordOf(301)["AltarIf"]["DmdByOneNum"], 1);

  const size_t soul = player(302, {{"PlayerIf", {{"Gold", 998 * 16}, {"VipLvl", 9}}}});
  // The soul run is 15 long, so the count goes 14, 0, 1 over the last three summons. The certain
  // hero takes one of the five places and does not add a sixth.
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE("soul summon " + std::to_string(n));
    const json got = summon(soul, "msgid_P_SOUL_CALL_REQ");
    ASSERT_EQ(got["ErrCode"], 0) << got.dump();
    EXPECT_EQ(got["SoulNum"], n % 15);
    ASSERT_EQ(entries(got).size(), 5u);
    EXPECT_EQ(heroesIn(got), n == 15 ? std::vector<int64_t>{kThreeStarHero} : std::vector<int64_t>{}) << got.dump();
  }
  EXPECT_TRUE(ownsHero(recordOf(302), kThreeStarHero));

  // An owned soul hero comes as the shards of its table star.
  const size_t owned =
      player(303, {{"PlayerIf", {{"Gold", 998}, {"VipLvl", 9}}},
                   {"AltarIf", {{"SoulNum", 14}}},
                   {"HeroLst", {{"Num", 1}, {"HeroIf", json::array({{{"ID", kThreeStarHero}, {"Star", 3}}})}}},
                   {"BagIf", {{"Num", 1}, {"GoodsLst", json::array({{{"ID", 30012}, {"Num", 5}}})}}}});
  // SoulNum was seeded at 14, so this single summon is the fifteenth and must give the hero the
  // player already owns.
  const json got = summon(owned, "msgid_P_SOUL_CALL_REQ");
  ASSERT_EQ(heroesIn(got).size(), 1u) << got.dump();
  const auto* row = app::props::heroprop().getProp(static_cast<int>(kThreeStarHero));
  ASSERT_NE(row, nullptr);
  // The expected number is a total: the 5 shards seeded in the bag plus the HeroChipNum for the
  // hero's star in heroprop. The seeded item 30012 has to be this hero's ClipItemID for the 5 to
  // count.
  const int64_t shards = 5 + app::props::herotoherochipprop().getProp(row->Star)->HeroChipNum;
  for (const json& e : entries(got))
    if (e["GoodType"] == kHeroEntry) {
      // GoodType 1 inside HeroIf marks a hero paid out as shards; a hero new to the roster has 0.
      EXPECT_EQ(e["GoodsIf"]["HeroIf"]["GoodType"], 1);
      EXPECT_EQ(e["GoodsIf"]["HeroIf"]["GoodsIf"], (json::array({{{"ID", row->ClipItemID}, {"Num", shards}}})));
    }
  EXPECT_EQ(bagOf(recordOf(303), row->ClipItemID), shards);
  EXPECT_EQ(recordOf(303)["HeroLst"]["Num"], 1);
}

TEST_F(AltarDevWorld, EveryTenSummonHoldsItsCertainReward) {
  open(testDraws());
  // The purse covers exactly three coin tens and two diamond tens.
  const size_t s = player(401, {{"PlayerIf", {{"Coin", 90000 * 3}, {"Gold", 2700 * 2}}}});
  for (int n = 0; n < 3; ++n) {
    const json got = summon(s, "msgid_P_CNCALLTEN_REQ");
    ASSERT_EQ(got["ErrCode"], 0);
    int blue = 0;
    // Each entry is read as an item, which holds because the coin pool's heroChance is 0 and its
    // ten guarantees an item, not a hero.
    for (const json& e : entries(got)) {
      const auto* g = app::props::goodsprop().getProp(e["GoodsIf"]["GoodsIf"]["Param2"].get<int>());
      ASSERT_NE(g, nullptr);
      // Color 2 and above counts as blue, and the comparison adds 1 or 0.
      blue += g->Color >= 2;
    }
    EXPECT_GE(blue, 1) << got.dump();
  }
  // The first three-star hero is new; the second comes as shards.
  for (int want : {0, 1}) {
    const json got = summon(s, "msgid_P_DMDCALLTEN_REQ");
    ASSERT_EQ(got["ErrCode"], 0);
    EXPECT_EQ(heroesIn(got), std::vector<int64_t>{kThreeStarHero}) << got.dump();
    for (const json& e : entries(got))
      if (e["GoodType"] == kHeroEntry) {
        EXPECT_EQ(e["GoodsIf"]["HeroIf"]["GoodType"], want);
      }
  }
  // Ties the constant to the game table, so that the checks above really speak of a hero with
  // three stars.
  EXPECT_GE(app::props::heroprop().getProp(static_cast<int>(kThreeStarHero))->Star, 3);
}

TEST_F(AltarDevWorld, TheSameSeedDrawsTheSameAndAnotherSeedOtherwise) {
  // The shipped pools are needed here: in the test pools one item outweighs everything, so
  // different seeds would draw nearly the same.
  const json shipped = shippedFixture("altardraws.json");
  const json rich = {{"PlayerIf", {{"Coin", 900000}, {"Gold", 50000}, {"VipLvl", 9}}}};
  auto play = [&] {
    // Using the same id and seed record in each world leaves the world's seed as the only thing
    // that differs between runs.
    const size_t s = player(501, rich);
    std::vector<json> out;
    for (const char* r : {"msgid_P_CNCALLTEN_REQ", "msgid_P_DMDCALLTEN_REQ", "msgid_P_SOUL_CALL_REQ",
                          "msgid_P_DMDCALLONE_REQ", "msgid_P_CNCALLTEN_REQ"})
      out.push_back(summon(s, r));
    return out;
  };
  open(shipped, 7);
  const std::vector<json> first = play();
  for (const json& r : first) ASSERT_EQ(r["ErrCode"], 0) << r.dump();
  // The player's second coin ten draws on from the first.
  EXPECT_NE(picksOf(first[0]), picksOf(first[4]));
  reopen(shipped, 7);
  // Full replies are compared, running totals and times included, which works because the state
  // was cleared and the clock has not moved.
  EXPECT_EQ(play(), first);
  reopen(shipped, 8);
  const std::vector<json> other = play();
  ASSERT_EQ(other.size(), first.size());
  EXPECT_NE(picksOf(other[0]), picksOf(first[0]));
  EXPECT_NE(picksOf(other[1]), picksOf(first[1]));
}

TEST_F(AltarDevWorld, TenDiamondSummonsCostTheRunningDiscountAndThePlainPriceOnceItEnds) {
  // Start and end count from the opening of the world, so the sale has been running for 60 s and
  // ends 600 s on. The factor 0.8 applies to ten single summons at 300, 3000 * 0.8 = 2400, and not
  // to the plain ten price of 2700, which would give 2160.
  const json activities = {{"Version", 1},
                           {"Activities",
                            {{{"ActID", 121},
                              {"ActType", 35},
                              {"ActKind", 0},
                              {"StartTime", -60},
                              {"EndTime", 600},
                              {"Rows", {{{"Idx", 1}, {"Target_P5", 0.8}, {"EncIf", {{"EncInfo", json::array()}}}}}}}}}};
  open(testDraws(), 7, activities);
  // Each call enters a new player whose purse is just the given amount, so CurDmd 0 proves the
  // price charged.
  auto ten = [&](int64_t id, int64_t gold) {
    return summon(player(id, {{"PlayerIf", {{"Gold", gold}}}}), "msgid_P_DMDCALLTEN_REQ");
  };
  EXPECT_EQ(ten(601, 2399)["ErrCode"], 41);
  const json at = ten(602, 2400);
  EXPECT_EQ(at["ErrCode"], 0);
  EXPECT_EQ(at["CurDmd"], 0);
  // At its end second the sale is over, as the client counts it.
  moveClock(599);
  // A refusal has no CurDmd, so this comparison fails on one as well as on a wrong price.
  EXPECT_EQ(ten(603, 2400)["CurDmd"], 0);
  // Now 600 s have passed, and the end second itself no longer belongs to the sale: 2699 is too
  // little again.
  moveClock(1);
  EXPECT_EQ(ten(604, 2699)["ErrCode"], 41);
  EXPECT_EQ(ten(605, 2700)["CurDmd"], 0);
}

TEST_F(AltarDevWorld, TheDayResetGivesTheFreeCoinSummonsBackFromTenPastMidnight) {
  open(testDraws());
  const size_t s = player(701, {{"AltarIf", {{"CoinFreeClNum", 5}, {"CoinLastFreeClT", -60}}}});
  // The last free summon was 60 s ago, so the cooldown is running too; the answer 49 shows that
  // the day's count is checked first.
  EXPECT_EQ(summon(s, "msgid_P_CNFREECALL_REQ")["ErrCode"], 49);
  moveClock(0, 1);  // a second before midnight
  EXPECT_EQ(summon(s, "msgid_P_CNFREECALL_REQ")["ErrCode"], 49);
  moveClock(1);
  const int64_t midnight = now();
  // At midnight the count already reads 0, yet the free summon has to wait.
  EXPECT_EQ(ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}})["AltarIf"]["CoinFreeClNum"], 0);
  moveClock(599);
  // The code changes from 49 to 48: the count is back, but the wait lasts until 600 s past
  // midnight.
  EXPECT_EQ(summon(s, "msgid_P_CNFREECALL_REQ")["ErrCode"], 48);
  moveClock(1);
  const json got = summon(s, "msgid_P_CNFREECALL_REQ");
  EXPECT_EQ(got["ErrCode"], 0) << got.dump();
  // Counted from the reset, so 1 and not 6.
  EXPECT_EQ(got["CnFrClNum"], 1);
  EXPECT_EQ(got["CnLstFrCallT"], midnight + 600);
}

TEST_F(AltarDevWorld, TheAltarAccountStartsWithItsCountsAndItsSoulHero) {
  // Entered by way of the seeds map and enter(), since player() would replace this record with the
  // base one.
  seeds["45678"] = shippedFixture("entergame.45678.json");
  open(shippedFixture("altardraws.json"));
  const int64_t t = now();
  const size_t s = enter(45678);
  const json rec = json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK").back().body);
  // Seeding turns the fixture's relative times into clock times, here t - 300 for the last free
  // coin summon, while the 0 for no free diamond summon stays 0.
  EXPECT_EQ(rec["AltarIf"], (json{{"FirstInTime", t - 86400},
                                  {"CoinFreeClNum", 2},
                                  {"CoinLastFreeClT", t - 300},
                                  {"DmdLastFreeClT", 0},
                                  {"DmdByOneNum", 8},
                                  {"SoulNum", 13}}));
  EXPECT_EQ(rec["PlayerIf"]["VipLvl"], 9);
  EXPECT_EQ(rec["PlayerIf"]["Gold"], 5000);
  EXPECT_EQ(rec["PlayerIf"]["Coin"], 200000);
  EXPECT_EQ(ask(s, "msgid_P_GET_SOUL_HERO_REQ", {{"Ext", 0}}), (json{{"ErrCode", 0}, {"HeroID", kThreeStarHero}}));
  EXPECT_EQ(summon(s, "msgid_P_CNFREECALL_REQ")["ErrCode"], 48);
  EXPECT_EQ(summon(s, "msgid_P_DMDFREECALL_REQ")["ErrCode"], 0);
  const json soul = summon(s, "msgid_P_SOUL_CALL_REQ");
  EXPECT_EQ(soul["ErrCode"], 0);
  // The free diamond summon just before cost nothing, so only the soul price is gone: 4002 remain.
  EXPECT_EQ(soul["CurDmd"], 5000 - 998);
  // The 300 s already passed at entry and these 300 make up the 600 s cooldown, and the count goes
  // from 2 to 3.
  moveClock(300);
  EXPECT_EQ(summon(s, "msgid_P_CNFREECALL_REQ")["CnFrClNum"], 3);
}

// Both checkers are called directly, so no world or fixture is needed.
TEST(AltarDrawsFixture, TheDrawsAndTheAltarRecordAreCheckedBeforeTheWorldUsesThem) {
  std::string fault;
  EXPECT_TRUE(readAltarDraws(shippedFixture("altardraws.json"), fault)) << fault;
  EXPECT_TRUE(readAltarDraws(testDraws(), fault)) << fault;
  // The change breaks one rule in a copy of the valid test pools; the fault is a piece of text
  // that the message must contain.
  struct Case {
    const char* label;
    std::function<void(json&)> change;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"an unknown pool", [](json& d) { d["gold"] = json::object(); }, "unknown top-level key"},
      {"no blue coin item", [](json& d) { d["coin"]["items"].erase(1); }, "blue"},
      {"no three-star diamond hero", [](json& d) { d["diamond"]["heroes"] = {kLowHero}; }, "three stars"},
      {"a hero without a row", [](json& d) { d["diamond"]["heroes"].push_back(39); }, "heroprop"},
      {"a hero twice", [](json& d) { d["coin"]["heroes"].push_back(7); }, "twice"},
      {"a chance above 1000", [](json& d) { d["soul"]["heroChance"] = 1001; }, "heroChance"},
      {"an item of none", [](json& d) { d["soul"]["items"][0]["Num"] = 0; }, "Num"},
      {"an item without a row", [](json& d) { d["coin"]["items"][0]["ID"] = 99999; }, "goodsprop"},
      {"a soul pool without its hero", [](json& d) { d["soul"].erase("hero"); }, "soul.hero"},
      {"a soul pool with a hero list", [](json& d) { d["soul"]["heroes"] = {1}; }, "unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    json d = testDraws();
    c.change(d);
    // Cleared so that a message left by the previous case cannot satisfy the search below.
    fault.clear();
    EXPECT_FALSE(readAltarDraws(d, fault));
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  const json good = {{"AltarIf", baseRecord()["AltarIf"]}};
  // An empty string means the section is accepted.
  EXPECT_EQ(checkAltarSection(good), "");
  json old = good;
  old["AltarIf"]["CoinFreeNum"] = 1;
  EXPECT_NE(checkAltarSection(old).find("unknown key \"CoinFreeNum\""), std::string::npos);
  // Times in a fixture are offsets from the seeding, such as -300, so a time in epoch seconds must
  // be refused by the field's name.
  json absolute = good;
  absolute["AltarIf"]["CoinLastFreeClT"] = 1767220000;
  EXPECT_NE(checkAltarSection(absolute).find("CoinLastFreeClT"), std::string::npos);
}

}  // namespace
}  // namespace altar_world_test
}  // namespace orv::devserver::world
