// Pictures of the battle screen drawn headless: the portrait cards with their
// HP and energy bars, the selected unit's skill range on the field, and a
// six-star unit in its awakening light.
#include "BattleFixture.h"

#include "app/common/AwakenLight.h"
#include "app/devworld/ShotKeeper.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHHeadView.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "engine/armature/Bone.h"
#include "engine/nodes/ProgressTimer.h"

namespace orv::app::battlem_test {
namespace {

class BattleCardShots : public BattleFixture {
 protected:
  BattleCardShots() : BattleFixture(engine::HeadlessOptions{true, 1136, 640}) {}
  void open() {
    ASSERT_NO_FATAL_FAILURE(connect());
    SideBattleData side = mySide({1, 2});
    side.HeroIf[0].Attr3.DecMP = MaxMP;
    side.HeroIf[1].Attr3.DecMP = 400;
    BattleM->battle(side, enemySide({1, 3}), paramsOf(EPVP_PVEIns), {});
    load();
    ASSERT_TRUE(screen());
    BattleM->unscheduleCliRun();
    runFor(0.5);
  }
  UIBPlayer& my() { return *screen()->player1(); }
  // The box a node covers on the screen, in design units from the bottom left.
  static engine::Rect boxOf(engine::Node& n) {
    const engine::Size s = n.getContentSize();
    const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  ShotKeeper shots{*director, "battle-card-shots"};
};

TEST_F(BattleCardShots, ThePortraitCardsShowHeadsHpAndEnergy) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto second = my().heroByIdx(2);
  NChangeHP n;
  n.PID = second->getPID();
  n.ID = second->getFIdx();
  n.Max = second->maxHp();
  n.Cur = second->hp();
  n.Value = -0.6 * second->maxHp();
  second->changeHP(n);
  runFor(0.6);
  for (int place : {1, 2}) {
    UIBHHeadView& card = *my().heroByIdx(place)->headV();
    SCOPED_TRACE(place);
    // Both bars are drawn: HP full or at 40 %, energy full or at 40 %.
    EXPECT_GT(card.hpBar()->getPercentage(), 39);
    EXPECT_GT(card.mpBar()->getPercentage(), 39);
  }
  auto* list = screen()->uiWidget()->seekByName("Panel_HeadLst");
  ASSERT_TRUE(list);
  const size_t colours = shots.keep("battle_cards.png", boxOf(*list));
  EXPECT_GT(colours, 40u);
  // A drawn HP bar is more than its empty background: the bar's green shows
  // over the first card's HP background.
  auto* hpBG = my().heroByIdx(1)->headV()->panel()->seekByName("Image_HPBG");
  EXPECT_GT(shots.keep("battle_cards_hp.png", boxOf(*hpBG)), 3u);
}

TEST_F(BattleCardShots, TheSelectedUnitsSkillRangeIsDrawnOnTheField) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = my().heroByIdx(1);
  u->setPos({420, 260});
  auto range = uibGlobals().SKILLV.lock();
  ASSERT_TRUE(range);
  u->onSelectHero();
  runFor(0.2);
  ASSERT_TRUE(range->shown());
  auto area = range->lastShowV();
  const engine::Rect box = boxOf(*area);
  const size_t withRange = shots.keep("battle_skill_range.png", box);
  my().onSkillRang();
  runFor(0.2);
  ASSERT_FALSE(range->shown());
  const size_t without = shots.keep("battle_skill_range_off.png", box);
  EXPECT_NE(withRange, without);
  EXPECT_GT(withRange, 10u);
}

TEST_F(BattleCardShots, ASixStarUnitStandsInItsAwakeningLightAndAFiveStarOneDoesNot) {
  ASSERT_NO_FATAL_FAILURE(connect());
  SideBattleData side = mySide({1, 2});
  side.HeroIf[0].Star = UIBHView::kFirstAwakenedStar;
  side.HeroIf[1].Star = UIBHView::kFirstAwakenedStar - 1;
  BattleM->battle(side, enemySide({1}), paramsOf(EPVP_PVEIns), {});
  load();
  ASSERT_TRUE(screen());
  BattleM->unscheduleCliRun();
  auto lit = my().heroByIdx(1), plain = my().heroByIdx(2);
  ASSERT_TRUE(lit && plain);
  lit->setPos({300, 200});
  plain->setPos({620, 200});
  runFor(0.5);
  // The box around a unit's body: its layer, widened for the aura.
  auto around = [](UIBHero& u) {
    engine::Rect r = boxOf(*u.heroV()->heroLayer());
    return engine::Rect(r.minX() - 30, r.minY() - 10, r.size.width + 60, r.size.height + 40);
  };
  const size_t litColours = shots.keep("battle_awaken.png", around(*lit));
  const size_t plainColours = shots.keep("battle_awaken.png", around(*plain));

  // The same unit with its light put out, a frame later: the light is what
  // the extra colours were.
  for (const char* name : {"awaken", "awaken2"})
    if (auto* bone = lit->heroV()->heroArm()->getBone(name)) bone->changeDisplayWithIndex(-1);
  runFor(1.0 / 48);
  const size_t unlitColours = shots.keep("battle_awaken_off.png", around(*lit));
  EXPECT_GT(litColours, unlitColours + 20) << "lit " << litColours << ", put out " << unlitColours;
  EXPECT_GT(litColours, plainColours) << "lit " << litColours << ", five stars " << plainColours;
}

}  // namespace
}  // namespace orv::app::battlem_test
