// Battle guides: a stage's script found at battle start, its groups attached
// to units or waiting for the clock and the end, and the blocks that keep
// the player's hands off the battle.
#include "app/guide/GuideEngineFixture.h"

#include "app/guide/GuideConstants.h"
#include "engine/ui/Layout.h"

namespace orv::app::guide_test {
namespace {

// Plays scripted battle guides through the tutorial engine and checks what it shows, records and
// blocks. The two builders make a one-row table for stage 1, sub-stage 0, whose groups carry one
// step each and wait for a battle event. A test loads the row with useRows, has haveBattleGuide
// pick it up for the stage, then feeds the engine clock times, group indexes or a battle end. The
// results are read from the recording view, the block flags and the record of done guides.
Json group(int event, const char* msg, int p1 = 0, double p2 = 0, double p3 = 0, int notOP = 0) {
  Json s = step(msg);
  s["NotOP"] = notOP;
  return Json{{"BEvent", event}, {"BEventParams", {{"p1", p1}, {"p2", p2}, {"p3", p3}}}, {"steps", Json::array({s})}};
}

// The groups go into InnerGuideLst alone; guideTable adds the empty OutGuideLst and copies the
// lists for English. overEvent is the battle end that marks guide 10101 as done.
Json battleGuide(Json groups, int overEvent = BattleGuideEvent_BattleWin, int toCity = 0) {
  return Json{{"ID", 10101},          {"BuildID", 3},
              {"GuideOverEvent", overEvent}, {"ToCity", toCity},
              {"InitMyMP", 1000},     {"InitEnemyMP", 10},
              {"InitBossMP", 500},    {"InsID", {{"id", 1}, {"sid", 0}}},
              {"InnerGuideLst", groups}};
}

class BattleGuides : public GuideEngineFixture {
 protected:
  // Nodes on the running scene at the blocks' height.
  int blocksOnScene() const {
    // Blocks are recognised by their z-order alone, so another child placed at that height would
    // be counted too.
    int n = 0;
    for (const auto& child : scene->getChildren()) n += child->getLocalZOrder() == MAXPRIORITY - 1;
    return n;
  }
};

TEST_F(BattleGuides, TheStageFindsItsGuideWithItsValuesOnce) {
  ASSERT_NO_FATAL_FAILURE(useRows({battleGuide(Json::array({group(3, "won")}), 3, 1)}));
  // Asking whether it is done starts nothing; a stage without one has none done.
  EXPECT_FALSE(GuideM->battleGuideDone(1, 0));
  EXPECT_FALSE(GuideM->battleGuideDone(1, 1));
  EXPECT_EQ(runningId(), 0);
  // The lookup returns an optional, so this asks for a definite false; an empty result would fail
  // here.
  EXPECT_EQ(GuideM->haveBattleGuide(1, 1), false);
  EXPECT_EQ(GuideM->BattleGuide_ToCity, 0);
  EXPECT_EQ(GuideM->haveBattleGuide(1, 0), true);
  EXPECT_EQ(runningId(), 10101);
  EXPECT_EQ(GuideM->BattleGuide_InitMyMP, 1000);
  EXPECT_EQ(GuideM->BattleGuide_InitEnemyMP, 10);
  EXPECT_EQ(GuideM->BattleGuide_InitBossMP, 500);
  EXPECT_EQ(GuideM->BattleGuide_ToCity, 1);
  EXPECT_FALSE(GuideM->battleStartBlockShown());  // only an end group: the player fights freely
  ASSERT_TRUE(GuideM->battleOver(BattleGuideEvent_BattleWin, nullptr));
  EXPECT_TRUE(GuideM->haveDoGuide(10101));
  // Ends the running guide first, so the false below comes from the done record and not from a
  // guide still in progress.
  GuideM->guideCloseAll();
  EXPECT_EQ(GuideM->haveBattleGuide(1, 0), false);  // done since
  EXPECT_TRUE(GuideM->battleGuideDone(1, 0));
  EXPECT_FALSE(GuideM->battleGuideDone(1, 1));
}

// The expected values are zero-based places in the group list. Groups 0 and 3 both wait for enemy
// 2 to come into formation, and the later one, 3, replaces the earlier.
TEST_F(BattleGuides, UnitsTakeTheGroupsOfTheirNumber) {
  ASSERT_NO_FATAL_FAILURE(useRows({battleGuide(Json::array({
      group(BattleGuideEvent_EnemyInFmt, "enemy 2 comes", 2),
      group(BattleGuideEvent_EnemyPreSkill, "enemy 2 casts", 2),
      group(BattleGuideEvent_ReachPos, "hero 1 arrives", 1, 300, 200),
      group(BattleGuideEvent_EnemyInFmt, "enemy 2 comes again", 2),
  }))}));
  ASSERT_TRUE(GuideM->haveBattleGuide(1, 0).value_or(false));
  EXPECT_TRUE(GuideM->battleStartBlockShown());
  struct Case {
    const char* name;
    GuideUnitRef unit;
    std::optional<int> reach, inFmt, preSkill;
  } cases[] = {
      {"own unit 1", {true, 1}, 2, {}, {}},
      {"enemy 2: the later chase group wins", {false, 2}, {}, 3, 1},
      {"own unit 2", {true, 2}, {}, {}, {}},
      {"enemy 1", {false, 1}, {}, {}, {}},
      {"a guest has no number", {true, std::nullopt}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Guide::UnitGroups g = GuideM->onHeroInit(c.unit);
    EXPECT_EQ(g.reachPos, c.reach);
    EXPECT_EQ(g.enemyInFmt, c.inFmt);
    EXPECT_EQ(g.enemyPreSkill, c.preSkill);
    // The target point means something only when a reach group was attached, so it is compared for
    // own unit 1 alone.
    if (c.reach) {
      EXPECT_EQ(std::pair(g.reachX, g.reachY), std::pair(300.0, 200.0));
    }
  }
  // The argument is the group index handed out by onHeroInit, not an event number: 2 plays the
  // reach group.
  ASSERT_TRUE(GuideM->onBattleGuideEvent(2));
  EXPECT_FALSE(GuideM->battleStartBlockShown());  // the first scripted moment frees the battle
  EXPECT_EQ(view->shown, std::vector<std::string>{"hero 1 arrives"});
}

TEST_F(BattleGuides, TimeGroupsStartOneAFrameEarliestFirstAndOnce) {
  ASSERT_NO_FATAL_FAILURE(useRows({battleGuide(Json::array({
      group(BattleGuideEvent_ReachTime, "five", 5),
      group(BattleGuideEvent_ReachTime, "five again", 5),  // replaces the first
      group(BattleGuideEvent_ReachTime, "three", 3),
  }))}));
  ASSERT_TRUE(GuideM->haveBattleGuide(1, 0).value_or(false));
  GuideM->onBattleTimeRun(2.9);
  EXPECT_TRUE(view->shown.empty());
  // The time is past both marks from the first call, yet a call starts one group. Call one shows
  // "three", call two "five again", and the last two add nothing because a started group is not
  // started again.
  for (int frame = 0; frame < 4; ++frame) GuideM->onBattleTimeRun(10);
  EXPECT_EQ(view->shown, (std::vector<std::string>{"three", "five again"}));
}

// Showing and recording are separate decisions. A loss with the over event set to any end has no
// group to show but still records the guide, while a loss with the over event set to a win does
// neither.
TEST_F(BattleGuides, EndGroupsRecordByTheOverEventAndRunTheExitOnce) {
  struct Case {
    const char* name;
    int overEvent;
    int event;
    bool shows;
    bool recorded;
  } cases[] = {
      {"a win, done at a win", BattleGuideEvent_BattleWin, BattleGuideEvent_BattleWin, true, true},
      {"a loss, done at a win", BattleGuideEvent_BattleWin, BattleGuideEvent_BattleLoss, false, false},
      {"any end, done at any end", BattleGuideEvent_BattleOver, BattleGuideEvent_BattleLoss, false, true},
      {"the result screen", BattleGuideEvent_BSettleMent, BattleGuideEvent_BSettleMent, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(useRows({battleGuide(
        Json::array({group(BattleGuideEvent_BattleWin, "won"), group(BattleGuideEvent_BSettleMent, "results")}),
        c.overEvent)}));
    ASSERT_TRUE(GuideM->haveBattleGuide(1, 0).value_or(false));
    int exits = 0;
    EXPECT_EQ(GuideM->battleOver(c.event, [&] { ++exits; }), c.shows);
    EXPECT_EQ(GuideM->haveDoGuide(10101), c.recorded);
    if (c.shows) {
      EXPECT_EQ(exits, 0);  // the battle's exit waits for the player
      // The group has a single step, so the first call finishes it and runs the exit. The second
      // call proves that the exit does not run again.
      GuideM->createNextGuide();
      GuideM->createNextGuide();  // nothing runs any more
    }
    // With nothing to show, battleOver itself has already run the exit, so the count is 1 in
    // either case.
    EXPECT_EQ(exits, c.shows ? 1 : 0);
    GuideM->guideCloseAll();
  }
}

TEST_F(BattleGuides, AKeepOffStepAnswersTouchesWithThePromptUntilTheNextGroup) {
  ASSERT_NO_FATAL_FAILURE(useRows({battleGuide(Json::array({
      group(BattleGuideEvent_ReachTime, "hands off", 1, 0, 0, 1),
      group(BattleGuideEvent_ReachTime, "go on", 2),
  }))}));
  int prompts = 0;
  GuideM->hooks().battleTouchPrompt = [&] { ++prompts; };
  ASSERT_TRUE(GuideM->haveBattleGuide(1, 0).value_or(false));
  GuideM->onBattleTimeRun(1);
  ASSERT_TRUE(GuideM->battleBlockShown());
  tap(500, 300);  // the mask is up: the block lets the touch through to it
  frame();
  EXPECT_EQ(prompts, 0);
  // From here no step is up, so touches reach the block itself, and each of the two taps below
  // must raise one prompt.
  GuideM->createNextGuide();  // the group ends; its block stays
  EXPECT_EQ(runningId(), 0);
  for (int i = 0; i < 2; ++i) {
    tap(500, 300);
    frame();
  }
  EXPECT_EQ(prompts, 2);
  GuideM->onBattleTimeRun(2);  // the next group takes the block away
  EXPECT_FALSE(GuideM->battleBlockShown());
  tap(500, 300);
  frame();
  EXPECT_EQ(prompts, 2);
  // The flag drops at once but the node may stay on the scene a little longer, so time has to pass
  // before the scene is counted.
  runFor(1.1);
  EXPECT_EQ(blocksOnScene(), 0);
}

TEST_F(BattleGuides, TheBlocksGoWithTheBattleScreenAndAllAtOnceOnTheWayOut) {
  for (bool screenExit : {true, false}) {
    SCOPED_TRACE(screenExit ? "the battle screen exits" : "back to the login screen");
    ASSERT_NO_FATAL_FAILURE(useRows({battleGuide(Json::array({
        group(BattleGuideEvent_ReachTime, "hands off", 1, 0, 0, 1),
        group(BattleGuideEvent_ReachPos, "walk", 1, 100, 100),
    }))}));
    ASSERT_TRUE(GuideM->haveBattleGuide(1, 0).value_or(false));
    int exits = 0;
    // The exit callback is handed over with a group that is never finished, so the way out below
    // has to drop it without calling it.
    ASSERT_TRUE(GuideM->onBattleGuideEvent(0, [&] { ++exits; }));
    runFor(1.1);
    ASSERT_EQ(blocksOnScene(), 1);  // the start block went; the step's block is up
    // The view is shared by both passes, so its counter is compared with the value before the
    // call. Only guideCloseAll adds one to it.
    const int removedAll = view->removedAll;
    if (screenExit) GuideM->battleScreenClosed();
    else GuideM->guideCloseAll();
    EXPECT_EQ(blocksOnScene(), 0);  // at once, not a second later
    EXPECT_EQ(runningId(), 0);
    EXPECT_FALSE(GuideM->battleBlockShown());
    EXPECT_EQ(view->removedAll, removedAll + (screenExit ? 0 : 1));
    EXPECT_EQ(exits, 0);
  }
}

}  // namespace
}  // namespace orv::app::guide_test
