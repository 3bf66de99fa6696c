// The wave fixtures against the monster table: their line-ups are what the
// builder makes of the shipped rows, their waves name shipped rows, and
// together they send every base monster of the first batch and its copies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "app/battle/BattleFiles.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/core/MonsterCfgRecord.h"
#include "app/props/monsterprop.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battle {
namespace {

// Reads the whole file into memory and hands the text to the parser. A parse failure is recorded
// here as a non-fatal failure carrying the parser's fault text, and the empty optional still goes
// back, so each caller must assert on the result before it dereferences it.
std::optional<BattleFixture> waveFixture(const std::string& name) {
  std::ifstream in(std::string(orv::test::battleFixturesDir()) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  std::string fault;
  auto f = readBattleFixture(text.str(), name, fault);
  EXPECT_TRUE(f) << fault;
  return f;
}

// The tolerance is relative for expected values above 1 and absolute below: a want of 50000 allows
// a difference of 5e-5, a want of 0.2 allows 1e-9. A NaN on either side fails, because the
// comparison is then false.
void expectNear(double got, double want, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), 1e-9 * std::max(1.0, std::fabs(want))) << what << ": " << got << " against " << want;
}

TEST(WaveFixtures, LineUpsAreTheBuildersRecordsOfTheShippedRowsAndWavesNameRows) {
  // Collected over all four fixtures, because the coverage check after the loop is on their union:
  // no single fixture has to send every monster.
  std::set<int> sent;
  // The level also picks the file: 30 opens waves_l30.json, whose instance must then hold level
  // 30, colour 20 and star 1.
  const struct {
    int level, colour;
  } fixtures[] = {{1, 10}, {30, 20}, {60, 30}, {75, 40}};
  for (const auto& fx : fixtures) {
    const auto f = waveFixture("waves_l" + std::to_string(fx.level) + ".json");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->setup.skills);  // both sides fight with the shipped rows
    const InstanceRecord& ins = f->setup.entry.instance;
    EXPECT_EQ(std::make_tuple(ins.MonsterLvl, ins.MonsterColor, ins.MonsterStar), std::make_tuple(fx.level, fx.colour, 1));
    for (const UnitBattleData& u : f->setup.side2.HeroIf) {
      const std::string what = "waves_l" + std::to_string(fx.level) + " " + std::to_string(u.monsterID());
      // The expected record is rebuilt from the unit's own level, colour and star, so the
      // comparisons below test the derived values. Of those three inputs only the level is also
      // held against the fixture's.
      auto want = monster::getBattleData(u.monsterID(), u.Lvl, u.Color, u.Star);
      ASSERT_TRUE(want) << what;
      EXPECT_EQ(u.ID, want->ID) << what;
      EXPECT_EQ(u.Lvl, fx.level) << what;
      EXPECT_EQ(u.SkillLv, want->SkillLv) << what;
      EXPECT_EQ(u.MPSkill, want->MPSkill) << what;
      // Only the first element names std::tuple: the list's element type is deduced from it, and
      // the bare braces after it convert to that type. IDs and skill fields are compared exactly
      // above, these attributes with a tolerance.
      for (auto [got, w, name] : {std::tuple{u.Attr2.HP, want->Attr2.HP, "HP"}, {u.Attr2.PAttack, want->Attr2.PAttack, "PAttack"},
                                  {u.Attr2.MAttack, want->Attr2.MAttack, "MAttack"}, {u.Attr2.PArmor, want->Attr2.PArmor, "PArmor"},
                                  {u.Attr2.MArmor, want->Attr2.MArmor, "MArmor"}, {u.Attr2.MvSpeed, want->Attr2.MvSpeed, "MvSpeed"},
                                  {u.Attr2.AtkSpeed, want->Attr2.AtkSpeed, "AtkSpeed"}, {u.Attr3.Hit, want->Attr3.Hit, "Hit"},
                                  {u.Attr3.PCrit, want->Attr3.PCrit, "PCrit"}, {u.Attr3.PDeArmor, want->Attr3.PDeArmor, "PDeArmor"},
                                  {u.Attr3.AddHurt, want->Attr3.AddHurt, "AddHurt"}, {u.Attr3.DecHurt, want->Attr3.DecHurt, "DecHurt"}})
        expectNear(got, w, what + " " + name);
      sent.insert(u.monsterID());
    }
    props::MonsterCfgRecord cfg;
    // The config comes back through the out-parameter, so a failed read has to end the test before
    // fmt and timing are used.
    ASSERT_EQ(props::readMonsterCfg(ins.MonsterCfg, cfg), "");
    EXPECT_EQ(cfg.fmt.size(), f->setup.side2.HeroIf.size());
    // Timed entries are checked only for having a row in the monster table; no record is built for
    // them. They count towards the monsters sent just as the line-up does.
    for (const props::MonsterWaveEntry& e : cfg.timing) {
      EXPECT_TRUE(props::monsterprop().getProp(e.ID)) << e.ID;
      sent.insert(e.ID);
    }
  }
  // For n = 7 this asks for 10007, 12007 and 14007, 75 ids in all. Ids outside these ranges may be
  // sent as well without failing.
  for (int n = 1; n <= 25; ++n)
    for (int family : {10000, 12000, 14000}) EXPECT_TRUE(sent.count(family + n)) << family + n;
}

// The waves of the models 10030 to 10049 (the line-up at colours 10 to 40,
// the rest at the instance's 40) and the boss alone at colour 40: the
// builder's records of the shipped rows, at level 60, against ten heroes.
TEST(WaveFixtures, TheLaterModelsAndTheBossStandAsTheBuilderMakesThem) {
  // Both sets are matched exactly at the end of each pass, so an unexpected id or colour fails
  // just as a missing one does.
  struct Fx {
    const char* name;
    std::set<int> ids;
    std::set<int> colours;
  };
  std::set<int> later;
  for (int id = 10030; id <= 10049; ++id) later.insert(id);
  for (const Fx& fx : {Fx{"waves_30_49_l60.json", later, {10, 20, 30, 40}}, Fx{"boss_10500.json", {10500}, {40}}}) {
    SCOPED_TRACE(fx.name);
    const auto f = waveFixture(fx.name);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->setup.skills);
    EXPECT_EQ(f->setup.side1.HeroIf.size(), 10u);
    for (const UnitBattleData& h : f->setup.side1.HeroIf) EXPECT_EQ(h.Lvl, 60);
    const InstanceRecord& ins = f->setup.entry.instance;
    EXPECT_EQ(std::make_tuple(ins.MonsterLvl, ins.MonsterColor, ins.MonsterStar), std::make_tuple(60, 40, 1));
    std::set<int> sent, colours;
    for (const UnitBattleData& u : f->setup.side2.HeroIf) {
      // Level and star are passed as the instance's 60 and 1 and only the colour is taken from the
      // unit, so a line-up unit stored at another level or star shows up only through the values
      // compared below.
      auto want = monster::getBattleData(u.monsterID(), 60, u.Color, 1);
      ASSERT_TRUE(want) << u.monsterID();
      EXPECT_EQ(u.ID, want->ID);
      EXPECT_EQ(u.SkillLv, want->SkillLv) << u.monsterID();
      EXPECT_EQ(u.MPSkill, want->MPSkill) << u.monsterID();
      expectNear(u.Attr2.HP, want->Attr2.HP, std::to_string(u.monsterID()) + " HP");
      expectNear(u.Attr2.PAttack, want->Attr2.PAttack, std::to_string(u.monsterID()) + " PAttack");
      expectNear(u.Attr2.MAttack, want->Attr2.MAttack, std::to_string(u.monsterID()) + " MAttack");
      sent.insert(u.monsterID());
      colours.insert(u.Color);
    }
    props::MonsterCfgRecord cfg;
    ASSERT_EQ(props::readMonsterCfg(ins.MonsterCfg, cfg), "");
    EXPECT_EQ(cfg.fmt.size(), f->setup.side2.HeroIf.size());
    // Wave entries add ids but no colours, so the colour check below speaks for the line-up alone.
    for (const props::MonsterWaveEntry& e : cfg.timing) sent.insert(e.ID);
    EXPECT_EQ(sent, fx.ids);
    EXPECT_EQ(colours, fx.colours);
  }
}

// The second copies and the heroes fought as monsters, plain and elite: the
// line-ups at colours 10 to 40 and stars 1 to 5 are the builder's records of
// the shipped rows, the later waves name rows at the instance's colour and
// star, and each band is sent whole.
TEST(WaveFixtures, TheCopiesAndTheHeroesFoughtAsMonstersStandAsTheBuilderMakesThem) {
  std::set<int> copies, heroes, elites;
  for (int id = 14039; id <= 14049; ++id) copies.insert(id);
  // Numbers 39 and 44 are left out of both bands, which leaves 43 ids in each: 20001 to 20045 and
  // 22001 to 22045 without those two.
  for (int n = 1; n <= 45; ++n)
    if (n != 39 && n != 44) {
      heroes.insert(20000 + n);
      elites.insert(22000 + n);
    }
  struct Fx {
    const char* name;
    int level;
    // A reference, so the sets filled above must outlive the loop; two fixtures share each of the
    // hero and elite bands.
    const std::set<int>& ids;
  };
  for (const Fx& fx : {Fx{"waves_copies_l60.json", 60, copies}, Fx{"waves_heroes_l30.json", 30, heroes},
                       Fx{"waves_heroes_l60.json", 60, heroes}, Fx{"waves_elite_heroes_l75.json", 75, elites},
                       Fx{"waves_elite_heroes_l80.json", 80, elites}}) {
    SCOPED_TRACE(fx.name);
    const auto f = waveFixture(fx.name);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->setup.skills);
    EXPECT_EQ(f->setup.side1.HeroIf.size(), 10u);
    const InstanceRecord& ins = f->setup.entry.instance;
    EXPECT_EQ(ins.MonsterLvl, fx.level);
    // The instance's colour is held only to a range here, while its level must match exactly.
    EXPECT_GE(ins.MonsterColor, 10);
    EXPECT_LE(ins.MonsterColor, 40);
    std::set<int> sent, colours, stars;
    for (const UnitBattleData& u : f->setup.side2.HeroIf) {
      const std::string what = std::to_string(u.monsterID());
      // Colour and star both come from the unit, since this line-up varies them; the level is the
      // fixture's.
      auto want = monster::getBattleData(u.monsterID(), fx.level, u.Color, u.Star);
      ASSERT_TRUE(want) << what;
      EXPECT_EQ(u.ID, want->ID) << what;
      EXPECT_EQ(u.SkillLv, want->SkillLv) << what;
      EXPECT_EQ(u.MPSkill, want->MPSkill) << what;
      EXPECT_EQ(u.Attr1, want->Attr1) << what;
      for (auto [got, w, name] : {std::tuple{u.Attr2.HP, want->Attr2.HP, "HP"}, {u.Attr2.PAttack, want->Attr2.PAttack, "PAttack"},
                                  {u.Attr2.MAttack, want->Attr2.MAttack, "MAttack"}, {u.Attr2.PArmor, want->Attr2.PArmor, "PArmor"},
                                  {u.Attr2.MArmor, want->Attr2.MArmor, "MArmor"}, {u.Attr3.PCrit, want->Attr3.PCrit, "PCrit"},
                                  {u.Attr3.Hit, want->Attr3.Hit, "Hit"}, {u.Attr3.MDeArmor, want->Attr3.MDeArmor, "MDeArmor"},
                                  {u.Attr3.AddHurt, want->Attr3.AddHurt, "AddHurt"}})
        expectNear(got, w, what + " " + name);
      sent.insert(u.monsterID());
      colours.insert(u.Color);
      stars.insert(u.Star);
    }
    // Each fixture must show all four colours and all five stars in its line-up by itself, so a
    // line-up of fewer than five units cannot pass.
    EXPECT_EQ(colours, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(stars, (std::set<int>{1, 2, 3, 4, 5}));
    props::MonsterCfgRecord cfg;
    ASSERT_EQ(props::readMonsterCfg(ins.MonsterCfg, cfg), "");
    EXPECT_EQ(cfg.fmt.size(), f->setup.side2.HeroIf.size());
    for (const props::MonsterWaveEntry& e : cfg.timing) {
      EXPECT_TRUE(props::monsterprop().getProp(e.ID)) << e.ID;
      sent.insert(e.ID);
    }
    // Checked per fixture, not over the union: waves_heroes_l30.json has to send all 43 hero ids
    // on its own, through line-up and waves together, and nothing else.
    EXPECT_EQ(sent, fx.ids);
  }
}

}  // namespace
}  // namespace orv::app::battle
