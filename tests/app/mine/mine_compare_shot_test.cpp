// The comparison view of a rob drawn headless: the defender's team with
// the hit points kept from the last battle, the recommended hero last with
// its badge, the bands of texts, and the player's rob line-up with the fight
// and line-up buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/GameplayConstants.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/climbTower/fight/climbTowerHeroIconLst.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/mine/compare/compare.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"

namespace orv::app::mine_compare_shot_test {
namespace {

using Json = nlohmann::json;

// Draws the comparison view in a headless scene and judges it in two ways: through the view's own
// accessors, and by the value shots.keep returns for regions of the picture. The helpers build the
// server's time stamps, heroes and battle units, which the test assembles into one mine block for
// the model before the view is created.
class MineCompareShot : public test::ShotFixture {
 protected:
  // Server time in seconds: the local clock with the time zone difference taken off. A negative
  // delta lies in the past, so serverNow(-900) is a quarter of an hour ago.
  int64_t serverNow(int64_t delta = 0) const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta; }
  static Json shotHero(int id) { return {{"HeroID", id}, {"Star", 3}, {"Color", 4}, {"Lvl", 35}}; }
  // MaxHP is fixed at 100, so `cur` reads as a percentage: 35 is a wounded unit and 0 one that has
  // fallen.
  static Json shotUnit(int idx, double cur) { return {{"Idx", idx}, {"MaxHP", 100}, {"CurHP", cur}, {"MP", 20}}; }
};

TEST_F(MineCompareShot, TheComparisonViewOfADefenderMetBefore) {
  models_test::ready::readyRoster({1, 2, 5});
  models_test::ready::readyLineUp(FMT_ROB_MINE_INS, {models_test::ready::readySlot(1), models_test::ready::readySlot(2),
                                                     models_test::ready::readySlot(5)});
  // The recommended hero 3 is first in HeroLst, so a view that simply kept the list's order would
  // not put it last.
  const Json defender{
      {"Pos", 0},
      {"Idx", 31},
      {"PlayerIf", {{"PlayerID", 604}, {"Nickname", "Rook"}, {"MID", 3}, {"Lvl", 33}, {"UnionNi", "Oak"}}},
      {"HeroFmt", {{"Num", 3}, {"HeroLst", {shotHero(3), shotHero(4), shotHero(8)}}}},
      {"Power", 6400},
      {"ReHeroID", 3},
      {"AddValue", 10},
      {"StartMineT", serverNow(-900)},
      {"LstCountT", serverNow(-900)},
      {"LJEncRes", 0},
      {"BeRobRes", 0}};
  // The parts are tied together by their IDs. Player 604 is both the defender and the entry in
  // EnemyLst, and units 4 and 8 match two heroes of that team, while hero 3 has no kept hit
  // points. HeroIf does the same for the player's side, with hero 2 at 60 of 100.
  mineM->init(
      Json{{"PlayerID", 20002},
           {"Energy", 10},
           {"LstRefreT", serverNow()},
           {"StartBtT", serverNow(-100)},
           {"EndRobTime", 0},
           {"MineInfo", {{"MineType", 1}, {"TimeType", 1}, {"ZoneID", 4}, {"MinePNum", 1}, {"MinePLst", {defender}}}},
           {"EnemyLst",
            {{{"PlayerID", 604}, {"EnemyHM", {{"EnemyNum", 2}, {"EnemyHM", {shotUnit(4, 35), shotUnit(8, 0)}}}}}}},
           {"HeroIf", {shotUnit(2, 60)}}});
  // Selects the defender at position 0. It comes after init, which supplies the positions, and
  // before the view is created, which shows the selected one.
  mineM->setRobIndex(0);
  mineM->setPlunderSource(12345);
  auto view = mineUi::compare::create(false);
  scene->addChild(view, 10);
  // Gives the view half a second and one more frame to finish opening before anything is measured
  // or kept.
  runFor(0.5);
  frame();
  ASSERT_FALSE(view->isClosed());
  ASSERT_TRUE(view->heroRow() && view->lineupRow() && view->fightButton());
  EXPECT_EQ(view->rewardLabel()->getString(), "x12345");
  EXPECT_EQ(view->heroRow()->iconArr.size(), 3u);

  ShotKeeper shots{*director, "mine-shots"};
  const size_t whole = shots.keep("mine_compare_view.png", engine::Rect(0, 0, 1136, 640));
  EXPECT_GT(whole, 40u);
  // The defender's row and the player's row are drawn, not empty frames.
  auto drawnColours = [&](engine::Node& n, engine::Size size) {
    // The node's origin is converted to world coordinates, so the region follows the node wherever
    // the layout puts it.
    const engine::Vec2 at = n.convertToWorldSpace({0, 0});
    return shots.keep("mine_compare_view.png", engine::Rect(at.x, at.y, size.width, size.height));
  };
  EXPECT_GT(drawnColours(*view->heroRow()->iconArr.front(), {100, 100}), 10u);
  // The row is measured by its used width, so the region covers the part that holds icons.
  EXPECT_GT(drawnColours(*view->lineupRow(), {view->lineupRow()->usedWidth(), 100}), 10u);
  // The fight button's crossed swords stand on the button, where its touch is.
  auto* fight = view->fightButton();
  const engine::Rect button = orv::test::worldBox(*fight);
  // The count is checked after the loop, because with no picture at all the loop would check
  // nothing and pass.
  int pictures = 0;
  for (const auto& part : fight->getChildren()) {
    if (!dynamic_cast<engine::ui::ImageView*>(part.get())) continue;
    ++pictures;
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*part), button));
  }
  EXPECT_EQ(pictures, 1);
  view->close();
}

}  // namespace
}  // namespace orv::app::mine_compare_shot_test
