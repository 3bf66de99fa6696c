// The world's money tree in process, on a clock that moves only when told:
// each shake's answer and what it leaves in the record, the free shakes and
// the prices either side of the fifth and of the purse, the day's limit of
// the VIP level, the reward from the VIP level's box and its lucky double on
// the seeded sequence, the broadcast to every player in the game, the boxes
// either side of their thresholds, the day reset, the other players' shake
// every 20 s, the shipped tree player and the checks of the fixture section.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/devworld/InProcessWorld.h"
#include "app/devworld/WorldSteps.h"
#include "app/props/boxprop.h"
#include "app/props/moneytreevipprop.h"
#include "base/Clock.h"
#include "support/ScriptedTcpPeer.h"
#include "world/World.h"
#include "world/handlers/ActivityFixture.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MoneyTreeFixture.h"

namespace orv::devserver::world {
namespace money_tree_world_test {
namespace {

using nlohmann::json;
using orv::app::devworld_test::shippedFixture;

// The progress rows and the activity carry the type 61, while requests name the activity by its ID
// 132, so a test that seeds progress needs the first and a request the second.
constexpr int64_t kTreeAct = 61, kTreeId = 132;
constexpr int64_t kDay = 86400;
constexpr const char* kShakeNtf = "msgid_P_MTREE_ROCK_NTF";

// The start and end are offsets in seconds, not dates: the run is two days old when the world
// opens, and a clock move of ten days and a second puts it past its end. Without `others` the
// fixture has no MoneyTree section.
json treeActivities(std::optional<json> others = std::nullopt) {
  json a{{"Version", 3},
         {"Activities", json::array({{{"ActID", kTreeId},
                                      {"ActType", kTreeAct},
                                      {"ActKind", 0},
                                      {"ActDays", 12},
                                      {"DailyFlag", 0},
                                      {"ShowOrder", 61},
                                      {"StartTime", -2 * kDay},
                                      {"EndTime", 10 * kDay},
                                      {"ActTitle", "T"},
                                      {"Rows", json::array({{{"Idx", 1}, {"Target_P1", 0}}})}}})}};
  if (others) a["MoneyTree"] = std::move(*others);
  return a;
}

// The order and the two VIP levels matter: the turns are expected as Cinder, then Dusk, and each
// reward is checked against the box of that shaker's own level.
json shakers() {
  return {{"ShakeEverySecs", 20},
          {"Shakers", json::array({{{"PlayerID", 9101}, {"Nickname", "Cinder"}, {"VipLvl", 4}},
                                   {{"PlayerID", 9102}, {"Nickname", "Dusk"}, {"VipLvl", 9}}})}};
}

// The tree's progress row of a seeded player.
json treeProgress(int64_t today, int64_t all, int64_t lastShake, json flags = json::array({0, 0, 0, 0})) {
  // IdxLst holds one flag for each of the four boxes, 1 once it is opened. CurOpenNum counts only
  // together with LstOpenT: ten shakes stamped a day ago leave today's count at zero, while
  // AllOpenNum keeps its value.
  return {{"ActType", kTreeAct},
          {"ActCond", {{"CurOpenNum", today}, {"AllOpenNum", all}, {"LstOpenT", lastShake}, {"IdxLst", flags}}}};
}

// Whether `enc` is one fixed entry of the VIP level's box, times `x`.
bool fromVipBox(int vip, const json& enc, int64_t x) {
  // A level without a row, or a row whose box is missing, gives false, so a gap in the tables
  // fails the test instead of passing unnoticed.
  const auto* row = app::props::moneytreevipprop().getProp(vip);
  const auto* box = row ? app::props::boxprop().getProp(row->BoxGoodsID) : nullptr;
  if (!box) return false;
  for (const auto& e : box->ItemCfg.Must) {
    // The remainder test comes before the range, so that a doubled amount must be a whole
    // multiple: with x = 2 and an entry of 3 to 5, n = 8 passes as 4, while n = 7 fails although 7
    // / 2 gives 3. `x` must not be zero.
    const int64_t n = enc.value("Param1", int64_t{0});
    // Param2 names the goods for an item (kind 4) alone; for the other kinds the reward must carry
    // 0, whatever the table's entry holds.
    if (enc["ID"] == e.ID && enc["Param2"] == (e.ID == 4 ? e.Param2 : 0) && n % x == 0 && n / x >= e.MinNum &&
        n / x <= e.MaxNum)
      return true;
  }
  return false;
}

// The record's total of a reward's kind (coins, diamonds, stamina, an item).
int64_t totalOf(const json& rec, const json& enc) {
  const json& pi = rec["PlayerIf"];
  switch (enc["ID"].get<int>()) {
    case 1: return pi.value("Coin", int64_t{0});
    case 2: return pi.value("Gold", int64_t{0});
    // The records seeded by player() have no VitIf, so a missing one reads as no stamina.
    case 3: return pi.contains("VitIf") ? pi["VitIf"].value("CurVit", int64_t{0}) : 0;
    case 4:
      for (const json& g : rec["BagIf"]["GoodsLst"])
        if (g["ID"] == enc["Param2"]) return g["Num"].get<int64_t>();
      // Goods not yet in the bag count as zero, so the difference between two records is right for
      // a first win too.
      return 0;
    // An unknown kind gives a total that no real balance has, so the comparison with CurValue
    // fails.
    default: return -1;
  }
}

// Each test calls open() first, then player(), which stores a seed record and enters with it.
// Requests go out through shake() and openBox(); their effect is read back from the world's own
// record with recordOf() and condOf(), and the broadcasts from the session's received frames.
// World time stands still between calls of moveClock(), so a time taken before a shake can be
// compared exactly with the one stamped on it.
class MoneyTreeWorld : public test::InProcessWorldBase {
 protected:
  void open(json activities = treeActivities(), uint64_t seed = 7) {
    WorldServices services;
    services.admit = admitByPlayerId;
    // The seed is looked up when the world asks for it, not when it opens, which lets a test add
    // players after open(). An account without a seed starts from an empty object.
    services.seedRecord = [this](const std::string& account) {
      auto it = seeds.find(account);
      return it == seeds.end() ? json::object() : it->second;
    };
    services.fixtures["activities"] = std::move(activities);
    WorldConfig config;
    config.seed = seed;
    startWorld(
        std::move(services),
        [](World& w) {
          addBaseHandlers(w);
          addActivityHandlers(w);
          addMoneyTreeHandlers(w);
        },
        config, &still);
  }
  // A fresh world on an empty state.
  void reopen(json activities, uint64_t seed) {
    // The stored state must go as well: the seed test enters the same player ID again and needs
    // its seed record, not the one left after forty shakes.
    stopAndClearState();
    open(std::move(activities), seed);
  }
  // A session of a new player at `vip` with `gold` diamonds and, when
  // given, the tree's progress row.
  size_t player(int64_t id, int vip, int64_t gold, std::optional<json> progress = std::nullopt) {
    // Coins, bag and activity list start empty, so whatever a test finds there later was paid by
    // the world or given in `progress`.
    json rec{{"PlayerIf", {{"Gold", gold}, {"Coin", 0}, {"VipLvl", vip}, {"Nickname", "P" + std::to_string(id)}}},
             {"BagIf", {{"Num", 0}, {"GoodsLst", json::array()}}},
             {"ActIf", {{"ActInfo", {{"ActLst", json::array()}}}}}};
    if (progress) rec["ActIf"]["ActInfo"]["ActLst"].push_back(*progress);
    // The seed has to be in place before enter(), which is when the new player's record is needed.
    seeds[std::to_string(id)] = rec;
    return enter(id);
  }
  // The state comes keyed by account, hence the second lookup. The result is a copy, so a record
  // kept as `before` does not change with later requests.
  json recordOf(int64_t id) { return world->stateOf(std::to_string(id))[std::to_string(id)]; }
  json condOf(int64_t id) {
    const json rec = recordOf(id);
    for (const json& p : rec["ActIf"]["ActInfo"]["ActLst"])
      if (p["ActType"] == kTreeAct) return p["ActCond"];
    // Without a progress row this is a null json, on which value() throws; callers therefore seed
    // a row or shake successfully first.
    return json();
  }
  int64_t now() { return world->clock().nowSecs(); }
  // With `beforeMidnight` the clock goes to that many seconds before midnight, as in moveClock(0,
  // 60). A failed ASSERT here leaves this helper only; the calling test records the failure and
  // runs on.
  void moveClock(int64_t secs, std::optional<int64_t> beforeMidnight = std::nullopt) {
    std::string error;
    ASSERT_TRUE(world->moveClock(ClockStep{false, secs, beforeMidnight}, error)) << error;
  }
  json shake(size_t s, int64_t actId = kTreeId, int64_t idx = 1) {
    return ask(s, "msgid_P_MTREE_ROCK_REQ", {{"ActID", actId}, {"Idx", idx}});
  }
  json openBox(size_t s, int64_t n) {
    return ask(s, "msgid_P_MTREE_OBOX_REQ", {{"ActID", kTreeId}, {"Idx", 1}, {"BIdx", n}});
  }
  // The list is cumulative and in order of arrival: it holds the player's own shakes and those of
  // others since the session began, so tests wait for a certain size and take back() as the
  // newest.
  std::vector<json> shakeNotices(size_t s) {
    std::vector<json> out;
    for (const auto& f : peers.framesNamed(s, kShakeNtf)) out.push_back(json::parse(f.body)["MtreeRcd"]);
    return out;
  }
  // Polls for a while in which nothing is awaited.
  void pollFor(double secs = 0.6) {
    // The condition never holds, so this runs for its full time and the result is ignored. It
    // gives an unwanted message the chance to arrive before a test claims that none came; the
    // world's clock stays where it is.
    orv::test::pollUntil([] { return false; }, [this] { poll(); }, secs);
  }

  VirtualClock still;
  std::map<std::string, json> seeds;
};

TEST_F(MoneyTreeWorld, ShakesAreFreeUpToTheFifthThenPricedAndLimitedByTheVipLevel) {
  open();
  // The clock is not moved in this test, so `t` is both the seeded time of the last shake and the
  // time expected on the new one.
  const int64_t t = now();
  struct Case {
    const char* label;
    int vip;
    int64_t gold;
    std::optional<json> progress;
    int err;
    int64_t cost;        // diamonds paid when answered
    int64_t todayAfter;  // today's shakes in the record afterwards
    int64_t allAfter;
  };
  // Each row sits on an edge. Five free shakes make the sixth cost 30, so 29 diamonds give error
  // 41 and leave the counts at 5 and 9, while 30 give 6 and 10. VIP 0 stops after ten with error
  // 49 where VIP 1 may go on. In the last row the ten of yesterday lapse: with an empty purse the
  // shake is free, today becomes 1 and the total 11.
  const Case cases[] = {
      {"the first shake, no progress yet", 0, 0, std::nullopt, 0, 0, 1, 1},
      {"the fifth, still free", 0, 0, treeProgress(4, 9, t), 0, 0, 5, 10},
      {"the sixth, 29 diamonds", 0, 29, treeProgress(5, 9, t), 41, 0, 5, 9},
      {"the sixth, 30 diamonds", 0, 30, treeProgress(5, 9, t), 0, 30, 6, 10},
      {"the tenth of VIP 0", 0, 1000, treeProgress(9, 9, t), 0, 30, 10, 10},
      {"the eleventh of VIP 0", 0, 1000, treeProgress(10, 10, t), 49, 0, 10, 10},
      {"the eleventh of VIP 1", 1, 1000, treeProgress(10, 10, t), 0, 30, 11, 11},
      {"yesterday's ten count nothing today", 0, 0, treeProgress(10, 10, t - kDay), 0, 0, 1, 11},
  };
  // The cases share one world, so each gets a player of its own, from 101 on, and no counts or
  // diamonds carry over.
  int64_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ++id;
    const size_t s = player(id, c.vip, c.gold, c.progress);
    const json before = recordOf(id);
    const json got = shake(s);
    ASSERT_EQ(got.value("ErrCode", -1), c.err) << got.dump();
    const json after = recordOf(id);
    EXPECT_EQ(condOf(id).value("CurOpenNum", -1), c.todayAfter);
    EXPECT_EQ(condOf(id).value("AllOpenNum", -1), c.allAfter);
    // A refusal must cost nothing and tell nobody; the checks below need a reward, which a refused
    // answer does not bring.
    if (c.err != 0) {
      EXPECT_EQ(after["PlayerIf"], before["PlayerIf"]);
      EXPECT_TRUE(shakeNotices(s).empty());
      continue;
    }
    const json& enc = got["EncIf"];
    EXPECT_EQ(got["ActInfo"]["ActCond"]["CurOpenNum"], c.todayAfter);
    EXPECT_EQ(got["ActInfo"]["ActCond"]["AllOpenNum"], c.allAfter);
    EXPECT_EQ(got["ActInfo"]["ActCond"]["LstOpenT"], t);
    EXPECT_EQ(got["ActInfo"]["ActID"], kTreeId);
    // A diamond reward lands in the purse that paid for the shake, so it has to be added back:
    // 1000 less 30 with 50 won must read 1020.
    const int64_t won = enc["ID"] == 2 ? enc["Param1"].get<int64_t>() : 0;
    EXPECT_EQ(got["CurGold"], c.gold - c.cost + won);
    EXPECT_EQ(after["PlayerIf"]["Gold"], c.gold - c.cost + won);
    EXPECT_EQ(enc["CurValue"], totalOf(after, enc));
    // The multiplier is read from the broadcast, which may arrive after the answer, so the test
    // waits for it before checking the reward against the box.
    ASSERT_TRUE(until([&] { return !shakeNotices(s).empty(); }));
    EXPECT_TRUE(fromVipBox(c.vip, enc, shakeNotices(s).back()["XNum"].get<int64_t>())) << enc.dump();
  }
}

TEST_F(MoneyTreeWorld, ARequestTheTreeCannotTakeIsRefusedAndChangesNothing) {
  open();
  const size_t s = player(201, 0, 100, treeProgress(0, 3, 0));
  const json before = recordOf(201);
  // Error 53 answers an unknown activity, a row the activity does not have, and box numbers just
  // outside 1 to 4.
  EXPECT_EQ(shake(s, kTreeId + 1)["ErrCode"], 53);
  EXPECT_EQ(shake(s, kTreeId, 2)["ErrCode"], 53);
  EXPECT_EQ(openBox(s, 0)["ErrCode"], 53);
  EXPECT_EQ(openBox(s, 5)["ErrCode"], 53);
  EXPECT_EQ(recordOf(201)["ActIf"], before["ActIf"]);
  moveClock(10 * kDay + 1);  // the run is over
  EXPECT_EQ(shake(s)["ErrCode"], 62);
  // With 3 shakes in all this box would be short of its threshold (error 64), so 62 shows that the
  // end of the run is checked first.
  EXPECT_EQ(openBox(s, 1)["ErrCode"], 62);
  EXPECT_EQ(recordOf(201)["ActIf"], before["ActIf"]);
  EXPECT_EQ(recordOf(201)["PlayerIf"], before["PlayerIf"]);
}

TEST_F(MoneyTreeWorld, EachShakeGoesToEveryPlayerInTheGameAsTheShakersRecord) {
  open();
  const size_t other = player(302, 3, 0);
  const size_t s = player(301, 0, 0);
  const json got = shake(s);
  ASSERT_EQ(got["ErrCode"], 0) << got.dump();
  for (size_t who : {s, other}) {
    ASSERT_TRUE(until([&] { return shakeNotices(who).size() == 1; })) << who;
    const json rec = shakeNotices(who).front();
    EXPECT_EQ(rec["PlayerIf"], (json{{"PlayerID", 301}, {"Nickname", "P301"}}));
    // CurValue is the shaker's own new balance; the broadcast leaves it out, so it is taken off
    // the answer before the two are compared.
    json enc = got["EncIf"];
    enc.erase("CurValue");
    EXPECT_EQ(rec["EncIf"], enc);
    EXPECT_EQ(rec["GetTime"], now());
  }
  // The shaker's next entry lists its own shake.
  const size_t again = enter(301);
  // The entry answer is read from the new session's frames; the old session's notices stay
  // readable under `s`.
  const json entry = json::parse(peers.framesNamed(again, "msgid_P_ENTERGS_ACK").back().body);
  EXPECT_EQ(entry["ActIf"]["MTreeLst"].back(), shakeNotices(s).front());
  EXPECT_EQ(entry["ActIf"]["ActInfo"]["ActLst"][0]["ActCond"]["CurOpenNum"], 1);
}

TEST_F(MoneyTreeWorld, TheLuckyDoubleComesAboutOneTimeInFiveAndTheSameSeedShakesTheSame) {
  auto run = [&](int64_t id) {
    const size_t s = player(id, 15, 100000);
    std::vector<std::tuple<json, int64_t>> out;
    for (int i = 0; i < 40; ++i) {
      const json got = shake(s);
      EXPECT_EQ(got["ErrCode"], 0) << i << got.dump();
      // Waiting for this shake's notice before the next request keeps back() paired with the
      // answer in hand.
      EXPECT_TRUE(until([&] { return shakeNotices(s).size() == out.size() + 1; }));
      const json rec = shakeNotices(s).back();
      EXPECT_TRUE(fromVipBox(15, got["EncIf"], rec["XNum"].get<int64_t>())) << got.dump();
      // The reward is kept from the notice, without a balance, together with its multiplier, so
      // two runs can be compared element by element.
      out.emplace_back(rec["EncIf"], rec["XNum"].get<int64_t>());
    }
    return out;
  };
  open(treeActivities(), 11);
  const auto first = run(401);
  int lucky = 0;
  for (const auto& [enc, x] : first) {
    EXPECT_TRUE(x == 1 || x == 2) << x;
    lucky += x == 2;
  }
  // One in five of forty shakes would be 8; the bounds leave wide room on both sides. The seed is
  // fixed, so the count does not vary from run to run, but a change in how the world draws its
  // random numbers can move it.
  EXPECT_GE(lucky, 3);
  EXPECT_LE(lucky, 16);
  // Another player of a fresh world with the same seed shakes alike.
  reopen(treeActivities(), 11);
  EXPECT_EQ(run(401), first);
}

TEST_F(MoneyTreeWorld, ABoxOpensOnceAtItsThresholdAndPaysItsFixedEntries) {
  open();
  const size_t s = player(501, 0, 0, treeProgress(0, 49, 0));
  EXPECT_EQ(openBox(s, 1)["ErrCode"], 64);  // 49 of 50
  // This shake brings the total from 49 to the 50 that the box needs.
  ASSERT_EQ(shake(s)["ErrCode"], 0);
  // Taken after the shake, so that its reward, which may be of the same kind as the box's, is not
  // counted as the box's payment.
  const json before = recordOf(501);
  const json got = openBox(s, 1);
  ASSERT_EQ(got["ErrCode"], 0) << got.dump();
  EXPECT_EQ(got["BIdx"], 1);
  EXPECT_EQ(got["ActInfo"]["ActCond"]["IdxLst"], json::array({1, 0, 0, 0}));
  EXPECT_EQ(got["ActInfo"]["ActCond"]["AllOpenNum"], 50);
  const json after = recordOf(501);
  // Box 21841: 20000 coins, three of 12001 and one of 16001.
  ASSERT_EQ(got["EncLst"]["EncNum"], 3);
  const json& encs = got["EncLst"]["EncInfo"];
  const std::vector<std::tuple<int, int64_t, int64_t>> want{{1, 20000, 0}, {4, 3, 12001}, {4, 1, 16001}};
  // The entries are compared in order, and each amount twice: as stated in the answer and as the
  // growth of the record.
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [kind, n, goods] = want[i];
    EXPECT_EQ(encs[i]["ID"], kind);
    EXPECT_EQ(encs[i]["Param1"], n);
    EXPECT_EQ(encs[i]["Param2"], goods);
    EXPECT_EQ(encs[i]["CurValue"], totalOf(after, encs[i]));
    EXPECT_EQ(totalOf(after, encs[i]) - totalOf(before, encs[i]), n);
  }
  // Error 63 means already opened and 64 not yet reached; neither may pay again, which the
  // unchanged PlayerIf below confirms.
  EXPECT_EQ(openBox(s, 1)["ErrCode"], 63);
  EXPECT_EQ(openBox(s, 2)["ErrCode"], 64);
  EXPECT_EQ(recordOf(501)["PlayerIf"], after["PlayerIf"]);

  // Box 3 at exactly 300 pays its diamonds too; box 4 waits for 600.
  const size_t rich = player(502, 0, 7, treeProgress(0, 300, 0, json::array({1, 1, 0, 0})));
  // The purse goes from 7 to 107, so the box paid 100 diamonds, and only the third flag changes.
  const json third = openBox(rich, 3);
  ASSERT_EQ(third["ErrCode"], 0) << third.dump();
  EXPECT_EQ(third["CurGold"], 107);
  EXPECT_EQ(third["ActInfo"]["ActCond"]["IdxLst"], json::array({1, 1, 1, 0}));
  EXPECT_EQ(openBox(rich, 4)["ErrCode"], 64);
}

TEST_F(MoneyTreeWorld, ANewDayGivesTheFreeShakesBackAndKeepsTheTotalAndTheBoxes) {
  open();
  moveClock(0, 60);  // a minute before midnight
  // now() is read after the move, so the ten shakes belong to the day that is about to end and use
  // up the limit of VIP 0.
  const size_t s = player(601, 0, 0, treeProgress(10, 70, now(), json::array({1, 0, 0, 0})));
  EXPECT_EQ(shake(s)["ErrCode"], 49);
  // One second before midnight the limit must still hold.
  moveClock(59);
  EXPECT_EQ(shake(s)["ErrCode"], 49);
  moveClock(1);
  // The day change is asked for by the client, and the record must show the count at zero before
  // another shake is made.
  ASSERT_EQ(ask(s, "msgid_P_CROSS_DAY_REQ", {{"Ext", 0}}).value("ErrCode", -1), 0);
  EXPECT_EQ(condOf(601)["CurOpenNum"], 0);
  EXPECT_EQ(condOf(601)["AllOpenNum"], 70);
  const json got = shake(s);
  ASSERT_EQ(got["ErrCode"], 0) << got.dump();
  EXPECT_EQ(got["ActInfo"]["ActCond"]["CurOpenNum"], 1);
  EXPECT_EQ(got["ActInfo"]["ActCond"]["AllOpenNum"], 71);
  EXPECT_EQ(got["ActInfo"]["ActCond"]["IdxLst"], json::array({1, 0, 0, 0}));
  // The purse was empty and the shake free, so it holds exactly what was won. json(0) gives both
  // branches of the conditional the same type.
  EXPECT_EQ(got["CurGold"], got["EncIf"]["ID"] == 2 ? got["EncIf"]["Param1"] : json(0));
}

TEST_F(MoneyTreeWorld, AnotherPlayersShakeComesEveryTwentySecondsWhileTheTreeRuns) {
  open(treeActivities(shakers()));
  const size_t s = player(701, 0, 0);
  const json before = recordOf(701);
  moveClock(19);
  pollFor();
  EXPECT_TRUE(shakeNotices(s).empty());
  moveClock(1);
  ASSERT_TRUE(until([&] { return shakeNotices(s).size() == 1; }));
  const json first = shakeNotices(s).front();
  EXPECT_EQ(first["PlayerIf"], (json{{"PlayerID", 9101}, {"Nickname", "Cinder"}}));
  EXPECT_EQ(first["GetTime"], now());
  EXPECT_TRUE(fromVipBox(4, first["EncIf"], first["XNum"].get<int64_t>())) << first.dump();
  // A later player keeps its own turns from its entry.
  moveClock(10);
  // This player enters 30 s after the first, so its first notice is due at 50 s, between the
  // other's at 40 and 60.
  const size_t late = player(702, 0, 0);
  moveClock(9);
  pollFor();
  EXPECT_EQ(shakeNotices(s).size(), 1u);
  moveClock(1);
  ASSERT_TRUE(until([&] { return shakeNotices(s).size() == 2; }));
  // The second turn goes to the second shaker, and its reward comes from the box of VIP 9.
  EXPECT_EQ(shakeNotices(s)[1]["PlayerIf"]["Nickname"], "Dusk");
  EXPECT_TRUE(fromVipBox(9, shakeNotices(s)[1]["EncIf"], shakeNotices(s)[1]["XNum"].get<int64_t>()));
  EXPECT_TRUE(shakeNotices(late).empty());
  moveClock(10);
  ASSERT_TRUE(until([&] { return shakeNotices(late).size() == 1; }));
  // The list starts from its first shaker for each player, so the late one sees Cinder although
  // the other session is already past Dusk.
  EXPECT_EQ(shakeNotices(late)[0]["PlayerIf"]["Nickname"], "Cinder");
  EXPECT_EQ(shakeNotices(s).size(), 2u);
  // Nobody's record counts them.
  EXPECT_EQ(recordOf(701)["ActIf"], before["ActIf"]);
  // Past the run's end nothing comes.
  moveClock(10 * kDay);
  pollFor();
  // The counts are taken after the long jump has been polled out, so a notice caused by the jump
  // itself does not matter; the 40 s that follow would cover two more turns.
  const size_t had = shakeNotices(s).size();
  const size_t lateHad = shakeNotices(late).size();
  moveClock(40);
  pollFor();
  EXPECT_EQ(shakeNotices(s).size(), had);
  EXPECT_EQ(shakeNotices(late).size(), lateHad);
}

TEST_F(MoneyTreeWorld, TheShippedTreePlayerOpensTheFirstBoxAtTheSecondShake) {
  // The fixture's record must be stored before enter() asks for it.
  seeds["45678"] = shippedFixture("entergame.45678.json");
  open(shippedFixture("activities.json"));
  const size_t s = enter(45678);
  EXPECT_EQ(openBox(s, 1)["ErrCode"], 64);
  int64_t gold = recordOf(45678)["PlayerIf"]["Gold"].get<int64_t>();
  for (int i = 1; i <= 2; ++i) {
    const json got = shake(s);
    ASSERT_EQ(got["ErrCode"], 0) << got.dump();
    // The shipped record stands at 48 shakes in all, so the first makes 49 and the second reaches
    // the 50 of the first box.
    EXPECT_EQ(got["ActInfo"]["ActCond"]["AllOpenNum"], 48 + i);
    const int64_t won = got["EncIf"]["ID"] == 2 ? got["EncIf"]["Param1"].get<int64_t>() : 0;
    EXPECT_EQ(got["CurGold"], gold + won);  // both free
    gold += won;
  }
  EXPECT_EQ(openBox(s, 1)["ErrCode"], 0);
}

TEST(MoneyTreeFixture, TheOtherShakersSectionIsCheckedBeforeTheWorldUsesIt) {
  std::string fault;
  ASSERT_TRUE(readMoneyTreeOthers(shakers(), fault)) << fault;
  EXPECT_EQ(readMoneyTreeOthers(shakers(), fault)->shakers.size(), 2u);
  // An empty string means no fault, so the shipped file has to pass before the broken copies below
  // can prove anything.
  EXPECT_EQ(checkActivitiesFixture(shippedFixture("activities.json")), "");
  struct Case {
    const char* label;
    std::function<void(json&)> change;
    const char* fault;
  };
  const Case cases[] = {
      {"no interval", [](json& m) { m.erase("ShakeEverySecs"); }, "MoneyTree has no ShakeEverySecs of 1 to 86400"},
      {"an interval of 0", [](json& m) { m["ShakeEverySecs"] = 0; }, "MoneyTree has no ShakeEverySecs of 1 to 86400"},
      {"an unknown key", [](json& m) { m["Every"] = 1; }, "MoneyTree has the unknown key Every"},
      {"no shakers", [](json& m) { m["Shakers"] = json::array(); }, "MoneyTree has no list of 1 to 50 Shakers"},
      {"a VIP level of 16", [](json& m) { m["Shakers"][0]["VipLvl"] = 16; },
       "MoneyTree has a shaker without a PlayerID, a Nickname of 1 to 64 bytes and a VipLvl of 0 to 15"},
      {"an empty nickname", [](json& m) { m["Shakers"][1]["Nickname"] = ""; },
       "MoneyTree has a shaker without a PlayerID, a Nickname of 1 to 64 bytes and a VipLvl of 0 to 15"},
      {"a key too many", [](json& m) { m["Shakers"][0]["Lvl"] = 3; },
       "MoneyTree has a shaker that is no {PlayerID, Nickname, VipLvl}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh copy for each case keeps the changes from adding up, so the reported fault belongs
    // to this change alone. The texts are compared exactly, so rewording a message means changing
    // it here too.
    json a = shippedFixture("activities.json");
    c.change(a["MoneyTree"]);
    EXPECT_EQ(checkActivitiesFixture(a), c.fault);
  }
}

}  // namespace
}  // namespace money_tree_world_test
}  // namespace orv::devserver::world
