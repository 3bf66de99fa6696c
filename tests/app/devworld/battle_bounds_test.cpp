// The world holds a reported hit to what its own fights of the same sides
// dealt: a plain blow to a few times the side's largest, a skill its fights
// saw cast to a few times that skill's largest, and an energy skill they
// never saw (its caster fell before it filled) to more, as such a skill
// deals several times a blow.
#include <gtest/gtest.h>

#include "world/handlers/BattleBounds.h"

namespace orv::devserver::world::battle_bound {
namespace {

namespace b = orv::app::battle;

b::EvidenceUnit hitter(double damage, int skill) {
  b::EvidenceUnit u;
  u.FIdx = 9;
  u.ALst.push_back({damage, skill, 10036});
  return u;
}

TEST(BattleBounds, AHitIsHeldToItsSkillsLargestWhereTheFightsSawItAndToMoreWhereTheyDidNot) {
  Capacity c;
  c.sideMaxHit = 1043;          // the side's plain blows
  // The unit at place 9: skill 0 its plain blow, skill 7 an energy skill
  // seen cast; skill 1 seen cast only by the unit at place 2.
  c.skillMaxHit = {{{9, 0}, 1043}, {{9, 7}, 2000}, {{2, 1}, 810}};
  struct Case {
    double damage;
    int skill;
    bool refused;
  };
  const Case cases[] = {
      {3129, 0, false},  // three times the largest blow
      {3130, 0, true},
      {6000, 7, false},  // three times the seen skill's largest
      {6001, 7, true},
      {4545, 1, false},  // a skill the fights never saw it cast: a boss's summon hit by an energy skill
      {8344, 1, false},
      {8345, 1, true},
      {1e9, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.damage) + " with skill " + std::to_string(k.skill));
    EXPECT_EQ(impossibleHit(c, {hitter(k.damage, k.skill)}).has_value(), k.refused);
  }
}

TEST(BattleBounds, TheSkillsLargestHitsSurviveTheRecordAndABrokenListIsRefused) {
  Capacity c;
  c.seconds = 90;
  c.sideMaxHit = 1043;
  c.skillMaxHit = {{{9, 0}, 1043}, {{9, 7}, 2000}};
  auto back = Capacity::fromJson(c.toJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->skillMaxHit, c.skillMaxHit);
  nlohmann::json older = c.toJson();
  older.erase("Skills");
  ASSERT_TRUE(Capacity::fromJson(older));
  EXPECT_TRUE(Capacity::fromJson(older)->skillMaxHit.empty());
  for (const nlohmann::json& bad : {nlohmann::json("x"), nlohmann::json::array({nlohmann::json::array({9, 7})}),
                                    nlohmann::json::array({nlohmann::json::array({9, int64_t{1} << 40, 5.0})}),
                                    nlohmann::json::array({nlohmann::json::array({9, 7, -1.0})})}) {
    nlohmann::json j = c.toJson();
    j["Skills"] = bad;
    EXPECT_FALSE(Capacity::fromJson(j)) << bad;
  }
}

}  // namespace
}  // namespace orv::devserver::world::battle_bound
