// The player's side under the finger: selecting a unit, dragging it to a
// point or onto an enemy, the rally of all heroes, and the requests each
// sends. The engine's loop is stopped once the battle runs, and the
// requests are read as the duel relay carries them to the game server.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "engine/ui/Widget.h"

namespace orv::app::battlem_test {
namespace {

// Every case runs against a live battle whose own loop is stopped, so a unit moves or changes only
// when a case makes it. open() has to come first, since my(), enemy() and myUnit() dereference the
// screen it creates. Input goes in either through touch(), as a real finger on the screen, or
// through drag(), straight into the player's handlers. The outcome is read back with sent(), from
// the JSON that went out through the relay.
class BattleTouch : public BattleFixture {
 protected:
  // The ASSERT_ macros return from the function they stand in, which must therefore be void. Each
  // case wraps the call in ASSERT_NO_FATAL_FAILURE, so that a failed setup ends the case too,
  // before it uses a screen that is not there.
  void open() {
    ASSERT_NO_FATAL_FAILURE(connect());
    // The battle starts as a campaign one, which the local engine fights. The type is switched to
    // the ladder only at the end of open(), when the session runs and its loop is off.
    BattleM->battle(mySide({1, 2}), enemySide({1, 3, 5}), paramsOf(EPVP_PVEIns), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    runFor(0.2);
    // The units stand on the field, apart (they start off it, walking in).
    int k = 0;
    // The elements of a braced list are evaluated left to right, so x still sees the old k and the
    // increment in y counts for the next unit. The player's units land at (200, 60) and (210,
    // 180), the enemies below at (700, 40), (820, 150) and (940, 260). The gap between the sides
    // is what lets a drag end on ground far from every enemy.
    for (const auto& [fmt, u] : my().heroLst()) u->setPos({200.0 + 10 * k, 60.0 + 120 * k++});
    k = 0;
    for (const auto& [fmt, u] : enemy().heroLst()) u->setPos({700.0 + 120 * k, 40.0 + 110 * k++});
    // From here on every request goes out through the relay.
    BattleM->pvpType = EPVP_Ladder;
  }
  UIBPlayer& my() { return *screen()->player1(); }
  UIBPlayer& enemy() { return *screen()->player2(); }
  std::shared_ptr<UIBHero> myUnit() { return my().heroLst().begin()->second; }
  // The relayed requests of one id, in order.
  std::vector<nlohmann::json> sent(int msgId) {
    // Requests need a few turns of the loop to reach the relay. Frames are not cleared here, so
    // each call returns everything sent since the start of the case, and a later count includes
    // the earlier ones.
    for (int i = 0; i < 4; ++i) pump();
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_DATA_REQ)) {
      auto body = nlohmann::json::parse(f.body);
      // The relay wraps each request: the outer frame has one id for all of them, and the id asked
      // for here stands inside the JSON body as MsgID, with the payload under Msg.
      if (body["MsgID"] == msgId) out.push_back(body["Msg"]);
    }
    return out;
  }
  // A field point in screen coordinates.
  engine::Vec2 world(BPos p) {
    // Requests carry positions in the space of Panel_Move while touches arrive in world space, so
    // each point a case names passes through this conversion first.
    auto* field = screen()->uiWidget()->seekByName("Panel_Move");
    return field->convertToWorldSpace({static_cast<float>(p.x), static_cast<float>(p.y)});
  }
  // Calls the player's handlers directly, so neither the unit's own touch area nor the start point
  // selects anything. A unit must be selected, or the rally be on, before this is called, or the
  // first touch is refused.
  void drag(BPos from, BPos to) {
    ASSERT_TRUE(my().onTouchBegan(world(from)));
    my().onTouchMoved(world(to));
    my().onTouchEnded(world(to));
  }
};

// With neither a selection nor a rally the first touch must return false, and no drag may begin.
TEST_F(BattleTouch, WithoutASelectedUnitTheFieldIgnoresTouches) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_FALSE(my().onTouchBegan(world({300, 100})));
  EXPECT_FALSE(my().startMove());
}

// The one case that goes through the screen's touch dispatch from press to release, so it also
// covers the unit's own touch area. The press alone must both select the unit and start the drag.
TEST_F(BattleTouch, AFingerOnAUnitSelectsItAndDraggingSendsItWhereTheFingerLeaves) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  const engine::Size size = u->heroV()->size();
  // The middle of the unit in its layer's space. The later phases use world points as well,
  // because the screen's dispatch knows nothing of the field's space.
  const engine::Vec2 on = u->heroV()->heroLayer()->convertToWorldSpace({size.width / 2, size.height / 2});
  const engine::Vec2 to = world({520, 300});
  touch(engine::TouchPhase::Began, on.x, on.y);
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock().get(), u.get());
  EXPECT_TRUE(my().startMove());
  touch(engine::TouchPhase::Moved, to.x, to.y);
  touch(engine::TouchPhase::Ended, to.x, to.y);
  EXPECT_FALSE(my().startMove());
  const auto moves = sent(MSGID_move_REQ);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]["ID"], u->getFIdx());
  // The point has gone from field to world and back in float, hence the tolerance instead of an
  // exact match.
  EXPECT_NEAR(moves[0]["Pos"]["x"].get<double>(), 520, 0.01);
  EXPECT_NEAR(moves[0]["Pos"]["y"].get<double>(), 300, 0.01);
}

TEST_F(BattleTouch, SelectingAUnitSendsItAndTheNextSelectionUnselectsIt) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto a = my().heroLst().begin()->second;
  auto b = std::next(my().heroLst().begin())->second;
  a->onSelectHero();
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock().get(), a.get());
  EXPECT_TRUE(a->heroV()->selectHaloArm()->isVisible());
  b->onSelectHero();
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock().get(), b.get());
  const auto selects = sent(MSGID_select_hero_req);
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(selects[0]["ID"], a->getFIdx());
  EXPECT_EQ(selects[1]["ID"], b->getFIdx());
  // Two selections give only one unselect, for the first unit: when that one was selected there
  // was nothing to let go of.
  const auto unselects = sent(MSGID_unselect_hero_req);
  ASSERT_EQ(unselects.size(), 1u);
  EXPECT_EQ(unselects[0]["ID"], a->getFIdx());
}

TEST_F(BattleTouch, AReleaseNearTheUnitMovesItThereWithoutALine) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  u->onSelectHero();
  const BPos at = u->getLayerPos();
  // One pixel inside half the unit's width, so the finger leaves while still over the unit. Such a
  // short drag must draw no line, yet it still counts as a move order.
  const BPos near{at.x + u->heroV()->size().width / 2 - 1, at.y};
  drag(at, near);
  // The line may never have been created or may exist hidden; both mean that none is shown.
  EXPECT_TRUE(!my().selectLine() || !my().selectLine()->isVisible());
  auto moves = sent(MSGID_move_REQ);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]["ID"], u->getFIdx());
  EXPECT_NEAR(moves[0]["Pos"]["x"].get<double>(), near.x, 0.01);
  // The unit stays selected for the next drag.
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock().get(), u.get());
}

// The target is chosen while the finger moves and is used at the release, so the case looks at the
// state between the phases instead of calling drag().
TEST_F(BattleTouch, ADragOntoAnEnemyAttacksItAndOneThatEndsAwayMoves) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  u->onSelectHero();
  auto e = enemy().heroLst().begin()->second;
  const BPos c = e->getCenterShowPos();
  ASSERT_TRUE(my().onTouchBegan(world(u->getLayerPos())));
  my().onTouchMoved(world(c));
  EXPECT_EQ(my().selectEnemyHero(), e);
  ASSERT_TRUE(my().selectLine());
  EXPECT_TRUE(my().selectLine()->isVisible());
  my().onTouchEnded(world(c));
  auto attacks = sent(MSGID_forcea_REQ);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(attacks[0]["TID"], e->getFIdx());
  // The release forgets the target. Were it kept, the next drag could attack an enemy the finger
  // never touched.
  EXPECT_FALSE(my().selectEnemyHero());
  // Passing over the enemy and ending on empty ground is a move.
  const BPos away{u->getLayerPos().x, 600};
  ASSERT_TRUE(my().onTouchBegan(world(u->getLayerPos())));
  my().onTouchMoved(world(c));
  my().onTouchMoved(world(away));
  my().onTouchEnded(world(away));
  // Both counts cover the two drags together. One attack and one move mean that the first drag
  // sent no move besides its attack and the second no attack besides its move.
  EXPECT_EQ(sent(MSGID_forcea_REQ).size(), 1u);
  EXPECT_EQ(sent(MSGID_move_REQ).size(), 1u);
}

TEST_F(BattleTouch, AnEnemyExactlyAHundredPixelsAwayIsNotPicked) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto e = enemy().heroLst().begin()->second;
  const BPos c = e->getCenterShowPos();
  // Straight below, where no other enemy stands as near.
  for (const auto& [fmt, other] : enemy().heroLst()) {
    if (other == e) continue;
    const BPos o = other->getCenterShowPos();
    // Guards the setup. If another enemy stood within 100 of the probe point, getSelectEnemy would
    // rightly return that one and the check below would fail for the wrong reason.
    ASSERT_GT(std::hypot(o.x - c.x, o.y - (c.y - 100)), 100);
  }
  EXPECT_FALSE(my().getSelectEnemy({c.x, c.y - 100}));
  EXPECT_EQ(my().getSelectEnemy({c.x, c.y - 99.9}), e);
  // The dead are never picked.
  e->killMyself();
  // Compared with the dead unit and not with null, because another living enemy near the point may
  // be picked in its place.
  EXPECT_NE(my().getSelectEnemy(c), e);
}

// Thirty pixels are measured on each axis, not as a straight distance. From (500, 100) to (529.9,
// 70.1) is 29.9 on both axes but about 42.3 in a line, and the order is still dropped.
TEST_F(BattleTouch, AMoveOrderRepeatedWithinThirtyPixelsInTheSameSecondIsDropped) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  u->onSelectTargetPos(500, 100, nullptr);
  u->onSelectTargetPos(529.9, 70.1, nullptr);
  EXPECT_EQ(sent(MSGID_move_REQ).size(), 1u);
  // Exactly 30 from the first order in x, so it goes out. It is only 0.1 and 29.9 away from the
  // dropped order, which shows that a dropped order does not become the new reference.
  u->onSelectTargetPos(530, 100, nullptr);
  EXPECT_EQ(sent(MSGID_move_REQ).size(), 2u);
}

TEST_F(BattleTouch, ARallyDragSendsThePickedEnemyAndTheRawPointAndStaysOn) {
  ASSERT_NO_FATAL_FAILURE(open());
  my().onJiHuo();
  ASSERT_TRUE(my().jihuoFlag());
  EXPECT_EQ(my().jihuoHeroLst().size(), my().getCanJihuoHero().size());
  EXPECT_FALSE(uibGlobals().SelectMyUIBHero.lock());  // the rally leaves the selection alone
  auto e = enemy().heroLst().begin()->second;
  const BPos c = e->getCenterShowPos();
  // About 7 pixels off the enemy's centre, near enough to pick it but far enough to tell the
  // finger's point from the centre in the request.
  const BPos onEnemy{c.x + 5, c.y - 5};
  drag({200, 100}, onEnemy);
  // Each unit in the rally has a line of its own, looked up by its formation index.
  for (const auto& w : my().jihuoHeroLst()) EXPECT_TRUE(my().jihuoLine(w.lock()->getFIdx()));
  drag({200, 100}, {20, 600});
  EXPECT_TRUE(my().jihuoFlag());
  const auto rallies = sent(MSGID_jihuo_REQ);
  ASSERT_EQ(rallies.size(), 2u);
  EXPECT_EQ(rallies[0]["TID"], e->getFIdx());
  EXPECT_NEAR(rallies[0]["Pos"]["x"].get<double>(), onEnemy.x, 0.01);
  EXPECT_NEAR(rallies[0]["Pos"]["y"].get<double>(), onEnemy.y, 0.01);
  // A TID of 0 stands for no enemy: (20, 600) lies far from all of them, so the rally goes to the
  // point alone.
  EXPECT_EQ(rallies[1]["TID"], 0);
  // Selecting one unit ends the rally first.
  myUnit()->onSelectHero();
  EXPECT_FALSE(my().jihuoFlag());
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock().get(), myUnit().get());
}

TEST_F(BattleTouch, TheRallyButtonGreysOutWhenTheLastUnitFalls) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto* button = dynamic_cast<engine::ui::Widget*>(screen()->uiWidget()->seekByName("Button_JiHuo"));
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isTouchEnabled());
  for (const auto& [fmt, u] : my().heroLst()) u->killMyself();
  EXPECT_FALSE(button->isTouchEnabled());
  EXPECT_EQ(button->getColor().r, 50);
  // With all units dead nobody can join, so a direct call must leave the rally off even though it
  // bypasses the disabled button.
  my().onJiHuo();
  EXPECT_FALSE(my().jihuoFlag());
}

TEST_F(BattleTouch, TheEndOfTheBattleBlocksTheFieldUntilReleased) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto* mask = dynamic_cast<engine::ui::Widget*>(screen()->uiWidget()->seekByName("Panel_MaskStart"));
  ASSERT_TRUE(mask);
  my().battleOverNoTouch();
  EXPECT_TRUE(mask->isVisible());
  EXPECT_TRUE(mask->isTouchEnabled());
  // A unit is selected so that the refusal below comes from the end of the battle. Without a
  // selection the field would refuse the touch anyway.
  myUnit()->onSelectHero();
  EXPECT_FALSE(my().onTouchBegan(world({300, 100})));
  my().battleOverNoTouch(true);
  EXPECT_FALSE(mask->isVisible());
  my().hideButtons();
  EXPECT_FALSE(screen()->uiWidget()->seekByName("Panel_ButCtrl")->isVisible());
}

TEST_F(BattleTouch, ThePauseEventOpensThePanelAndAConfirmedPauseHoldsEveryAnimation) {
  ASSERT_NO_FATAL_FAILURE(open());
  int paused = 0, resumed = 0;
  ObjNotificationM->addEventListener(Battle_Pause_Event, [&](EventData*) { ++paused; }, ListenerKey::object(this));
  ObjNotificationM->addEventListener(Battle_Resume_Event, [&](EventData*) { ++resumed; }, ListenerKey::object(this));
  // Two events whose names differ only in case take part. BATTLE_PAUSE_EVENT asks for the pause
  // and opens the panel; Battle_Pause_Event is counted once the answer has been dealt.
  ObjNotificationM->postEvent(BATTLE_PAUSE_EVENT);
  EXPECT_TRUE(my().pause());
  EXPECT_TRUE(screen()->pause);
  EXPECT_TRUE(screen()->uiWidget()->seekByName("Panel_Puase")->isVisible());
  auto asks = sent(MSGID_pause_REQ);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0]["Flag"], 1);
  // The flags run opposite ways: a request has 1 for pause and 0 for resume, while the answer has
  // 0 for paused and 1 for resumed. The last value is the battle time that bTime() subtracts from
  // the limit.
  screen()->net()->deal(NPauseAck{my().getPID(), 0, 90});
  EXPECT_EQ(paused, 1);
  EXPECT_DOUBLE_EQ(my().bTime(), my().limitBTime() - 90);  // the engine's time corrects the clock
  auto body = myUnit()->heroV()->heroArm();
  EXPECT_TRUE(body->getAnimation().isPaused());
  my().onResume();
  EXPECT_FALSE(screen()->uiWidget()->seekByName("Panel_Puase")->isVisible());
  asks = sent(MSGID_pause_REQ);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[1]["Flag"], 0);
  screen()->net()->deal(NPauseAck{my().getPID(), 1, 90});
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(body->getAnimation().isPaused());
  // The listeners hold references to counters on this function's stack, so they must be gone
  // before it returns.
  ObjNotificationM->removeEventListener(Battle_Pause_Event, ListenerKey::object(this));
  ObjNotificationM->removeEventListener(Battle_Resume_Event, ListenerKey::object(this));
}

// open() leaves the type at the ladder, so the first exit is the refused one. After the switch
// back to the campaign the same call closes the screen, which takes a few turns of the loop.
TEST_F(BattleTouch, LeavingACampaignBattleClosesAtOnceAndTheDuelRefuses) {
  ASSERT_NO_FATAL_FAILURE(open());
  my().onExit();
  EXPECT_TRUE(screen());  // the duel's battle is the server's
  BattleM->pvpType = EPVP_PVEIns;
  my().onExit();
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(screen());
}

TEST_F(BattleTouch, LeavingAnArenaBattleAsksFirstAndConfirmingLosesIt) {
  ASSERT_NO_FATAL_FAILURE(open());
  BattleM->pvpType = EPVP_Arean;
  int byself = 0;
  ObjNotificationM->addEventListener(ARENA_BATTLE_EXIT_BYSELF, [&](EventData*) { ++byself; }, ListenerKey::object(this));
  my().onExit();
  std::shared_ptr<dialogBox> dialog;
  // The dialog is no member of the screen and is found by type among the children of its root
  // widget.
  for (const auto& c : screen()->uiWidget()->getChildren())
    if (auto d = std::dynamic_pointer_cast<dialogBox>(c)) dialog = d;
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(screen());
  for (int i = 0; i < 8; ++i) pump();  // the dialog enters
  // Only the confirmation may post the exit event and close the screen; until here the battle must
  // still be open.
  tapNode(*(dialog->sBtn()));
  for (int i = 0; i < 16; ++i) pump();
  EXPECT_EQ(byself, 1);
  EXPECT_FALSE(screen());
  ObjNotificationM->removeEventListener(ARENA_BATTLE_EXIT_BYSELF, ListenerKey::object(this));
}

}  // namespace
}  // namespace orv::app::battlem_test
