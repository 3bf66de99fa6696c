// Ground effects: which units each kind reaches, its first and later
// periods, a keep time shorter than a frame, the hold of 55 until its end,
// the fixed point of 73, no doer, and how a skill's records place them.
#include <gtest/gtest.h>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct GroundEffects : SkillBattle {
  GroundEffects() {
    ctx().buffKinds.add(HStatus_buff_1, &test::makeTestKind<HStatus_buff_1>);
    ctx().buffKinds.add(HStatus_buff_43, &test::makeTestKind<HStatus_buff_43>);
  }
  static UnitBattleData still(int id, int fmtIdx, BPos pos) {
    UnitBattleData u = standing(id, fmtIdx, pos, 100000);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // Heroes at 300 and 350, monsters at 400 and 900, all standing idle.
  void build(const MsgData& normal = MsgData::object()) {
    addMine(still(1, 1, {300, 150}));
    addMine(still(2, 2, {350, 150}));
    addTheirs(still(10001, 1, {400, 150}));
    addTheirs(still(10002, 2, {900, 150}));
    skills.add(1, 0, test::indexedDamage(normal));
    ASSERT_TRUE(enter());
    frames(1);
    heard.clear();
  }
  BSceneEffect* lay(int id, BPos at, double keep, double cd, EffectParams p, UnitHandle doer) {
    return ctx().scene.buff().addStatus(ctx(), id, keep, cd, at, doer, p);
  }
  static EffectParams params(double p1, double p2, double p3 = 0) {
    EffectParams p;
    p.p1 = p1;
    p.p2 = p2;
    p.p3 = p3;
    return p;
  }
  // The one-shot damage notices a ground kind sent, per unit.
  int hits(const BHero& u, int kind) const {
    int n = 0;
    for (const NSkillOnceEffect& e : heard.of<NSkillOnceEffect>())
      n += e.BuffID == kind && e.PID == u.getPID() && e.ID == u.getFIdx() ? 1 : 0;
    return n;
  }
};
// A battle of its own for each case of a table.
// Set beside others by its hash.
struct FreshGround final : GroundEffects {
  FreshGround() { battle.keepHashChain(true); }
  void TestBody() override {}
};

TEST_F(GroundEffects, EachKindReachesItsUnits) {
  struct Case {
    int kind;
    BPos at;
    std::array<bool, 4> hit;  // hero 1, hero 2, monster 1, monster 2
  };
  for (const Case c : {Case{50, {350, 150}, {true, true, true, false}}, Case{53, {350, 150}, {false, false, true, false}},
                       Case{68, {350, 150}, {false, false, true, false}},
                       Case{73, {10, 10}, {false, false, true, true}}}) {
    SCOPED_TRACE(c.kind);
    FreshGround t;
    t.build();
    const EffectParams p = c.kind == 73 ? t.params(100, 0) : t.params(100, 120, 1);
    BSceneEffect* e = t.lay(c.kind, c.at, 5, 1, p, t.mine(1).handle());
    ASSERT_NE(e, nullptr);
    if (c.kind == 73) {
      EXPECT_EQ(e->pos, (BPos{568, 150}));
    }
    t.frames(1);
    const BHero* units[] = {&t.mine(1), &t.mine(2), &t.theirs(1), &t.theirs(2)};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(t.hits(*units[i], c.kind), c.hit[i] ? 1 : 0) << i;
      EXPECT_EQ(units[i]->attr().getCurHP() < 100000, c.hit[i]) << i;
    }
  }
}

TEST_F(GroundEffects, FiftyStunsOnlyWithItsFirstBlast) {
  build();
  lay(50, {350, 150}, 5, 1, params(10, 120, 0.5), mine(1).handle());
  frames(1);
  EXPECT_EQ(mine(1).buff().statusCount(HStatus_buff_1), 1);  // the doer too
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_1), 1);
  ASSERT_TRUE(runUntil([&] { return hits(theirs(1), 50) == 2; }));
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_1), 0);
}

TEST_F(GroundEffects, ActionsFollowThePeriodAndTheKeepTime) {
  struct Case {
    double keep, cd;
    int actions;
  };
  // Shorter than a frame still acts once; a keep time of one period acts
  // again in the update that ends it.
  for (const Case c : {Case{0.01, 1, 1}, Case{1, 5, 1}, Case{1, 1, 2}, Case{2.05, 1, 3}}) {
    SCOPED_TRACE(testing::Message() << "keep " << c.keep << " cd " << c.cd);
    FreshGround t;
    t.build();
    t.lay(53, {400, 150}, c.keep, c.cd, t.params(10, 50), t.mine(1).handle());
    ASSERT_TRUE(t.runUntil([&] { return t.ctx().scene.buff().size() == 0; }, 200));
    EXPECT_EQ(t.hits(t.theirs(1), 53), c.actions);
    const auto told = t.heard.of<NChangeSceneStatus>();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].OpType, OPType_Add);
    EXPECT_EQ(told[1].OpType, OPType_Del);
  }
}

TEST_F(GroundEffects, FiftyFiveHoldsWhoComesNearUntilItEnds) {
  build();
  lay(55, {400, 150}, 3, 0.5, params(60, 0), mine(1).handle());
  frames(1);
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_43), 1);
  EXPECT_EQ(theirs(2).buff().statusCount(HStatus_buff_43), 0);
  EXPECT_EQ(mine(2).buff().statusCount(HStatus_buff_43), 0);  // its own side is spared
  // Out of the radius it stays held; one coming in is caught next period.
  place(theirs(1), {700, 150});
  place(theirs(2), {420, 150});
  frames(8);
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_43), 1);
  EXPECT_EQ(theirs(2).buff().statusCount(HStatus_buff_43), 1);
  ASSERT_TRUE(runUntil([&] { return ctx().scene.buff().size() == 0; }, 100));
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_43), 0);
  EXPECT_EQ(theirs(2).buff().statusCount(HStatus_buff_43), 0);
}

TEST_F(GroundEffects, WithoutADoerOnlyFiftyActs) {
  build();
  lay(53, {400, 150}, 5, 1, params(10, 50), kNoUnit);
  lay(73, {400, 150}, 5, 1, params(10, 0), kNoUnit);
  lay(50, {400, 150}, 5, 1, params(10, 50), kNoUnit);
  frames(1);
  EXPECT_EQ(hits(theirs(1), 53), 0);
  EXPECT_EQ(hits(theirs(1), 73), 0);
  EXPECT_EQ(hits(theirs(1), 50), 1);
}

TEST_F(GroundEffects, AGroundEffectCountsInTheBattleHash) {
  FreshGround a, b, c;
  for (FreshGround* t : {&a, &b, &c}) t->build();
  // Nobody within reach: only the time left differs.
  for (auto [t, keep] : {std::pair{&a, 3.0}, std::pair{&b, 4.0}, std::pair{&c, 3.0}}) {
    t->lay(53, {700, 40}, keep, 1, t->params(10, 10), t->mine(1).handle());
    t->frames(1);
  }
  EXPECT_EQ(a.battle.hash(), c.battle.hash());
  EXPECT_NE(a.battle.hash(), b.battle.hash());
}

TEST_F(GroundEffects, ASkillPlacesOneGroundRecordPerAttackUnlessItsAreaIsOfPoints) {
  const MsgData first = {{"buffID", 53}, {"keepTime", 4}, {"p1", 10}, {"p2", 50}};
  const MsgData second = {{"buffID", 68}, {"keepTime", 4}, {"p1", 10}, {"p2", 50}};
  // Two hits: once for the attack, or every record at each point.
  for (const auto& [area, placed] : {std::pair{0, 1}, std::pair{24, 4}}) {
    SCOPED_TRACE(area);
    FreshGround t;
    t.build({{"BuffParam1", first}, {"BuffParam2", second}, {"ARangType", area}});
    BSkill& normal = *t.mine(1).normalSkill();
    normal.flyHitPos = BPos{400, 150};
    normal.aHitEffect(&t.theirs(1), 1);
    normal.aHitEffect(&t.theirs(2), 2);
    EXPECT_EQ(t.ctx().scene.buff().size(), static_cast<std::size_t>(placed));
    const auto told = t.heard.of<NChangeSceneStatus>();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].Status, 53);
    EXPECT_EQ(told[0].Pos, (BPos{400, 150}));
    // The records are not status effects of the units hit.
    EXPECT_EQ(t.theirs(1).buff().heldCount(), 0u);
  }
}

}  // namespace
}  // namespace orv::app::battle
