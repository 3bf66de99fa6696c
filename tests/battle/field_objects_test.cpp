// The stage's field objects: what an empty layout gives, slots with
// missing parameters, buff zones on both sides, the barrier's aiming cells,
// the hit rule and fall of a barrier, towers of zero and two targets, a trap
// whose period is shorter than its phases and a chained tower shot.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillBattle.h"
#include "app/battle/field/BHPFieldObj.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

// A stand-in for the slow status: lowers movement and attack speed by p1
// and p2 percent of their values when it first runs, and gives them back.
class SlowKind final : public BBuff {
 public:
  SlowKind() : BBuff(HStatus_buff_11) {}
  std::optional<bool> effect() override {
    if (effectNum() == 0) {
      BHeroAttr& a = bearer().attr();
      mv_ = a.getAttr(Attr_MvSpeed) * params().p1 / 100;
      atk_ = a.getAttr(Attr_AtkSpeed) * params().p2 / 100;
      a.decAttr(Attr_MvSpeed, mv_);
      a.decAttr(Attr_AtkSpeed, atk_);
    }
    return true;
  }
  void onClrEffect() override {
    bearer().attr().addAttr(Attr_MvSpeed, mv_);
    bearer().attr().addAttr(Attr_AtkSpeed, atk_);
  }

 private:
  double mv_ = 0, atk_ = 0;
};

props::FieldSlotParams slotParams(int fbid, double keepTime, std::optional<double> cd, props::FieldKindParams kind) {
  props::FieldSlotParams p;
  p.FBID = fbid;
  p.KeepTime = keepTime;
  p.CD = cd;
  p.Params = kind;
  return p;
}

// A slot of a type: kind, size and phase frames as the type rows give them.
FieldSlot slot(int fieldId, int kind, int row, int column, int rows, int columns, int hp = 0,
               std::optional<props::FieldSlotParams> params = std::nullopt, int pre = 1, int last = 1) {
  FieldSlot f{fieldId, kind, row, column, rows, columns};
  f.HP = hp;
  f.Params = params;
  f.Width = 233;
  f.Hight = 269;
  f.PreTime = pre;
  f.LastTime = last;
  return f;
}

BPos centre(int row, int column) { return BPos{(column - 0.5) * SceneGridWidth, (row - 0.5) * SceneGridHight}; }

struct FieldObjects : SkillBattle {
  FieldObjects() { ctx().buffKinds.add(HStatus_buff_11, [] { return std::unique_ptr<BBuff>(new SlowKind); }); }

  // A unit that stands and never attacks.
  static UnitBattleData still(int id, int fmtIdx, BPos pos) {
    UnitBattleData u = standing(id, fmtIdx, pos, 10000);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // Side 1's unit 1 and side 2's units from 1 up, at the points given.
  void sides(const std::vector<BPos>& theirs, BPos mineAt = {60, 275}) {
    addMine(still(1, 1, mineAt));
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      const int idx = static_cast<int>(i) + 1;
      addTheirs(still(10000 + idx, idx, theirs[i]));
    }
  }
  bool enterAndSettle() {
    if (!enter()) return false;
    frames(3);
    heard.clear();
    return true;
  }
  template <class T>
  std::vector<T> fromField() const {
    std::vector<T> out;
    for (const T& n : heard.of<T>())
      if (n.PID == FK_PID) out.push_back(n);
    return out;
  }
  // Hits dealt by the field to a unit.
  int fieldHitsOn(const BHero& u) const {
    int n = 0;
    for (const NBeHurt& h : heard.of<NBeHurt>())
      n += h.APID == FK_PID && h.PID == u.getPID() && h.ID == u.getFIdx() ? 1 : 0;
    return n;
  }
};

TEST_F(FieldObjects, AnEmptyLayoutMakesNothingAndTellsNothing) {
  props::FieldKindParams zone;
  zone.p1 = 100;
  const FieldSceneLayout layouts[] = {
      FieldSceneLayout{},
      // Every field of a slot set but its type id: still an empty slot.
      [&] {
        FieldSceneLayout l;
        for (auto& s : l.slots) s = slot(0, FK_Buff, 2, 5, 2, 2, 50, slotParams(101, 100, 1, zone));
        return l;
      }(),
  };
  for (std::size_t i = 0; i < std::size(layouts); ++i) {
    setup = BattleSetup{};
    setup.side1.PlayerID = 1001;
    setup.params.PvpType = EPVP_PVEIns;
    setup.field = layouts[i];
    sides({{400, 75}});
    ASSERT_TRUE(enter()) << "layout " << i;
    place(mine(1), centre(2, 5));
    frames(30);
    for (int s = 1; s <= 4; ++s) {
      EXPECT_FALSE(ctx().fieldBuff.get(s)) << "layout " << i;
      EXPECT_FALSE(ctx().fieldTrap.get(s)) << "layout " << i;
      EXPECT_FALSE(ctx().fieldTower.get(s)) << "layout " << i;
      EXPECT_FALSE(ctx().hpField.getHPField(s)) << "layout " << i;
    }
    EXPECT_TRUE(heard.of<NFieldRemove>().empty()) << "layout " << i;
    EXPECT_TRUE(heard.of<NHurtBar>().empty()) << "layout " << i;
    EXPECT_TRUE(heard.of<NBuffHPEffect>().empty()) << "layout " << i;
    EXPECT_TRUE(fromField<NPreAttack>().empty()) << "layout " << i;
    EXPECT_EQ(ctx().evidence.MyIf.size(), 1u) << "layout " << i;
    heard.clear();
  }
}

TEST_F(FieldObjects, ASlotWithoutAPeriodLogsParamsIsNilYetItsHitPointsStillMakeABarrier) {
  struct Case {
    int fieldId, kind, fbid, hp;
    const char* line;
  };
  const Case cases[] = {
      {51, FK_Buff, 101, 40, "BFieldBuff addBuff[101] params is nil"},
      {81, FK_Trap, 201, 40, "BFieldTrap addTrap[201] params is nil"},
      {91, FK_Tower, 301, 40, "BFieldTower addTower[301] params is nil"},
      {91, FK_Tower, 301, 0, "BFieldTower addTower[301] params is nil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    setup = BattleSetup{};
    setup.side1.PlayerID = 1001;
    setup.params.PvpType = EPVP_PVEIns;
    props::FieldKindParams kind;
    kind.p1 = 5;
    setup.field.slots[2] = slot(c.fieldId, c.kind, 2, 8, 2, 2, c.hp, slotParams(c.fbid, 30, std::nullopt, kind));
    sides({{900, 75}});
    orv::test::LogCapture log;
    ASSERT_TRUE(enter());
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_FALSE(ctx().fieldBuff.get(3) || ctx().fieldTrap.get(3) || ctx().fieldTower.get(3));
    BHPFieldObj* bar = ctx().hpField.getHPField(3);
    ASSERT_EQ(bar != nullptr, c.hp > 0);
    if (!bar) continue;
    EXPECT_EQ(bar->getPID(), FK_PID);
    EXPECT_EQ(bar->getFIdx(), 3);
    EXPECT_EQ(bar->attr().getCurHP(), c.hp);
    // The barrier joins the first side's evidence after its units.
    ASSERT_EQ(ctx().evidence.MyIf.size(), 2u);
    EXPECT_EQ(ctx().evidence.MyIf[1].FIdx, 3);
    EXPECT_EQ(ctx().evidence.MyIf[1].HP, c.hp);
  }
}

TEST_F(FieldObjects, ZonesActOnBothSidesOnEnteringAndThenOncePerPeriod) {
  struct Case {
    int kindId;
    double value;  // told per effect
  };
  for (const Case& c : {Case{101, 200}, Case{102, -200}}) {
    SCOPED_TRACE(c.kindId);
    setup = BattleSetup{};
    setup.side1.PlayerID = 1001;
    setup.params.PvpType = EPVP_PVEIns;
    props::FieldKindParams kind;
    kind.p1 = 200;
    setup.field.slots[0] = slot(63, FK_Buff, 2, 5, 4, 4, 0, slotParams(c.kindId, 100, 1, kind));
    sides({{900, 75}});
    ASSERT_TRUE(enterAndSettle());
    BHero* units[] = {&mine(1), &theirs(1)};
    for (BHero* u : units) u->attr().decHP(500);
    const double t0 = time();
    place(mine(1), centre(2, 5));
    place(theirs(1), centre(5, 8));
    auto told = heard.of<NBuffHPEffect>();
    ASSERT_EQ(told.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(told[i].PID, units[i]->getPID());
      EXPECT_EQ(told[i].ID, 1);
      EXPECT_EQ(told[i].BID, c.kindId);
      EXPECT_EQ(told[i].Cur, 9500);
      EXPECT_EQ(told[i].Value, c.value);
      EXPECT_EQ(units[i]->attr().getCurHP(), 9500 + c.value);
    }
    // A step within the zone leaves and re-enters it: the period still holds.
    place(mine(1), centre(3, 6));
    EXPECT_EQ(heard.of<NBuffHPEffect>().size(), 2u);
    ASSERT_TRUE(runUntil([&] { return heard.of<NBuffHPEffect>().size() == 4; }, 20));
    // The first frame at least a period after the entry.
    const double again = heard.timesOf<NBuffHPEffect>()[2];
    EXPECT_GE(again - t0, 1.0);
    EXPECT_LT(again - t0, 1.0 + BattleLogicFrameInteval + 0.01);
  }
}

TEST_F(FieldObjects, AFrostZoneSlowsBothSidesBy30PercentUntilTheyLeaveOrItEnds) {
  props::FieldKindParams kind;
  kind.p1 = 30;
  setup.field.slots[1] = slot(73, FK_Buff, 1, 4, 4, 4, 0, slotParams(103, 2, 1, kind));
  // Units that could walk and attack, held still by the test.
  for (bool mineSide : {true, false}) {
    UnitBattleData u = test::unitRecord(mineSide ? 1 : 10001, 1, 10000, BPos{mineSide ? 60.0 : 900.0, 275});
    (mineSide ? setup.side1 : setup.side2).HeroIf.push_back(u);
  }
  ASSERT_TRUE(enter());
  mine(1).stopRun(true);
  theirs(1).stopRun(true);
  place(mine(1), centre(2, 5));
  place(theirs(1), centre(3, 6));
  frames(1);
  for (BHero* u : {&mine(1), &theirs(1)}) {
    EXPECT_DOUBLE_EQ(u->attr().getAttr(Attr_MvSpeed), 84);
    EXPECT_DOUBLE_EQ(u->attr().getAttr(Attr_AtkSpeed), 70);
    ASSERT_NE(u->buff().getFirstObjByStatus(HStatus_buff_11), nullptr);
    EXPECT_EQ(u->buff().getFirstObjByStatus(HStatus_buff_11)->params().p2, 30);
  }
  place(mine(1), centre(6, 15));
  EXPECT_DOUBLE_EQ(mine(1).attr().getAttr(Attr_MvSpeed), 120);
  EXPECT_DOUBLE_EQ(mine(1).attr().getAttr(Attr_AtkSpeed), 100);
  EXPECT_FALSE(mine(1).buff().haveStatus(HStatus_buff_11));
  // The zone's end frees the unit still on it.
  place(theirs(1), centre(3, 6));
  ASSERT_TRUE(runUntil([&] { return !heard.of<NFieldRemove>().empty(); }, 40));
  EXPECT_EQ(heard.of<NFieldRemove>()[0].FID, 2);
  EXPECT_FALSE(theirs(1).buff().haveStatus(HStatus_buff_11));
  frames(1);
  EXPECT_DOUBLE_EQ(theirs(1).attr().getAttr(Attr_MvSpeed), 120);
}

TEST_F(FieldObjects, ABarrierIsAimedAtByRowThenByColumnElseAtItsFixedCell) {
  // Rows 2 to 4, columns 10 and 11.
  setup.field.slots[1] = slot(31, FK_LowerBar, 2, 10, 3, 2, 500);
  sides({{900, 75}});
  ASSERT_TRUE(enter());
  const BHPFieldObj& bar = *ctx().hpField.getHPField(2);
  struct Case {
    GridRC from;
    GridRC aimed;
  };
  const Case cases[] = {
      {{3, 9}, {3, 10}},  {{3, -2}, {3, 10}}, {{3, 10}, {3, 11}}, {{3, 11}, {3, 11}}, {{3, 12}, {3, 11}},
      {{2, 1}, {2, 10}},  {{4, 20}, {4, 11}}, {{1, 10}, {2, 10}}, {{1, 11}, {2, 11}}, {{5, 10}, {4, 10}},
      {{6, 11}, {4, 11}}, {{1, 9}, {2, 10}},  {{5, 12}, {2, 10}}, {{6, 1}, {2, 10}},
  };
  for (const Case& c : cases) {
    const BPos got = bar.getPos(centre(c.from.row, c.from.col));
    const BPos want = centre(c.aimed.row, c.aimed.col);
    EXPECT_EQ(got.x, want.x) << c.from.row << "," << c.from.col;
    EXPECT_EQ(got.y, want.y) << c.from.row << "," << c.from.col;
  }
  EXPECT_EQ(bar.getPos(BPos{-2000, 75}).x, 0);
  EXPECT_EQ(bar.getPos().x, centre(2, 10).x);
  EXPECT_EQ(bar.getPos().y, centre(2, 10).y);
  EXPECT_EQ(ctx().hpField.getCloseHPField(centre(3, 2)), &bar);
}

TEST_F(FieldObjects, ASlotAtTheGridsEdgeCoversOnlyTheCellsThatExistAndAUnitAlreadyThereIsOnIt) {
  props::FieldKindParams heal;
  heal.p1 = 10;
  // Four rows from row 5: rows 5 and 6 exist.
  setup.field.slots[0] = slot(53, FK_Buff, 5, 3, 4, 4, 0, slotParams(101, 100, 1, heal));
  setup.field.slots[1] = slot(33, FK_LowerBar, 4, 19, 6, 2, 100);
  sides({{900, 75}}, centre(6, 4));
  ASSERT_TRUE(enter());
  EXPECT_EQ(ctx().fieldBuff.get(1)->gridLst().size(), 8u);
  EXPECT_EQ(ctx().hpField.getHPField(2)->hpBarGridLst().size(), 6u);
  const auto& on = static_cast<const BFieldBuffObj&>(*ctx().fieldBuff.get(1)).enterHeroLst();
  EXPECT_EQ(on, std::vector<UnitHandle>{mine(1).handle()});
  EXPECT_EQ(heard.of<NBuffHPEffect>().size(), 1u);
}

TEST_F(FieldObjects, ASkillHitOnABarrierAppliesStatusesButNoOneShotOrCustomEffectAndTakesTheAttackAsIs) {
  setup.field.slots[0] = slot(11, FK_LowerBar, 3, 9, 2, 2, 1000);
  UnitBattleData caster = still(1, 1, {400, 150});
  caster.Attr2.PAttack = 137;
  caster.Attr3.VampireLvl = 1000;
  addMine(caster);
  addTheirs(still(10001, 1, {460, 150}));
  // Statuses, a one-shot effect that takes the hit's place, and a jump.
  skills.add(1, 0,
             test::indexedDamage({{"BuffParam1", {{"buffID", HStatus_buff_20}, {"keepTime", 3}}},
                                  {"OEParam1", {{"buffID", HOE_oncee_5}, {"cd", 1}, {"p1", 100}}},
                                  {"customEffect", {{"action", "jumpBeside"}, {"distance", 30}}}}));
  ASSERT_TRUE(enterAndSettle());
  BHero& me = mine(1);
  me.attr().decHP(2000);
  BHPFieldObj& bar = *ctx().hpField.getHPField(1);
  const BPos at = me.getPos();
  me.normalSkill()->aHitEffect(&bar, 1, true);

  EXPECT_TRUE(bar.buff().haveStatus(HStatus_buff_20));
  EXPECT_TRUE(heard.of<NSkillOnceEffect>().empty());
  EXPECT_EQ(me.getPos().x, at.x);
  const auto hurt = heard.of<NHurtBar>();
  ASSERT_EQ(hurt.size(), 1u);
  EXPECT_EQ(hurt[0].APID, 1001);
  EXPECT_EQ(hurt[0].AID, 1);
  EXPECT_EQ(hurt[0].FID, 1);
  EXPECT_EQ(hurt[0].Cur, 1000);
  EXPECT_EQ(hurt[0].Value, 137);
  EXPECT_FALSE(hurt[0].Cirt);
  EXPECT_EQ(bar.attr().getCurHP(), 863);
  EXPECT_EQ(me.attr().getCurHP(), 8000);  // no life drain

  // The same hit on a monster: the one-shot effect takes the damage's place.
  me.normalSkill()->aHitEffect(&theirs(1), 1, true);
  EXPECT_EQ(heard.of<NSkillOnceEffect>().size(), 1u);
  EXPECT_NE(me.getPos().x, at.x);
}

TEST_F(FieldObjects, WhileItsTargetIsABarrierAUnitMayUseOnlyItsNormalAttack) {
  setup.field.slots[0] = slot(11, FK_LowerBar, 3, 9, 2, 2, 1000);
  addMine(standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0}));
  addTheirs(still(10001, 1, {900, 150}));
  skills.add(1, 0).add(1, 1);
  ASSERT_TRUE(enterAndSettle());
  BHero& me = mine(1);
  const UnitHandle bar = ctx().hpField.getHPFieldHandle(1);
  me.changeTarget(bar);
  ASSERT_EQ(me.getTarget(), bar);
  EXPECT_EQ(me.skill(1)->ckCanUse(true, false).code, BERR_bar_only_normalA);
  EXPECT_NE(me.normalSkill()->ckCanUse(true, false).code, BERR_bar_only_normalA);
}

TEST_F(FieldObjects, ABarrierOrderTurnsTheUnitOnTheBarrierOfThatSlotAndAnEmptySlotIsMissing) {
  setup.field.slots[0] = slot(11, FK_LowerBar, 3, 9, 2, 2, 1000);
  addMine(standing(1, 1, {400, 150}, 10000, {1, 0, 0, 0}));
  addTheirs(still(10001, 1, {900, 150}));
  skills.add(1, 0);
  ASSERT_TRUE(enterAndSettle());
  MsgData order{{"PID", 1001}, {"ID", 1}, {"FID", 1}};
  battle.dealReq(MSGID_attack_bar_REQ, order);
  ASSERT_EQ(heard.of<NAttackBarAck>().size(), 1u);
  EXPECT_EQ(heard.of<NAttackBarAck>()[0].ErrCode, 0);
  EXPECT_EQ(mine(1).getTarget(), ctx().hpField.getHPFieldHandle(1));

  orv::test::LogCapture log;
  MsgData empty{{"PID", 1001}, {"ID", 1}, {"FID", 2}};
  battle.dealReq(MSGID_attack_bar_REQ, empty);
  EXPECT_TRUE(log.contains("player:1001 HPBarID:2 not exit"));
  EXPECT_EQ(heard.of<NAttackBarAck>().size(), 1u);
}

TEST_F(FieldObjects, AMeleeUnitWalledOffByABarrierBreaksThroughItAndGoesOnToItsEnemy) {
  // A barricade across all six rows, columns 10 and 11.
  setup.field.slots[0] = slot(33, FK_LowerBar, 1, 10, 6, 2, 300);
  addMine(test::unitRecord(1, 1, 10000, BPos{300, 150}));
  addTheirs(still(10001, 1, {900, 150}));
  skills.add(1, 0);
  ASSERT_TRUE(enter());
  BHero& me = mine(1);
  ASSERT_TRUE(runUntil([&] { return !heard.of<NHurtBar>().empty(); }, 240));
  EXPECT_TRUE(ctx().hpField.getHPField(1));
  EXPECT_LT(me.getPos().x, 9 * SceneGridWidth);  // it stopped in front of the wall
  ASSERT_TRUE(runUntil([&] { return !ctx().hpField.getHPField(1); }, 240));
  EXPECT_EQ(heard.of<NHurtBar>().size(), 3u);
  EXPECT_EQ(heard.of<NFieldRemove>().size(), 1u);
  EXPECT_TRUE(runUntil([&] { return me.getTarget() == theirs(1).handle(); }, 60));
}

TEST_F(FieldObjects, ATowerBarrierFallsWithItsTowerAndOpensThePath) {
  props::FieldKindParams tower;
  tower.ARang = 100;
  tower.HitNum = 0;
  setup.field.slots[0] = slot(91, FK_Tower, 2, 10, 2, 4, 150, slotParams(301, 100, 1, tower));
  sides({{900, 75}});
  ASSERT_TRUE(enterAndSettle());
  EXPECT_TRUE(ctx().pathFinder.allBarriers().any());
  BHPFieldObj& bar = *ctx().hpField.getHPField(1);
  bar.beHurt(nullptr, 100, false, mine(1).handle(), PromptList{});
  EXPECT_TRUE(ctx().fieldTower.get(1));
  // The hit asked for is told whole, even beyond the hit points left.
  bar.beHurt(nullptr, 100, false, mine(1).handle(), PromptList{});
  const auto hurt = heard.of<NHurtBar>();
  ASSERT_EQ(hurt.size(), 2u);
  EXPECT_EQ(hurt[1].Cur, 50);
  EXPECT_EQ(hurt[1].Value, 100);
  EXPECT_TRUE(bar.isDead());
  EXPECT_FALSE(ctx().hpField.getHPField(1));
  EXPECT_FALSE(ctx().fieldTower.get(1));
  EXPECT_FALSE(ctx().pathFinder.allBarriers().any());
  const auto removed = heard.of<NFieldRemove>();
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].FID, 1);
  EXPECT_EQ(removed[1].FID, 1);
  const auto states = heard.of<NChangeState>();
  ASSERT_TRUE(std::any_of(states.begin(), states.end(),
                          [](const NChangeState& s) { return s.PID == FK_PID && s.ID == 1 && s.State == STATE_die; }));
  // A fallen barrier takes no more hits.
  bar.beHurt(nullptr, 100, false, mine(1).handle(), PromptList{});
  EXPECT_EQ(heard.of<NHurtBar>().size(), 2u);
}

// A tower over rows 3 and 4, columns 10 to 13: its point is (655.5, 125).
struct Towers : FieldObjects {
  static constexpr double kX = 655.5, kY = 125;
  void tower(int hitNum, int flyHurtType = 0, double range = 300) {
    props::FieldKindParams p;
    p.ARang = range;
    p.HitNum = hitNum;
    p.FlyType = 1;
    p.FlySpeed = 1200;
    p.FlyHurtType = flyHurtType;
    p.HurtValue = 10;
    p.HitEType = 1;
    p.IntType = 0;
    setup.field.slots[0] = slot(91, FK_Tower, 3, 10, 2, 4, 0, slotParams(301, 100, 1, p));
  }
};

TEST_F(Towers, ATowerCyclesWithoutShootingAtHitNum0AndKeepsItsTwoNearestAtHitNum2) {
  for (int hitNum : {0, 2}) {
    SCOPED_TRACE(hitNum);
    setup = BattleSetup{};
    setup.side1.PlayerID = 1001;
    setup.params.PvpType = EPVP_PVEIns;
    tower(hitNum);
    // Side 2 at 100, 150 and 250 px; side 1 at 200 px.
    sides({{kX + 100, kY}, {kX + 150, kY}, {kX + 250, kY}}, {kX - 200, kY});
    ASSERT_TRUE(enterAndSettle());
    frames(30);
    EXPECT_GE(fromField<NPreAttack>().size(), 2u);
    EXPECT_EQ(fromField<NPreAttack>().size(), fromField<NLastAttack>().size());
    if (hitNum == 0) {
      EXPECT_TRUE(heard.of<NAddFlyItem>().empty());
      continue;
    }
    EXPECT_GT(fieldHitsOn(theirs(1)), 0);
    EXPECT_GT(fieldHitsOn(theirs(2)), 0);
    EXPECT_EQ(fieldHitsOn(theirs(3)), 0);
    EXPECT_EQ(fieldHitsOn(mine(1)), 0);
    // A nearer unit does not displace targets that live and stay in range.
    place(mine(1), {kX + 40, kY + 60});
    heard.clear();
    frames(30);
    EXPECT_GT(fieldHitsOn(theirs(1)), 0);
    EXPECT_EQ(fieldHitsOn(mine(1)), 0);
    const auto& targets = static_cast<const BFieldTowerObj&>(*ctx().fieldTower.get(1)).getTarget();
    EXPECT_EQ(targets, (std::vector<UnitHandle>{theirs(1).handle(), theirs(2).handle()}));
    // One out of range: its place goes to the nearest other unit.
    place(theirs(2), {kX + 400, kY});
    heard.clear();
    frames(30);
    EXPECT_GT(fieldHitsOn(mine(1)), 0);
    EXPECT_EQ(fieldHitsOn(theirs(2)), 0);
  }
}

TEST_F(Towers, AChainedShotJumpsToTheNearestUnhitUnitWithinRangeOfTheUnitHit) {
  tower(1, 3, 200);
  // A: 100 px from the tower. B: 250 from the tower, 150 from A. C: 150 from
  // the tower, 180 from A, 292 from B.
  sides({{kX + 100, kY}, {kX + 250, kY}, {kX, kY + 150}});
  ASSERT_TRUE(enterAndSettle());
  ASSERT_TRUE(runUntil([&] { return fieldHitsOn(theirs(2)) >= 2; }, 60));
  EXPECT_GE(fieldHitsOn(theirs(1)), 2);
  EXPECT_EQ(fieldHitsOn(theirs(3)), 0);
}

TEST_F(FieldObjects, ATrapWithAPeriodShorterThanItsPhasesStrikesOncePerCycleRightAfterEachRecovery) {
  props::FieldKindParams p;
  p.p1 = 25;
  p.HitEType = 2;
  // Wind-up 6 frames and recovery 5 (0.25 s and about 0.21 s); period 0.1 s.
  setup.field.slots[3] = slot(81, FK_Trap, 2, 5, 2, 2, 0, slotParams(201, 100, 0.1, p), 6, 5);
  sides({{900, 75}});
  ASSERT_TRUE(enter());
  place(theirs(1), centre(2, 5));
  frames(60);
  const auto pre = heard.timesOf<NPreAttack>();
  const auto mid = heard.timesOf<NMidAttack>();
  const auto last = heard.timesOf<NLastAttack>();
  ASSERT_GE(pre.size(), 4u);
  EXPECT_EQ(fieldHitsOn(theirs(1)), static_cast<int>(mid.size()));
  ASSERT_GE(last.size(), pre.size() - 1);
  const double recovery = 5 * SesPerFrame;
  const double frame = BattleLogicFrameInteval + 0.01;
  // The recovery ends in the timers' pass of a frame, after the trap's own
  // update: the next wind-up comes in the frame after.
  for (std::size_t i = 1; i < pre.size(); ++i) {
    EXPECT_GE(mid[i - 1] - pre[i - 1], 6 * SesPerFrame - 1e-9);
    EXPECT_GE(pre[i] - last[i - 1], recovery + frame - 1e-9) << "cycle " << i;
    EXPECT_LT(pre[i] - last[i - 1], recovery + 2 * frame - 1e-9) << "cycle " << i;
  }
  for (const NPreAttack& n : fromField<NPreAttack>()) {
    EXPECT_EQ(n.ID, 4);
    EXPECT_EQ(n.SID, 1);
    EXPECT_EQ(n.Dir, 1);
  }
}

}  // namespace
}  // namespace orv::app::battle
