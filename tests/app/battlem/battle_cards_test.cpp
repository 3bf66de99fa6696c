// The portrait cards of the player's units on a battle the local engine
// fights: the card's touch (tap, the swipes either side of their threshold,
// cancelled touches), the refusals it shows itself, the sheep, the lock where
// only the special unit may be steered, the energy and HP effects as the
// engine's notifications drive them. The engine's loop stops once the battle
// runs; the requests are read as the engine receives them.
#include "BattleFixture.h"

#include "app/battle/BSBattle.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/guide/GuideM.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBCardStars.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHHeadView.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app::battlem_test {
namespace {

using MpEffect = UIBHHeadView::MpEffect;

// Fights a battle on the local engine, stops the engine's loop and then works the portrait cards
// by touch. open() builds the battle from an Opening and installs an observer that records the
// requests the session receives, so a test can compare what the finger did with what the engine
// was asked. In the other direction a test changes the engine's unit, pumps a frame and reads the
// effect off the card. The screen's selection lives in uibGlobals() and is shared by all cards, so
// tests that loop over cases must reset it or reopen the screen.
class BattleCards : public BattleFixture {
 protected:
  // The observer captures this fixture, so it must be taken off the session before the fixture
  // goes. Either manager may already be null here.
  ~BattleCards() override {
    if (BattleM) BattleM->session().setInputObserver(nullptr);
    if (GuideM) GuideM->guideCloseAll();
  }
  // Tests name just the members they change; designated initialisers must follow the order in
  // which the members stand here.
  struct Opening {
    int mode = EPVP_PVEIns;
    InsKey ins{1, 1};
    double mp = 0;  // every own unit's energy at the start
    PlayLogFlag flag = PlayLogFlag::Live;
    bool guided = false;
    // Seconds the engine fights before its loop stops (units past their entry).
    double warmUp = 0;
  };
  // May be called several times in one test: the connection is made only the first time, while the
  // battle and its screen are built anew.
  void open(const Opening& o) {
    if (!peer.hasClient()) {
      ASSERT_NO_FATAL_FAILURE(connect());
    }
    SideBattleData side = mySide({1, 2});
    for (auto& u : side.HeroIf) u.Attr3.DecMP = o.mp;
    BattleParams p = paramsOf(o.mode, o.ins);
    p.playLogFlag = o.flag;
    BattleM->battle(side, enemySide({1, 3}), p, {});
    // Set after battle() and before load(), so the flag is already there when the screen is
    // loaded.
    BattleM->BattleGuide_HaveGuide = o.guided;
    load();
    ASSERT_TRUE(screen());
    // The warm-up has to run before the engine's loop is stopped; afterwards time passes for the
    // screen but the engine fights no further.
    runFor(o.warmUp);
    BattleM->unscheduleCliRun();
    runFor(0.3);
    // Requests from the start of the battle are dropped before the observer goes on, so a test
    // counts only its own.
    inputs.clear();
    BattleM->session().setInputObserver([this](const BattleInput& in) { inputs.push_back({in.msgId, in.body}); });
  }
  void open() { open(Opening{}); }
  UIBPlayer& my() { return *screen()->player1(); }
  std::shared_ptr<UIBHero> unit(int place) { return my().heroByIdx(place); }
  // ASSERT works only in functions that return nothing, so a missing card is recorded with EXPECT
  // here.
  UIBHHeadView& card(int place) {
    auto u = unit(place);
    EXPECT_TRUE(u && u->headV());
    return *u->headV();
  }
  // The screen's unit and the engine's unit are separate objects, matched by player id and
  // formation index.
  battle::BHero& engineUnit(const UIBHero& u) { return *BattleM->session().getHero(u.getPID(), u.getFIdx()); }
  // A point of the card, in the card's own space, on the screen.
  engine::Vec2 onCard(UIBHHeadView& c, engine::Vec2 p) { return c.panel()->convertToWorldSpace(p); }
  // A finger put down on the card at `from`, moved by `by`, and lifted.
  void drag(UIBHHeadView& c, engine::Vec2 from, engine::Vec2 by) {
    // Both points are worked out before the finger goes down, so a card that moves when touched
    // cannot shift where the finger ends.
    const engine::Vec2 a = onCard(c, from), b = onCard(c, {from.x + by.x, from.y + by.y});
    touch(engine::TouchPhase::Began, a.x, a.y);
    touch(engine::TouchPhase::Moved, b.x, b.y);
    touch(engine::TouchPhase::Ended, b.x, b.y);
  }
  // The start leaves room in the swipe's direction: 60 up runs from 20 to 80, and 60 down from 100
  // to 40.
  void swipe(UIBHHeadView& c, float dy) { drag(c, {48, dy > 0 ? 20.0f : 100.0f}, {0, dy}); }
  // Gives the bodies of one message id in the order the engine received them.
  std::vector<nlohmann::json> sent(int msgId) const {
    std::vector<nlohmann::json> out;
    for (const auto& [id, body] : inputs)
      if (id == msgId) out.push_back(body);
    return out;
  }
  // Empty when the prompt is missing or hidden, so an old text in a hidden panel is not taken for
  // a refusal.
  std::string prompt() {
    auto* panel = screen()->uiWidget()->seekByName("Panel_Prompt");
    auto* t = panel ? dynamic_cast<engine::ui::Text*>(panel->seekByName("Label_PromptMsg")) : nullptr;
    return t && panel->isVisible() ? t->getString() : "";
  }
  // Wipes the text so that the next prompt() can only see a newer message.
  void clearPrompt() {
    if (auto* t = dynamic_cast<engine::ui::Text*>(screen()->uiWidget()->seekByName("Label_PromptMsg")))
      t->setString("");
  }
  // The engine changes a unit's energy; the card hears it as the engine says.
  void setEnergy(UIBHero& u, double mp) {
    // The engine takes differences, not a target: going from 500 to 0 removes 500. When the energy
    // is already at the target, neither call is made.
    battle::BHero& e = engineUnit(u);
    const double now = e.attr().getCurMP();
    if (mp > now) e.attr().addMP(mp - now);
    else if (mp < now) e.attr().decMP(now - mp);
    // The notification reaches the card on the next frame.
    pump();
  }

  // Message id and body of each recorded request, in order of arrival.
  std::vector<std::pair<int, nlohmann::json>> inputs;
};

TEST_F(BattleCards, EveryOwnUnitHasItsCardInTheOrderItWasAddedWithItsHpAndEnergy) {
  // Half of the full energy, so the energy bar must stand at 50 percent while the HP bar is full.
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = 500}));
  const auto& units = my().heroLst();
  ASSERT_EQ(units.size(), 2u);
  for (int place = 1; place <= 2; ++place) {
    SCOPED_TRACE(place);
    UIBHHeadView& c = card(place);
    EXPECT_EQ(c.panel()->getName(), "Panel_Head_" + std::to_string(place));
    EXPECT_TRUE(c.panel()->isVisible());
    EXPECT_FALSE(c.locked());
    ASSERT_TRUE(c.hpBar() && c.mpBar());
    EXPECT_FLOAT_EQ(c.hpBar()->getPercentage(), UIBFunc::kFullPercent);
    EXPECT_FLOAT_EQ(c.mpBar()->getPercentage(), 50);
    EXPECT_EQ(c.mpEffect(), MpEffect::None);
  }
  // The cards nobody took stay hidden; the other side has none.
  for (int i = 3; i <= UIBPlayer::kHeadCards; ++i)
    EXPECT_FALSE(screen()->uiWidget()->seekByName("Panel_Head_" + std::to_string(i))->isVisible()) << i;
  for (const auto& [fmt, u] : screen()->player2()->heroLst()) EXPECT_FALSE(u->headV());
}

TEST_F(BattleCards, ASwipeUpOfMoreThanFortyPixelsCastsAndOneOfFortyTogglesTheSelection) {
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP}));
  auto u = unit(1);
  struct Case {
    float dy;
    int casts, stops;
    bool selected;  // after the touch, starting unselected
  };
  // The threshold is exclusive on both sides: 41 up casts and 41 down stops the run, while 40
  // either way is still a tap and selects.
  const Case cases[] = {
      {41, 1, 0, false},
      {40, 0, 0, true},
      {-41, 0, 1, false},
      {-40, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    // The second case leaves the unit selected. It is unselected before the requests are cleared,
    // so every case starts equal and the clean-up is not counted.
    if (uibGlobals().SelectMyUIBHero.lock()) u->unSelectHero();
    inputs.clear();
    swipe(card(1), c.dy);
    EXPECT_EQ(sent(MSGID_use_skill_REQ).size(), static_cast<size_t>(c.casts));
    EXPECT_EQ(sent(MSGID_stoprun_REQ).size(), static_cast<size_t>(c.stops));
    EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock() == u, c.selected);
    // The card must forget the swipe when the finger lifts, or the next touch would start from an
    // old state.
    EXPECT_FALSE(card(1).swipeTracked());
  }
}

TEST_F(BattleCards, ASwipeCastsWithFullEnergyAndTheEngineAnswersOnTheCard) {
  // Full energy alone is not enough here: two seconds of fighting take the unit past its entry,
  // which the state check below confirms.
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP, .warmUp = 2}));
  auto u = unit(1);
  ASSERT_TRUE(u->getOPSkillV());
  ASSERT_NE(u->state(), STATE_birth);
  swipe(card(1), 60);
  const auto casts = sent(MSGID_use_skill_REQ);
  ASSERT_EQ(casts.size(), 1u);
  // The request names the unit by player id and formation index, the same pair engineUnit() looks
  // up.
  EXPECT_EQ(casts[0]["PID"], u->getPID());
  EXPECT_EQ(casts[0]["ID"], u->getFIdx());
  EXPECT_EQ(casts[0]["ManualFlag"], true);
  // The engine took it: the energy skill winds up and the card shows the
  // energy released.
  EXPECT_EQ(engineUnit(*u).curSkill(), engineUnit(*u).opSkill());
  EXPECT_EQ(card(1).mpEffect(), MpEffect::Released);
}

TEST_F(BattleCards, ACancelledSwipeStillCommandsAndACancelledTapDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP}));
  UIBHHeadView& c = card(1);
  // Released far above the card: a cancelled touch, still a swipe up.
  drag(c, {48, 100}, {0, 200});
  EXPECT_EQ(sent(MSGID_use_skill_REQ).size(), 1u);
  // From 20 down to -180, which leaves the card at its lower side and still stops the run.
  drag(c, {48, 20}, {0, -200});
  EXPECT_EQ(sent(MSGID_stoprun_REQ).size(), 1u);
  // Slid off sideways: no swipe, and a cancelled touch selects nothing.
  drag(c, {48, 60}, {300, 0});
  EXPECT_FALSE(uibGlobals().SelectMyUIBHero.lock());
  // The requests are not cleared between the drags, so a count still at 1 means that the sideways
  // drag added none.
  EXPECT_EQ(sent(MSGID_use_skill_REQ).size(), 1u);
  EXPECT_EQ(sent(MSGID_stoprun_REQ).size(), 1u);
}

TEST_F(BattleCards, TappingTheSelectedUnitsCardUnselectsItAndAnotherCardMovesTheSelection) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto a = unit(1), b = unit(2);
  // A drag without movement is a tap.
  drag(card(1), {48, 60}, {0, 0});
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock(), a);
  // The background picture is how a card shows its selection, so it is followed through all three
  // taps.
  auto* bg = dynamic_cast<engine::ui::ImageView*>(card(1).panel()->seekByName("Image_BG"));
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->getTexture().name, UIBHHeadView::kSelectedBG);
  drag(card(2), {48, 60}, {0, 0});
  // Selecting the second unit must also give the first card its plain background back.
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock(), b);
  EXPECT_EQ(bg->getTexture().name, UIBHHeadView::kUnselectedBG);
  drag(card(2), {48, 60}, {0, 0});
  EXPECT_FALSE(uibGlobals().SelectMyUIBHero.lock());
  // Two selects, first a and then b, and two unselects: a when the selection moved to b, and b
  // when its own card was tapped again.
  const auto selects = sent(MSGID_select_hero_req);
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(selects[1]["ID"], b->getFIdx());
  EXPECT_EQ(sent(MSGID_unselect_hero_req).size(), 2u);
}

TEST_F(BattleCards, TheCardRefusesWhatItCanSeeBeforeAskingTheEngine) {
  // One point short of full is already refused, so the bar must be completely full for a cast.
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP - 1}));
  auto u = unit(1);
  card(1).onUseSkill();
  EXPECT_EQ(prompt(), getLangTxt(bdef::kNoEnergyMsg));
  EXPECT_TRUE(logs.contains("mp not enough"));
  // Filled up before the unit dies, so the low energy of the first half is out of the way.
  setEnergy(*u, MaxMP);
  u->killMyself();
  clearPrompt();
  card(1).onUseSkill();
  EXPECT_EQ(prompt(), getLangTxt(bdef::kHeroDeadMsg));
  // Neither refusal reached the engine; the card decided both by itself.
  EXPECT_TRUE(sent(MSGID_use_skill_REQ).empty());
}

TEST_F(BattleCards, ASheepRefusesOncePerTouchAndNeitherSelectsCastsNorStops) {
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP}));
  auto u = unit(1);
  battle::BHero& e = engineUnit(*u);
  // The status is put on the engine's unit, and the pump lets the screen's unit hear of it, which
  // the sheep check confirms.
  ASSERT_TRUE(e.buff().addStatus(std::nullopt, 26, 100, std::nullopt, std::nullopt, {}, 1));
  pump();
  ASSERT_TRUE(u->buffV().sheep());
  int refusals = 0;
  // Looks at the prompt after every phase and wipes it, so a second refusal within the same touch
  // would be counted too.
  auto countRefusal = [&] {
    if (prompt() == getLangTxt(*bdef::EBEE_MSG_LST(BERR_sheep))) ++refusals;
    clearPrompt();
  };
  // A swipe of 70 up, well over the threshold, which would cast if the unit were no sheep.
  const engine::Vec2 a = onCard(card(1), {48, 20}), up = onCard(card(1), {48, 90});
  touch(engine::TouchPhase::Began, a.x, a.y);
  countRefusal();
  touch(engine::TouchPhase::Moved, up.x, up.y);
  countRefusal();
  touch(engine::TouchPhase::Ended, up.x, up.y);
  countRefusal();
  EXPECT_EQ(refusals, 1);
  swipe(card(1), -60);
  drag(card(1), {48, 60}, {0, 0});
  // Three touches, a swipe up, a swipe down and a tap, and not one request of any kind was sent.
  EXPECT_TRUE(inputs.empty());
  EXPECT_FALSE(uibGlobals().SelectMyUIBHero.lock());
  // The energy skill itself refuses a sheep too.
  card(1).onUseSkill();
  EXPECT_TRUE(sent(MSGID_use_skill_REQ).empty());
}

TEST_F(BattleCards, StopRunShowsTheHoldingMarkUntilTheNextOrdinaryMove) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = unit(1);
  swipe(card(1), -60);
  ASSERT_EQ(sent(MSGID_stoprun_REQ).size(), 1u);
  // The engine holds the flag and the card shows the mark; they are checked apart because the mark
  // is cleared by a move that the screen alone is told of below.
  EXPECT_TRUE(engineUnit(*u).stopRunFlag());
  EXPECT_TRUE(card(1).stopRunShown());
  NChangePos walk;
  walk.PID = u->getPID();
  walk.ID = u->getFIdx();
  walk.SPos = u->getPos();
  walk.Pos = {u->getPos().x + 50, u->getPos().y};
  walk.Time = 0.5;
  walk.Dir = 1;
  // The skill's move goes first, while the mark is still there to be kept; the same walk with the
  // flag off then removes it.
  walk.SkillF = true;  // a skill's move keeps the mark
  u->changePos(walk);
  EXPECT_TRUE(card(1).stopRunShown());
  walk.SkillF = false;
  u->changePos(walk);
  EXPECT_FALSE(card(1).stopRunShown());
}

TEST_F(BattleCards, InTheArenaAndInReplaysEveryCardButTheSpecialUnitsIsLocked) {
  struct Case {
    const char* what;
    Opening o;
  };
  // Three separate reasons for the lock: the battle kind, the replay flag and the instance id.
  const Case cases[] = {
      {"arena", Opening{.mode = EPVP_Arean}},
      {"replay", Opening{.flag = PlayLogFlag::Replay}},
      {"bone instance", Opening{.ins = {luaDefine::BONE_START_INS_ID, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(open(c.o));
    for (const auto& [place, u] : std::map<int, std::shared_ptr<UIBHero>>{{1, unit(1)}, {2, unit(2)}}) {
      UIBHHeadView& cd = card(place);
      // A locked card refuses touches altogether and carries a lock picture as a child of its
      // panel.
      EXPECT_TRUE(cd.locked());
      EXPECT_FALSE(cd.panel()->isTouchEnabled());
      EXPECT_TRUE(cd.panel()->seekByName(UIBHHeadView::kLockName));
    }
    // The swipe and the tap would cast and select on a free card; here they must leave neither a
    // request nor a selection.
    inputs.clear();
    swipe(card(1), 60);
    drag(card(2), {48, 60}, {0, 0});
    EXPECT_TRUE(sent(MSGID_use_skill_REQ).empty());
    EXPECT_FALSE(uibGlobals().SelectMyUIBHero.lock());
    if (c.o.ins.ID == luaDefine::BONE_START_INS_ID) {
      // The guardian at the special index takes the last card and stays free.
      auto guard = my().hero(SpeFmtIdx);
      ASSERT_TRUE(guard && guard->headV());
      EXPECT_EQ(guard->headV()->panel()->getName(), "Panel_Head_6");
      EXPECT_FALSE(guard->headV()->locked());
      EXPECT_TRUE(guard->headV()->panel()->isTouchEnabled());
    }
    // The replay case leaves the flag on Replay, so it is set back before the screen is closed.
    BattleM->playLogFlag = PlayLogFlag::Live;
    closeBattleScreen();
  }
}

TEST_F(BattleCards, StarsAboveFiveAwakenTheFirstStarWidgets) {
  struct Case {
    int star;
    std::vector<int> shown;
    int awakened;
  };
  // Seven stars show all five widgets with 7 - 5 = 2 of them awakened. Fewer stars do not simply
  // fill up from the first: two stars use widgets 2 and 3, and one star uses widget 1.
  const Case cases[] = {{7, {1, 2, 3, 4, 5}, 2}, {2, {2, 3}, 0}, {5, {1, 2, 3, 4, 5}, 0}, {1, {1}, 0}};
  ASSERT_NO_FATAL_FAILURE(open());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    auto panel = card(1).panel();
    // The same panel is used for all cases, so going from 7 to 2 also proves that widgets are
    // hidden again and their awakened pictures taken back.
    bcard::showCardStars(*panel, c.star);
    std::vector<int> shown;
    int awakened = 0;
    for (int i = 1; i <= 5; ++i) {
      auto* star = dynamic_cast<engine::ui::ImageView*>(panel->seekByName("Image_Star_" + std::to_string(i)));
      ASSERT_TRUE(star);
      if (!star->isVisible()) continue;
      shown.push_back(i);
      if (star->getTexture().name == bcard::kAwakenStarPic) {
        ++awakened;
        // Awakened stars must follow the order of BImageStarLst: the first found is its entry 0,
        // the second its entry 1.
        EXPECT_EQ(std::string(bdef::BImageStarLst[static_cast<size_t>(awakened - 1)]), star->getName());
      }
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(awakened, c.awakened);
  }
}

TEST_F(BattleCards, TheLowHpAlarmStartsBelowFifteenPercentAndAHealToFifteenStopsIt) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = unit(1);
  const double max = u->maxHp();
  NChangeHP n;
  n.PID = u->getPID();
  n.ID = u->getFIdx();
  n.Max = max;
  n.Cur = u->hp();
  // Value is the change, not the new HP. With a maximum of 1000 and full HP it is 140 - 1000 =
  // -860, which leaves 14 percent.
  n.Value = 0.14 * max - u->hp();
  u->changeHP(n);
  EXPECT_TRUE(card(1).hpAlarmOn());
  EXPECT_TRUE(card(1).hpAlarmArm()->isVisible());
  // Cur must be read again after the first hit, since the next change starts from there: with a
  // maximum of 1000, a heal of 10 from 140 to 150.
  n.Cur = u->hp();
  n.Value = 0.15 * max - u->hp();
  u->changeHP(n);
  EXPECT_FALSE(card(1).hpAlarmOn());
  EXPECT_FALSE(card(1).hpAlarmArm()->isVisible());
  // The alarm answers at once, but the bar needs a moment to reach its new length.
  runFor(0.5);
  EXPECT_NEAR(card(1).hpBar()->getPercentage(), 15, 0.01);
}

TEST_F(BattleCards, EnergyEffectsFollowTheEnginesEnergyAndCastForbiddingEffects) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = unit(1);
  // Becoming full: the burst, then the loop.
  setEnergy(*u, MaxMP);
  EXPECT_EQ(card(1).mpEffect(), MpEffect::BecameFull);
  EXPECT_TRUE(card(1).playGetView());
  runFor(2.0);
  EXPECT_FALSE(card(1).playGetView());
  EXPECT_NE(card(1).mpEffect(), MpEffect::BecameFull);
  // From full to 0: the energy lost.
  setEnergy(*u, 0);
  // The loss shows because the energy was full before; after its time the card carries no effect
  // at all.
  EXPECT_EQ(card(1).mpEffect(), MpEffect::Lost);
  runFor(2.0);
  EXPECT_EQ(card(1).mpEffect(), MpEffect::None);
  // Full while a stun holds: nothing until the stun goes.
  battle::BBuff* stun = engineUnit(*u).buff().addStatus(std::nullopt, 1, 100, std::nullopt, std::nullopt, {}, 1);
  ASSERT_TRUE(stun);
  // The stun must reach the card before the energy fills, or the burst would start first.
  pump();
  ASSERT_GT(u->buffV().castForbiddingCount(), 0);
  setEnergy(*u, MaxMP);
  // Time passes while the stun holds, so an effect that only came late would be noticed as well.
  runFor(0.5);
  EXPECT_EQ(card(1).mpEffect(), MpEffect::None);
  // Energy does not change again here. Lifting the stun alone must bring the burst that was held
  // back.
  engineUnit(*u).buff().clrStatus(*stun);
  pump();
  EXPECT_EQ(card(1).mpEffect(), MpEffect::BecameFull);
}

TEST_F(BattleCards, DeathGreysTheCardAndRevivalBringsItBack) {
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP}));
  auto u = unit(1);
  u->killMyself();
  UIBHHeadView& c = card(1);
  EXPECT_FALSE(c.hpBar()->isVisible());
  // The battle opened with full energy, so the empty bar comes from the death.
  EXPECT_FLOAT_EQ(c.mpBar()->getPercentage(), 0);
  EXPECT_EQ(c.mpEffect(), MpEffect::None);
  auto* head = c.panel()->seekByName("Image_Head");
  EXPECT_EQ(head->getShaderState(), engine::ShaderState::Gray);
  // Called on the card itself, which must bring back both the HP bar and the normal colours of the
  // head.
  c.alive();
  EXPECT_TRUE(c.hpBar()->isVisible());
  EXPECT_EQ(head->getShaderState(), engine::ShaderState::Normal);
}

TEST_F(BattleCards, TheTutorialReachesEachCardByPlaceAndItsSwipesCommandAtTheRelease) {
  ASSERT_NO_FATAL_FAILURE(open(Opening{.mp = MaxMP, .guided = true}));
  for (int place = 1; place <= 2; ++place) {
    // The tutorial finds a card by a name made of the prefix and the place, and the node it gets
    // must be the card's own panel.
    auto target = GuideM->getGuideTarget(UIBHHeadView::kGuideNamePrefix + std::to_string(place));
    ASSERT_TRUE(target) << place;
    EXPECT_EQ(target->node, card(place).panel());
  }
  const std::string first = std::string(UIBHHeadView::kGuideNamePrefix) + "1";
  // A guided swipe up casts once, at its release, and ends the step.
  EXPECT_EQ(GuideM->forwardGuideTouch(first, engine::ui::TouchEventType::Began, 1), false);
  EXPECT_EQ(GuideM->forwardGuideTouch(first, engine::ui::TouchEventType::Ended, 1), true);
  EXPECT_EQ(sent(MSGID_use_skill_REQ).size(), 1u);
  // This release has no Began of its own and still gives its command.
  EXPECT_EQ(GuideM->forwardGuideTouch(first, engine::ui::TouchEventType::Ended, 2), true);
  EXPECT_EQ(sent(MSGID_stoprun_REQ).size(), 1u);
  // A guided tap only selects.
  EXPECT_EQ(GuideM->forwardGuideTouch(first, engine::ui::TouchEventType::Began, 0), false);
  EXPECT_EQ(GuideM->forwardGuideTouch(first, engine::ui::TouchEventType::Ended, 0), true);
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock(), unit(1));
  // Still the one cast from the first swipe, so neither the stop nor the tap added another.
  EXPECT_EQ(sent(MSGID_use_skill_REQ).size(), 1u);
}

}  // namespace
}  // namespace orv::app::battlem_test
