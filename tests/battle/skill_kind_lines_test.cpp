// The lines a unit's set-up logs for skill rows whose kind and mechanics
// disagree: a rate passive that would always fire, and an energy skill that
// is no active skill.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

std::size_t linesWith(const orv::test::LogCapture& log, const std::string& text) {
  return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

struct KindLines : SkillBattle {};

TEST_F(KindLines, ARatePassiveOfRateOneHundredIsLoggedOnceAndStillWorks) {
  orv::test::LogCapture log;
  addMine(standing(1, 1, {400, 150}, 1000, {1, 1, 0, 0}));
  addTheirs(standing(10001, 1, {480, 150}, 1e7));
  skills.add(1, 1, {{"Event", 0}, {"Rate", 100}}, {{"IsPassive", 1}})
      .add(1, 2, {{"Event", 0}, {"Rate", 99}}, {{"IsPassive", 1}});
  ASSERT_TRUE(enter());
  frames(3);
  EXPECT_EQ(linesWith(log, "!!! hero 1 skill 1 IsPassive and Event Rate not match !!!"), 1u);
  EXPECT_EQ(linesWith(log, "skill 2 IsPassive and Event Rate not match"), 0u);
  ASSERT_NE(mine(1).skill(1), nullptr);
  EXPECT_EQ(mine(1).skill(1)->isPassive(), 1);
}

TEST_F(KindLines, AnEnergySkillThatIsNoActiveSkillIsDroppedWithItsLine) {
  orv::test::LogCapture log;
  UnitBattleData hero = standing(1, 1, {400, 150}, 1000, {1, 1, 0, 0});
  hero.MPSkill = {2, 1};
  addMine(hero);
  addTheirs(standing(10001, 1, {480, 150}, 1e7));
  skills.add(1, 1, {}, {{"IsPassive", 0}}).add(1, 2, {{"Event", 0}, {"Rate", 10}}, {{"IsPassive", 1}});
  ASSERT_TRUE(enter());
  frames(1);
  EXPECT_EQ(linesWith(log, "hero 1 skill 2 is not mp type !!!"), 1u);
  EXPECT_EQ(linesWith(log, "skill 1 is not mp type"), 0u);
}

}  // namespace
}  // namespace orv::app::battle
