// The development server's line-ups, against the built server: the
// default fixture's saved line-ups in the form the client reads, a save
// kept by its formation type and its refusals (a hero not owned, one hero
// twice, a second hired hero, a sixth hero), the climb tower's start at
// the fixture's floor and its heroes' health (kept from a tower fight's
// report, a fallen hero refused on the tower's line-up), and the mystery
// shop's challenge answers.

#include <map>

#include "WorldFixture.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"

namespace orv::app::devworld_test {
namespace {

json slots(std::vector<std::pair<int, int64_t>> filled) {
  json out = json::array();
  for (size_t k = 0; k < 9; ++k)
    out.push_back(k < filled.size() ? json{{"HeroID", filled[k].first}, {"HirePID", filled[k].second}}
                                    : json{{"HeroID", 0}, {"HirePID", 0}});
  return out;
}

json savedOf(const json& record, int type) {
  for (const json& e : record["FmtIf"]["FmtIf"])
    if (e["FmtType"] == type) return e["HeroIf"];
  return nullptr;
}

class LineupWorld : public WorldFixture {};

TEST_F(LineupWorld, TheFixturesLineUpsLoadAndASaveIsKeptByTypeUnlessTheServerRefusesIt) {
  startServer(1);
  logIn(1);
  json entry;
  const size_t s = enter(1, &entry);

  // Campaign four, arena defence five, climb tower three, free duels five, as the client reads them.
  Formations fmt;
  fmt.init(entry["FmtIf"]);
  auto count = [&fmt](int type) {
    int n = 0;
    const LineUp l = fmt.get(type);
    for (int k = 1; k <= kLineUpSlots; ++k) n += l.slot(k).empty() ? 0 : 1;
    return n;
  };
  EXPECT_EQ(count(FMT_NORMAL_INS), 4);
  EXPECT_EQ(count(FMT_ARENA_DES_INS), 5);
  EXPECT_EQ(count(FMT_CLIMB_INS), 3);
  EXPECT_EQ(count(FMT_LADDER_INS), 5);

  const json lineUp = slots({{2, 0}, {1, 0}, {7, 4242}, {0, 0}, {3, 0}});
  json ack = ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_ARENA_DES_INS}, {"HeroIf", lineUp}, {"Power", 900}});
  EXPECT_EQ(ack, (json{{"ErrCode", 0}, {"FmtType", FMT_ARENA_DES_INS}}));
  // A type the record had no entry for gets one.
  ack = ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_WORLDBOSS_CHLG_INS}, {"HeroIf", lineUp}});
  EXPECT_EQ(ack["FmtType"], FMT_WORLDBOSS_CHLG_INS);
  const json kept = record();
  EXPECT_EQ(savedOf(kept, FMT_ARENA_DES_INS), lineUp);
  EXPECT_EQ(savedOf(kept, FMT_WORLDBOSS_CHLG_INS), lineUp);
  EXPECT_EQ(kept["FmtIf"]["FmtNum"], 5);

  struct Case {
    const char* label;
    json slots;
  };
  const Case refused[] = {
      {"a hero not owned", slots({{46, 0}})},
      {"one hero twice", slots({{1, 0}, {1, 0}})},
      {"one hero twice, lent once", slots({{1, 0}, {1, 4242}})},
      {"a second hired hero", slots({{7, 4242}, {8, 4343}})},
      {"a sixth hero", slots({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}})},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    EXPECT_NE(ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_ARENA_DES_INS}, {"HeroIf", c.slots}})["ErrCode"], 0);
  }
  EXPECT_EQ(savedOf(record(), FMT_ARENA_DES_INS), lineUp);
  // Five own heroes and one hired one stay within the rules.
  EXPECT_EQ(
      ask(s, "msgid_P_FMT_REQ",
          {{"FmtType", FMT_CLIMB_INS}, {"HeroIf", slots({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {9, 4242}})}})["ErrCode"],
      0);

  // The tower starts at the fixture's floor.
  ack = ask(s, "msgid_P_TOWERCHLG_REQ", {{"SAType", 21}});
  EXPECT_EQ(
      ack,
      (json{{"ErrCode", 0}, {"LstChlgLyr", entry["TowerIf"]["LstChlgLyr"]}, {"LstLyrStat", 4}, {"SelSAType", 21}}));

  // The mystery shop: the shared record holds no shop, so nobody else
  // challenges and a challenge finds the merchant away (the monster team guards).
  EXPECT_EQ(ask(s, "msgid_P_GET_CHLG_PNUM_REQ", {{"Ext", 0}}), (json{{"ErrCode", 0}, {"BtNum", 0}}));
  EXPECT_EQ(ask(s, "msgid_P_CHLGGUARDER_REQ", {{"Ext", 0}}),
            (json{{"ErrCode", 0}, {"CurGold", entry["PlayerIf"]["Gold"]}, {"ExType", 1}, {"BtType", 0}}));
}

TEST_F(LineupWorld, TheTowersHealthComesWithTheEntryAndAFallenHeroStaysOffTheTowersLineUp) {
  startServer(1);
  logIn(1);
  json entry;
  const size_t s = enter(1, &entry);
  // Three heroes hurt and one fallen in the run; the others have no record.
  const json& health = entry["TowerIf"]["HeroIf"];
  ASSERT_TRUE(health.is_array());
  std::map<int, std::pair<double, double>> hp;
  for (const json& h : health) {
    EXPECT_EQ(h["HirePID"], 0);
    hp[h["Idx"].get<int>()] = {h["CurHP"].get<double>(), h["MaxHP"].get<double>()};
  }
  EXPECT_EQ(hp, (std::map<int, std::pair<double, double>>{
                    {1, {1800, 3000}}, {2, {600, 2400}}, {19, {0, 2600}}, {38, {900, 3600}}}));

  const json withFallen = slots({{1, 0}, {19, 0}});
  EXPECT_NE(ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_CLIMB_INS}, {"HeroIf", withFallen}})["ErrCode"], 0);
  EXPECT_EQ(savedOf(record(), FMT_CLIMB_INS), savedOf(entry, FMT_CLIMB_INS));
  // The fall counts in the tower only; a hurt hero may stand there.
  EXPECT_EQ(ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_ARENA_DES_INS}, {"HeroIf", withFallen}})["ErrCode"], 0);
  const json hurt = slots({{2, 0}, {1, 0}, {0, 0}, {3, 0}});
  EXPECT_EQ(ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_CLIMB_INS}, {"HeroIf", hurt}})["ErrCode"], 0);
  EXPECT_EQ(savedOf(record(), FMT_CLIMB_INS), hurt);

  // A tower fight's report keeps its heroes' health with the run: hero 3
  // falls, hero 1 loses more; a unit without its health changes nothing.
  const json fight = {{"Idx", 3}, {"CurHP", 0}, {"MaxHP", 2000}, {"MP", 0}, {"HirePID", 0}};
  const json hurtMore = {{"Idx", 1}, {"CurHP", 1200}, {"MaxHP", 3000}, {"MP", 100}, {"HirePID", 0}};
  // The record stands at step 3 with area 21 chosen: the challenge starts the fight.
  ASSERT_EQ(ask(s, "msgid_P_TOWERCHLG_REQ", {{"SAType", 21}})["ErrCode"], 0);
  ask(s, "msgid_P_TOWERBO_REQ",
      {{"BRet", 2},
       {"BMData", "{}"},
       {"HpMpIf", {{"BtTime", 30}, {"HeroIf", {fight, hurtMore, {{"Idx", 2}}}}, {"MonsterIf", json::array()}}}});
  EXPECT_NE(ask(s, "msgid_P_FMT_REQ", {{"FmtType", FMT_CLIMB_INS}, {"HeroIf", hurt}})["ErrCode"], 0);
  json again;
  enter(1, &again);
  std::map<int, json> kept;
  for (const json& h : again["TowerIf"]["HeroIf"]) kept[h["Idx"].get<int>()] = h;
  EXPECT_EQ(kept[3], fight);
  EXPECT_EQ(kept[1], hurtMore);
  EXPECT_EQ(kept[2]["CurHP"], 600);
  EXPECT_EQ(kept.size(), 5u);
}

}  // namespace
}  // namespace orv::app::devworld_test
