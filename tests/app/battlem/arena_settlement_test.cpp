// The arena result screen: the rank change in place of experience and
// coins, the rank panel before the message board only for a new best rank,
// the board and the share button together, and the defeat's own
// explanation under the defeat title.
#include "BattleFixture.h"

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/BattleEvents.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/battleSettlement/UIArenaSettlementController.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/pvp/RankPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::battlem_test {
namespace {

// Drives the arena result screen from the server's side. A case opens an arena battle, puts the
// player's old rank and best rank into arenaM, has the peer push a battle-over answer, and then
// finds the settlement controller among the live "Arena" screens and reads its widgets. The old
// ranks must be in place before the push, because the screen works out the change from them: 20
// before and 5 in the answer show as +15. The successes counter hears the event that leaving a won
// result fires.
class ArenaSettlement : public BattleFixture {
 protected:
  ArenaSettlement() {
    ObjNotificationM->addEventListener(
        BATTLE_SUCCESS, [this](EventData*) { ++successes; }, ListenerKey::object(this));
  }
  // ASSERT macros return only from the function they stand in, so callers wrap this in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void open() {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, 2002), paramsOf(EPVP_Arean, {30002, 0}));
    load();
    ASSERT_TRUE(screen());
  }
  // The answer travels as a named message with a JSON text body, so a few frames must pass before
  // the result screen can exist.
  void push(const nlohmann::json& body) {
    peer.push(std::string(*MsgID::nameOf(MsgID::msgid_P_ARENABTOVER_NTF)), body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }
  // BrkEnc is left out altogether when there is no gold, so the default answer carries no reward
  // key at all.
  static nlohmann::json answer(int ret, int64_t rank, int64_t gold = 0) {
    nlohmann::json a{{"ErrCode", 0}, {"BTRlt", ret}, {"BLIdx", 77}, {"Rank", rank}, {"BeCName", "Wren"}};
    if (gold > 0) a["BrkEnc"] = {{"ID", ERK_Gold}, {"Param1", gold}};
    return a;
  }
  // Takes the first live screen under "Arena" whose controller is the settlement one. It gives
  // null when none is up, which is why callers assert on it first.
  std::shared_ptr<UIArenaSettlementController> result() const {
    for (const auto& name : ScenesM->realNamesOf("Arena"))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<UIArenaSettlementController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  int successes = 0;
};

// Rank 5 beats the old best of 10, so the rank panel has to come first and hold back the board
// until it is confirmed.
TEST_F(ArenaSettlement, ANewBestRankShowsTheRankPanelBeforeTheBoard) {
  ASSERT_NO_FATAL_FAILURE(open());
  arenaM->data().rank = 20;
  arenaM->data().htRank = 10;
  push(answer(BWIN, 5, 30));
  auto c = result();
  ASSERT_TRUE(c);
  // The view object's rank is the climb, 20 - 5 = 15, not the new rank; the panel further down
  // shows the new rank 5.
  EXPECT_EQ(c->VO()->rank, 15);
  EXPECT_EQ(c->replayInfo().BLIdx, 77);
  EXPECT_EQ(c->replayInfo().BNickname, "Wren");
  runFor(5.0);
  // This cast check guards the static_cast on the next line. An arena win uses the success title
  // but calls no stars.
  ASSERT_TRUE(dynamic_cast<SuccessEffectUI*>(c->titleEffect()));
  EXPECT_EQ(static_cast<SuccessEffectUI*>(c->titleEffect())->starsCalled(), 0);
  // Level and rank change only; no items.
  ASSERT_TRUE(c->playerRow());
  ASSERT_EQ(c->playerRow()->texts().size(), 3u);
  EXPECT_EQ(c->playerRow()->texts()[1]->getString(), getLangTxt("排名"));
  EXPECT_EQ(c->playerRow()->texts()[2]->getString(), "+15");
  EXPECT_TRUE(c->propList()->icons().empty());
  ASSERT_TRUE(c->rankLayer());
  EXPECT_TRUE(c->rankLayer()->isVisible());
  EXPECT_EQ(c->rankPanel()->curRank(), 5);
  EXPECT_EQ(c->rankPanel()->goldNum(), 30);
  EXPECT_FALSE(c->board());
  EXPECT_FALSE(c->shareButton()->isVisible());

  // A press needs both Began and Ended; the confirmation hides the layer and lets the board and
  // buttons appear.
  c->rankPanel()->confirmButton().getTarget()->simulateTouch(engine::ui::TouchEventType::Began);
  c->rankPanel()->confirmButton().getTarget()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(c->rankLayer()->isVisible());
  ASSERT_TRUE(c->board());
  EXPECT_TRUE(c->boardButton()->isVisible());
  EXPECT_TRUE(c->shareButton()->isVisible());
  EXPECT_FLOAT_EQ(c->shareButton()->getPosition().y, c->nextButton()->getPosition().y);
  c->onNext();
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(c->board()->sent());  // leaving sends the note
}

// From 20 to 5 is a climb of 15 but short of the best rank 3, so the row has its three texts and
// no panel. From 20 to 20 nothing changed, and the row keeps a single text.
TEST_F(ArenaSettlement, AClimbShortOfTheBestOrNoChangeGoesStraightToTheBoard) {
  struct Case {
    int64_t before, best, after;
    size_t texts;
  };
  for (const Case k : {Case{20, 3, 5, 3}, Case{20, 3, 20, 1}}) {
    SCOPED_TRACE(k.after);
    ASSERT_NO_FATAL_FAILURE(open());
    arenaM->data().rank = k.before;
  arenaM->data().htRank = k.best;
    push(answer(BWIN, k.after));
    auto c = result();
    ASSERT_TRUE(c);
    runFor(5.0);
    // The layer may be missing or merely hidden; both count as not shown.
    EXPECT_FALSE(c->rankLayer() && c->rankLayer()->isVisible());
    ASSERT_TRUE(c->board());
    EXPECT_TRUE(c->shareButton()->isVisible());
    EXPECT_EQ(c->playerRow()->texts().size(), k.texts);
    // The battle screen must be gone before the next round opens its own battle.
    c->onNext();
    for (int i = 0; i < 4; ++i) pump();
    EXPECT_FALSE(screen());
  }
}

TEST_F(ArenaSettlement, ADefeatShowsTheDefeatTitleTheArenaExplanationAndTheLosersBoard) {
  ASSERT_NO_FATAL_FAILURE(open());
  arenaM->data().rank = 20;
  arenaM->data().htRank = 10;
  push(answer(BLOSE_TIMEOUT, 24));
  auto c = result();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->VO()->pass);
  runFor(5.0);
  ASSERT_TRUE(c->titleEffect());
  // The answer says the battle was lost by timeout, yet the arena must not use the timeout title.
  EXPECT_FALSE(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()));
  EXPECT_EQ(c->getWinOrLoseNum(), 2);
  auto* plate = dynamic_cast<BaseInfoPanel*>(c->explainPlate());
  ASSERT_TRUE(plate);
  // Line wrapping may put spaces and line breaks into the label, so both texts are compared
  // without them.
  auto bare = [](std::string t) {
    std::erase_if(t, [](char ch) { return ch == ' ' || ch == '\n'; });
    return t;
  };
  EXPECT_NE(bare(plate->label().getString()).find(bare(getLangTxt("英雄可提升战力，调整战略后重新挑战。"))),
            std::string::npos);
  // The last text is the change with its sign: 20 - 24 = -4.
  EXPECT_EQ(c->playerRow()->texts().back()->getString(), "-4");
  ASSERT_TRUE(c->board());
  EXPECT_FALSE(c->rankLayer());
}

TEST_F(ArenaSettlement, ADefeatsShareAndNoteButtonsStandClearOfItsMessageInBothLanguages) {
  // Overlap depends on how wide the texts come out, so the TrueType text service is set before any
  // screen is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  ASSERT_NO_FATAL_FAILURE(connect());
  // The connection is made once outside; only the battle and its result are built again for each
  // language, which is why open() is not used here.
  orv::test::inEachLanguage([&] {
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, 2002), paramsOf(EPVP_Arean, {30002, 0}));
    load();
    ASSERT_TRUE(screen());
    arenaM->data().rank = 20;
    arenaM->data().htRank = 10;
    push(answer(BLOSE_TIMEOUT, 24));
    auto c = result();
    ASSERT_TRUE(c);
    runFor(5.0);
    ASSERT_TRUE(c->explainPlate() && c->jumpList() && c->shareButton() && c->boardButton());
    ASSERT_TRUE(c->shareButton()->isVisible() && c->boardButton()->isVisible());
    const engine::Rect message = orv::test::worldBox(*c->explainPlate());
    const engine::Rect ways = orv::test::worldBox(*c->jumpList());
    // The list needs one common element type, hence the casts to Widget for the share and board
    // buttons.
    for (engine::ui::Widget* b : {static_cast<engine::ui::Widget*>(c->shareButton()),
                                  static_cast<engine::ui::Widget*>(c->boardButton()), c->nextButton()}) {
      SCOPED_TRACE(b->getName());
      const engine::Rect box = orv::test::worldBox(*b);
      EXPECT_FALSE(orv::test::boxesOverlap(box, message));
      EXPECT_FALSE(orv::test::boxesOverlap(box, ways));
    }
    // The loop compares buttons only with the message and the jump list, so this pair needs its
    // own check.
    EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*c->shareButton()), orv::test::worldBox(*c->boardButton())));
    // Without this, result() could find the previous language's screen in the next round.
    for (const auto& name : ScenesM->realNamesOf("Arena")) ScenesM->destroyCCSUI(name);
    runFor(0.5);
  });
}

}  // namespace
}  // namespace orv::app::battlem_test
