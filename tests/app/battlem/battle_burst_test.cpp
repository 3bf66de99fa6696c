// The drop boxes of a campaign battle: how the server's drop list spreads
// over the monster deaths, and the boxes a dead monster bursts into on a
// running battle screen, flying into the box counter and counted in the
// result.
#include "BattleFixture.h"

#include "app/common/ClientConstants.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::battlem_test {
namespace {

// Checks how UIBBurst hands out a battle's drop boxes, first alone and then on a battle screen.
// The rule tests give it a battle kind, a monster count, a list of boxes and a fixed seed, then
// report deaths one by one and look at what each returns. The list built here has rising ids from
// 24000, so a lost, doubled or reordered box shows up in a comparison. The BattleBurst fixture
// runs the same object inside a real battle and follows the boxes to the counter.
std::vector<BurstBox> burstBoxesOf(int n) {
  std::vector<BurstBox> out;
  for (int i = 0; i < n; ++i) out.push_back({24000 + i, 1});
  return out;
}

// All four cases have 10 monsters. A boss's take is the share plus the boss base, so 5 boxes give
// it 1 + 2 = 3 and 20 boxes give it 5 + 5 = 10.
TEST(BattleBurstRules, TheDropListSpreadsOverTheMonstersByItsShare) {
  struct Case {
    int boxes, perBurst, rate, bossBase;
  };
  for (const Case c : {Case{0, 0, 33, 2}, Case{2, 0, 33, 2}, Case{5, 1, 30, 2}, Case{20, 5, 33, 5}}) {
    SCOPED_TRACE(c.boxes);
    UIBBurst b;
    b.setUp(EPVP_PVEIns, false, 10, burstBoxesOf(c.boxes), 7);
    EXPECT_EQ(b.numPerBurst(), c.perBurst);
    EXPECT_EQ(b.normalRate(), c.rate);
    EXPECT_EQ(b.bossBoxBaseNum(), c.bossBase);
  }
}

TEST(BattleBurstRules, EachDeathTakesItsShareAndTheLastMonsterTakesTheRest) {
  for (int boxes : {2, 5, 20, 3, 13}) {
    for (uint32_t seed : {1u, 2u, 99u}) {
      SCOPED_TRACE(testing::Message() << boxes << " boxes, seed " << seed);
      UIBBurst b;
      b.setUp(EPVP_PVEIns, false, 10, burstBoxesOf(boxes), seed);
      std::vector<BurstBox> all;
      for (int k = 1; k <= 10; ++k) {
        // Bosses die fourth and ninth; the tenth death is the last monster and is covered by the
        // totals after the loop.
        const bool boss = k == 4 || k == 9;
        // Read before the call, because the death itself lowers it and a take is capped by what
        // was left.
        const std::size_t before = b.boxesLeft();
        const auto got = b.onMonsterDie(boss);
        if (k < 10 && boss) {
          EXPECT_EQ(got.size(), std::min<std::size_t>(b.numPerBurst() + b.bossBoxBaseNum(), before)) << k;
        } else if (k < 10) {
          // An ordinary monster gives its share or nothing; never with 2 boxes or fewer.
          EXPECT_TRUE(got.empty() || got.size() == std::min<std::size_t>(b.numPerBurst(), before)) << k;
          if (boxes <= 2) {
            EXPECT_TRUE(got.empty()) << k;
          }
        }
        all.insert(all.end(), got.begin(), got.end());
      }
      // In drop-list order, every box once.
      EXPECT_EQ(all, burstBoxesOf(boxes));
      // The last death must have emptied the list, whatever the seed gave the ordinary monsters.
      EXPECT_EQ(b.getHaveBurstNum(), boxes);
      EXPECT_EQ(b.boxesLeft(), 0u);
    }
  }
}

TEST(BattleBurstRules, AnOrdinaryMonsterBurstsAtTheRateOfItsShare) {
  // 5 boxes on 10 monsters: 30 in 100 ordinary deaths burst, 1 box each.
  UIBBurst probe;
  probe.setUp(EPVP_PVEIns, false, 10, burstBoxesOf(5), 3);
  ASSERT_EQ(probe.normalRate(), 30);
  int bursts = 0;
  constexpr int kDeaths = 5000;
  UIBBurst b;
  // Plenty of boxes (ten a monster): every burst can be paid.
  b.setUp(EPVP_PVEIns, false, kDeaths + 1, burstBoxesOf(10 * kDeaths), 5);
  // With plenty of boxes the rate stands at 33 instead of the 30 of the small list, so the
  // measured share below is held against 0.33.
  ASSERT_EQ(b.normalRate(), 33);
  // The set-up counts one monster more than the deaths reported here, so no call is the last
  // monster, which would take all the rest and spoil the count.
  for (int k = 0; k < kDeaths; ++k) bursts += b.onMonsterDie(false).empty() ? 0 : 1;
  // For 5000 draws at 0.33 the standard deviation is about 0.0066, so 0.015 is a little over two
  // of them; the seed is fixed.
  EXPECT_NEAR(bursts / static_cast<double>(kDeaths), 0.33, 0.015);
}

TEST(BattleBurstRules, ABossWithOneBoxLeftTakesItAndNothingElseIsHandedOut) {
  UIBBurst b;
  b.setUp(EPVP_PVEIns, false, 10, burstBoxesOf(1), 1);
  EXPECT_EQ(b.onMonsterDie(true).size(), 1u);
  EXPECT_EQ(b.getHaveBurstNum(), 1);
  // The last call is both a boss and the last monster, and still gets nothing because the list is
  // empty.
  for (int k = 2; k <= 10; ++k) EXPECT_TRUE(b.onMonsterDie(k == 10).empty());
  EXPECT_EQ(b.getHaveBurstNum(), 1);
}

TEST(BattleBurstRules, NoDropsAPvpKindAndATowerBattleHandOutNothing) {
  struct Case {
    const char* what;
    int kind;
    bool unlimited;
    int boxes;
  };
  // The first case has an empty list; the others have six boxes, so there it is the kind or the
  // unlimited flag that stops them.
  for (const Case& c : {Case{"no drops", EPVP_PVEIns, false, 0}, Case{"arena", EPVP_Arean, false, 6},
                        Case{"tower", EPVP_PVEData, false, 6}, Case{"invasion", EPVP_DevilInvade, true, 6}}) {
    SCOPED_TRACE(c.what);
    UIBBurst b;
    b.setUp(c.kind, c.unlimited, 10, burstBoxesOf(c.boxes), 1);
    // The third death is a boss and the tenth is the last monster, the two that would take boxes
    // for certain in a campaign battle.
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(b.onMonsterDie(k == 3).empty());
    EXPECT_EQ(b.getHaveBurstNum(), 0);
  }
}

TEST(BattleBurstRules, TheDropListDecodesFromItsTextOrItsListAndBadEntriesAreLeftOut) {
  // An entry with Num 2 becomes two boxes of one each, so the two entries make three boxes.
  const std::vector<BurstBox> two{{24002, 1}, {24002, 1}, {20001, 1}};
  EXPECT_EQ(UIBBurst::decodeDrops(nlohmann::json::parse(R"([{"ID":24002,"Num":2},{"ID":20001,"Num":1}])")), two);
  EXPECT_EQ(UIBBurst::decodeDrops(R"([{"ID":24002,"Num":2},{"ID":20001,"Num":1}])"), two);
  // Cut-off text, a JSON object and null all give an empty list instead of an error.
  EXPECT_TRUE(UIBBurst::decodeDrops("[{\"ID\":").empty());
  EXPECT_TRUE(UIBBurst::decodeDrops(nlohmann::json::object()).empty());
  EXPECT_TRUE(UIBBurst::decodeDrops(nullptr).empty());
  // A bad entry drops out alone: a negative count, an id that is text, a fractional count and a
  // count of 100000 go, while the good 20001 between them stays.
  EXPECT_EQ(UIBBurst::decodeDrops(nlohmann::json::parse(
                R"([{"ID":1,"Num":-3},{"ID":"x","Num":1},{"ID":2,"Num":1.5},{"ID":20001,"Num":1},{"ID":5,"Num":100000}])")),
            (std::vector<BurstBox>{{20001, 1}}));
}

class BattleBurst : public BattleFixture {
 protected:
  void open(nlohmann::json drops, int mode = EPVP_PVEIns) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleParams p = paramsOf(mode, {1, 0});
    p.encItemData = std::move(drops);
    BattleM->battle(mySide({1, 2}), enemySide({1, 2, 3}), p, {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    // The engine's loop stops once the battle runs, so the deaths counted are those the test
    // reports.
    BattleM->unscheduleCliRun();
  }
  UIBPlayer& my() { return *screen()->player1(); }
  // A missing label reads as empty text, which differs from "0" and so fails the comparison.
  std::string boxLabel() {
    auto* l = dynamic_cast<engine::ui::TextBMFont*>(screen()->uiWidget()->seekByName("BitmapLabel_BoxNum"));
    return l ? l->getString() : "";
  }
  // Boxes in flight are the field's children that carry the box animation's name; other effects on
  // the field are not counted.
  int boxArms() {
    int n = 0;
    auto* field = screen()->uiWidget()->seekByName("Panel_Move");
    for (const auto& c : field->getChildren())
      if (auto* a = dynamic_cast<UIBSingleArm*>(c.get()); a && a->getName() == UIBBurst::kBoxAnim) ++n;
    return n;
  }
};

TEST_F(BattleBurst, ADeadMonsterBurstsIntoBoxesThatFlyIntoTheCounter) {
  ASSERT_NO_FATAL_FAILURE(open(nlohmann::json::parse(R"([{"ID":24002,"Num":2}])")));
  auto burst = uibGlobals().UIBBURSTB.lock();
  ASSERT_TRUE(burst);
  ASSERT_GT(burst->monsterNum(), 0);
  EXPECT_EQ(boxLabel(), "0");
  // With two boxes only a boss or the last monster bursts: the last takes both.
  auto unit = screen()->player2()->heroLst().begin()->second;
  // The same unit is reported again and again, since the share goes by the number of deaths. The
  // loop stops one short of the last monster.
  for (int k = 1; k < burst->monsterNum(); ++k) my().onMonsterDead(*unit);
  // With two boxes the share is 0 and the boss base 2, so a boss takes both at its first death and
  // any other unit takes none yet.
  EXPECT_EQ(burst->getHaveBurstNum(), unit->bossFlag() ? 2 : 0);
  my().onMonsterDead(*unit);
  EXPECT_EQ(burst->getHaveBurstNum(), 2);
  EXPECT_EQ(boxArms(), 2);
  // Jump, hover, fly: 2.7 s, then the counter shows them.
  runFor(3.5);
  EXPECT_EQ(my().boxNum(), 2);
  EXPECT_EQ(boxLabel(), "2");
}

}  // namespace
}  // namespace orv::app::battlem_test
