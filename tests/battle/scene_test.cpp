// The battlefield grid and the field's share of the frame.
#include <gtest/gtest.h>

#include <vector>

#include "TestUnit.h"
#include "app/battle/BattleContext.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::addUnit;

// Drives a BScene inside a bare BattleContext, without a battle session, and pins its rules for
// cells, field objects, the two sides, death listeners and ground effects. Sides, listeners and
// effects are small recorders that write down the calls they get. Where a test uses scene.init, it
// comes before units are added, sides enter or a frame runs. Each test builds its own context, so
// only the static counter of CountingEffect could carry over, and its test sets it to zero first.
constexpr double W = SceneGridWidth;
constexpr double H = SceneGridHight;

TEST(BattleGrid, PointsMapToCellsAtTheEdges) {
  struct Case {
    BPos p;
    std::optional<GridRC> cell;
  };
  // A border belongs to the cell nearer the origin: x = W is still column 1 and W + 0.001 is
  // column 2, while -W is still column -1. Column numbers skip 0, so x = -0.1 gives column -1 and
  // x = 0 gives column 1. Rows run from 1 to 6 with no negative side.
  const Case cases[] = {
      {{0, 0}, GridRC{1, 1}},
      {{-0.1, 10}, GridRC{1, -1}},
      {{10, -0.1}, std::nullopt},
      {{10, 300.1}, std::nullopt},
      {{10, 300}, GridRC{6, 1}},
      {{W, H}, GridRC{1, 1}},
      {{W + 0.001, H + 0.001}, GridRC{2, 2}},
      {{-W, 0}, GridRC{1, -1}},
      {{-W - 0.001, 0}, GridRC{1, -2}},
      {{-6 * W, 0}, GridRC{1, -6}},
      {{-6 * W - 0.001, 0}, std::nullopt},
      {{26 * W, 0}, GridRC{1, 26}},
      {{26 * W + 0.001, 0}, std::nullopt},
      {{1140, 150}, GridRC{3, 20}},
      {{std::nan(""), 10}, std::nullopt},
      {{10, std::numeric_limits<double>::infinity()}, std::nullopt},
      {{-1e300, 10}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BScene::gridRCByPos(c.p), c.cell) << c.p.x << "," << c.p.y;

  BattleContext battle;
  // getPos gives the centre of a cell. Column 3 spans 2W to 3W, so its centre is 2.5W; column -1
  // spans -W to 0, so its centre is -0.5W.
  EXPECT_EQ(battle.scene.getGrid(2, 3)->getPos(), (BPos{2.5 * W, 1.5 * H}));
  EXPECT_EQ(battle.scene.getGrid(2, -1)->getPos(), (BPos{-0.5 * W, 1.5 * H}));
  EXPECT_EQ(battle.scene.getGridByPos(battle.scene.getGrid(2, -1)->getPos())->columnID(), -1);
  EXPECT_NE(battle.scene.getGrid(1, 0), nullptr);  // column 0 exists, though no point maps to it
  EXPECT_EQ(battle.scene.getGrid(7, 1), nullptr);
  EXPECT_EQ(battle.scene.getGrid(1, 27), nullptr);
}

TEST(BattleGrid, UnitsChangeCellsOnlyWhenTheyCrossABorder) {
  BattleContext battle;
  battle.scene.init({1, 1}, {});
  auto& u = addUnit(battle, 1, 7, BPos{-1, 10});
  EXPECT_EQ(battle.scene.gridOf(u.handle())->columnID(), -1);
  u.move(BPos{1, 10});  // straight from column -1 to column 1
  EXPECT_EQ(battle.scene.gridOf(u.handle())->columnID(), 1);
  // The cell left behind must let go of the unit and column 0 must not pick it up, or it would
  // count in two cells at once.
  EXPECT_FALSE(battle.scene.getGrid(1, -1)->haveHero());
  EXPECT_FALSE(battle.scene.getGrid(1, 0)->haveHero());
  EXPECT_TRUE(battle.scene.getGrid(1, 1)->haveHero());
  // A point without a cell is refused and the record stays.
  EXPECT_FALSE(battle.scene.move(u.handle(), BPos{10, -5}));
  EXPECT_EQ(battle.scene.gridOf(u.handle())->columnID(), 1);
  // A dead unit still occupies its cell.
  u.dead = true;
  EXPECT_TRUE(battle.scene.getGrid(1, 1)->haveHero());

  orv::test::LogCapture log;
  auto& lost = addUnit(battle, 42, 7, BPos{5000, 10});
  EXPECT_EQ(battle.scene.gridOf(lost.handle()), nullptr);
  // A unit added outside the grid has no cell, and a move does not give it one: it is refused
  // although (10, 10) lies in row 1, column 1.
  EXPECT_FALSE(battle.scene.move(lost.handle(), BPos{10, 10}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"hero pos not in scene, hero id42", "hero not in scene, hero id:42"}));
}

TEST(BattleGrid, FieldSlotsMarkTheirCellsAndADestroyedBarrierLeavesThem) {
  BattleContext battle;
  FieldSceneLayout layout;
  // The last four numbers are first row, first column, rows and columns: this field covers rows
  // 1-2 and columns 3-4. Slot i becomes field index i + 1, so slot 0 is read back with
  // fieldKindAt(1) and slot 3 with fieldKindAt(4).
  layout.slots[0] = FieldSlot{7, FK_Buff, 1, 3, 2, 2};
  layout.slots[3] = FieldSlot{9, FK_LowerBar, 2, 10, 3, 1};
  layout.slots[2] = FieldSlot{0, FK_HightBar, 1, 1, 6, 20};  // no field in this slot
  battle.scene.init({1, 1}, layout);
  const BSceneGrid* low = battle.scene.getGrid(3, 10);
  EXPECT_EQ(low->fieldKindAt(4), FK_LowerBar);
  EXPECT_EQ(low->fieldIndexOf(FK_LowerBar), 4);
  EXPECT_EQ(low->getBlockFieldKind(), FK_LowerBar);
  EXPECT_EQ(battle.scene.getGrid(5, 10)->getBlockFieldKind(), FK_None);
  EXPECT_EQ(battle.scene.getGrid(2, 4)->fieldKindAt(1), FK_Buff);
  // A buff field marks its cells but does not block them, unlike the lower barrier above.
  EXPECT_EQ(battle.scene.getGrid(2, 4)->getBlockFieldKind(), FK_None);
  EXPECT_EQ(battle.scene.getGrid(1, 1)->getBlockFieldKind(), FK_None);

  battle.scene.enterScene(nullptr, nullptr);
  EXPECT_TRUE(battle.pathFinder.haveBar());
  battle.scene.onFieldObjectDead(4);
  EXPECT_EQ(low->getBlockFieldKind(), FK_None);
  // 0 means that no field of that kind is on the cell, so it can't serve as a field index.
  EXPECT_EQ(low->fieldIndexOf(FK_LowerBar), 0);
  EXPECT_FALSE(battle.pathFinder.haveBar());
}

// A side that only counts what the battlefield asks of it.
struct CountingSide final : BSceneSide {
  std::vector<std::string>& calls;
  std::string name;
  bool wiped = false;
  CountingSide(std::vector<std::string>& c, std::string n) : calls(c), name(std::move(n)) {}
  bool isDead() const override { return wiped; }
  void onDead() override { calls.push_back(name + " onDead"); }
  void onUpdate() override { calls.push_back(name); }
  void initHate() override { calls.push_back(name + " hate"); }
};

TEST(BattleGrid, SidesTakeTurnsGoingFirstAndOnlySideOneEndsAJointWipeOut) {
  std::vector<std::string> calls;
  CountingSide one(calls, "1"), two(calls, "2");
  BattleContext battle;
  battle.general.seed(3);
  battle.scene.init({1, 1}, {});
  const bool firstIsOne = battle.scene.chalUpFlag();
  battle.scene.enterScene(&one, &two);
  EXPECT_EQ(calls, (std::vector<std::string>{"1 hate", "2 hate"}));
  calls.clear();
  battle.scene.onUpdate();
  battle.scene.onUpdate();
  // The side that starts changes from frame to frame: with side 1 first, two frames give 1, 2 and
  // then 2, 1. The expected list follows the drawn flag, so the test does not depend on what seed
  // 3 yields.
  const std::vector<std::string> want =
      firstIsOne ? std::vector<std::string>{"1", "2", "2", "1"} : std::vector<std::string>{"2", "1", "1", "2"};
  EXPECT_EQ(calls, want);

  calls.clear();
  one.wiped = two.wiped = true;
  battle.scene.onUpdate();
  // When both sides are wiped out only side 1 is told, and neither side gets its update in that
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"1 onDead"}));
  one.wiped = false;
  calls.clear();
  battle.scene.onUpdate();
  EXPECT_EQ(calls, (std::vector<std::string>{"2 onDead"}));
}

TEST(BattleGrid, TheFirstSideIsDrawnFromTheGeneralSequenceOnly) {
  // The draw is 1 to 100 and side 1 goes first from 50 up.
  int sideOneFirst = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    BattleContext battle;
    battle.general.seed(seed);
    battle.combat.seed(1);
    // A second generator with the same seed repeats the draw, so the check also fails if init
    // takes another number from the general sequence first.
    Random mirror(seed);
    battle.scene.init({1, 1}, {});
    // below(100) yields 0 to 99. A raw 49 becomes 50 and side 1 goes first; a raw 48 becomes 49
    // and side 2 does.
    EXPECT_EQ(battle.scene.chalUpFlag(), mirror.below(100) + 1 >= 50) << seed;
    sideOneFirst += battle.scene.chalUpFlag();
    // The combat sequence was not touched.
    Random untouched(1);
    EXPECT_EQ(battle.combat.below(1 << 30), untouched.below(1 << 30));
  }
  // 51 of the 100 possible draws favour side 1, so about 204 of the 400 seeds are expected.
  EXPECT_GT(sideOneFirst, 150);
  EXPECT_LT(sideOneFirst, 250);
}

TEST(BattleGrid, TheConeBesideAPointWalksColumnsOutwardAndRowsByOrder) {
  BattleContext battle;
  const BPos p = battle.scene.getGrid(3, 10)->getPos();
  auto rows = [](const GridList& l) {
    std::vector<std::pair<int, int>> out;
    for (const GridRC& c : l) out.emplace_back(c.col, c.row);
    return out;
  };
  using V = std::vector<std::pair<int, int>>;
  // The fourth argument picks the row order and the last one the direction. Here false and true
  // mean rows from high to low and columns to the right, 11 to 13 from column 10; the next call
  // turns both around.
  EXPECT_EQ(rows(battle.scene.cone45Walk(p, 3 * W, 0, false, true)),
            (V{{11, 3}, {12, 4}, {12, 3}, {12, 2}, {13, 4}, {13, 3}, {13, 2}}));
  EXPECT_EQ(rows(battle.scene.cone45Walk(p, 3 * W, 0, true, false)),
            (V{{9, 2}, {9, 3}, {9, 4}, {8, 2}, {8, 3}, {8, 4}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}}));
  // The distance filter keeps the cells from minD to maxD of the point itself.
  for (const GridRC& c : battle.scene.get45RangGrid(p, 3 * W, 0, false, true)) {
    const double d = getPointDis(p, battle.scene.getGrid(c.row, c.col)->getPos());
    EXPECT_LE(d, 3 * W);
  }
  // Of the seven cells walked, (13, 2) and (13, 4) drop out: three columns across and one row up
  // or down is farther than 3W. (13, 3) lies at 3W and stays.
  EXPECT_EQ(battle.scene.get45RangGrid(p, 3 * W, 0, false, true).size(), 5u);
  // Columns off the valid field and rows off the grid are skipped.
  const BPos edge = battle.scene.getGrid(1, 20)->getPos();
  // Column 20 is the last one the walk enters, though cells exist up to column 26, so nothing is
  // left to its right.
  EXPECT_TRUE(battle.scene.cone45Walk(edge, 3 * W, 0, false, true).empty());
  EXPECT_EQ(rows(battle.scene.cone45Walk(edge, 2 * W, W, false, false)), (V{{19, 2}, {19, 1}, {18, 2}, {18, 1}}));
  EXPECT_TRUE(battle.scene.cone45Walk(BPos{0, -5}, 3 * W, 0, false, true).empty());
  // A reach below one cell still walks the nearest column.
  EXPECT_EQ(rows(battle.scene.cone45Walk(p, 1, 0, false, true)), (V{{11, 3}}));
}

TEST(BattleGrid, TheRectangleOfAFieldObjectKeepsExistingCellsOnly) {
  BattleContext battle;
  // The request is 3 rows by 4 columns, rows 5-7 and columns 25-28, cut to what exists.
  EXPECT_EQ(battle.scene.getStartGridRangGrid(5, 25, 3, 4).size(), 4u);  // rows 5-6, columns 25-26
  EXPECT_EQ(battle.scene.getStartGridRangGrid(1, 1, 2, 2).size(), 4u);
  EXPECT_TRUE(battle.scene.getStartGridRangGrid(7, 1, 2, 2).empty());
}

struct Listener final : BDeadListener {
  BScene& scene;
  std::vector<UnitHandle>& heard;
  bool leaves = false;
  Listener(BScene& s, std::vector<UnitHandle>& h) : scene(s), heard(h) {}
  void effect(UnitHandle dead) override {
    heard.push_back(dead);
    if (leaves) scene.clrOnDeadBuff(this);
  }
};

TEST(BattleGrid, DeathListenersMayLeaveWhileTheyAreCalled) {
  BattleContext battle;
  std::vector<UnitHandle> heard;
  Listener a(battle.scene, heard), b(battle.scene, heard);
  a.leaves = true;
  battle.scene.addOnDeadBuff(&a);
  battle.scene.addOnDeadBuff(&b);
  battle.scene.addOnDeadBuff(&a);  // once only
  battle.scene.onDeadBuff(3);
  battle.scene.onDeadBuff(4);
  // Unit 3 is heard by a and by b, unit 4 by b alone. If a's leaving made the scene skip the next
  // listener, one of the 3s would be lost.
  EXPECT_EQ(heard, (std::vector<UnitHandle>{3, 3, 4}));
}

// A ground effect kind for the test: counts its frames.
struct CountingEffect final : BSceneEffect {
  static inline int updates = 0;
  void onUpdate(BattleContext&) override { ++updates; }
};
std::unique_ptr<BSceneEffect> makeEffect(int kind) {
  if (kind == 73 || kind == 50) return std::make_unique<CountingEffect>();
  return nullptr;
}

struct NoticeLog final : BattleSink {
  std::vector<MsgData> got;
  void deliver(const BNotice& n) override { got.push_back(toMsgData(n)); }
};

TEST(BattleGrid, GroundEffectsTakeIndexesFromOneAndFixedKindsTheirPlace) {
  BattleContext battle;
  battle.hooks.sceneEffects = makeEffect;
  NoticeLog sink;
  battle.notifier.setSink(&sink);
  battle.scene.init({1, 1}, {});
  BSceneBuff& ground = battle.scene.buff();
  BSceneEffect* centre = ground.addStatus(battle, HStatus_buff_73, std::nullopt, std::nullopt, BPos{10, 10}, kNoUnit);
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->index, 1);
  // The given point (10, 10) is not used for this kind, which has a fixed place.
  EXPECT_EQ(centre->pos, (BPos{568, 150}));
  EXPECT_EQ(centre->keepTime, 1);
  EXPECT_EQ(centre->cd, MaxCD);
  BSceneEffect* far = ground.addStatus(battle, 50, 3.0, 0.5, BPos{5000, -40}, kNoUnit);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->index, 2);
  EXPECT_EQ(far->pos, (BPos{1136 + 6 * W, 0}));  // kept inside the field
  orv::test::LogCapture log;
  EXPECT_EQ(ground.addStatus(battle, 0, 1.0, 1.0, BPos{1, 1}, kNoUnit), nullptr);
  EXPECT_EQ(ground.addStatus(battle, 50, 1.0, 1.0, std::nullopt, kNoUnit), nullptr);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"BSceneBuff addStatus failed", "BSceneBuff addStatus failed"}));
  EXPECT_EQ(ground.addStatus(battle, 55, 1.0, 1.0, BPos{1, 1}, kNoUnit), nullptr);  // no such kind yet
  CountingEffect::updates = 0;
  battle.scene.onUpdate();
  EXPECT_EQ(CountingEffect::updates, 2);
  ground.clrStatus(battle, centre);
  // Two additions and one removal; the refused calls send no notice.
  ASSERT_EQ(sink.got.size(), 3u);
  EXPECT_EQ(sink.got[0].dump(), R"({"Idx":1,"OpType":1,"Pos":{"x":568.0,"y":150.0},"Status":73})");
  EXPECT_EQ(sink.got[2]["OpType"], OPType_Del);
  EXPECT_EQ(ground.size(), 1u);
}

}  // namespace
}  // namespace orv::app::battle
