// Monster waves: count, monster-id and timed triggers, the cleared-field
// walk, carried-over entries, endless rebirth and where a wave monster is
// born and walks to.
#include <nlohmann/json.hpp>

#include "UnitBattle.h"
#include "app/battle/pos/BFmtCfg.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using nlohmann::json;

struct Waves : test::UnitBattle {
  Waves() {
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 100000, BPos{100, 150}));
    setup.entry.instance.MonsterLvl = 1;
  }
  // The line-up in the battle's side and in the instance row alike.
  void lineUp(std::initializer_list<int> ids) {
    json fmt = json::array();
    int i = 0;
    for (int id : ids) {
      ++i;
      fmt.push_back({{"ID", id}, {"FmtIdx", i}});
      UnitBattleData u = test::unitRecord(id, i, 100, BPos{900, 40.0 * i});
      u.BIdx = i;
      setup.side2.HeroIf.push_back(u);
    }
    setup.entry.instance.MonsterCfg["fmt"] = fmt;
  }
  void timing(json entries) { setup.entry.instance.MonsterCfg["timing"] = std::move(entries); }
  std::vector<MsgData> births() const { return sink.of(MSGID_monster_birth_NTF); }
  // Kills every living monster-side unit, one by one, each death reported.
  void killAll() {
    const std::vector<UnitHandle> units = battle.player2()->units();
    for (UnitHandle h : units)
      if (BHero* u = heroOf(ctx(), h); u && !u->isDead()) u->attr().decHP(1e9);
  }
  void kill(int fmtIdx) { theirs(fmtIdx).attr().decHP(1e9); }
};

TEST_F(Waves, CountKeysBringBirthNumAtATimeAndMonsterIdKeysAllAtOnce) {
  lineUp({10001, 10002});
  // Three under key 0 and three under the death of a monster 10001.
  timing(json::array({{{"ID", 10003}, {"FmtIdx", 1}, {"AliveNum", 0}},
                      {{"ID", 10004}, {"FmtIdx", 2}, {"AliveNum", 0}},
                      {{"ID", 10005}, {"FmtIdx", 3}, {"AliveNum", 0}},
                      {{"ID", 10006}, {"FmtIdx", 4}, {"AliveNum", 10001}},
                      {{"ID", 10007}, {"FmtIdx", 5}, {"AliveNum", 10001}},
                      {{"ID", 10008}, {"FmtIdx", 6}, {"AliveNum", 10001}}}));
  ASSERT_TRUE(enter());
  EXPECT_EQ(ctx().waves.alive2BirthSortKeyLst(), (std::vector<int64_t>{0, 0, 0, 10001, 10001, 10001}));
  kill(1);  // the monster 10001: all three of its key, whatever BirthNum is
  ASSERT_EQ(births().size(), 3u);
  EXPECT_EQ(births()[0]["HData"]["ID"], 10006);
  EXPECT_EQ(births()[2]["HData"]["ID"], 10008);
  EXPECT_EQ(births()[2]["HData"]["BIdx"], 8);  // after the two of the line-up
  EXPECT_FALSE(ctx().waves.alive2BirthLst().count(10001));
  killAll();  // cleared: two of key 0
  EXPECT_EQ(births().size(), 5u);
  killAll();  // cleared again: the third
  ASSERT_EQ(births().size(), 6u);
  EXPECT_EQ(births()[5]["HData"]["ID"], 10005);
  EXPECT_TRUE(ctx().waves.alive2BirthLst().empty());
  EXPECT_TRUE(ctx().waves.alive2BirthSortKeyLst().empty());
}

TEST_F(Waves, AMonsterIdKeyFiresOnceAndALivingCountTriggerWaitsForItsCount) {
  lineUp({10001, 10001, 10002});
  timing(json::array({{{"ID", 10006}, {"FmtIdx", 4}, {"AliveNum", 10001}},
                      {{"ID", 10007}, {"FmtIdx", 5}, {"AliveNum", 1}}}));
  ASSERT_TRUE(enter());
  kill(1);
  ASSERT_EQ(births().size(), 1u);
  kill(2);  // the second 10001 finds its key gone; two living monsters
  EXPECT_EQ(births().size(), 1u);
  kill(3);  // one left, the wave monster: key 1 comes
  ASSERT_EQ(births().size(), 2u);
  EXPECT_EQ(births()[1]["HData"]["ID"], 10007);
}

TEST_F(Waves, TimedWavesComeByTheClockWithTheEarlierFightsTime) {
  lineUp({10001});
  timing(json::array({{{"ID", 10002}, {"FmtIdx", 1}, {"AliveNum", json::array({29})}},
                      {{"ID", 10003}, {"FmtIdx", 2}, {"AliveNum", json::array({20})}},
                      {{"ID", 10004}, {"FmtIdx", 3}, {"AliveNum", json::array({31})}}}));
  setup.params.PTime = 30;
  ASSERT_TRUE(enter());
  frames(1);  // t = 30.08: the second-29 wave (the second before) comes
  ASSERT_EQ(births().size(), 1u);
  EXPECT_EQ(births()[0]["HData"]["ID"], 10002);
  // Second 31 only once the clock reaches it; second 20 is never reached.
  while (time() + 30 + 0.1 < 31) frames(1);
  EXPECT_EQ(births().size(), 1u);
  frames(2);
  ASSERT_EQ(births().size(), 2u);
  EXPECT_EQ(births()[1]["HData"]["ID"], 10004);
  killAll();  // a cleared field brings the second-20 wave at once
  ASSERT_EQ(births().size(), 3u);
  EXPECT_EQ(births()[2]["HData"]["ID"], 10003);
}

TEST_F(Waves, CarriedOverEntriesAreNotRegisteredAndUnbuildableOnesAreDropped) {
  lineUp({10001});
  timing(json::array({{{"ID", 10002}, {"FmtIdx", 1}, {"AliveNum", 0}},
                      {{"ID", 10099}, {"FmtIdx", 2}, {"AliveNum", 0}},
                      {{"ID", 10003}, {"FmtIdx", 3}, {"AliveNum", 0}}}));
  UnitHpMp carried;
  carried.Idx = 2;
  carried.CurHP = 50;
  setup.params.enemyHPMP = {carried};  // BIdx 2, the first wave entry
  ASSERT_TRUE(enter());
  EXPECT_EQ(ctx().waves.alive2BirthLst().at(0).size(), 2u);
  orv::test::LogCapture log;
  killAll();  // 10099 has no monster row: logged, and it still counts
  EXPECT_TRUE(log.contains("monster 10099 not cfg"));
  ASSERT_EQ(births().size(), 1u);
  EXPECT_EQ(births()[0]["HData"]["ID"], 10003);
}

TEST_F(Waves, EndlessMonstersReturnAfterSixTenthsOfASecondWithTheirIndex) {
  setup.params.PvpType = EPVP_DevilInvade;
  setup.entry.unlimitMonsterFlag = true;
  lineUp({10001, 10002});
  timing(json::array({{{"ID", 10003}, {"FmtIdx", 1}, {"AliveNum", json::array({0})}}}));
  ASSERT_TRUE(enter());
  EXPECT_EQ(ctx().waves.alive2BirthSortKeyLst(), (std::vector<int64_t>{1, 2}));  // timed entries never come
  frames(1);
  kill(2);
  const double died = time();
  while (time() - died < 0.6 - 1e-9 && births().empty()) frames(1);
  EXPECT_TRUE(births().empty());
  frames(1);
  ASSERT_EQ(births().size(), 1u);
  EXPECT_EQ(births()[0]["HData"]["ID"], 10002);
  EXPECT_EQ(births()[0]["HData"]["BIdx"], 2);
  EXPECT_GT(births()[0]["HData"]["FmtIdx"].get<int>(), 9);
  // And again after its next death: the lists are never used up.
  battle.getHero(0, births()[0]["HData"]["FmtIdx"].get<int>())->attr().decHP(1e9);
  frames(9);
  EXPECT_EQ(births().size(), 2u);
}

TEST_F(Waves, OnlyTheCampaignAndTheEndlessModeHaveWaves) {
  for (int mode : {EPVP_PVEData, EPVP_Arean, EPVP_Ladder}) {
    setup = BattleSetup{};
    setup.side1.PlayerID = 1001;
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 100000, BPos{100, 150}));
    setup.params.PvpType = mode;
    lineUp({10001});
    timing(json::array({{{"ID", 10002}, {"FmtIdx", 1}, {"AliveNum", 0}}}));
    ASSERT_TRUE(enter());
    EXPECT_TRUE(ctx().waves.alive2BirthLst().empty()) << mode;
  }
}

TEST_F(Waves, AWaveFromTheRightStandsInTheMonstersBackColumn) {
  struct Case {
    int fmtIdx, lr;
    json pos;
    int bornSlot;  // the slot the birth position is of (0: the fixed point)
    int walkSlot;
  };
  const Case cases[] = {
      {4, 1, nullptr, -17, 17}, {4, 0, nullptr, -7, 7}, {9, 1, nullptr, -19, 19},
      {2, 0, nullptr, -8, 8},   {3, 1, {{"x", 1000}, {"y", 150}}, 0, 1},
  };
  for (const Case& c : cases) {
    setup.side2.HeroIf.clear();
    setup.entry.instance.MonsterCfg = MsgData::object();
    lineUp({10001});
    json e = {{"ID", 10002}, {"FmtIdx", c.fmtIdx}, {"FmtLR", c.lr}, {"AliveNum", 0}};
    if (!c.pos.is_null()) e["Pos"] = c.pos;
    timing(json::array({e}));
    sink.got.clear();
    ASSERT_TRUE(enter());
    killAll();
    ASSERT_EQ(births().size(), 1u) << c.fmtIdx;
    const MsgData b = births()[0];
    const BPos at = c.bornSlot ? BFmtCfg::getPosByFmtIdx(c.bornSlot) : BPos{1000, 150};
    EXPECT_EQ(b["Pos"]["x"], at.x) << c.fmtIdx << " " << c.lr;
    EXPECT_EQ(b["Pos"]["y"], at.y) << c.fmtIdx << " " << c.lr;
    EXPECT_EQ(b["BType"], c.walkSlot) << c.fmtIdx << " " << c.lr;
    EXPECT_EQ(battle.getHero(0, b["HData"]["FmtIdx"].get<int>())->moveToFmtIdx(), c.walkSlot);
  }
}

}  // namespace
}  // namespace orv::app::battle
