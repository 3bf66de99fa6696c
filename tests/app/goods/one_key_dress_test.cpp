// The one-key dress planner over a hero's six positions, one working copy
// of the bag and the coin.
#include "app/models/HeroTestSupport.h"
#include "app/models/goods/HeroOneKeyDress.h"

namespace orv::app::test {
namespace {

using Plan = HeroOneKeyDress::PositionPlan;
using Step = HeroOneKeyDress::ComposeStep;

class OneKeyDress : public HeroFixture {
 protected:
  // Hero 1 (career kind 1, physical) at `lvl`, wearing `worn`.
  const Hero& hero(int lvl, json worn = json::array()) {
    json b = heroBlock(1, 10, 1, lvl);
    b["EquipIf"] = worn;
    return own(b);
  }
  void hold(std::vector<std::pair<int, int64_t>> items) {
    for (auto [id, n] : items) bag.setGoodsNumByID(id, n, false);
  }
  std::vector<Plan> plan(const Hero& h, int64_t coin) { return HeroOneKeyDress().doCount(h, bag, coin); }
};

TEST_F(OneKeyDress, NothingBetterKeepsEveryPosition) {
  const auto plans = plan(hero(30, {{{"ID", 1}, {"Pos", 3}}}), 0);
  ASSERT_EQ(plans.size(), 6u);
  for (const Plan& p : plans) {
    EXPECT_EQ(p.state, ",") << p.pos;
    EXPECT_FALSE(p.newPosEqData.has_value()) << p.pos;
    EXPECT_EQ(p.orignEquipId, p.pos == 3 ? 1 : 0);
  }
}

TEST_F(OneKeyDress, AnEmptyPositionTakesABagItemOnce) {
  hold({{2, 1}});
  const auto plans = plan(hero(30), 0);
  EXPECT_EQ(plans[2].state, ",new,");
  ASSERT_TRUE(plans[2].newPosEqData.has_value());
  EXPECT_EQ(plans[2].newPosEqData->EqpID, 2);
  EXPECT_EQ(plans[2].newPosEqData->DressPos, 3);
  EXPECT_EQ(plans[2].newPosEqData->Lvl, 0);
  EXPECT_EQ(plans[2].newPosEqData->InlayGem, (std::vector<int>{0}));  // one hole
  EXPECT_FALSE(plans[2].undressGoodsLst.has_value());
  EXPECT_EQ(plans[3].state, ",");  // the one copy went to position 3
  EXPECT_EQ(plans[0].state, ",");  // a weapon is no accessory
}

TEST_F(OneKeyDress, AReplacedItemsGemsLevelAndTheItemItself) {
  hold({{3, 1}});
  const auto plans = plan(hero(30, {{{"ID", 1}, {"Pos", 3}, {"Lvl", 12}, {"InlayGem", {10001, 0, 10002, 10003}}}}), 0);
  EXPECT_EQ(plans[2].state, ",replace,");
  ASSERT_TRUE(plans[2].newPosEqData.has_value());
  EXPECT_EQ(plans[2].newPosEqData->EqpID, 3);
  EXPECT_EQ(plans[2].newPosEqData->Lvl, 12);
  EXPECT_EQ(plans[2].newPosEqData->InlayGem, (std::vector<int>{10001, 10002}));  // two holes
  EXPECT_EQ(plans[2].undressGoodsLst, (HeroOneKeyDress::Counts{{10003, 1}}));
  // The item taken off is back in the working bag for position 4.
  EXPECT_EQ(plans[3].state, ",new,");
  EXPECT_EQ(plans[3].newPosEqData->EqpID, 1);
}

TEST_F(OneKeyDress, CandidatesAboveTheHerosLevelOrOfAnotherKindAreSkipped) {
  hold({{3, 1}, {2, 1}, {1001, 1}, {1025, 1}});
  const auto plans = plan(hero(15), 0);  // item 3 needs level 20
  ASSERT_TRUE(plans[2].newPosEqData && plans[0].newPosEqData);
  EXPECT_EQ(plans[2].newPosEqData->EqpID, 2);
  EXPECT_EQ(plans[0].newPosEqData->EqpID, 1025);  // a tank's accessory at position 1; ring 1001 is not one
  // An equal use level is passed over: item 1 (use level 1) never replaces
  // another of use level 1, and base power equal to the worn one ends it.
  roster.clear();
  bag.clear();
  hold({{1, 1}});
  const auto same = plan(hero(30, {{{"ID", 1}, {"Pos", 3}}}), 0);
  EXPECT_EQ(same[2].state, ",");
}

TEST_F(OneKeyDress, ComposingWithTheWornItemAsMaterial) {
  hold({{28001, 1}});
  const Hero& h = hero(30, {{{"ID", 1}, {"Pos", 3}}});
  const auto plans = plan(h, 5000);
  EXPECT_EQ(plans[2].state, ",com,replace,");
  ASSERT_TRUE(plans[2].comData.has_value());
  EXPECT_EQ(plans[2].comData->coin, 1000);
  EXPECT_EQ(plans[2].comData->useGoodsLst, (HeroOneKeyDress::Counts{{1, 1}, {28001, 1}}));
  EXPECT_EQ(plans[2].comData->comOrderLst, (std::vector<Step>{{2, 2, 1}}));
  EXPECT_EQ(plans[2].newPosEqData->EqpID, 2);
  EXPECT_EQ(plans[3].state, ",");  // the worn item went into the composition
}

TEST_F(OneKeyDress, AScrollFromShardsComesFirstAndTheCoinDecides) {
  hold({{34001, 3}});
  const Hero& h = hero(30, {{{"ID", 1}, {"Pos", 3}}});
  const auto plans = plan(h, 1500);
  ASSERT_TRUE(plans[2].comData.has_value());
  EXPECT_EQ(plans[2].comData->coin, 1500);  // 500 for the scroll, 1000 for item 2
  EXPECT_EQ(plans[2].comData->comOrderLst, (std::vector<Step>{{1, 34001, 0}, {2, 2, 1}}));
  EXPECT_EQ(plans[2].comData->useGoodsLst, (HeroOneKeyDress::Counts{{1, 1}, {34001, 3}}));
  // A coin short of the chain skips the candidate.
  const auto poor = plan(h, 1499);
  EXPECT_EQ(poor[2].state, ",");
  EXPECT_FALSE(poor[2].comData.has_value());
}

TEST_F(OneKeyDress, ThePlayersOwnHeroOnly) {
  EXPECT_TRUE(HeroOneKeyDress().doCount(77).empty());
  hold({{2, 1}});
  hero(30);
  EXPECT_EQ(HeroOneKeyDress().doCount(1).size(), 6u);
}

}  // namespace
}  // namespace orv::app::test
