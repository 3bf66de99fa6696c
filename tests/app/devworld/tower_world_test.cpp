// The development server program's climb tower, on the shipped tower
// player's record (three copies with their own floors): the offer, each
// kind of choice, the fight's start and report, the floor box, the sweep
// (refused and paid) and the daily reset (refused and accepted), each step
// answered only where the run allows it, and the run kept in TowerIf.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "WorldFixture.h"
#include "WorldSteps.h"
#include "platform/FileSystem.h"

namespace orv::app::devworld_test {
namespace tower_world_test {
namespace {

// kTwInvalid answers a step the run does not allow at that point, kTwGold a sweep the player
// cannot pay for, and kTwNoReset a reset when the day's resets are used up.
constexpr int kTwInvalid = 53, kTwGold = 41, kTwNoReset = 84;

// One request and the part of its answer that matters. The label goes into the failure trace, so
// it should say what the step shows.
struct TwStep {
  const char* label;
  const char* request;
  json body;
  json want;  // what the answer holds (ErrCode 0 unless named)
};

// Builds the client's report of a finished fight: ret is 1 for a win and 2 for a loss, and both
// unit lists are made with twUnit.
json twFight(int ret, json heroes, json monsters, int secs) {
  return {{"BRet", ret},
          {"BMData", "{}"},
          {"HpMpIf", {{"BtTime", secs}, {"HeroIf", std::move(heroes)}, {"MonsterIf", std::move(monsters)}}}};
}

// The same shape serves for reported units and for the units kept in the record. Health is given
// as a double, but the JSON library compares numbers by value, so 500.0 equals a stored 500.
json twUnit(int idx, double cur, double max, double mp) {
  return {{"Idx", idx}, {"CurHP", cur}, {"MaxHP", max}, {"MP", mp}, {"HirePID", 0}};
}

// Naming ErrCode here keeps play() from expecting 0.
json twRefused(int code) { return {{"ErrCode", code}}; }

// Accounts 1 to 3 play the records 30001 to 30003, each prepared for a different part of the
// rules, so the tests do not have to climb to the floors they need.
class TowerWorld : public WorldFixture {
 protected:
  void SetUp() override {
    const json base = shippedFixture("entergame.34567.json");
    // 1: the shipped run (floor 3). 2: floor 11 with 60 diamonds and the
    // day's resets used. 3: the top floor, no top box yet, yesterday's
    // resets used.
    json second = base, third = base;
    // 60 diamonds pay for exactly one sweep at 50: the first leaves 10 and the next must be
    // refused.
    second["PlayerIf"]["Gold"] = 60;
    // Accounts 2 and 3 both have ResetNum 3. LstResetT makes the difference: the 0 set here counts
    // as today, while account 3 keeps the shipped value, which counts as an earlier day.
    second["TowerIf"].update({{"LstChlgLyr", 11}, {"ResetNum", 3}, {"LstResetT", 0}});
    third["TowerIf"].update({{"LstChlgLyr", 15}, {"GetHBoxNum", 0}, {"ResetNum", 3}});
    dir.write("fixtures/entergame.30001.json", base.dump());
    dir.write("fixtures/entergame.30002.json", second.dump());
    dir.write("fixtures/entergame.30003.json", third.dump());
    json tower = shippedFixture("tower.json");
    // Fixed offers and portals are looked up by player id, so the shipped player's entries are
    // copied to the id that account 1 plays under.
    tower["offers"]["30001"] = tower["offers"]["34567"];
    tower["portals"]["30001"] = tower["portals"]["34567"];
    // Only floor 12 is fixed for this player. Floor 13 stays open on purpose, so that the test can
    // see a dealt offer.
    tower["offers"]["30002"] = {{"12", {21}}};
    dir.write("fixtures/tower.json", tower.dump());
    dir.write("fixtures/towerdefenders.json", shippedFixture("towerdefenders.json").dump());
    startServer(3);
    logIn(3);
  }

  // Runs the steps in order on one session per account, entered on first use, so a later call goes
  // on where the earlier one stopped. The answer may hold more than the step names. A failed step
  // does not stop the ones after it, so the first failure in the output is the one to look at.
  void play(int account, const std::vector<TwStep>& steps) {
    if (!sessions.count(account)) sessions[account] = enter(account);
    const size_t s = sessions[account];
    for (const TwStep& st : steps) {
      SCOPED_TRACE(std::string("account ") + std::to_string(account) + ": " + st.label);
      json want = st.want;
      if (!want.contains("ErrCode")) want["ErrCode"] = 0;
      const json got = ask(s, st.request, st.body);
      std::string where = "answer";
      EXPECT_TRUE(jsonHolds(got, want, where)) << where << " in " << got.dump();
      last = got;
    }
  }
  // Reads the run from the server's kept record, which shows that a step was stored and not just
  // answered.
  json run(int n) { return record(n)["TowerIf"]; }

  // The answer to the latest step only; the next play() replaces it.
  json last;
  std::map<int, size_t> sessions;
};

TEST_F(TowerWorld, TheShippedRunClimbsThroughAFightAPortalAndACampAnAdventurerAndASweepThenResets) {
  const json none = {{"Ext", 0}};
  const int coins3 = 26000;  // 500 x level 40 x 1.3
  // LstLyrStat traces the floor: 1 is a fresh floor, 2 an offer made, 3 an opponent chosen, 4 a
  // fight started, 5 a floor passed with its box waiting. A loss leaves it at 4. The refused steps
  // in between must change nothing, or the step after them would fail.
  play(1, {
              {"no box before the floor is done", "msgid_P_TOWEROPBOX_REQ", {{"Type", 0}}, twRefused(kTwInvalid)},
              {"no fight before a choice", "msgid_P_TOWERCHLG_REQ", {{"SAType", 11}}, twRefused(kTwInvalid)},
              {"the fixed offer",
               "msgid_P_SECRETAREA_REQ",
               none,
               {{"LstChlgLyr", 3}, {"LstLyrStat", 2}, {"SANum", 3}, {"SAIf", {11, 91, 61}}}},
              {"asked again, the same", "msgid_P_SECRETAREA_REQ", none, {{"LstLyrStat", 2}, {"SAIf", {11, 91, 61}}}},
              {"a code not offered", "msgid_P_SELSECRETAREA_REQ", {{"SAType", 41}}, twRefused(kTwInvalid)},
              {"the guards",
               "msgid_P_SELSECRETAREA_REQ",
               {{"SAType", 11}},
               {{"SelSAType", 11}, {"LstChlgLyr", 3}, {"LstLyrStat", 3}, {"SAIf", json::object()}}},
              {"no second choice", "msgid_P_SELSECRETAREA_REQ", {{"SAType", 91}}, twRefused(kTwInvalid)},
              {"only the chosen code fights", "msgid_P_TOWERCHLG_REQ", {{"SAType", 12}}, twRefused(kTwInvalid)},
              {"the fight starts",
               "msgid_P_TOWERCHLG_REQ",
               {{"SAType", 11}},
               {{"LstChlgLyr", 3}, {"LstLyrStat", 4}, {"SelSAType", 11}}},
              {"a lost fight keeps the floor",
               "msgid_P_TOWERBO_REQ",
               twFight(2, {twUnit(2, 300, 2400, 200)}, {twUnit(1, 500, 900, 10)}, 40),
               {{"BRet", 2}, {"LstLyrStat", 4}, {"BtHeroNum", 1}, {"MonsterNum", 1}, {"BtTime", 40}}},
          });
  json r = run(1);
  EXPECT_EQ(r["MonsterIf"], json::array({twUnit(1, 500, 900, 10)}));
  EXPECT_EQ(r["BtTime"], 40);
  EXPECT_EQ(r["HeroIf"][0], twUnit(2, 300, 2400, 200));
  // Hero 5 is missing from the report and stands at 0 here. The camp on floor 4 relies on that: it
  // brings the hero back with 780 of 2600 health.
  EXPECT_EQ(r["HeroIf"][1]["CurHP"], 0);  // hero 5 did not fight

  // Status 4 alone does not admit a report: it is still 4 after the loss, yet a second report is
  // refused until the fight is started again. The sweep is refused because the floor is already
  // won and only its box is left.
  play(1, {
              {"no second report of one fight",
               "msgid_P_TOWERBO_REQ",
               twFight(1, {twUnit(2, 100, 2400, 50)}, json::array(), 70),
               twRefused(kTwInvalid)},
              {"the second try starts", "msgid_P_TOWERCHLG_REQ", {{"SAType", 11}}, {{"LstLyrStat", 4}}},
              {"the second try wins",
               "msgid_P_TOWERBO_REQ",
               twFight(1, {twUnit(2, 100, 2400, 50)}, json::array(), 70),
               {{"BRet", 1}, {"LstChlgLyr", 3}, {"LstLyrStat", 5}}},
              {"no sweep of a passed floor", "msgid_P_TOWEROPBOX_REQ", {{"Type", 1}}, twRefused(kTwInvalid)},
              {"the box, then floor 4",
               "msgid_P_TOWEROPBOX_REQ",
               {{"Type", 0}},
               {{"LstChlgLyr", 4}, {"LstLyrStat", 1}, {"GetHBoxNum", 1}, {"EncIf", {{"EncNum", 3}}}}},
          });
  // A reference into last, so it must be read before the next play() replaces that answer.
  const json& enc = last["EncIf"]["EncInfo"];
  ASSERT_EQ(enc.size(), 3u);
  EXPECT_EQ(enc[0]["GoodsIf"]["GoodsIf"]["ID"], 1);
  EXPECT_EQ(enc[0]["GoodsIf"]["GoodsIf"]["Param1"], coins3);
  EXPECT_EQ(enc[1]["GoodsIf"]["GoodsIf"]["Param1"], 50);  // sun money of floor 3
  EXPECT_EQ(enc[2]["GoodType"], 4);
  r = run(1);
  // Passing the floor clears what belonged to its fight, the monsters and the clock, while the
  // heroes' health carries over: hero 2 keeps the 100 from the winning report.
  EXPECT_EQ(r["MonsterIf"], json::array());
  EXPECT_FALSE(r.contains("BtTime"));
  EXPECT_EQ(r["HeroIf"][0]["CurHP"], 100);

  // Not every choice leads to a fight. The portal puts the floor back to status 2 with a single
  // new area, and the camp goes straight to 5, so its box can be taken at once. SAIf is a list of
  // codes in an offer but an object in the answer to a choice.
  play(1, {
              {"floor 4's offer", "msgid_P_SECRETAREA_REQ", none, {{"SAIf", {61, 81, 71}}}},
              {"the portal deals one new area",
               "msgid_P_SELSECRETAREA_REQ",
               {{"SAType", 61}},
               {{"SelSAType", 61}, {"LstLyrStat", 2}, {"SAIf", {{"SelSAType", 91}}}}},
              {"the offer is that area alone", "msgid_P_SECRETAREA_REQ", none, {{"SANum", 1}, {"SAIf", {91}}}},
              {"the camp brings hero 5 back at 30%",
               "msgid_P_SELSECRETAREA_REQ",
               {{"SAType", 91}},
               {{"SelSAType", 91}, {"LstLyrStat", 5}, {"SAIf", {{"HeroIf", {twUnit(5, 780, 2600, 0)}}}}}},
              {"its box", "msgid_P_TOWEROPBOX_REQ", {{"Type", 0}}, {{"LstChlgLyr", 5}, {"LstLyrStat", 1}}},
              {"floor 5's offer", "msgid_P_SECRETAREA_REQ", none, {{"SAIf", {41, 21, 31}}}},
              {"an adventurer team",
               "msgid_P_SELSECRETAREA_REQ",
               {{"SAType", 41}},
               {{"LstLyrStat", 3},
                {"SAIf",
                 {{"AvgDfsPIf", {{"PlayerID", 30101}, {"Nickname", "茴香"}, {"MID", 4}, {"Lvl", 38}}},
                  {"HeroFmt", {{"Num", 3}}},
                  {"DefPower", 9100},
                  {"PvpData", {{"PlayerID", 30101}, {"Nickname", "茴香"}}}}}}},
              {"its fight", "msgid_P_TOWERCHLG_REQ", {{"SAType", 41}}, {{"LstLyrStat", 4}}},
              {"lost against the team",
               "msgid_P_TOWERBO_REQ",
               twFight(2, json::array(), {twUnit(7, 0, 1800, 0)}, 50),
               {{"LstLyrStat", 4}, {"MonsterNum", 1}}},
          });
  ASSERT_TRUE(last.is_object());
  r = run(1);
  EXPECT_EQ(r["PvpData"]["HeroIf"].size(), 3u);
  EXPECT_EQ(r["AvgDfsPIf"]["HeroFmt"]["HeroLst"][0]["HeroID"], 7);  // line-up order
  EXPECT_FALSE(r.contains("BtTime"));                               // a team fight has no monster clock

  // The floor was fought and lost, so its status is 4 and a sweep is allowed. It takes 50 of 3000
  // diamonds and moves the run to floor 6.
  play(1, {
              {"the sweep passes the fought floor for 50",
               "msgid_P_TOWEROPBOX_REQ",
               {{"Type", 1}},
               {{"LstChlgLyr", 6}, {"LstLyrStat", 1}, {"CurGold", 2950}}},
              {"floor 6's offer", "msgid_P_SECRETAREA_REQ", none, {{"SAIf", {81, 71, 41}}}},
              {"the dwarf party's stamina",
               "msgid_P_SELSECRETAREA_REQ",
               {{"SAType", 81}},
               {{"LstLyrStat", 5}, {"SAIf", {{"Enc", {{"ID", 3}}}}}}},
          });
  const int64_t gain = last["SAIf"]["Enc"]["Param1"].get<int64_t>();
  // The amount varies between runs, so only its range is checked. The new total must still match
  // it exactly, counted from the 50 stamina held before.
  EXPECT_GE(gain, 35);
  EXPECT_LE(gain, 50);
  EXPECT_EQ(last["SAIf"]["Enc"]["CurValue"], 50 + gain);
  r = run(1);
  // Leaving the floor drops the adventurer team's battle data, while its defender entry stays with
  // a player id of 0.
  EXPECT_FALSE(r.contains("PvpData"));
  EXPECT_EQ(r["AvgDfsPIf"]["BaseIf"]["PlayerID"], 0);

  // The second reset is refused for the floor and not for the count: the run already stands on
  // floor 1.
  play(1, {
              {"a reset",
               "msgid_P_TOWERRESET_REQ",
               none,
               {{"ResetNum", 1}, {"LstChlgLyr", 1}, {"LstLyrStat", 1}, {"BtHeroNum", 0}, {"HeroIf", json::array()}}},
              {"floor 1 cannot be reset", "msgid_P_TOWERRESET_REQ", none, twRefused(kTwInvalid)},
          });
  r = run(1);
  EXPECT_EQ(r["HeroIf"], json::array());
  // Still the 2950 left by the sweep, so the reset cost no diamonds.
  EXPECT_EQ(record(1)["PlayerIf"]["Gold"], 2950);
}

TEST_F(TowerWorld, SweepsStopAtTheirLimitsAndTheTopFloorCountsItsBox) {
  const json none = {{"Ext", 0}};
  // The second sweep fails for money, which shows that floor 12 itself may be swept. On floor 13
  // the 10 diamonds are also too few, yet the answer is kTwInvalid, so the floor limit is tested
  // before the price.
  play(2, {
              {"the day's resets are used", "msgid_P_TOWERRESET_REQ", none, twRefused(kTwNoReset)},
              {"a sweep on floor 11", "msgid_P_TOWEROPBOX_REQ", {{"Type", 1}}, {{"LstChlgLyr", 12}, {"CurGold", 10}}},
              {"too few diamonds", "msgid_P_TOWEROPBOX_REQ", {{"Type", 1}}, twRefused(kTwGold)},
              {"floor 12 fought instead", "msgid_P_SECRETAREA_REQ", none, {{"SAIf", {21}}}},
              {"its group", "msgid_P_SELSECRETAREA_REQ", {{"SAType", 21}}, {{"LstLyrStat", 3}}},
              {"no report before the fight", "msgid_P_TOWERBO_REQ", twFight(1, json::array(), json::array(), 10),
               twRefused(kTwInvalid)},
              {"its fight", "msgid_P_TOWERCHLG_REQ", {{"SAType", 21}}, {{"LstLyrStat", 4}}},
              {"won", "msgid_P_TOWERBO_REQ", twFight(1, json::array(), json::array(), 10), {{"LstLyrStat", 5}}},
              {"its box", "msgid_P_TOWEROPBOX_REQ", {{"Type", 0}}, {{"LstChlgLyr", 13}}},
              {"no sweep above floor 12", "msgid_P_TOWEROPBOX_REQ", {{"Type", 1}}, twRefused(kTwInvalid)},
          });
  EXPECT_EQ(record(2)["PlayerIf"]["Gold"], 10);
  // A floor the fixture leaves open deals three different codes of its pool.
  play(2, {{"floor 13's dealt offer", "msgid_P_SECRETAREA_REQ", none, {{"LstChlgLyr", 13}, {"SANum", 3}}}});
  // The boss, 51, is not in the pool: he is offered on the top floor.
  const std::set<int> pool = {11, 12, 21, 31, 41, 61, 71, 81, 91};
  // A set drops repeats, so a deal such as 21, 21, 41 would leave two entries and fail the size
  // check below.
  std::set<int> dealt;
  for (const json& c : last["SAIf"]) {
    EXPECT_TRUE(pool.count(c.get<int>())) << c;
    dealt.insert(c.get<int>());
  }
  EXPECT_EQ(dealt.size(), 3u);

  // On the top floor the box does not move the run on: the floor stays 15 and the status becomes
  // 6, after which no offer is made. The reset then counts as the first of a new day, so ResetNum
  // goes from 3 to 1.
  play(3, {
              {"the top floor offers the boss alone",
               "msgid_P_SECRETAREA_REQ",
               none,
               {{"LstChlgLyr", 15}, {"SANum", 1}, {"SAIf", {51}}}},
              {"no sweep on the top floor", "msgid_P_TOWEROPBOX_REQ", {{"Type", 1}}, twRefused(kTwInvalid)},
              {"the boss", "msgid_P_SELSECRETAREA_REQ", {{"SAType", 51}}, {{"LstLyrStat", 3}}},
              {"his fight", "msgid_P_TOWERCHLG_REQ", {{"SAType", 51}}, {{"LstLyrStat", 4}}},
              {"beaten", "msgid_P_TOWERBO_REQ", twFight(1, json::array(), json::array(), 90), {{"LstLyrStat", 5}}},
              {"the top box counts",
               "msgid_P_TOWEROPBOX_REQ",
               {{"Type", 0}},
               {{"LstChlgLyr", 15}, {"LstLyrStat", 6}, {"GetHBoxNum", 1}}},
              {"nothing left on the floor", "msgid_P_SECRETAREA_REQ", none, twRefused(kTwInvalid)},
              {"yesterday's resets do not count", "msgid_P_TOWERRESET_REQ", none, {{"ResetNum", 1}, {"LstChlgLyr", 1}}},
          });
  // Read after the reset, so this also shows that the count of top boxes survives a return to
  // floor 1.
  EXPECT_EQ(run(3)["GetHBoxNum"], 1);
}

}  // namespace
}  // namespace tower_world_test
}  // namespace orv::app::devworld_test
