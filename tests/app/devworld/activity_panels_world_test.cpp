// The activities the panels buy, draw and answer through, against the world
// in process on loopback sessions: the discount sale, the group buys and
// the half-month sign's claims, the lotto's ordered draws on the seeded
// sequence and its record reaching every player, the VIP quiz's answers and
// one-key price, and the level fund's buyers counted once for the world.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/devworld/InProcessWorld.h"
#include "app/props/activitybaseprop.h"
#include "app/props/commonprop.h"
#include "app/props/viplevelprop.h"
#include "app/props/vipquestionprop.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using json = nlohmann::json;

// Seconds in a day, the unit of the fixture's StartTime and EndTime: 10 * kPanelsDay is 864000.
constexpr int64_t kPanelsDay = 86400;

class ActivityPanelsWorld : public test::InProcessWorldBase {
 protected:
  // The next new player is made of these.
  int vip_ = 0;
  // Gold given to a new player. Changing it later leaves players who have already entered as they
  // are.
  int64_t gold_ = 0;
  // Goes into the record as ActLst, so a test can start a player with progress already made.
  json progress_ = json::array();

  // Builds the world these tests share. The seed matters where a test compares draws between two
  // worlds; the others take the default.
  void start(uint64_t seed = 1) {
    WorldServices services;
    services.admit = [](const json& r) { return Admission{0, "acct", r.value("PlayerID", int64_t{0})}; };
    // The lambda reads the fixture's fields when it is called, not when start() runs. A test can
    // therefore set gold_ or vip_ between two enter() calls and get two different players from one
    // world.
    services.seedRecord = [this](const std::string&) {
      return json{{"PlayerIf",
                   {{"Gold", gold_}, {"Coin", 0}, {"Lvl", 12}, {"VipLvl", vip_}, {"VipExp", 0}, {"Nickname", "Wren"}}},
                  {"ActIf", {{"ActInfo", {{"ActLst", progress_}}}, {"CBuyLFPNum", 9}, {"CRecPNum", 120}}}};
    };
    // Builds one entry of the activity table. A negative start puts the opening in the past, so by
    // default each activity is already running when the player enters.
    auto act = [](int64_t id, int type, int kind, json rows, int64_t start = -100) {
      return json{{"ActID", id},     {"ActType", type},        {"ActKind", kind},    {"ActDays", 7},
                  {"DailyFlag", 0},  {"ShowOrder", 1},         {"StartTime", start}, {"EndTime", 10 * kPanelsDay},
                  {"ActTitle", "T"}, {"Rows", std::move(rows)}};
    };
    // Adds the row number and rewards to the targets given. Lotto rows pass no rewards, because
    // their payout is drawn and not listed.
    auto row = [](int64_t idx, json targets, json rewards = json::array()) {
      json r = std::move(targets);
      r["Idx"] = idx;
      r["EncIf"] = {{"EncInfo", std::move(rewards)}};
      return r;
    };
    const json gold20 = json::array({{{"ID", 2}, {"Param1", 20}, {"Param2", 0}}});
    const json book = json::array({{{"ID", 4}, {"Param1", 1}, {"Param2", 12001}}});
    // Five sign rows, each numbered by its day. With the start three days back, days 1 to 3 are
    // past, 4 is today and 5 is still to come; a claim for row 6 finds no row.
    json day = json::array();
    for (int i = 1; i <= 5; ++i) day.push_back(row(i, {{"Target_P1", i}}, gold20));
    // The targets mean different things by type. A sale row holds price, VIP level and purchase
    // limit, so 80, 0, 2 costs 80 gold, asks no VIP and sells twice. A lotto row holds cost and
    // guaranteed win, so 10, 30 takes 10 and pays at least 30.
    services.fixtures["activities"] = {
        {"Version", 1},
        {"Activities",
         json::array(
             {act(1, 50, 0,
                  json::array({row(1, {{"Target_P1", 80}, {"Target_P2", 0}, {"Target_P3", 2}}, book),
                               row(2, {{"Target_P1", 200}, {"Target_P2", 3}, {"Target_P3", 1}}, book)})),
              act(2, 53, 0,
                  json::array({row(1, {{"Target_P1", 10}, {"Target_P2", 30}}),
                               row(2, {{"Target_P1", 20}, {"Target_P2", 60}})})),
              act(3, 47, 0, json::array({row(1, {{"Target_P1", 120}}, gold20), row(2, {{"Target_P1", 121}}, gold20)})),
              act(4, 48, 0, json::array({row(1, {{"Target_P1", 5}}, gold20)})),
              // Three days in: row 4 is today's.
              act(5, 1, 0, day, -3 * kPanelsDay), act(6, 18, 0, json::array({row(1, json::object())})),
              act(7, 25, 1, json::array({row(1, {{"Target_P1", 10}}, gold20)})),
              act(8, 46, 1, json::array({row(1, {{"Target_P1", 11}}, gold20)}))})}};
    WorldConfig config;
    config.seed = seed;
    startWorld(
        std::move(services), [](World& w) { addActivityHandlers(w); }, config);
  }
  // Ends the running world and drops its store before start() builds another. The fixture's gold_,
  // vip_ and progress_ keep their last values, so a test must set them again before the next
  // enter().
  void restart(uint64_t seed) {
    world->stop();
    world.reset();
    store.reset();
    start(seed);
  }
  // Reads the player's record from the store, not from a reply. The tests call it straight after
  // an answer without waiting, so they rely on the change being stored by then.
  json stored(int64_t playerId) {
    std::optional<PlayerRecord> r;
    std::string error;
    EXPECT_TRUE(store->load(playerId, r, error)) << error;
    return r ? r->enterGameRecord() : json();
  }
  // A PlayerIf without Gold gives -1, which no expected balance equals.
  int64_t goldOf(int64_t playerId) { return stored(playerId)["PlayerIf"].value("Gold", int64_t(-1)); }
  json claim(size_t s, int64_t actId, int64_t idx) {
    return ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", actId}, {"Idx", idx}});
  }
  // The bodies of `name` session `s` got, once at least `n` arrived.
  std::vector<json> pushes(size_t s, const char* name, size_t n) {
    // Frames pile up over the whole session, so n counts from its start and not from the last
    // call. Callers raise n by one per event and take back() as the newest.
    EXPECT_TRUE(until([&] { return peers.framesNamed(s, name).size() >= n; })) << name << " " << n;
    std::vector<json> out;
    for (const auto& f : peers.framesNamed(s, name)) out.push_back(json::parse(f.body));
    return out;
  }
};

TEST_F(ActivityPanelsWorld, SaleGroupAndDayRowsPayByTheirOwnRules) {
  vip_ = 2;
  gold_ = 300;
  start();
  const size_t s = enter(7);
  struct Case {
    const char* what;
    int64_t act, idx;
    int err;
    int64_t gold;
  };
  // The cases run in order on one player, and gold is the balance after each claim: 300 - 80 =
  // 220, 220 - 80 = 140, then + 20 = 160 and + 20 = 180. Refusals repeat the previous balance,
  // which proves they take nothing.
  const Case cases[] = {
      {"sale row 2 asks VIP 3", 1, 2, 39, 300},
      {"sale row 1", 1, 1, 0, 220},
      {"sale row 1, its limit of two", 1, 1, 0, 140},
      {"sale row 1 a third time", 1, 1, 49, 140},
      {"group buy at its count of 120", 3, 1, 0, 160},
      {"group buy claimed before", 3, 1, 63, 160},
      {"group buy one above the count", 3, 2, 64, 160},
      {"union group buy without a union", 4, 1, 64, 160},
      {"yesterday's sign row", 5, 3, 64, 160},
      {"tomorrow's sign row", 5, 5, 64, 160},
      {"today's sign row", 5, 4, 0, 180},
      {"today's sign row again", 5, 4, 63, 180},
      {"a row the table lacks", 5, 6, 53, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json got = claim(s, c.act, c.idx);
    EXPECT_EQ(got.value("ErrCode", -1), c.err) << got.dump();
    EXPECT_EQ(goldOf(7), c.gold);
    if (c.err == 0) {
      EXPECT_EQ(got["CurGold"], c.gold);
    }
  }
  const json rec = stored(7);
  json sale;
  for (const json& p : rec["ActIf"]["ActInfo"]["ActLst"])
    if (p.value("ActType", 0) == 50) sale = p;
  // Both purchases share one entry with Num 2; the refused third one must not raise it.
  EXPECT_EQ(sale["IdxLst"], (json::array({{{"Idx", 1}, {"Num", 2}}})));

  // One gold short of sale row 1's price of 80.
  gold_ = 79;
  const size_t poor = enter(8);
  EXPECT_EQ(claim(poor, 1, 1).value("ErrCode", -1), 41);
  EXPECT_EQ(goldOf(8), 79);
}

TEST_F(ActivityPanelsWorld, TheLottoDrawsInOrderAndItsWinReachesEveryPlayer) {
  gold_ = 100;
  start(42);
  // The first to come plays as "Wren" (the seed's); the other gets it numbered.
  const size_t s = enter(7);
  const size_t other = enter(9);
  EXPECT_EQ(claim(s, 2, 2).value("ErrCode", -1), 64);  // draw 1 comes first
  std::vector<int64_t> wins;
  for (int64_t idx : {1, 2}) {
    SCOPED_TRACE(idx);
    const int64_t before = goldOf(7);
    const json got = claim(s, 2, idx);
    ASSERT_EQ(got.value("ErrCode", -1), 0) << got.dump();
    const int64_t guarantee = idx * 30, cost = idx * 10;
    // CurGold is before - cost + win, so the win is found by undoing the other two. If draw 1
    // takes 100 to 135, the win is 135 - 100 + 10 = 45, inside its range of 30 to 60.
    const int64_t win = got["CurGold"].get<int64_t>() - before + cost;
    EXPECT_GE(win, guarantee);
    EXPECT_LE(win, 2 * guarantee);
    EXPECT_EQ(goldOf(7), before - cost + win);
    EXPECT_EQ(got["ActLst"][0]["ActType"], 53);
    EXPECT_EQ(got["EncLst"]["EncInfo"].back()["GoodsIf"]["GoodsIf"]["CurValue"], before - cost + win);
    for (size_t who : {s, other}) {
      // The win is appended only after this loop, so wins.size() + 1 is the number of records due
      // so far: one after the first draw, two after the second.
      const json record = pushes(who, "msgid_P_LOTTO_RECORD_NTF", wins.size() + 1).back()["NewLotto"];
      // The outer parentheses keep the commas inside the braces from splitting the macro's
      // arguments.
      EXPECT_EQ(record["PlayerIf"], (json{{"PlayerID", 7}, {"Nickname", "Wren"}}));
      EXPECT_EQ(record["GetGold"], win);
    }
    wins.push_back(win);
  }
  EXPECT_EQ(claim(s, 2, 1).value("ErrCode", -1), 63);
  EXPECT_EQ(stored(7)["ActIf"]["LottoLst"].size(), 2u);

  gold_ = 9;
  const size_t poor = enter(8);
  EXPECT_EQ(claim(poor, 2, 1).value("ErrCode", -1), 41);
  EXPECT_EQ(goldOf(8), 9);

  // The same seed draws the same wins for a new player of a new world.
  restart(42);
  gold_ = 100;
  const size_t again = enter(10);
  // The first world also refused a claim before its draws and had a second player enter. Equal
  // wins here therefore require that neither uses up a number of the seeded sequence.
  for (size_t i = 0; i < wins.size(); ++i) {
    const int64_t before = goldOf(10);
    const json got = claim(again, 2, static_cast<int64_t>(i + 1));
    EXPECT_EQ(got["CurGold"].get<int64_t>() - before + 10 * static_cast<int64_t>(i + 1), wins[i]) << i;
  }
}

TEST_F(ActivityPanelsWorld, QuizAnswersEarnTheirVerdictsExperienceOnce) {
  // The cases below ask question 3, so the table must hold it.
  ASSERT_NE(app::props::vipquestionprop().getProp(3), nullptr);
  start();
  const size_t s = enter(7);
  const auto& base = app::props::activitybaseprop();
  auto answer = [&](int64_t act, int64_t question, int verdict) {
    return ask(s, "msgid_P_VIP_ANSWER_REQ", {{"ActID", act}, {"Idx", 1}, {"VipQueID", question}, {"VipAns", verdict}});
  };
  struct Case {
    const char* what;
    int64_t act, question;
    int verdict, err;
    int64_t exp;
  };
  // Experience depends on the verdict sent: 1, 2 or 3. Each case's exp is the running total, so
  // refused answers repeat the sum of the first three.
  const int64_t right = base.vipExp(1), unsure = base.vipExp(2), wrong = base.vipExp(3);
  const Case cases[] = {
      {"right", 6, 1, 1, 0, right},
      {"don't know", 6, 2, 2, 0, right + unsure},
      {"wrong", 6, 3, 3, 0, right + unsure + wrong},
      {"question 1 again", 6, 1, 1, 63, right + unsure + wrong},
      {"a question the table lacks", 6, 999999, 1, 53, right + unsure + wrong},
      {"an activity that is no quiz", 1, 4, 1, 53, right + unsure + wrong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json got = answer(c.act, c.question, c.verdict);
    EXPECT_EQ(got.value("ErrCode", -1), c.err) << got.dump();
    const json info = stored(7)["PlayerIf"];
    EXPECT_EQ(info["VipExp"], c.exp);
    EXPECT_EQ(info["VipLvl"], app::props::viplevelprop().getVipLvl(c.exp));
    if (c.err == 0) {
      EXPECT_EQ(got["VipExp"], c.exp);
    }
  }
  const json cond = stored(7)["ActIf"]["ActInfo"]["ActLst"][0]["ActCond"];
  // AnsNum counts all three verdicts and RightNum only verdict 1. The repeated and unknown
  // questions add to neither.
  EXPECT_EQ(cond["AnsNum"], 3);
  EXPECT_EQ(cond["RightNum"], 1);
  EXPECT_EQ(cond["IdLst"], (json::array({1, 2, 3})));
  // No full day of right answers yet: one-key is refused.
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_VIP_ANSWER_REQ", {{"ActID", 6}, {"Idx", 1}}).value("ErrCode", -1), 64);
}

TEST_F(ActivityPanelsWorld, OneKeyPricesTheQuestionsLeft) {
  const int64_t per = app::props::commonprop().getProp().VipQueNeedGoldPerOne;
  ASSERT_GT(per, 0);
  // A stored HRightNum of 10 opens the one-key answer, which the player of the previous test was
  // refused with 64.
  progress_ = json::array({{{"ActType", 18}, {"ActCond", {{"HRightNum", 10}}}}});
  // Exactly the price of the seven questions left after three of the day's ten are answered, so
  // CurGold must end at 0.
  gold_ = 7 * per;
  start();
  const size_t s = enter(7);
  for (int64_t q : {1, 2, 3})
    ASSERT_EQ(ask(s, "msgid_P_VIP_ANSWER_REQ", {{"ActID", 6}, {"Idx", 1}, {"VipQueID", q}, {"VipAns", 3}})
                  .value("ErrCode", -1),
              0);
  const json got = ask(s, "msgid_P_ONEKEY_VIP_ANSWER_REQ", {{"ActID", 6}, {"Idx", 1}});
  ASSERT_EQ(got.value("ErrCode", -1), 0) << got.dump();
  EXPECT_EQ(got["CurGold"], 0);
  // One-key pays the seven left as right answers, while the three already answered wrong keep
  // their lower experience.
  EXPECT_EQ(got["VipExp"], 7 * app::props::activitybaseprop().vipExp(1) + 3 * app::props::activitybaseprop().vipExp(3));
  EXPECT_EQ(got["ActLst"][0]["ActCond"]["AnsNum"], 10);
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_VIP_ANSWER_REQ", {{"ActID", 6}, {"Idx", 1}}).value("ErrCode", -1), 49);

  // One diamond short of the ten questions of a fresh day.
  gold_ = 10 * per - 1;
  const size_t poor = enter(8);
  // progress_ is still set, so this player passes the record check and is refused for gold alone.
  EXPECT_EQ(ask(poor, "msgid_P_ONEKEY_VIP_ANSWER_REQ", {{"ActID", 6}, {"Idx", 1}}).value("ErrCode", -1), 41);
  EXPECT_EQ(goldOf(8), 10 * per - 1);
}

TEST_F(ActivityPanelsWorld, TheFundsBuyersAreTheWorldsAndReachEveryPlayer) {
  vip_ = 4;
  gold_ = 1000;
  start();
  const size_t a = enter(7), b = enter(8);
  ASSERT_EQ(ask(a, "msgid_P_BUY_LVL_FUND_REQ", {{"Ext", 0}}).value("ErrCode", -1), 0);
  // The seeded count is 9, so the first purchase makes it 10. The buyer and the other player must
  // both be told.
  for (size_t who : {a, b}) EXPECT_EQ(pushes(who, "msgid_P_LVL_FUND_NUM_NTF", 1).back()["BuyLFPNum"], 10);
  // Eleven buyers are counted once the second player buys too: its share row opens.
  EXPECT_EQ(claim(b, 8, 1).value("ErrCode", -1), 64);
  ASSERT_EQ(ask(b, "msgid_P_BUY_LVL_FUND_REQ", {{"Ext", 0}}).value("ErrCode", -1), 0);
  // Waiting for a second notification keeps back() from returning the first one, which said 10.
  for (size_t who : {a, b}) EXPECT_EQ(pushes(who, "msgid_P_LVL_FUND_NUM_NTF", 2).back()["BuyLFPNum"], 11);
  // The share row asks for 11 buyers, so the claim refused at 10 now pays, and it pays each buyer
  // separately.
  EXPECT_EQ(claim(b, 8, 1).value("ErrCode", -1), 0);
  EXPECT_EQ(claim(a, 8, 1).value("ErrCode", -1), 0);
  // A player entering later, its record at 9, is told the count.
  const size_t late = enter(9);
  EXPECT_EQ(pushes(late, "msgid_P_LVL_FUND_NUM_NTF", 1).back()["BuyLFPNum"], 11);
  // The record was seeded with 9, so 11 shows that entering also brings the stored count up to the
  // world's.
  EXPECT_EQ(stored(9)["ActIf"]["CBuyLFPNum"], 11);
}

}  // namespace
}  // namespace orv::devserver::world
