// The chapter star box on a stand-in chapter map over a loopback game server:
// what a chapter's box shows in each mode, the reward dialog of a box short
// of its stars and of a full one, the claim with its answer or refusal, the
// live update when the last star is won, and the label's form per language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/GameplayConstants.h"
#include "support/ScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/instance/InsM.h"
#include "app/network/MsgID.h"
#include "app/props/inschapterstarboxprop.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/ChptSelect/uiStarBoxController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/CampaignProgress.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using test::setCampaign;
using test::winStage;

// Drives the star box controller from a chapter's stars to a paid or refused claim. A test sets
// the campaign, calls gotoChapter to show that chapter's box, and taps the box to open the dialog.
// Confirming a full box sends the request, and the loopback peer's answer changes the player, the
// bag and the box. Tests that expect traffic must call connect first.
class StarBox : public ScreenFixture {
 protected:
  StarBox() {
    // The layout file has to exist before addCCSUI is given its name. The controller comes last
    // because it takes both the UI and the panel.
    files.write(screens_test::kScreenLayout, screens_test::layoutJson());
    ui = ScenesM->addCCSUI(std::make_shared<screens_test::Probe>("map", nullptr), screens_test::kScreenLayout,
                           "starBoxMap");
    panel = engine::ui::Layout::create();
    ui->getWidget()->addChild(panel);
    boxes = uiStarBoxController::create(ui, panel);
  }
  ~StarBox() override {
    // The controller leaves before its UI is destroyed. One test has already called onExit and
    // reset ui by then, so onExit must bear a second call and the UI check keeps the map from
    // being destroyed twice.
    if (boxes) boxes->onExit();
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  void tapBox() {
    // A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test too.
    ASSERT_TRUE(boxes->box() && boxes->box()->isVisible());
    auto* b = boxes->box()->box();
    tapNode(*b);
  }
  // The dialog's lines as "kind:goods:count", read back from what it collected.
  static std::vector<std::string> lines(const StarBoxOpenDialog& d) {
    std::vector<std::string> out;
    // The count sits in Param1 and the goods id in Param2, so the line swaps them: ID 4, Param2
    // 22001 and Param1 30 read as "4:22001:30".
    for (const Json& r : d.data()["EncInfo"])
      out.push_back(std::to_string(r["ID"].get<int>()) + ":" + std::to_string(r["Param2"].get<int>()) + ":" +
                    std::to_string(r["Param1"].get<int>()));
    return out;
  }
  // Declared first, so the default configuration is in place before the constructor body builds
  // the UI, and it outlasts the other members on destruction.
  ScopedBuildConfig cn{BuildConfig{}};
  UIControlPtr ui;
  std::shared_ptr<engine::ui::Layout> panel;
  std::shared_ptr<uiStarBoxController> boxes;
};

TEST_F(StarBox, AChapterShortOfAStarShowsItsCountAndOnlyInforms) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // Stages not listed get three stars, so seven stages with stage 3 at two give 6 * 3 + 2 = 20 of
  // 21.
  setCampaign(7, 0, 0, {{3, 2}});
  boxes->gotoChapter(1, "nor");
  EXPECT_EQ(boxes->state(), uiStarBoxController::kNotYet);
  EXPECT_EQ(boxes->box()->label()->getString(), "20/21");
  EXPECT_FALSE(boxes->box()->effectShown());

  ASSERT_NO_FATAL_FAILURE(tapBox());
  StarBoxOpenDialog* d = boxes->dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getParent(), ui->getLayer().get());
  EXPECT_EQ(d->titleLabel()->getString(), "章节完美通关奖励");
  EXPECT_EQ(lines(*d), (std::vector<std::string>{"1:0:50000", "3:0:40", "4:22001:30", "4:30009:3"}));
  EXPECT_EQ(d->lvContent()->getItems().size(), 4u);
  EXPECT_EQ(d->upataResData()[2], (Json{{"ID", ERK_Item}, {"Param2", 22001}, {"CurValue", 0}}));
  EXPECT_FALSE(d->sureBtn()->isVisible());
  ASSERT_NE(d->infoText(), nullptr);
  EXPECT_EQ(d->infoText()->getString(), "需要章节全三星通关领取");
  ASSERT_NE(d->closeBtn(), nullptr);

  // sendMes on a box short of its stars sends nothing either.
  boxes->sendMes();
  d->close();
  runFor(0.5);
  // The dialog needs time to close, and the network is pumped afterwards, so a request sent by
  // mistake would have reached the peer before its frames are read.
  pump();
  EXPECT_EQ(boxes->dialog(), nullptr);
  EXPECT_TRUE(peer.framesNamed("msgid_P_OPEN_CHAPTER_STAR_BOX_REQ").empty());
}

TEST_F(StarBox, TheTitleIsReadWholeBetweenItsOrnamentsOnItsPlateInEachLanguage) {
  // The shipped fonts: the English title is three times as wide as the
  // plate's picture.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  ASSERT_NO_FATAL_FAILURE(connect());
  setCampaign(7, 0, 0, {{3, 2}});
  boxes->gotoChapter(1, "nor");
  // The body runs once per language and has to close its dialog at the end, so that the next
  // language's tap opens a new one with its own title.
  orv::test::inEachLanguage([&] {
    ASSERT_NO_FATAL_FAILURE(tapBox());
    StarBoxOpenDialog* d = boxes->dialog();
    ASSERT_NE(d, nullptr);
    runFor(1);  // the panel's zoom in
    const engine::ui::Text& title = *d->titleLabel();
    EXPECT_FALSE(title.isCut()) << title.getLines().front();
    EXPECT_EQ(title.getLines().size(), 1u);
    // World boxes bring the plate, the title, the ornaments and the close button into one space,
    // so they can be compared although their parents differ.
    const engine::Rect plate = orv::test::worldBox(*d->titleImg());
    const engine::Rect text = orv::test::worldBox(title);
    // The plate stands on the panel's top edge, within its sides.
    const engine::Rect panel = orv::test::worldBox(*d->mainPanel());
    EXPECT_GE(plate.minX(), panel.minX());
    EXPECT_LE(plate.maxX(), panel.maxX());
    EXPECT_NEAR(orv::test::boxCentre(plate).x, orv::test::boxCentre(panel).x, 1);
    for (int side : {0, 1}) {
      const engine::Rect o = orv::test::worldBox(*d->ornament(side));
      EXPECT_TRUE(orv::test::boxWithin(o, plate)) << side;
      EXPECT_FALSE(orv::test::boxesOverlap(o, text)) << side;
    }
    ASSERT_NE(d->closeBtn(), nullptr);
    EXPECT_FALSE(orv::test::boxesOverlap(plate, orv::test::worldBox(*d->closeBtn())));
    d->close();
    runFor(0.5);
    pump();
    EXPECT_EQ(boxes->dialog(), nullptr);
  });
}

TEST_F(StarBox, EliteChapterTwoClaimsBoxTenThousandAndTwoWithItsOwnRow) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // Fourteen elite wins fill elite chapters 1 and 2 at seven stages each. The box of the chapter
  // before is therefore claimable too, while chapter 3 has no stars and offers none.
  setCampaign(14, 0, 14);
  boxes->gotoChapter(2, "hero");
  EXPECT_EQ(boxes->boxId(), ELITE_BASE_ID + 2);
  EXPECT_EQ(boxes->state(), uiStarBoxController::kClaimable);
  EXPECT_TRUE(boxes->box()->effectShown());
  EXPECT_EQ(boxes->box()->label()->getString(), "21/21");
  EXPECT_TRUE(boxes->checkIfPreChapterBox());  // elite chapter 1 is full as well
  EXPECT_FALSE(boxes->checkIfNxtChapterBox());

  ASSERT_NO_FATAL_FAILURE(tapBox());
  StarBoxOpenDialog* d = boxes->dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->data(), props::inschapterstarboxprop().getProp(ELITE_BASE_ID + 2)->encIf());
  EXPECT_TRUE(d->sureBtn()->isVisible());
  // A full box swaps the buttons of a short one: there is a confirm button and no close button.
  EXPECT_EQ(d->closeBtn(), nullptr);
  d->confirm();
  // The effect goes out on the confirm itself, before any answer has been waited for.
  EXPECT_FALSE(boxes->box()->effectShown());
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_OPEN_CHAPTER_STAR_BOX_REQ").empty(); }));
  // Exactly one request may go out, and it carries the box id with the elite offset, not the bare
  // chapter number 2.
  EXPECT_EQ(bodies("msgid_P_OPEN_CHAPTER_STAR_BOX_REQ"), (std::vector<Json>{{{"ChapterID", ELITE_BASE_ID + 2}}}));
}

TEST_F(StarBox, AClaimPaysAndHidesTheBoxWhileARefusalKeepsItClaimable) {
  struct Case {
    const char* what;
    Json reply;
    bool claimed;
  };
  // CurValue is the new total and not the gain: 1000 coins plus the box's 50000 make 51000. Adding
  // it to what the player holds would give 52000.
  const Case cases[] = {
      {"the server pays",
       {{"ErrCode", 0},
        {"ChapterLst", {1}},
        {"EncIf",
         {{"EncNum", 2},
          {"EncInfo", Json::array({{{"ID", ERK_Coin}, {"CurValue", 51000}, {"Param2", 0}, {"Param3", 0}},
                                   {{"ID", ERK_Item}, {"CurValue", 30}, {"Param2", 22001}, {"Param3", 0}}})}}}},
       true},
      {"the server refuses", {{"ErrCode", 53}}, false},
  };
  ASSERT_NO_FATAL_FAILURE(connect());
  record({INSTANCE_RED_SHOW});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Progress, coins and the recorded lists are set afresh for each reply, since the first round
    // ends with chapter 1's box claimed and would leave nothing to tap in the second.
    setCampaign(7);
    Player->setCoin(1000);
    posted.clear();
    prompts.clear();
    // The answer must be in place before confirm() sends the request.
    peer.answer("msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", "msgid_P_OPEN_CHAPTER_STAR_BOX_ACK", c.reply.dump());
    boxes->gotoChapter(1, "nor");
    ASSERT_EQ(boxes->state(), uiStarBoxController::kClaimable);
    ASSERT_NO_FATAL_FAILURE(tapBox());
    ASSERT_NE(boxes->dialog(), nullptr);
    boxes->dialog()->confirm();
    if (c.claimed) {
      ASSERT_TRUE(until([&] { return boxes->state() == uiStarBoxController::kClaimed; }));
      EXPECT_EQ(Player->getCoin(), 51000);
      EXPECT_EQ(BagM->getNumById(22001), 30);
      EXPECT_FALSE(boxes->box()->isVisible());
      EXPECT_FALSE(InsM->boxCanGet());
      ASSERT_FALSE(posted.empty());
      EXPECT_EQ(posted.back().payload["isShow"], false);
      // Going away and back redraws the box from the models, so this shows that the claim was
      // stored there and not just in the controller's view.
      boxes->gotoChapter(2, "nor");
      boxes->gotoChapter(1, "nor");  // revisited: still no box
      EXPECT_FALSE(boxes->box()->isVisible());
      EXPECT_EQ(boxes->state(), uiStarBoxController::kClaimed);
    } else {
      ASSERT_TRUE(until([&] { return !prompts.empty(); }));
      // The refusal's code reaches the player as a prompt, and neither the coins nor the box's
      // state change.
      EXPECT_EQ(prompts, std::vector<int>{53});
      EXPECT_EQ(Player->getCoin(), 1000);
      EXPECT_EQ(boxes->state(), uiStarBoxController::kClaimable);
      EXPECT_TRUE(boxes->box()->isVisible());
      EXPECT_FALSE(boxes->box()->effectShown());  // off until the chapter shows again
      // The confirmed dialog is given time to close before the box is tapped again.
      runFor(0.5);
      ASSERT_NO_FATAL_FAILURE(tapBox());  // and it can be tapped again
      ASSERT_NE(boxes->dialog(), nullptr);
      EXPECT_TRUE(boxes->dialog()->sureBtn()->isVisible());
      boxes->dialog()->close();
    }
    runFor(0.5);  // the dialog's closing
    peer.clearFrames();
  }
}

TEST_F(StarBox, TheLastStarOfTheShownChapterLightsTheBoxAtOnce) {
  // Chapter 1 stands at 20 of 21 in both modes, so an update that mixed the modes up would light
  // the wrong box.
  setCampaign(14, 0, 7, {{7, 2}, {ELITE_BASE_ID + 7, 2}});
  boxes->gotoChapter(1, "nor");
  EXPECT_EQ(boxes->box()->label()->getString(), "20/21");
  // The label must follow wins of the shown chapter in the shown mode. The elite win and stage 9,
  // which lies in chapter 2 (stages 8 to 14), leave 20/21; stage 7 then turns it to 21/21 without
  // another gotoChapter.
  winStage(ELITE_BASE_ID + 7, 0, 3);  // the other mode's chapter 1: not this box
  EXPECT_EQ(boxes->box()->label()->getString(), "20/21");
  winStage(9, 0, 3);                   // another chapter
  EXPECT_EQ(boxes->box()->label()->getString(), "20/21");
  EXPECT_FALSE(boxes->box()->effectShown());
  winStage(7, 0, 3);
  EXPECT_EQ(boxes->box()->label()->getString(), "21/21");
  EXPECT_TRUE(boxes->box()->effectShown());
  EXPECT_EQ(boxes->state(), uiStarBoxController::kClaimable);
  boxes->gotoChapter(2, "nor");
  EXPECT_TRUE(boxes->checkIfPreChapterBox());
  boxes->gotoChapter(16, "nor");
  EXPECT_FALSE(boxes->checkIfNxtChapterBox());  // no chapter after the last

  // After the map's exit neither the stars nor a late answer reach the box.
  setCampaign(7, 0, 0, {{7, 2}});
  boxes->gotoChapter(1, "nor");
  boxes->onExit();
  // This win would make 21 stars, but the controller has left, so the label keeps the 20/21 it was
  // drawn with.
  winStage(7, 0, 3);
  EXPECT_EQ(boxes->box()->label()->getString(), "20/21");
  EXPECT_FALSE(boxes->box()->effectShown());
  ScenesM->destroyCCSUI(ui->getRealName());
  // The empty pointer tells the fixture's destructor that the UI has already been destroyed.
  ui.reset();
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_OPEN_CHAPTER_STAR_BOX_ACK));
}

TEST_F(StarBox, TheLabelPutsABlankOnEachSideOfTheSlashInEnglish) {
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case c : {Case{"cn", "20/21"}, Case{"en", "20 / 21"}}) {
    BuildConfig b;
    b.ORVANE_LANGUAGE = c.language;
    // The language has to be in force before gotoChapter writes the label, and it lasts for this
    // one round.
    ScopedBuildConfig lang{b};
    setCampaign(7, 0, 0, {{3, 2}});
    boxes->gotoChapter(1, "nor");
    EXPECT_EQ(boxes->box()->label()->getString(), c.text) << c.language;
  }
}

}  // namespace
}  // namespace orv::app::models_test
