// The live duels' invitation dialog on the virtual clock: the answer
// countdown refusing once when it runs out, the left button closing at once
// and a later close changing nothing, the wait turning into the refusal, the
// card replaced without touching the count, a nameless player shown by id,
// an acceptance stopping the count and the buttons, a wait's way out closing
// it and withdrawing once, and a dialog taken away by its owner reaching
// nothing afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "support/ChineseText.h"
#include "support/WorldBox.h"

namespace orv::app::invite_dialog_test {
namespace {

using models_test::ModelsFixture;

// Both answers are counted rather than flagged, so a dialog that reports the same answer twice
// shows up as 2 instead of passing unnoticed.
class InviteDialog : public ModelsFixture {
 protected:
  // The callbacks are set before the caller picks a state with an init call, because initBeFight
  // starts a countdown that may end in a refusal. They write into the fixture's counters, so two
  // dialogs opened in one test add to the same totals.
  std::shared_ptr<UIImageMsg> open() {
    auto d = UIImageMsg::create();
    d->callBcakAccept([this] { ++accepts; });
    d->callBcakRefuse([this] { ++refusals; });
    scene->addChild(d, 1000);
    return d;
  }
  // Frames of a quarter second: whole ticks land on the frame after each second.
  void seconds(double s) { runFor(s, 0.25); }
  // Being on stage is read from the parent link. A test can still ask after the dialog has left,
  // because its own shared pointer keeps the object alive.
  bool onStage(const UIImageMsg& d) const { return d.getParent() == scene.get(); }

  // The third value is the level and the last the union; nullopt stands for a player without one.
  InviterCard rook{7001, 3, 31, "Rook", std::nullopt};
  int accepts = 0, refusals = 0;
};

// The count starts at 10 and loses one per tick. After 9.5 seconds nine ticks have passed and 1 is
// left; at 10.25 seconds the tenth brings it to 0 and sends the one refusal.
TEST_F(InviteDialog, AnUnansweredInvitationRefusesOnceWhenTheCountReachesZero) {
  auto d = open();
  d->initBeFight(rook);
  EXPECT_EQ(d->state(), UIImageMsg::State::Answer);
  EXPECT_EQ(d->num().getString(), "10");
  EXPECT_EQ(d->label(0).getString(), getLangTxt("有对手向您发起挑战邀请"));
  EXPECT_EQ(d->label(1).getString(), getLangTxt("敢不敢接受他的挑战？"));
  EXPECT_EQ(d->label(2).getString(), getLangTxt("确认倒计时"));
  EXPECT_TRUE(d->player().isVisible());
  EXPECT_TRUE(d->cancel().isVisible());
  EXPECT_TRUE(d->sure().isVisible());
  seconds(9.5);
  EXPECT_EQ(d->num().getString(), "1");
  EXPECT_EQ(refusals, 0);
  seconds(0.75);
  EXPECT_EQ(d->num().getString(), "0");
  EXPECT_EQ(refusals, 1);
  EXPECT_FALSE(d->counting());
  // Later ticks and taps answer nothing more; the owner closes it.
  seconds(5);
  tapNode(d->sure());
  tapNode(d->cancel());
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(accepts, 0);
  EXPECT_TRUE(onStage(*d));
  // Running out does not remove the dialog by itself. The owner has to call closeSelf, and the
  // removal is checked half a second later.
  d->closeSelf();
  seconds(0.5);
  EXPECT_FALSE(onStage(*d));
}

// Two dialogs are stacked so that closing the upper one can be seen to leave the lower one, its
// place in the shared list and its backdrop alone.
TEST_F(InviteDialog, RefusingAtFourSecondsClosesAtOnceAndALaterCloseChangesNothing) {
  auto under = open();
  under->initBeFight(rook);
  auto d = open();
  d->initBeFight(rook);
  // Six ticks in 6.25 seconds take both counts from 10 to 4. The lower dialog still has time left
  // through the 1.5 seconds that follow, so it adds no refusal of its own to the shared counter.
  seconds(6.25);
  ASSERT_EQ(d->secondsLeft(), 4);
  EXPECT_EQ(CenterLayoutBackgroundColorCtrl::childs().size(), 2u);
  // The caption lights while held and the tap acts on release.
  const engine::Size s = d->cancel().getContentSize();
  // The button's centre is worked out in its own coordinates and converted, since the touch is
  // given as a point on the stage and not as a widget.
  const engine::Vec2 at = d->cancel().convertToWorldSpace({s.width / 2, s.height / 2});
  touch(engine::TouchPhase::Began, at.x, at.y);
  EXPECT_EQ(d->btnlabel(0).getTextColor(), (engine::Color4B{255, 255, 0, 255}));
  EXPECT_EQ(refusals, 0);
  touch(engine::TouchPhase::Ended, at.x, at.y);
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(d->closed());
  EXPECT_FALSE(d->counting());
  seconds(0.5);
  EXPECT_FALSE(onStage(*d));
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(CenterLayoutBackgroundColorCtrl::childs().size(), 1u);
  EXPECT_EQ(CenterLayoutBackgroundColorCtrl::childs()[0], under);
  // The lower backdrop's opacity is kept for comparison after the second close, which must not dim
  // or clear it again.
  const uint8_t dark = under->getBackGroundColorOpacity();
  EXPECT_EQ(dark, CenterLayout::kBackdropOpacity);
  // The owner's close after the refusal's acknowledgement.
  d->closeSelf();
  seconds(1);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(CenterLayoutBackgroundColorCtrl::childs().size(), 1u);
  EXPECT_EQ(under->getBackGroundColorOpacity(), dark);
  EXPECT_TRUE(onStage(*under));
}

TEST_F(InviteDialog, AWaitWithoutAnswerTurnsIntoTheRefusalAfterTwelveTicks) {
  auto d = open();
  d->initFightTo();
  EXPECT_EQ(d->state(), UIImageMsg::State::Waiting);
  EXPECT_EQ(d->label(0).getString(), getLangTxt("已经邀请到在线对手"));
  EXPECT_EQ(d->label(1).getString(), getLangTxt("等待对手确认接受挑战..."));
  EXPECT_EQ(d->label(2).getString(), getLangTxt("匹配计时"));
  EXPECT_EQ(d->num().getString(), "12");
  EXPECT_FALSE(d->player().isVisible());
  EXPECT_FALSE(d->cancel().isVisible());
  EXPECT_FALSE(d->sure().isVisible());
  // The wait starts without a card because the opponent may not be known yet; setToPlayer fills it
  // in and makes it visible.
  d->setToPlayer(rook);
  EXPECT_TRUE(d->player().isVisible());
  seconds(11.5);
  EXPECT_EQ(d->state(), UIImageMsg::State::Waiting);
  EXPECT_EQ(d->num().getString(), "1");
  seconds(0.75);
  EXPECT_EQ(d->state(), UIImageMsg::State::Refused);
  EXPECT_EQ(d->label(0).getString(), getLangTxt("你太强大了"));
  EXPECT_EQ(d->label(1).getString(), getLangTxt("对方拒绝了您的挑战申请"));
  EXPECT_FALSE(d->label(2).isVisible());
  EXPECT_FALSE(d->num().isVisible());
  EXPECT_FALSE(d->player().isVisible());
  // The refusal reuses the left button with a new caption, while the card, the count and its
  // caption are hidden.
  EXPECT_TRUE(d->cancel().isVisible());
  EXPECT_EQ(d->btnlabel(0).getString(), getLangTxt("返回"));
  EXPECT_FALSE(d->sure().isVisible());
  EXPECT_EQ(refusals, 0);  // nobody is told of a wait running out
  // "返回" closes it.
  seconds(0.5);
  tapNode(d->cancel());
  EXPECT_TRUE(d->closed());
}

TEST_F(InviteDialog, AWaitWithAWayOutOffersCancelWhichClosesTheCardAndWithdrawsOnce) {
  // Withdrawing has its own callback, passed to initFightTo, so it is counted apart from the
  // fixture's refusals.
  int withdrawals = 0;
  for (const char* lang : {"cn", "en"}) {
    SCOPED_TRACE(lang);
    // The running settings are copied and only the language is changed; the scoped object applies
    // the copy for this pass of the loop.
    BuildConfig built = config();
    built.ORVANE_LANGUAGE = lang;
    ScopedBuildConfig use(built);
    withdrawals = 0;
    auto d = open();
    d->initFightTo([&withdrawals] { ++withdrawals; });
    d->setToPlayer(rook);
    ASSERT_TRUE(d->cancel().isVisible());
    EXPECT_FALSE(d->sure().isVisible());
    EXPECT_EQ(d->btnlabel(0).getString(), getLangTxt("取消"));
    EXPECT_FALSE(d->btnlabel(0).getString().empty());
    // The caption must contain Chinese in the "cn" pass and none in the "en" pass, so one
    // comparison covers both languages.
    EXPECT_EQ(orv::test::hasChineseText(d->btnlabel(0).getString()), !built.isEnglish());
    // The way out stands on the board, clear of the card and the count line.
    const engine::Rect button = orv::test::worldBox(d->cancel()), board = orv::test::worldBox(d->board());
    // For an upright rectangle, two opposite corners inside the board mean that the whole button
    // is inside.
    EXPECT_TRUE(board.contains(button.origin) && board.contains({button.maxX(), button.maxY()}));
    for (engine::ui::Text* line : {&d->label(2), &d->num()})
      EXPECT_FALSE(button.intersects(orv::test::worldBox(*line))) << line->getString();
    seconds(3.5);
    EXPECT_TRUE(d->counting());
    tapNode(d->cancel());
    EXPECT_TRUE(d->closed());
    EXPECT_FALSE(d->counting());
    EXPECT_EQ(withdrawals, 1);
    EXPECT_EQ(refusals, 0) << "withdrawing is no refusal";
    // The card leaves; the wait's end comes to nobody.
    seconds(13);
    EXPECT_FALSE(onStage(*d));
    EXPECT_EQ(d->state(), UIImageMsg::State::Waiting);
    // The press is called directly, since the card has left the stage and a tap could not reach
    // it. The withdrawal must not be repeated this way either.
    d->pressRefuse();
    EXPECT_EQ(withdrawals, 1);
  }
}

// Three ticks bring 12 down to 9 before the opponent changes. A restarted count would show 12
// again, and a stopped one would not reach 8 a second later.
TEST_F(InviteDialog, ANewOpponentDuringTheWaitKeepsTheCount) {
  auto d = open();
  d->initFightTo();
  d->setToPlayer(rook);
  seconds(3.25);
  ASSERT_EQ(d->secondsLeft(), 9);
  d->setToPlayer(InviterCard{7002, 4, 12, "Wren", std::string("Hollow")});
  EXPECT_EQ(d->secondsLeft(), 9);
  EXPECT_TRUE(d->counting());
  EXPECT_EQ(d->card().id, 7002);
  EXPECT_EQ(d->player().name().getString(), "Wren");
  EXPECT_EQ(d->player().unionLab().getString(), getLangTxt("公会：") + "Hollow");
  EXPECT_EQ(d->label(0).getString(), getLangTxt("已经邀请到在线对手"));
  seconds(1);
  EXPECT_EQ(d->secondsLeft(), 8);
}

// An empty name falls back to the bare id, while the id line keeps its "ID:" prefix. Without a
// union that line stays empty, with no lone caption.
TEST_F(InviteDialog, APlayerWithoutANameIsShownByHisId) {
  auto d = open();
  d->initBeFight(InviterCard{4242, 3, 9, "", std::nullopt});
  EXPECT_EQ(d->player().name().getString(), "4242");
  EXPECT_EQ(d->player().playerID().getString(), "ID:4242");
  EXPECT_EQ(d->player().lv().getString(), "9");
  EXPECT_EQ(d->player().unionLab().getString(), "");
}

TEST_F(InviteDialog, TheCardsLinesStayInTheCardAndTheCardOnTheBoard) {
  struct Case {
    const char* what;
    InviterCard card;
  };
  // The cases stretch the lines in different ways: sixteen full-width characters in the name, and
  // sixteen of the broad letters W and M in the name and the union together.
  const Case cases[] = {
      {"a short name", InviterCard{48213, 3, 31, "Brisk", std::string("Ashfold")}},
      {"sixteen Chinese characters", InviterCard{48213, 3, 31, "一二三四五六七八九十一二三四五六", std::nullopt}},
      {"sixteen wide letters", InviterCard{48213, 3, 31, "WWWWWWWWWWWWWWWW", std::string("MMMMMMMMMMMMMMMM")}},
  };
  for (const char* lang : {"cn", "en"}) {
    BuildConfig built = config();
    built.ORVANE_LANGUAGE = lang;
    ScopedBuildConfig use(built);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + c.what);
      auto d = open();
      d->initBeFight(c.card);
      // Both boxes are in world coordinates, so widgets with different parents can be compared
      // directly.
      const engine::Rect card = orv::test::worldBox(d->player()), board = orv::test::worldBox(d->board());
      EXPECT_LE(card.maxX(), board.maxX());
      for (engine::ui::Text* line : {&d->player().name(), &d->player().playerID(), &d->player().unionLab()}) {
        // A player without a union has an empty line there, which has no text whose edges could be
        // checked.
        if (line->getString().empty()) continue;
        const engine::Rect box = orv::test::worldBox(*line);
        EXPECT_GE(box.minX(), card.minX()) << line->getString();
        EXPECT_LE(box.maxX(), card.maxX()) << line->getString();
      }
      // The dialog is closed and given time to leave, so that the cases do not pile up on the
      // stage.
      d->closeSelf();
      seconds(0.5);
    }
  }
}

// Three ticks leave 7 when the invitation is accepted. The 15 seconds after it would have run the
// count out, yet it stays at 7.
TEST_F(InviteDialog, AcceptingStopsTheCountAndBothButtonsUntilTheOwnerCloses) {
  auto d = open();
  d->initBeFight(rook);
  seconds(3.5);
  tapNode(d->sure());
  EXPECT_EQ(accepts, 1);
  EXPECT_TRUE(d->accepted());
  EXPECT_FALSE(d->counting());
  seconds(15);
  EXPECT_EQ(d->secondsLeft(), 7);
  EXPECT_EQ(refusals, 0);  // no time-out after an acceptance
  tapNode(d->sure());
  tapNode(d->cancel());
  // The press methods are called as well as the buttons tapped, so the single answer is shown to
  // be kept by the dialog itself and not just by the buttons' touch state.
  d->pressAccept();
  d->pressRefuse();
  EXPECT_EQ(accepts, 1);
  EXPECT_EQ(refusals, 0);
  EXPECT_FALSE(d->closed());
  d->closeSelf();
  seconds(0.5);
  EXPECT_FALSE(onStage(*d));
}

TEST_F(InviteDialog, ADialogItsOwnerTakesAwayOrDropsReachesNothingLater) {
  {
    auto d = open();
    d->initBeFight(rook);
    seconds(2.25);
    // The local pointer still holds the dialog here, so this part covers one that is alive but off
    // the stage: leaving the parent alone must stop the count.
    d->removeFromParent();
    EXPECT_FALSE(d->counting());
    seconds(12);
    EXPECT_EQ(refusals, 0);
  }
  // Dropped while its count runs: the scheduler's tick finds nothing.
  std::weak_ptr<UIImageMsg> gone;
  {
    // This dialog is not added to the scene, so the local pointer is its only owner in the test.
    // Its expiry below shows that the running count does not keep it alive.
    auto d = UIImageMsg::create();
    d->callBcakRefuse([this] { ++refusals; });
    d->initBeFight(rook);
    gone = d;
  }
  EXPECT_TRUE(gone.expired());
  seconds(12);
  EXPECT_EQ(refusals, 0);
}

TEST_F(InviteDialog, EveryLineAndButtonOfEachStateReadsEnglishInTheEnglishBuild) {
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig use(en);
  struct Case {
    const char* what;
    // Each entry puts a fresh dialog into one state. A std::function is needed because one of the
    // lambdas captures the fixture for its player.
    std::function<void(UIImageMsg&)> enter;
    const char* line1;
  };
  const Case cases[] = {
      {"invited", [this](UIImageMsg& d) { d.initBeFight(rook); }, "A rival invites you to a duel"},
      {"inviting", [](UIImageMsg& d) { d.initFightTo(); }, "An online rival has been invited"},
      {"inviting with a way out", [](UIImageMsg& d) { d.initFightTo([] {}); }, "An online rival has been invited"},
      {"refused", [](UIImageMsg& d) { d.initBeRefuse(); }, "You are too strong"},
  };
  for (const Case& c : cases) {
    auto d = open();
    c.enter(*d);
    EXPECT_EQ(d->label(0).getString(), c.line1) << c.what;
    for (int i = 0; i < 3; ++i) {
      // Lines a state hides are skipped, such as the count's caption after a refusal; the visible
      // ones must be filled and free of Chinese.
      if (!d->label(i).isVisible()) continue;
      EXPECT_FALSE(d->label(i).getString().empty()) << c.what << " line " << i;
      EXPECT_FALSE(orv::test::hasChineseText(d->label(i).getString())) << c.what << ": " << d->label(i).getString();
    }
    // Both captions are checked whether or not their button is shown, so text left on a hidden
    // button counts too.
    for (int i = 0; i < 2; ++i)
      EXPECT_FALSE(orv::test::hasChineseText(d->btnlabel(i).getString()))
          << c.what << ": " << d->btnlabel(i).getString();
    d->closeSelf();
    seconds(0.5);
  }
}

}  // namespace
}  // namespace orv::app::invite_dialog_test
