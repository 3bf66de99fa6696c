// Skill rows from outside: a row that breaks a table's schema is refused
// with its table, row and column named; a row that loads but names numbers
// without a rule, or a skill without a text row, is refused by the skill
// alone while the battle goes on; a hook that faults at run time deals
// nothing and is logged once for its row.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;
using test::SkillRows;

TEST(SkillTables, ARowThatBreaksTheSchemaIsRefusedWithTableRowAndColumnNamed) {
  struct Case {
    const char* table;
    const char* column;
    MsgData cell;
  };
  const Case cases[] = {
      {"skilldataprop", "ARang", "far"},
      {"skilldataprop", "PreTime", 1.5},
      {"skilldataprop", "FlyP1", MsgData::array()},
      {"skilldataprop", "BuffParam1", {{"ID", 1}}},  // parameter records hold nothing yet
      {"skilldataprop", "customSkillHurtValue", "return ("},
      {"skilldataprop", "customSkillHurtValue", "return unknownName, 1"},
      {"skilldataprop", "customEffect", {{"action", "explode"}}},
      {"skillprop", "V_Value", "return level +"},
      {"skillprop", "IsPassive", "one"},
  };
  for (const Case& c : cases) {
    SkillRows rows;
    rows.add(1, 0);
    const MsgData changed = {{c.column, c.cell}};
    if (std::string(c.table) == "skillprop") rows.add(2, 1, MsgData::object(), changed);
    else rows.add(2, 1, changed);
    std::string fault;
    EXPECT_FALSE(rows.tables(&fault)) << c.column;
    EXPECT_NE(fault.find(c.table), std::string::npos) << fault;
    EXPECT_NE(fault.find(c.column), std::string::npos) << fault;
    EXPECT_NE(fault.find("row 2"), std::string::npos) << fault;
  }
}

TEST(SkillTables, NumbersWithoutARuleAreLoggedOncePerRowAtLoad) {
  SkillRows rows;
  rows.add(1, 0);
  rows.add(2, 0, {{"ckFirstTargetType", 99}, {"ARangType", 0}, {"getSkillHurtValueType", 77}});
  rows.add(3, 0, {{"FlyType", 1}, {"FlyHurtType", 7}});
  orv::test::LogCapture log;
  std::string fault;
  ASSERT_TRUE(rows.tables(&fault)) << fault;
  std::vector<std::string> named;
  for (const std::string& line : log.errors())
    if (line.find("without a rule") != std::string::npos) named.push_back(line);
  ASSERT_EQ(named.size(), 2u);
  EXPECT_NE(named[0].find("hero 2 skill 0"), std::string::npos) << named[0];
  for (const char* part : {"ckFirstTargetType 99", "ARangType 0", "getSkillHurtValueType 77"})
    EXPECT_NE(named[0].find(part), std::string::npos) << named[0];
  EXPECT_NE(named[1].find("FlyHurtType 7"), std::string::npos) << named[1];
}

struct BadRows : SkillBattle {
  // Hits dealt by one unit of the player's side.
  std::size_t hitsBy(int fmtIdx) const {
    std::size_t n = 0;
    for (const NBeHurt& h : heard.of<NBeHurt>()) n += h.APID == 1001 && h.AID == fmtIdx;
    return n;
  }
};

TEST_F(BadRows, AFirstTargetWithoutARuleRefusesTheSkillAndTheBattleGoesOn) {
  addMine(standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0}));
  addMine(standing(2, 2, {420, 150}));
  addTheirs(standing(10001, 1, {480, 150}, 1e6));
  skills.add(2, 0);
  skills.add(1, 0, {{"ckFirstTargetType", 99}});
  skills.add(1, 1, {{"ARangType", 99}});  // falls back to the target alone
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  frames(60);
  BHero& h = mine(1);
  EXPECT_EQ(h.normalSkill()->ckCanUse(false, true).code, BERR_target_nil);
  EXPECT_EQ(hitsBy(1), 0u);
  // Its side fights on: the other unit's plain attack lands.
  EXPECT_GT(hitsBy(2), 0u);
  EXPECT_TRUE(battle.running());
  BSkill& skill = *h.skill(1);
  ASSERT_EQ(skill.ckCanUse(true, true).code, 0);
  const BSkillFuncM::Area area = BSkillFuncM::getTarget(skill);
  ASSERT_EQ(area.units.size(), 1u);
  EXPECT_EQ(area.units[0], theirs(1).handle());
}

TEST_F(BadRows, AnEnergySkillWithoutATextRowIsNoSkillAndItsRequestIsRefused) {
  UnitBattleData me = standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0});
  me.MPSkill = {1};
  addMine(me);
  addTheirs(standing(10001, 1, {480, 150}, 1e6));
  skills.add(1, 0).add(10001, 0);  // no row for skill 1
  ASSERT_TRUE(enter());
  frames(2);
  BHero& h = mine(1);
  EXPECT_EQ(h.skill(1), nullptr);
  h.attr().addMP(MaxMP);
  FsmParams ask;
  ask.ManualFlag = true;
  h.dealEvent(EVENT_use_skill, &ask);
  const auto acks = heard.of<NUseSkillAck>();
  ASSERT_EQ(acks.size(), 1u);
  EXPECT_EQ(acks[0].ErrCode, BERR_skill_not_exist);
  frames(30);
  EXPECT_TRUE(battle.running());
  EXPECT_GT(hitsBy(1), 0u);
}

TEST_F(BadRows, AHookThatFaultsAtRunTimeDealsNothingAndIsLoggedOncePerRow) {
  addMine(standing(1, 1, {400, 150}));
  addMine(standing(2, 2, {400, 250}));
  addTheirs(standing(10001, 1, {480, 150}, 1e6));
  addTheirs(standing(10002, 2, {480, 250}, 1e6));
  // A list index out of range faults; an index inside it deals its value.
  const char* faulting = "local t = {5, 6} return t[targetIdx + 5], 1";
  skills.add(1, 0, {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", faulting}, {"IntType", 4}});
  skills.add(2, 0, {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", faulting}, {"IntType", 4}});
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return hitsBy(1) >= 3 && hitsBy(2) >= 3; }, 200));
  for (int f = 1; f <= 2; ++f) {
    BSkill& s = *mine(f).normalSkill();
    EXPECT_EQ(BSkillFuncM::getSkillHurtValue(s, 500, theirs(f), 1), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(theirs(f).attr().getCurHP(), 1e6);
  }
  std::size_t lines = 0;
  for (const std::string& line : log.errors())
    if (line.find("customSkillHurtValue") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 2u);  // one per row, not one per hit
}

// A unit of a model that neither skill table knows (a fixture's own) fights
// without skills, reaches one grid width and is told once as it is built.
TEST_F(BadRows, AUnitOfAModelWithoutRowsFightsWithoutSkillsAndIsToldOnce) {
  addMine(standing(1, 1, {400, 150}));
  UnitBattleData stranger = standing(10029, 1, {480, 150}, 1e6, {10, 10, 0, 0});
  stranger.MonsterID = 10001;
  addTheirs(stranger);
  skills.add(1, 0);
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  frames(60);
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                       std::string("hero 10029 has no skill rows: it fights without skills")),
            1);
  BHero& u = theirs(1);
  EXPECT_EQ(u.normalSkill(), nullptr);
  EXPECT_EQ(u.skill(1), nullptr);
  EXPECT_EQ(u.ARang(), SceneGridWidth);
  for (const NBeHurt& h : heard.of<NBeHurt>()) EXPECT_FALSE(h.APID == 0 && h.AID == 1);
  EXPECT_GT(hitsBy(1), 0u);
  EXPECT_TRUE(battle.running());
}

}  // namespace
}  // namespace orv::app::battle
