// Projectiles: their launch point and frame count, arrival, piercing hits,
// the lengths of fly types and a speed that would never arrive.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

// Units of models without a body row (100 by 100), so that the launch
// shift and the aim's raise are the same 50 px; each fields a plain monster
// row under its model.
struct FlyBase : SkillBattle {
  static UnitBattleData bodiless(int id, int fmtIdx, BPos pos, double hp) {
    UnitBattleData u = standing(id, fmtIdx, pos, hp);
    u.MonsterID = 10001;
    return u;
  }
  UnitBattleData still(int id, int fmtIdx, BPos pos) {
    UnitBattleData u = bodiless(id, fmtIdx, pos, 1e6);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  void shooter(BPos at, MsgData normal) {
    addMine(bodiless(10029, 1, at, 10000));
    normal["FlyType"] = normal.value("FlyType", 1);
    skills.add(10029, 0, normal);
  }
};
struct Fly : FlyBase {};
// One more battle inside a test (a case of a table).
struct FlyRun final : FlyBase {
  void TestBody() override {}
};

TEST_F(Fly, AStartWithin5PxOfItsAimArrivesInItsFirstFrameWithoutAMove) {
  // Lowered 20 px at launch, the start ends 0.1 px below the raised aim:
  // out of the body (450, 180), pulled back 19.9 px at 32.6 degrees, and
  // kept from passing the aim's x.
  shooter({400, 150}, {{"ARang", 200}, {"FlyPos", {{"y", -20}}}});
  addTheirs(still(10027, 1, {403, 150}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NAddFlyItem>().empty(); }, 24));
  const auto added = heard.of<NAddFlyItem>();
  EXPECT_EQ(added[0].SPos.x, 403);
  EXPECT_NEAR(added[0].SPos.y, 199.89, 0.01);
  EXPECT_EQ(added[0].EPos, (BPos{403, 200}));
  EXPECT_EQ(added[0].RNCN, 2);
  EXPECT_TRUE(heard.of<NChangePosFlyItem>().empty());
  ASSERT_EQ(heard.of<NDelFlyItem>().size(), 1u);
  EXPECT_EQ(heard.timesOf<NDelFlyItem>()[0], heard.timesOf<NAddFlyItem>()[0]);
  EXPECT_EQ(heard.of<NBeHurt>().size(), 1u);
}

TEST_F(Fly, TheFrameCountIsTheFlightOverOneFramesTravelAndAtLeast2) {
  struct Case {
    double targetX;
    int speed;
    bool twoFrames;
  };
  const Case cases[] = {{700, 600, false}, {1000, 300, false}, {700, 6000, true}, {520, 600, true}};
  for (const Case& c : cases) {
    FlyRun t;
    t.shooter({400, 150}, {{"ARang", 700}, {"FlySpeed", c.speed}});
    t.addTheirs(t.still(10027, 1, {c.targetX, 150}));
    ASSERT_TRUE(t.enter());
    ASSERT_TRUE(t.runUntil([&] { return !t.heard.of<NAddFlyItem>().empty(); }, 24));
    const NAddFlyItem a = t.heard.of<NAddFlyItem>()[0];
    const double frames = getPointDis(a.SPos, a.EPos) / (c.speed * BattleLogicFrameInteval);
    EXPECT_EQ(frames < 2, c.twoFrames) << c.targetX << " " << c.speed;
    EXPECT_DOUBLE_EQ(a.RNCN, c.twoFrames ? 2 : frames) << c.targetX << " " << c.speed;
  }
}

TEST_F(Fly, APiercingShotHitsEachEnemyInItsBoxOnceAndNoneBehindItsLaunch) {
  shooter({400, 150}, {{"FlyHurtType", 4}, {"ARang", 300}});
  setup.side1.HeroIf[0].Attr2.AtkSpeed = 20;  // one shot in the time of its flight
  addTheirs(still(10027, 1, {450, 150}));  // the target, the nearest
  addTheirs(still(10028, 2, {800, 170}));
  addTheirs(still(10051, 3, {1000, 130}));
  addTheirs(still(10052, 4, {300, 150}));  // behind the shooter's x
  addTheirs(still(10053, 5, {800, 250}));  // off its row
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NDelFlyItem>().empty(); }, 240));
  std::vector<int> hit(6, 0);
  for (const NBeHurt& h : heard.of<NBeHurt>()) ++hit[static_cast<std::size_t>(h.ID)];
  EXPECT_EQ(hit, (std::vector<int>{0, 1, 1, 1, 0, 0}));
}

TEST_F(Fly, AFlyTypeWithoutAnEntryIs120LongAndNoneCountsAsMoreThan250) {
  const std::pair<int, double> lengths[] = {{1, 110}, {2, 95}, {29, 95}, {4, 200}, {17, 60}, {23, 30}, {39, 240},
                                            {20, 250}, {21, 250}, {30, 250}, {10, 120}, {999, 120}, {0, 120}};
  for (const auto& [type, len] : lengths) EXPECT_EQ(flyID2Len(type), len) << type;
}

TEST_F(Fly, ASteepLaunchIsPulledBackByItsTypesLength) {
  // From (400, 150) to a point 45 degrees up and to the right: the shift is
  // half the length (45 / 90 x L / 2), back along x and towards the aim in y.
  for (const auto& [type, len] : {std::pair{10, 120.0}, std::pair{20, 250.0}}) {
    FlyRun t;
    t.addMine(t.bodiless(10029, 1, {400, 150}, 10000));
    t.addTheirs(t.still(10027, 1, {700, 150}));
    t.skills.add(10029, 0, {{"FlyType", type}});
    ASSERT_TRUE(t.enter());
    BSkill* s = t.mine(1).normalSkill();
    FlyLaunch l;
    l.flyType = type;
    l.speed = 600;
    l.shooter = t.mine(1).handle();
    l.targetPoint = BPos{700, 500};  // kept within the field: y 300
    l.launcher = s->handle();
    BFlyItem* item = t.ctx().scene.flyItems().addFlyItem(l);
    ASSERT_TRUE(item);
    // Out of the body: (450, 200); the aim (700, 300) lies at atan(100 / 250).
    const double a = std::atan(100.0 / 250) * 180 / 3.14159265358979323846;
    const double d = a / 90 * len / 2;
    EXPECT_NEAR(item->getPos().x, 450 - d, 1e-9) << type;
    EXPECT_NEAR(item->getPos().y, 200 + d, 1e-9) << type;
  }
}

TEST_F(Fly, AProjectileOfSpeed0LandsInItsFirstUpdateWithOneLogLine) {
  shooter({400, 150}, {{"ARang", 400}, {"FlySpeed", 0}});
  addTheirs(still(10027, 1, {700, 150}));
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NDelFlyItem>().empty(); }, 24));
  const auto added = heard.of<NAddFlyItem>();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].RNCN, 2);
  EXPECT_TRUE(heard.of<NChangePosFlyItem>().empty());
  EXPECT_EQ(heard.timesOf<NDelFlyItem>()[0], heard.timesOf<NAddFlyItem>()[0]);
  EXPECT_EQ(heard.of<NBeHurt>().size(), 1u);
  int lines = 0;
  for (const std::string& l : log.lines()) lines += l == "projectile of hero 10029 skill 0 has speed 0: it lands at once";
  EXPECT_EQ(lines, 1);
  // Not a number is refused the same way.
  BSkill* s = mine(1).normalSkill();
  FlyLaunch l;
  l.speed = std::numeric_limits<double>::quiet_NaN();
  l.shooter = mine(1).handle();
  l.targetPoint = BPos{900, 150};
  l.launcher = s->handle();
  ctx().scene.flyItems().addFlyItem(l);
  EXPECT_EQ(heard.of<NAddFlyItem>().back().RNCN, 2);
  const std::size_t before = heard.of<NDelFlyItem>().size();
  frames(1);
  EXPECT_EQ(heard.of<NDelFlyItem>().size(), before + 1);
}

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

// A projectile lands with its cast's data after its caster fell: it still
// hurts, and the dead caster drains no life (nor is a heal of the dead
// tried and logged).
TEST_F(Fly, AShotLandingAfterItsCasterFellHurtsAndTheDeadCasterDrainsNothing) {
  shooter({400, 150}, {{"ARang", 700}, {"FlySpeed", 150}});
  setup.side1.HeroIf[0].Attr3.VampireLvl = 1000;
  addMine(still(10027, 2, {100, 40}));  // the side stands on after the caster falls
  addTheirs(still(10027, 1, {1000, 150}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NAddFlyItem>().empty(); }, 48));
  ASSERT_TRUE(heard.of<NDelFlyItem>().empty());
  orv::test::LogCapture log;
  mine(1).attr().killMyself();
  ASSERT_TRUE(runUntil([&] { return !heard.of<NDelFlyItem>().empty(); }, 200));
  std::size_t targetHits = 0;
  for (const NBeHurt& h : heard.of<NBeHurt>()) targetHits += h.PID == 0;
  EXPECT_EQ(targetHits, 1u);
  EXPECT_EQ(mine(1).attr().getCurHP(), 0);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("addHP hero is dead"), std::string::npos) << line;
}

}  // namespace
}  // namespace orv::app::battle
