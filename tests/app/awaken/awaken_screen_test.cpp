// The awakening screen: the hero area at the ends of the star scale, the
// arrows, the details panel's requirements and its figures' taps, the
// awakening request and its reply (one at a time, applied to the hero that
// was asked for, a repeated star taking only the bag counts), and the
// replies' bad fields.
#include <gtest/gtest.h>

#include "app/ObjNotificationM.h"
#include "app/awaken/AwakenFixture.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "app/uitab/awaken/AwakenUpLabel.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/heroCard/heroArm.h"
#include "engine/ui/Text.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/LogCapture.h"

namespace orv::app::awaken_test {
namespace {

using awaken::kGreen;
using awaken::kRed;

// Leaves out any alpha of the text colour, as the colour constants have none.
engine::Color3B colourOf(engine::ui::Text* t) {
  const auto c = t->getTextColor();
  return {c.r, c.g, c.b};
}

class AwakenScreen : public AwakenFixture {};

// Star 10 is the end of the scale, so there is no next need to count towards: the shard text
// becomes a word, the bar is full, the red dot is off and five stars are lit, one for each star
// above 5.
TEST_F(AwakenScreen, AHeroAtStarTenShowsTheTopRankAndItsButtonOnlyToasts) {
  own(heroBlock(1, 44, 10, 30));
  auto& s = open(1);
  EXPECT_EQ(area().rankText(), "觉醒五阶");
  EXPECT_EQ(area().shardText(), "满阶");
  EXPECT_FLOAT_EQ(area().fillScale(), 1.0f);
  EXPECT_FALSE(area().dotShown());
  EXPECT_TRUE(area().detailsGrey());
  EXPECT_EQ(area().litStars(), 5);
  // Taps the button directly because details() expects a panel to open, and here none may.
  release(area().detailsButton());
  runFor(0.1);
  EXPECT_EQ(s.details(), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"本英雄已觉醒满阶"});
}

TEST_F(AwakenScreen, ASavedRefinementBurstsTheRuneCircleOnceAndItSettlesBackToItsIdle) {
  own(heroBlock(1, 44, 9, 30));
  open(1);
  MyArm* circle = area().circle();
  ASSERT_NE(circle, nullptr);
  ASSERT_FALSE(circle->isPlaceholder());
  // Posts the event by hand, so the circle is tested without a save going through the server.
  ObjNotificationM->postEvent(std::string(WASH_SAVE), nlohmann::json::object());
  runFor(0.05);
  EXPECT_EQ(circle->getAnimation().getCurrentMovementID(), "juexingtx_2");
  // The burst and the settling each play once, then the idle loops.
  for (int i = 0; i < 100 && circle->getAnimation().getCurrentMovementID() != "juexingtx_1"; ++i) runFor(0.1);
  // The loop before this gives the two one-time movements at most 100 steps of 0.1 s, so a circle
  // that never settles fails here instead of hanging the test.
  EXPECT_EQ(circle->getAnimation().getCurrentMovementID(), "juexingtx_1");
}

TEST_F(AwakenScreen, AHeroAtStarFiveWaitsAndItsDetailsCompareWithTheFirstRank) {
  own(heroBlock(1, 40, 5, 30));
  // Star 5 asks for 100 shards, so 40 give the text "40/100" and a bar scaled to 0.4.
  held(30001, 40);
  open();
  EXPECT_EQ(area().rankText(), "待觉醒");
  EXPECT_EQ(area().rankOutline(), awaken::kMagenta);
  EXPECT_EQ(area().litStars(), 0);
  EXPECT_EQ(area().shardText(), "40/100");
  EXPECT_FLOAT_EQ(area().fillScale(), 0.4f);
  auto& d = details();
  // Slot 1 is the hero as it stands and slot 2 the hero one star higher; value1 and value2 of the
  // rows below follow the same order.
  EXPECT_EQ(d.rankLabel(1)->getString(), "待觉醒");
  EXPECT_EQ(d.rankLabel(2)->getString(), "觉醒一阶");
  // Caps of strength, agility, intelligence: star 5's zeros, then star 6's.
  EXPECT_EQ(d.capRow(0)->value1(), "0");
  EXPECT_EQ(d.capRow(0)->value2(), "503");
  EXPECT_EQ(d.capRow(1)->value2(), "243");
  EXPECT_EQ(d.capRow(2)->value2(), "194");
  // Growth summed over the stars, exactly: 3.1 + 1.55 + 2.33 + 3.57 + 4.96, then + 3.72.
  EXPECT_EQ(d.growthRow(0)->value1(), "15.51");
  EXPECT_EQ(d.growthRow(0)->value2(), "19.23");
  EXPECT_EQ(d.colourLabel()->getString(), "紫");
  EXPECT_FALSE(S().arrow(false)->isVisible());  // hidden while the panel is open
}

// The details' two figures are the shipped ones, whose files list the
// standing loop second: a tap on either still shows the hero moving.
TEST_F(AwakenScreen, BothFiguresOfTheDetailsAnswerATapWithAMove) {
  own(heroBlock(1, 40, 6, 30));
  open(1);
  auto& d = details();
  for (int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    heroArm* figure = d.figure(slot);
    ASSERT_NE(figure, nullptr);
    ASSERT_FALSE(figure->isPlaceholder());
    // Pins the starting movement, so that the change after the tap proves the tap caused it.
    ASSERT_EQ(figure->getAnimation().getCurrentMovementID(), heroArm::kStand);
    release(figure->touchPanel());
    EXPECT_TRUE(figure->isPlaying());
    EXPECT_TRUE(figure->isVisible());
    EXPECT_NE(figure->getAnimation().getCurrentMovementID(), heroArm::kStand);
  }
}

TEST_F(AwakenScreen, OneEligibleHeroKeepsBothArrowsHidden) {
  own(heroBlock(1, 40, 6, 30));
  own(heroBlock(2, 30, 5, 30));  // below the colour star 6 asks for: not eligible
  auto& s = open();
  EXPECT_EQ(s.awakenHeroNum(), 1);
  EXPECT_FALSE(s.arrow(false)->isVisible());
  EXPECT_FALSE(s.arrow(true)->isVisible());
  s.setSelectHero(1);
  // With one hero in the list a step comes back to the same hero, and neither the selection nor
  // the step may bring the arrows out.
  s.step(1);
  EXPECT_FALSE(s.arrow(true)->isVisible());
  EXPECT_EQ(s.selectedHero(), 1);
}

TEST_F(AwakenScreen, TheArrowsWrapBothWaysAndPointBothAreasAtTheHero) {
  own(heroBlock(1, 40, 7, 30));
  own(heroBlock(2, 40, 6, 30));
  own(heroBlock(3, 40, 5, 30));
  auto& s = open();
  EXPECT_EQ(s.awakenHero(), (std::vector<int>{1, 2, 3}));  // star descending
  EXPECT_TRUE(s.arrow(true)->isVisible());
  // The list starts at hero 1, so a step back wraps to the last, hero 3, and the step forward
  // wraps to hero 1 again. Both panels must follow, not only the controller's own selection.
  s.step(-1);
  EXPECT_EQ(s.selectedHero(), 3);
  EXPECT_EQ(area().heroId(), 3);
  EXPECT_EQ(refine().heroId(), 3);
  s.step(1);
  EXPECT_EQ(s.selectedHero(), 1);
  // A tap on this arrow does the same as step(1).
  release(s.arrow(true));
  EXPECT_EQ(s.selectedHero(), 2);
}

TEST_F(AwakenScreen, OwnedAmountsEqualToTheNeedSufficeAndSendTheRequest) {
  own(heroBlock(1, 40, 5, 30));
  // Exactly what star 5 needs: 100 shards of hero 1, 20 runes and colour 40. An off-by-one in a
  // comparison would turn one of the checks below.
  held(30001, 100);
  held(kRune, 20);
  open();
  EXPECT_TRUE(area().dotShown());
  auto& d = details();
  EXPECT_EQ(d.shardLabel()->getString(), "100/100");
  EXPECT_EQ(colourOf(d.shardLabel()), kGreen);
  EXPECT_EQ(colourOf(d.runeLabel()), kGreen);
  EXPECT_TRUE(d.glowShown());
  EXPECT_FALSE(d.shardIcon()->sourceLayer()->isVisible());
  EXPECT_FALSE(d.runeIcon()->sourceLayer()->isVisible());
  release(d.awakenButton());
  EXPECT_EQ(sentCount("msgid_P_HERO_AWAKEN_REQ"), 1u);
  // The request names the hero and nothing else, neither the star aimed at nor the goods to spend.
  EXPECT_EQ(bodies("msgid_P_HERO_AWAKEN_REQ").front(), (Json{{"ID", 1}}));
}

TEST_F(AwakenScreen, TheFirstShortageWinsAndNothingIsSent) {
  struct Case {
    int colour;
    int64_t shards, runes;
    const char* toast;
    bool shardSource, runeSource;
  };
  // Shards are tested first, then runes, then colour. Colour 39 is one too low in every row, yet
  // its toast comes only in the last, where the goods suffice: 99 shards and 19 runes report the
  // shards, 100 and 19 the runes, 100 and 20 the colour.
  const Case cases[] = {
      {39, 99, 19, "觉醒需求的灵魂石不足", true, true},
      {39, 100, 19, "觉醒需求的觉醒符文不足", false, true},
      {39, 100, 20, "觉醒需求的英雄品质不足", false, false},
  };
  own(heroBlock(1, 40, 5, 30));
  open();
  for (const Case& c : cases) {
    // Changes the colour on the live hero, so one open screen serves all the cases.
    hero(1).getData().color = c.colour;
    held(30001, c.shards);
    held(kRune, c.runes);
    auto& d = details();
    EXPECT_FALSE(d.glowShown()) << c.toast;
    EXPECT_EQ(d.shardIcon()->sourceLayer()->isVisible(), c.shardSource) << c.toast;
    EXPECT_EQ(d.runeIcon()->sourceLayer()->isVisible(), c.runeSource) << c.toast;
    EXPECT_EQ(colourOf(d.shardLabel()), c.shardSource ? kRed : kGreen) << c.toast;
    EXPECT_FALSE(d.doAwaken());
    runFor(0.05);
    EXPECT_EQ(toasts().back(), c.toast);
    // The panel has to go before the next case, so that details() opens a new one that reads the
    // new amounts.
    d.exit();
  }
  // Counted once after the loop, so it covers all three refusals.
  EXPECT_EQ(sentCount("msgid_P_HERO_AWAKEN_REQ"), 0u);
}

TEST_F(AwakenScreen, TheShardIconLeavesItsSourceModeOnceTheShardsSuffice) {
  own(heroBlock(1, 40, 5, 30));
  held(30001, 10);
  open();
  auto& d = details();
  EXPECT_TRUE(d.shardIcon()->sourceLayer()->isVisible());
  held(30001, 100);
  // Refreshes the panel in place. The icon already shows its source layer from the first fill, so
  // a refresh has to switch it off and not only on.
  d.setData();
  EXPECT_FALSE(d.shardIcon()->sourceLayer()->isVisible());
}

class AwakenScreenEnglish : public AwakenFixture {
 protected:
  // The language is handed to the base constructor because it has to be in force before the client
  // connects.
  AwakenScreenEnglish() : AwakenFixture("en") {}
};

TEST_F(AwakenScreenEnglish, TheRuneShortageNamesTheRuneInEnglish) {
  own(heroBlock(1, 40, 5, 30));
  // Enough shards and, from the emptied bag, no runes, so the shard check passes and the rune one
  // reports.
  held(30001, 100);
  open();
  EXPECT_FALSE(details().doAwaken());
  runFor(0.05);
  EXPECT_EQ(toasts().back(), "Not enough Awakening Rune");
  EXPECT_EQ(area().rankText(), "Awaiting Awakening");
}

// No two lines of the details stand letter on letter: a heading over its
// first row ("Refining cap: " over "Strength: ", descenders too), the last
// row of one block over the next heading. With the shipped font.
void expectNoLettersOnLetters(const std::vector<orv::test::DrawnInk>& inks, const std::string& heading) {
  // The heading must be among the drawn lines first; with an empty list the loop over pairs would
  // pass without checking anything.
  ASSERT_TRUE(orv::test::inkOfLine(inks, heading)) << heading << " is not drawn";
  for (size_t i = 0; i < inks.size(); ++i)
    for (size_t k = i + 1; k < inks.size(); ++k) {
      // Lines whose boxes only touch give an intersection with no width or no height, and that is
      // allowed; an overlap needs both above zero.
      const engine::Rect x = inks[i].ink.intersection(inks[k].ink);
      EXPECT_FALSE(x.size.width > 0 && x.size.height > 0) << "\"" << inks[i].line << "\" and \"" << inks[k].line << "\"";
    }
}

TEST_F(AwakenScreen, NoTwoLinesOfTheDetailsStandLetterOnLetter) {
  // Set before the screen opens, so that its labels are measured and drawn with real glyphs.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  own(heroBlock(1, 40, 5, 30));
  open();
  auto& d = details();
  // Draws one short frame and keeps only the ink under the panel, as the screen behind it has
  // texts of its own.
  expectNoLettersOnLetters(orv::test::inksUnder(orv::test::drawnInks([&] { runFor(1.0 / 32); }), d), "洗炼上限: ");
}

TEST_F(AwakenScreenEnglish, NoTwoLinesOfTheDetailsStandLetterOnLetter) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  own(heroBlock(1, 40, 5, 30));
  open();
  auto& d = details();
  expectNoLettersOnLetters(orv::test::inksUnder(orv::test::drawnInks([&] { runFor(1.0 / 32); }), d), "Refining cap: ");
}

class AwakenRequests : public AwakenFixture {
 protected:
  // `clip` and `rune` are the amounts left in the bag after the awakening, not the amounts spent.
  Json ack(int star, int64_t clip, int64_t rune) {
    return Json{{"ErrCode", 0}, {"HeroIf", {{"Star", star}}}, {"ClipNum", clip}, {"RuneNum", rune}};
  }
};

TEST_F(AwakenRequests, NineToTenUpdatesEverythingAndClosesThePanelATenthLater) {
  own(heroBlock(1, 44, 9, 30));
  // A second eligible hero is needed for the arrows: with one alone they would stay hidden after
  // the reply too.
  own(heroBlock(2, 40, 6, 30));
  held(30001, 300);
  held(kRune, 250);
  record({HERO_UP_STAR_COLOR, HERO_AWKEN, RESONATE_UPDATE});
  auto& s = open(1);
  const int64_t power = hero(1).getPower();
  auto& d = details();
  ASSERT_TRUE(d.doAwaken());
  replyAfter("msgid_P_HERO_AWAKEN_REQ", 1, "msgid_P_HERO_AWAKEN_ACK", ack(10, 0, 50));
  EXPECT_EQ(hero(1).getData().star, 10);
  EXPECT_GT(hero(1).getPower(), power);
  EXPECT_EQ(BagM->getNumById(30001), 0);
  EXPECT_EQ(BagM->getNumById(kRune), 50);
  EXPECT_EQ(area().rankText(), "觉醒五阶");
  EXPECT_EQ(area().shardText(), "满阶");
  EXPECT_EQ(refine().costText(), "x 50");
  // The order is the one in which the events are posted, not that of the record() call: resonance
  // first, then the star, then the awakening.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(RESONATE_UPDATE), std::string(HERO_UP_STAR_COLOR),
                                                     std::string(HERO_AWKEN)}));
  EXPECT_TRUE(s.arrow(true)->isVisible());  // the reselection shows them again
  // The upgrade panel does not come with the reply itself but within the next 0.04 s, while the
  // details are still open under it; the longer run after that takes the details past their delay.
  EXPECT_EQ(onLayer<StarUpgradePanel>().size(), 0u);
  runFor(0.04);
  EXPECT_NE(s.details(), nullptr);  // still there just before the tenth of a second
  EXPECT_EQ(onLayer<StarUpgradePanel>().size(), 1u);
  runFor(0.1);
  EXPECT_EQ(s.details(), nullptr);
}

TEST_F(AwakenRequests, ADoubleTapSendsOneAwakeningAndARefusalFreesTheButton) {
  own(heroBlock(1, 40, 5, 30));
  held(30001, 100);
  held(kRune, 20);
  open();
  auto& d = details();
  EXPECT_TRUE(d.doAwaken());
  // Turned down because a request is already out, not for lack of goods.
  EXPECT_FALSE(d.doAwaken());
  EXPECT_EQ(sentCount("msgid_P_HERO_AWAKEN_REQ"), 1u);
  replyAfter("msgid_P_HERO_AWAKEN_REQ", 1, "msgid_P_HERO_AWAKEN_ACK", Json{{"ErrCode", 17}});
  EXPECT_EQ(prompts, std::vector<int>{17});
  EXPECT_EQ(hero(1).getData().star, 5);
  // The refusal changed neither star nor bag, so the same needs are still met and a new request
  // can go.
  EXPECT_TRUE(d.doAwaken());
  EXPECT_EQ(sentCount("msgid_P_HERO_AWAKEN_REQ"), 2u);
}

TEST_F(AwakenRequests, ALostReplyFreesTheButtonOnceItsWaitIsOver) {
  own(heroBlock(1, 40, 5, 30));
  held(30001, 100);
  held(kRune, 20);
  auto& s = open();
  auto& d = details();
  ASSERT_TRUE(d.doAwaken());
  // Half a second before the wait ends the button still blocks; one second later the wait is over
  // and a second request can be sent.
  runFor(UIAwakenController::kReplyWaitSeconds - 0.5);
  EXPECT_FALSE(d.doAwaken());
  EXPECT_TRUE(s.awakening());
  runFor(1.0);
  EXPECT_FALSE(s.awakening());
  ASSERT_TRUE(d.doAwaken());
  EXPECT_EQ(sentCount("msgid_P_HERO_AWAKEN_REQ"), 2u);
  // The second one is answered as any other.
  replyAfter("msgid_P_HERO_AWAKEN_REQ", 2, "msgid_P_HERO_AWAKEN_ACK", Json{{"ErrCode", 0}, {"HeroIf", {{"Star", 6}}}});
  // The reply had no bag counts at all, and the star still applies.
  EXPECT_EQ(hero(1).getData().star, 6);
  EXPECT_FALSE(s.awakening());
}

TEST_F(AwakenRequests, TheReplyAppliesToTheHeroAskedForWhileAnotherIsShown) {
  own(heroBlock(1, 40, 5, 30));
  // Both heroes start at star 5, so a star given to the wrong one would show.
  own(heroBlock(2, 40, 5, 20));
  held(30001, 100);
  held(kRune, 40);
  auto& s = open(1);
  auto& d = details();
  EXPECT_TRUE(d.doAwaken());
  // The panel is closed and hero 2 shown before the reply, which names no hero; the controller
  // must go by the one it sent.
  d.exit();
  s.setSelectHero(2);
  replyAfter("msgid_P_HERO_AWAKEN_REQ", 1, "msgid_P_HERO_AWAKEN_ACK", ack(6, 0, 20));
  EXPECT_EQ(hero(1).getData().star, 6);
  EXPECT_EQ(hero(2).getData().star, 5);
  EXPECT_EQ(S().selectedHero(), 1);  // the star event reselects the awakened hero
}

TEST_F(AwakenRequests, ARepeatedStarSetsTheBagCountsOnly) {
  own(heroBlock(1, 41, 6, 30));
  held(30001, 200);
  held(kRune, 80);
  open(1);
  const HeroAttr before = hero(1)._getBeforeAttr();
  ASSERT_TRUE(details().doAwaken());
  test::LogCapture logs;
  // Star 7 was due and the reply says 6 again. The star step is skipped, so no attribute is
  // counted twice, but the totals of 50 and 30 are still set.
  replyAfter("msgid_P_HERO_AWAKEN_REQ", 1, "msgid_P_HERO_AWAKEN_ACK", ack(6, 50, 30));
  EXPECT_EQ(hero(1).getData().star, 6);
  EXPECT_EQ(hero(1)._getBeforeAttr(), before);
  EXPECT_EQ(BagM->getNumById(30001), 50);
  EXPECT_EQ(BagM->getNumById(kRune), 30);
  EXPECT_TRUE(logs.contains("not the star after 6"));
}

TEST_F(AwakenRequests, UnsoundFieldsAreRefusedAndTheSoundOnesApply) {
  struct Case {
    Json star, clip, rune;
    int wantStar;
    int64_t wantClip, wantRune;
  };
  // Each row is a reply and then what must be left of star 5, 100 shards and 20 runes. The fields
  // are judged one by one: a bad star keeps 5 while the counts become 5 and 6, and a shard count
  // of 2.5 keeps 100 while the star becomes 6 and the runes 6.
  const Case cases[] = {
      {11, 5, 6, 5, 5, 6},         // a star past the scale
      {0, 5, 6, 5, 5, 6},          // below it
      {6, 2.5, 6, 6, 100, 6},      // a fractional count
      {6, -1, -3, 6, 100, 20},     // negative counts
      {"6", 5, 6, 5, 5, 6},        // a star that is no number
  };
  for (const Case& c : cases) {
    HeroM->clear();
    own(heroBlock(1, 40, 5, 30));
    held(30001, 100);
    held(kRune, 20);
    auto& s = open(1);
    // Sends through the controller itself, without opening the details panel.
    ASSERT_TRUE(s.sendAwaken(1));
    test::LogCapture logs;
    replyAfter("msgid_P_HERO_AWAKEN_REQ", 1, "msgid_P_HERO_AWAKEN_ACK",
               Json{{"ErrCode", 0}, {"HeroIf", {{"Star", c.star}}}, {"ClipNum", c.clip}, {"RuneNum", c.rune}});
    EXPECT_EQ(hero(1).getData().star, c.wantStar) << c.star.dump();
    EXPECT_EQ(BagM->getNumById(30001), c.wantClip) << c.clip.dump();
    EXPECT_EQ(BagM->getNumById(kRune), c.wantRune) << c.rune.dump();
    EXPECT_TRUE(logs.contains("awakening reply"));
    close();
    // Forgets the frames of this case, otherwise the next replyAfter() would count the old request
    // and answer before the new one arrived.
    peer.clearFrames();
  }
}

}  // namespace
}  // namespace orv::app::awaken_test
