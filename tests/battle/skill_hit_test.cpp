// The hit of one unit (miss, extra hit, hate), bouncing chains and their
// target indexes, and the birth points of summons.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct Hits : SkillBattle {
  // The damage dealt to each unit, in order: (side id, formation index, value).
  struct Hurt {
    // Side and formation index of the unit that was hurt, not of the attacker: the monsters are on
    // side 0, the heroes on side 1001.
    int64_t pid;
    int id;
    double value;
    // Lets a test compare a whole hit at once. The value is compared exactly, which works because
    // the damages checked this way are whole numbers.
    bool operator==(const Hurt&) const = default;
  };
  // Rebuilt from the heard notices on each call, so it grows as frames run and starts again from
  // nothing after heard.clear().
  std::vector<Hurt> hurts() const {
    std::vector<Hurt> out;
    for (const NBeHurt& h : heard.of<NBeHurt>()) out.push_back(Hurt{h.PID, h.ID, h.Value});
    return out;
  }
  // Attack speed 0 keeps the unit from hitting back, and 1e6 HP lets it outlive the hits of a
  // test.
  UnitBattleData still(int id, int fmtIdx, BPos pos) {
    UnitBattleData u = standing(id, fmtIdx, pos, 1e6);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
};

TEST_F(Hits, AMissNamesTheMissedUnitFirstAndLeavesNoDamageEffectOrHate) {
  addMine(standing(1, 1, {400, 150}));
  addMine(still(2, 2, {420, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  skills.add(1, 0, {{"AttackHateValue", 50}});
  ASSERT_TRUE(enter());
  frames(3);
  BHero& caster = mine(1);
  BHero& foe = theirs(1);
  // The hit is applied by a direct call with no frame in between, so whatever is heard after the
  // clear comes from that one hit.
  BSkill* normal = caster.normalSkill();
  // The invincible mark is counted: each +1 here needs its own -1 before the unit can be hurt
  // again.
  foe.buff().cInvincibleRef(1);
  heard.clear();
  const double hp = foe.attr().getCurHP();
  // Hate is compared with this reading and not with 0, so hate gathered in the first three frames
  // does not matter.
  const double hate = foe.hateEntry(caster.handle())->AttackV;
  normal->aHitEffect(&foe, 1);
  const auto misses = heard.of<NMiss>();
  ASSERT_EQ(misses.size(), 1u);
  // PID and ID name the unit that was missed (side 0, index 1); APID and AID name the attacker
  // (side 1001, index 1).
  EXPECT_EQ(misses[0].PID, 0);
  EXPECT_EQ(misses[0].ID, 1);
  EXPECT_EQ(misses[0].APID, 1001);
  EXPECT_EQ(misses[0].AID, 1);
  EXPECT_TRUE(heard.of<NBeHurt>().empty());
  EXPECT_EQ(foe.attr().getCurHP(), hp);
  EXPECT_EQ(foe.hateEntry(caster.handle())->AttackV, hate);
  // An invincible unit of the caster's own side is not missed.
  mine(2).buff().cInvincibleRef(1);
  EXPECT_FALSE(BSkillFuncM::ckAttackMiss(*normal, mine(2)));
  // Once it may be hurt again, the hit lands and its hate is added.
  foe.buff().cInvincibleRef(-1);
  normal->aHitEffect(&foe, 1);
  EXPECT_EQ(heard.of<NBeHurt>().size(), 1u);
  // Only the direction is checked, since this row fixes no damage. The hate is exact:
  // AttackHateValue 50 on top of the earlier reading.
  EXPECT_LT(foe.attr().getCurHP(), hp);
  EXPECT_EQ(foe.hateEntry(caster.handle())->AttackV, hate + 50);
}

TEST_F(Hits, AnExtraHitDealsTheSameDamageAgainWithItsPrompt) {
  // The kind has to be registered before addStatus below asks for a status of it.
  ctx().buffKinds.add(HStatus_buff_58, &test::makeExtraHit);
  addMine(standing(1, 1, {400, 150}));
  addTheirs(still(10001, 1, {480, 150}));
  skills.add(1, 0);
  ASSERT_TRUE(enter());
  frames(3);
  ASSERT_TRUE(mine(1).buff().addStatus(std::nullopt, HStatus_buff_58, 100));
  heard.clear();
  mine(1).normalSkill()->aHitEffect(&theirs(1), 1);
  const auto hits = heard.of<NBeHurt>();
  // One call gives two notices: the hit itself, then its repeat with the same value.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_GT(hits[0].Value, 0);
  EXPECT_EQ(hits[1].Value, hits[0].Value);
  // Only the first `count` entries of the id buffer are filled, so the rest must stay out of the
  // comparison.
  auto prompts = [](const NBeHurt& h) { return std::vector<int>(h.PL.ids.begin(), h.PL.ids.begin() + h.PL.count); };
  EXPECT_EQ(prompts(hits[0]), std::vector<int>{});
  EXPECT_EQ(prompts(hits[1]), std::vector<int>{ShowPromptID_ExtHurt});
}

TEST_F(Hits, EveryHitOfAMustCritSkillIsCriticalWithoutAnyCritRating) {
  addMine(standing(1, 1, {400, 150}));
  // The two pairs stand 200 apart in y, so that each hero has a monster of its own beside it.
  addMine(standing(2, 2, {400, 350}));
  addTheirs(still(10001, 1, {480, 150}));
  addTheirs(still(10002, 2, {480, 350}));
  skills.add(1, 0, {{"MustCritFlag", 1}});
  skills.add(2, 0);  // no crit rating: never critical
  ASSERT_TRUE(enter());
  // Sorts hits by attacker, not by victim, so the result holds whichever monster a hero picks.
  auto hitsBy = [&](int id) {
    std::vector<NBeHurt> out;
    for (const NBeHurt& h : heard.of<NBeHurt>())
      if (h.APID == 1001 && h.AID == id) out.push_back(h);
    return out;
  };
  ASSERT_TRUE(runUntil([&] { return hitsBy(1).size() >= 3 && hitsBy(2).size() >= 3; }, 200));
  for (const NBeHurt& h : hitsBy(1)) EXPECT_TRUE(h.Cirt);
  for (const NBeHurt& h : hitsBy(2)) EXPECT_FALSE(h.Cirt);
  EXPECT_GT(hitsBy(1)[0].Value, hitsBy(2)[0].Value);
}

TEST_F(Hits, AProjectileOfASkillRetiredByATransformationLandsWithTheDataItCarries) {
  // The target is 400 away, within the range of 500, and at speed 100 the shot is still in the air
  // when the form changes.
  addMine(standing(1, 1, {300, 150}));
  addTheirs(still(10001, 1, {700, 150}));
  // A slow shot of 777, and the new form's normal attack of 5.
  skills.add(1, 0, {{"FlyType", 1}, {"FlySpeed", 100}, {"ARang", 500}, {"getSkillHurtValueType", 5},
                    {"customSkillHurtValue", "return 777, 0"}, {"IntType", 4}});
  // Rows of id 2, which the caster takes up once transb(2) has run.
  skills.add(2, 0, {{"ARang", 500}, {"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return 5, 0"},
                    {"IntType", 4}, {"PreTime", 12}});
  ASSERT_TRUE(enter());
  // The transformation must wait until the shot exists; before that there would be no projectile
  // carrying the old data.
  ASSERT_TRUE(runUntil([&] { return !heard.of<NAddFlyItem>().empty(); }, 60));
  BHero& caster = mine(1);
  // This pointer is read again after the change, so the retired skill must stay alive beyond its
  // replacement.
  BSkill* old = caster.normalSkill();
  caster.transb(2);
  EXPECT_TRUE(old->retired());
  ASSERT_NE(caster.normalSkill(), old);
  EXPECT_FALSE(caster.normalSkill()->retired());
  // The shot in flight lands once with its 777; every other hit is the new form's.
  auto count = [&](double value) {
    // The comparison adds 1 for each match. Exact equality is enough, as both damages are flat
    // constants from the hooks.
    std::size_t n = 0;
    for (const Hurt& h : hurts()) n += h.value == value;
    return n;
  };
  ASSERT_TRUE(runUntil([&] { return count(777) > 0; }, 120));
  // Time for a wrong second landing of the old shot to show up before the counts are checked.
  frames(60);
  EXPECT_EQ(count(777), 1u);
  EXPECT_GT(count(5), 0u);
  // The two counts make up all hits, so no hit has a value that mixes old and new data.
  EXPECT_EQ(count(777) + count(5), hurts().size());
}

TEST_F(Hits, ABounceOfThreeHitsBetweenTwoUnitsHitsABAWithIndexes1To3) {
  addMine(standing(10003, 1, {400, 150}));
  addTheirs(still(10001, 1, {600, 150}));
  addTheirs(still(10002, 2, {700, 150}));
  // Damage is 100 times the hit's index, so each value tells its place in the chain: 100, 200, 300
  // for the three hits of FlyP1 3.
  skills.add(10003, 0, test::indexedDamage({{"FlyType", 3}, {"FlyHurtType", 5}, {"FlyP1", 3}, {"ARang", 300}}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return hurts().size() >= 3; }, 120));
  // Gives a fourth leg, if there were one, time to land.
  frames(24);
  std::vector<Hurt> got = hurts();
  // Cut to four at most. The min matters when only three hits came: a plain resize to 4 would
  // append an empty hit.
  got.resize(std::min<std::size_t>(got.size(), 4));
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], (Hurt{0, 1, 100}));
  EXPECT_EQ(got[1], (Hurt{0, 2, 200}));
  EXPECT_EQ(got[2], (Hurt{0, 1, 300}));
  // It stops there: a fourth hit can only be the next cast's first.
  if (got.size() > 3) {
    // A chain that went on would deal 400 here; 100 is index 1, the start of a new cast.
    EXPECT_EQ(got[3].value, 100);
  }
}

TEST_F(Hits, ABounceOfFlyP10StopsAfterItsFirstHit) {
  addMine(standing(10003, 1, {400, 150}));
  addTheirs(still(10001, 1, {600, 150}));
  addTheirs(still(10002, 2, {700, 150}));
  // A count of 0 does not suppress the attack: the first hit lands and no further leg is launched.
  skills.add(10003, 0, test::indexedDamage({{"FlyType", 3}, {"FlyHurtType", 5}, {"FlyP1", 0}, {"ARang", 300}}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !hurts().empty(); }, 120));
  // Kept short, because the next normal attack would raise both counts below.
  frames(12);
  EXPECT_EQ(hurts().size(), 1u);
  EXPECT_EQ(heard.of<NAddFlyItem>().size(), 1u);
}

TEST_F(Hits, ABounceWithoutAHitCountHitsSevenTimes) {
  addMine(standing(10003, 1, {400, 150}));
  addTheirs(still(10001, 1, {600, 150}));
  addTheirs(still(10002, 2, {700, 150}));
  // A null FlyP1 is not the same as 0: it leaves the count open, and the chain then runs to seven
  // hits.
  skills.add(10003, 0,
             test::indexedDamage({{"FlyType", 3}, {"FlyHurtType", 5}, {"FlyP1", nullptr}, {"ARang", 300}}));
  ASSERT_TRUE(enter());
  // Chains of later casts overlap the first; each hit names its index.
  ASSERT_TRUE(runUntil([&] { return hurts().size() >= 20; }, 600));
  std::vector<double> values;
  for (const Hurt& h : hurts()) values.push_back(h.value);
  // Index 7 deals 700 and an eighth hit would deal 800, so the maximum shows where chains end. Two
  // values of 700 show that more than one chain got that far.
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 700);
  EXPECT_GE(std::count(values.begin(), values.end(), 700), 2);
}

TEST_F(Hits, AChainCrossesAnEnemyTurnedInvincibleWithAMissAndGoesOnAtIndex2) {
  // Only the first monster, 120 away, is within the range of 150; the others are 220 and 320 away.
  // The chain therefore has to start at unit 1.
  addMine(standing(10003, 1, {480, 150}));
  addTheirs(still(10001, 1, {600, 150}));
  addTheirs(still(10002, 2, {700, 150}));
  addTheirs(still(10004, 3, {800, 150}));
  // Slow enough to turn the first unit invincible while it flies.
  skills.add(10003, 0, test::indexedDamage({{"FlyType", 3}, {"FlyHurtType", 3}, {"ARang", 150}, {"FlySpeed", 100}}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NAddFlyItem>().empty(); }, 120));
  theirs(1).buff().cInvincibleRef(1);  // while the first leg flies
  ASSERT_TRUE(runUntil([&] { return hurts().size() >= 2; }, 120));
  const auto misses = heard.of<NMiss>();
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0].ID, 1);
  const std::vector<Hurt> got = hurts();
  // The missed unit used up index 1: the next one takes 200, not 100.
  EXPECT_EQ(got[0], (Hurt{0, 2, 200}));
  EXPECT_EQ(got[1], (Hurt{0, 3, 300}));
  // The miss came first.
  std::size_t missAt = 0, firstHurtAt = 0;
  for (std::size_t i = 0; i < heard.got.size(); ++i) {
    if (std::holds_alternative<NMiss>(heard.got[i].notice) && !missAt) missAt = i + 1;
    if (std::holds_alternative<NBeHurt>(heard.got[i].notice) && !firstHurtAt) firstHurtAt = i + 1;
  }
  EXPECT_LT(missAt, firstHurtAt);
}

TEST_F(Hits, BirthPointsScatterAroundThePreviousOneAndKind5StepsTheCasterBackToTheEdge) {
  addMine(standing(1, 1, {400, 150}));
  addMine(standing(2, 2, {50, 100}));
  addTheirs(still(10001, 1, {700, 150}));
  skills.add(1, 0).add(2, 0);
  ASSERT_TRUE(enter());
  frames(3);
  BHero& caster = mine(1);
  BSkill* skill = caster.normalSkill();
  // Kind 0 gives the caster's own position and a sign of 0, as no direction has been chosen yet.
  const auto [first, none] = skill->getCallerBirthPos(caster, 0);
  EXPECT_EQ(first, caster.getPos());
  EXPECT_EQ(none, 0);
  // Without a sign the call picks up or down itself and returns the choice. Passing it on keeps
  // later points on the same side.
  const auto [second, ySign] = skill->getCallerBirthPos(caster, first, std::nullopt);
  const auto [third, sameSign] = skill->getCallerBirthPos(caster, second, ySign);
  EXPECT_EQ(sameSign, ySign);
  for (const auto& [from, to] : {std::pair{first, second}, std::pair{second, third}}) {
    // x may go either way, so its size is checked; y is multiplied by the sign to make it
    // positive. From (400, 150) with sign -1, the new y lies above 90 and up to 120.
    const double dx = std::fabs(to.x - from.x), dy = (to.y - from.y) * ySign;
    EXPECT_GE(dx, 10);
    EXPECT_LT(dx, 30);
    EXPECT_GE(dy, 30);
    EXPECT_LT(dy, 60);
  }
  // Facing its target on the right, the unit at x 50 steps back 100: to the edge.
  BHero& back = mine(2);
  // The target at x 700 sets the facing, and with it which way "back" is.
  back.changeTarget(theirs(1).handle());
  const auto [front, unused] = back.normalSkill()->getCallerBirthPos(back, 5);
  (void)unused;
  // The call both returns a point and moves the caster. The point is 100 ahead of the old place,
  // 50 + 100 = 150; the caster goes to 50 - 100 = -50, held at 0.
  EXPECT_EQ(front, (BPos{150, 100}));
  EXPECT_EQ(back.getPos(), (BPos{0, 100}));
}

}  // namespace
}  // namespace orv::app::battle
