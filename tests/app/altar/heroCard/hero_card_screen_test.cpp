// The card-flip screen against a scripted game server: the router's
// argument, the start request half a second after the tap, each step of the
// deal at its second, turns with their prices and the game's end, a refused
// deal, the purchase of a game and its limit, a resumed game, the time left
// and its blink, and the city strip's entry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/altar/heroCard/HeroCardHost.h"
#include "app/models/BagM.h"
#include "app/uitab/altar/heroCard/cardHeroInfo.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"
#include "app/uitab/altar/heroCard/heroCardDialog.h"
#include "app/uitab/altar/heroCard/heroCardResult.h"
#include "app/uitab/onLineGift/OnLineEnterUI.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/Toasts.h"

namespace orv::app::hero_card_host {
namespace {

using altar::cardInfo;
using altar::heroCardDialog;
using altar::UIHeroCardController;

// Adds to the host a turn reply, a way to find a card by where it ends, and the toasts on show.
// The tests script a reply before the tap that needs it, because the screen sends its request by
// itself while frames run.
class HeroCardScreen : public HeroCardHost {
 protected:
  // The turn reply of the slots opened so far, the last one just opened.
  void serveTurn(const Json& opened, Json enc = Json()) {
    // The list carries the slots opened so far, not just the new one, and EIdxNum has to agree
    // with its length. CurGold repeats the player's present gold, so a reply made here charges
    // nothing.
    Json reply = {{"ErrCode", 0}, {"CurGold", Player->getGold()}, {"EIdxLst", opened}, {"EIdxNum", opened.size()}};
    if (!enc.is_null()) reply["EncLst"] = enc;
    peer.answer("msgid_P_EXTRACT_HEROCARD_REQ", "msgid_P_EXTRACT_HEROCARD_ACK", reply.dump());
  }
  // The card whose end slot is `slot`.
  altar::cardItem& atSlot(int slot) {
    // A card keeps its number k while getIdx() tells the slot it belongs to, so the lookup has to
    // search. After the deal tested below, slot 2 finds card 1 and slot 9 finds card 4.
    for (int k = 1; k <= 9; ++k)
      if (grid().card(k).getIdx() == slot) return grid().card(k);
    // The failure is recorded without stopping the test, since a function that returns a reference
    // cannot use a fatal assertion. Card 1 is handed back so that the caller still holds a valid
    // card.
    ADD_FAILURE() << "no card on slot " << slot;
    return grid().card(1);
  }
  std::vector<std::string> toasts() const { return orv::test::toastsUnder(*scene); }
};

TEST_F(HeroCardScreen, TheRouterOpensOnlyARunningDraw) {
  orv::test::LogCapture log;
  EXPECT_FALSE(MenuM->clickHeroCard(Json{{"ActivityType", 54}, {"ActivityID", kActId}}));
  EXPECT_TRUE(log.contains("names no card-flip draw"));
  // From here a draw is running, so the refusals that follow come from the argument alone: another
  // type, no type, the type as a string, and an id that is one too high.
  holdActivity();
  for (const Json& arg : {Json{{"ActivityType", 53}}, Json::object(), Json{{"ActivityType", "54"}},
                          Json{{"ActivityType", 54}, {"ActivityID", kActId + 1}}}) {
    SCOPED_TRACE(arg.dump());
    // Emptied on every pass, or an error logged for an earlier argument would satisfy the check
    // for this one.
    log.clear();
    EXPECT_FALSE(MenuM->clickHeroCard(arg));
    EXPECT_FALSE(log.errors().empty());
  }
  EXPECT_FALSE(screenOpen());

  UIHeroCardController& c = open();
  EXPECT_TRUE(screenOpen());
  EXPECT_EQ(c.leftCountLab()->getString(), "5");
  ASSERT_TRUE(c.Main_Panel());
  EXPECT_EQ(c.Main_Panel()->getParent(), screen->getLayer().get());
  EXPECT_EQ(c.Main_Panel()->getLocalZOrder(), UIHeroCardController::kCardAreaZ);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    // Before a deal card k lies on slot k, face down with its mark showing and untouchable. The
    // start button is the way into the game at this point.
    EXPECT_EQ(grid().card(k).getPosition(), altar::playGridPos(k));
    EXPECT_EQ(grid().card(k).getIdx(), k);
    EXPECT_FALSE(grid().card(k).getIsOpen());
    EXPECT_TRUE(grid().card(k).unknown().isVisible());
    EXPECT_FALSE(grid().card(k).isTouchEnabled());
  }
  EXPECT_TRUE(grid().startBtn()->isVisible());
  // The time is still blank straight after opening. The caption test below therefore runs 1.1
  // seconds before it expects a text here.
  EXPECT_EQ(c.timeLab()->getString(), "");
}

TEST_F(HeroCardScreen, TheCountsStandRightAfterTheirCaptionsInEitherLanguage) {
  holdActivity();
  struct Case {
    const char* language;
    const char* count;
    const char* time;
  };
  for (const Case c :
       {Case{"cn", "今日剩余次数: ", "活动剩余时间: "}, Case{"en", "Resets left today: ", "Event ends in: "}}) {
    SCOPED_TRACE(c.language);
    BuildConfig b;
    b.ORVANE_LANGUAGE = c.language;
    // Set before open() so that the screen is built in this language. It lives to the end of the
    // pass and so outlasts close().
    ScopedBuildConfig language(b);
    UIHeroCardController& s = open();
    settle(1.1);
    auto* strip = s.add_Panel();
    auto* area = s.Main_Panel();
    ASSERT_TRUE(strip && area);
    // The caption is taken as the first child of the count's parent. Another node added in front
    // of it there would make the cast or the text check fail.
    const auto* countCaption =
        dynamic_cast<engine::ui::Text*>(s.leftCountLab()->getParent()->getChildren().front().get());
    ASSERT_TRUE(countCaption);
    EXPECT_EQ(countCaption->getString(), c.count);
    EXPECT_FLOAT_EQ(countCaption->getPositionX(), 30);
    // The count's place is derived from the caption: 30 plus the caption's measured width. A fixed
    // x could not suit both languages, whose captions differ in length.
    EXPECT_FLOAT_EQ(s.leftCountLab()->getPositionX(), 30 + countCaption->getContentSize().width);
    EXPECT_FLOAT_EQ(s.leftCountLab()->getPositionY(), 17);
    const engine::ui::Text* timeCaption = nullptr;
    // The area hands out no caption, so it is found as the text child that is not the time itself.
    // With several such texts the last one would be taken.
    for (const auto& child : area->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(child.get()); t && t != s.timeLab()) timeCaption = t;
    ASSERT_TRUE(timeCaption);
    EXPECT_EQ(timeCaption->getString(), c.time);
    EXPECT_FLOAT_EQ(timeCaption->getPositionX(), 190);
    EXPECT_FLOAT_EQ(s.timeLab()->getPositionX(), 190 + timeCaption->getContentSize().width);
    EXPECT_FLOAT_EQ(s.timeLab()->getPositionY(), 525);
    EXPECT_FALSE(s.timeLab()->getString().empty());
    close();
  }
}

TEST_F(HeroCardScreen, TheStartWaitsHalfASecondAndTheDealPlaysEachStepAtItsSecond) {
  holdActivity();
  open();
  Random fixed(2026);
  // The seeded generator goes in before the tap, so that what the grid draws from it while
  // shuffling is the same on every run.
  grid().setRandom(&fixed);
  serveDeal(kIni, kEnd);
  tapNode(*grid().startBtn());
  // The button stops taking touches at the tap itself, which keeps a second tap from asking for
  // another game during the half-second wait.
  EXPECT_FALSE(grid().startBtn()->isTouchEnabled());
  settle(0.44);
  EXPECT_EQ(requests("msgid_P_OPEN_HEROCARD_REQ"), 0u);
  // Waiting ends on the frame in which the deal begins. The frame count further down starts from
  // that moment, so nothing that advances time may be put between the two.
  ASSERT_TRUE(settleUntil([&] { return grid().deals() == 1; }, 1));
  ASSERT_EQ(bodies("msgid_P_OPEN_HEROCARD_REQ"), (std::vector<Json>{{{"ActID", kActId}, {"Idx", kPropIdx}}}));
  EXPECT_EQ(controller->leftCountLab()->getString(), "4");

  // t = 0: the heroes face up under the dimmer, nothing touchable.
  EXPECT_TRUE(grid().layout()->isVisible());
  EXPECT_FALSE(grid().startBtn()->isVisible());
  // The button is hidden but already touchable again, so it needs no further step to work when it
  // is next shown.
  EXPECT_TRUE(grid().startBtn()->isTouchEnabled());
  for (int k = 1; k <= 9; ++k) {
    EXPECT_TRUE(grid().card(k).getIsOpen());
    EXPECT_FALSE(grid().card(k).isTouchEnabled());
    EXPECT_EQ(grid().card(k).heroId(), kIni[static_cast<size_t>(k - 1)].get<int64_t>());
  }
  // Entry k - 1 is the end slot of card k: card 1 goes to slot 2 and card 4 to slot 9. Cards 1, 3
  // and 6 take slots 2, 4 and 7, where the resumed game below finds its heroes.
  const std::array<int, 9> slots{2, 5, 4, 9, 1, 7, 3, 6, 8};
  auto every = [&](const std::function<bool(int)>& f) {
    for (int k = 1; k <= 9; ++k)
      if (!f(k)) return false;
    return true;
  };
  // Positions reached by a running move are floats, so the steps compare them within a thousandth
  // of a point instead of exactly.
  auto near = [](engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
  struct Step {
    double at;
    const char* what;
    std::function<bool()> before, after;
  };
  // For each step, before is checked one frame ahead of its second and after on the very frame it
  // is due. A step that comes a frame early or late fails one of the two.
  const std::vector<Step> steps = {
      {2.0, "turned down", [&] { return grid().card(9).getIsOpen(); }, [&] { return !grid().card(1).getIsOpen(); }},
      {2.7, "gathered", [&] { return grid().card(1).getNumberOfRunningActions() == 0; },
       [&] { return grid().card(1).getNumberOfRunningActions() == 1; }},
      {3.4, "stretched",
       [&] {
         // The gathering begun at 2.7 has to be over here: every card is on its own gathered place
         // and card 9 has no action left to run.
         return every([&](int k) { return near(grid().card(k).getPosition(), altar::gatheredGridPos(k)); }) &&
                grid().card(9).getNumberOfRunningActions() == 0;
       },
       [&] { return grid().card(9).getNumberOfRunningActions() == 1; }},
      {4.7, "ruffled",
       [&] {
         // The stretch must have ended at full width, with the stacking order still the resting
         // one, k above kCardZ. That makes the order seen on the next frame the work of the
         // ruffle.
         return every([&](int k) {
           const auto& c = grid().card(k);
           return near(c.getPosition(), altar::gatheredGridPos(k)) && std::abs(c.getScaleX() - 1) < 1e-4f &&
                  c.getLocalZOrder() == k + cardInfo::kCardZ;
         });
       },
       [&] {
         return every([&](int k) {
           const auto& c = grid().card(k);
           const int z = c.getLocalZOrder();
           // A card's size follows from its stacking order z as z * z / 10000, so cards further
           // back are smaller: 91 gives 0.8281 and 100 gives full size.
           return z >= 91 && z <= 100 && std::abs(c.getScale() - static_cast<float>(z * z) / 10000.0f) < 1e-6f;
         });
       }},
      {7.4, "spread",
       [&] {
         // The cards are still gathered but already exchanged: card k is at the gathered place of
         // its end slot, so card 1 is on place 2. The spread then has to move them outwards only.
         return every([&](int k) {
           return near(grid().card(k).getPosition(), altar::gatheredGridPos(slots[k - 1])) &&
                  grid().card(k).getNumberOfRunningActions() == 0;
         });
       },
       [&] { return grid().card(9).getNumberOfRunningActions() == 1; }},
      {7.9, "dealt", [&] { return grid().layout()->isVisible() && !grid().card(5).isTouchEnabled(); },
       [&] { return !grid().layout()->isVisible() && every([&](int k) { return grid().card(k).isTouchEnabled(); }); }},
  };
  int frames = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Rounded to the nearest frame, because the division may fall just under a whole number and
    // cutting it off would make the step due one frame too soon.
    const int due = static_cast<int>(std::lround(s.at / kFrame));
    // Stops one frame short of the due frame. The count runs on from step to step, so each time is
    // measured from the start of the deal and no error builds up.
    while (frames < due - 1) {
      frame(kFrame);
      ++frames;
    }
    EXPECT_TRUE(s.before()) << "before " << s.at;
    frame(kFrame);
    ++frames;
    EXPECT_TRUE(s.after()) << "at " << s.at;
  }
  // Gives the moves begun at 7.4 seconds time to end, as the places below are compared exactly.
  settle(0.3);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(grid().card(k).getIdx(), slots[k - 1]);
    EXPECT_EQ(grid().card(k).getPosition(), altar::playGridPos(slots[k - 1]));
    EXPECT_FLOAT_EQ(grid().card(k).getScaleX(), 1);
    EXPECT_FLOAT_EQ(grid().card(k).getScaleY(), 1);
    EXPECT_FALSE(grid().card(k).getIsOpen());
  }
}

TEST_F(HeroCardScreen, ThreeHeroesInTheFirstThreeTurnsEndTheGameForFree) {
  holdActivity(game(kIni, kEnd));
  // With no gold at all a turn that had a price would bring up the not-enough panel, so three
  // opened cards show that these turns are free.
  Player->setGold(0, false);
  open();
  // Resumed at once on the end slots: the heroes lie on 2, 4 and 7.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(grid().card(k).getPosition(), grid().endPos(k));
  EXPECT_FALSE(grid().startBtn()->isVisible());
  // CurValue is the new total, not a gain. The same reply comes with three turns, and the bag ends
  // at 3; adding CurValue up would give 9.
  const Json shards = {{"EncNum", 1},
                       {"EncInfo", {{{"ID", ERK_Item}, {"Param1", 1}, {"Param2", 16001}, {"CurValue", 3}}}}};
  Json opened = Json::array();
  for (int slot : {2, 4, 7}) {
    SCOPED_TRACE(slot);
    // The slot joins the list before the reply is scripted, so the third reply reads 2, 4, 7 with
    // the card just tapped at the end.
    opened.push_back(slot);
    serveTurn(opened, shards);
    const size_t sent = requests("msgid_P_EXTRACT_HEROCARD_REQ");
    tapNode(atSlot(slot));
    ASSERT_TRUE(settleUntil([&] { return atSlot(slot).getIsOpen(); }, 1));
    EXPECT_EQ(bodies("msgid_P_EXTRACT_HEROCARD_REQ").back(),
              (Json{{"ActID", kActId}, {"Idx", kPropIdx}, {"ExtractIdx", slot}}));
    EXPECT_EQ(requests("msgid_P_EXTRACT_HEROCARD_REQ"), sent + 1);
    settle(0.5);
    EXPECT_TRUE(atSlot(slot).glow().isVisible());
    EXPECT_TRUE(atSlot(slot).frame().isVisible());
  }
  EXPECT_EQ(BagM->getNumById(16001), 3);
  // Counted after the third turn: the panel has come up once, so neither of the first two heroes
  // brought it up.
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(countOnLayer<costNotEnough>(), 0u);
  EXPECT_EQ(obj()->getOpenCardLst(), Json::array({2, 4, 7}));
  // The rest would cost 5 now; a face-up card takes no finger and a tap on
  // it sends nothing.
  EXPECT_TRUE(atSlot(1).plate().isVisible());
  EXPECT_EQ(atSlot(1).price().getString(), "5");
  EXPECT_FALSE(atSlot(2).plate().isVisible());
  EXPECT_TRUE(atSlot(1).isTouchEnabled());
  for (int slot : {2, 4, 7}) EXPECT_FALSE(atSlot(slot).isTouchEnabled()) << slot;
  const size_t sent = requests("msgid_P_EXTRACT_HEROCARD_REQ");
  tapNode(atSlot(4));
  settle(0.2);
  EXPECT_EQ(requests("msgid_P_EXTRACT_HEROCARD_REQ"), sent);
}

TEST_F(HeroCardScreen, TheFourthTurnCostsFiveAndTheNinthFifty) {
  struct Case {
    Json opened;
    int tapSlot;
    int64_t price, gold;
    bool sent;
  };
  // Slot 7 is left out and holds the third hero, so after eight turns the game is still unfinished
  // and a ninth turn can be asked for.
  const Json eight = Json::array({1, 2, 3, 5, 6, 8, 9, 4});
  // The price depends on how many cards are open: nothing after none or two, 5 after three, 50
  // after eight. Gold equal to the price is enough, and one less sends no request and shows the
  // not-enough panel.
  const Case cases[] = {
      {Json::array(), 1, 0, 0, true},
      {Json::array({1, 3}), 5, 0, 0, true},
      {Json::array({1, 3, 5}), 6, 5, 4, false},
      {Json::array({1, 3, 5}), 6, 5, 5, true},
      {eight, 7, 50, 49, false},
      {eight, 7, 50, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened.dump() + " with " + std::to_string(c.gold));
    holdActivity(game(kIni, kEnd, c.opened));
    Player->setGold(c.gold, false);
    open();
    if (c.price > 0) {
      EXPECT_TRUE(atSlot(c.tapSlot).plate().isVisible());
      EXPECT_EQ(atSlot(c.tapSlot).price().getString(), std::to_string(c.price));
    }
    const size_t before = requests("msgid_P_EXTRACT_HEROCARD_REQ");
    // The request is left without a reply, so the pass judges the decision to send and not what a
    // turned card would change.
    peer.drop("msgid_P_EXTRACT_HEROCARD_REQ");
    tapNode(atSlot(c.tapSlot));
    settle(0.2);
    EXPECT_EQ(requests("msgid_P_EXTRACT_HEROCARD_REQ"), before + (c.sent ? 1 : 0));
    EXPECT_EQ(countOnLayer<costNotEnough>(), c.sent ? 0u : 1u);
    close();
  }
}

TEST_F(HeroCardScreen, ADealThatCannotBeShownDealsNothingAndGivesTheStartButtonBack) {
  holdActivity();
  open();
  orv::test::LogCapture log;
  // Both lists hold eight heroes for nine cards. They also disagree with each other: 4 is found
  // only in the first and 8 only in the second.
  serveDeal(Json::array({12, 3, 12, 4, 5, 12, 6, 7}), Json::array({5, 12, 6, 12, 3, 7, 12, 8}));
  tapNode(*grid().startBtn());
  ASSERT_TRUE(settleUntil([&] { return requests("msgid_P_OPEN_HEROCARD_REQ") == 1; }, 1));
  settle(0.3);
  EXPECT_TRUE(log.contains("deals nothing"));
  EXPECT_EQ(grid().deals(), 0);
  EXPECT_TRUE(grid().startBtn()->isVisible());
  EXPECT_TRUE(grid().startBtn()->isTouchEnabled());
  EXPECT_FALSE(grid().layout()->isVisible());
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(grid().card(k).getPosition(), altar::playGridPos(k));
  // A turn reply naming a slot twice turns nothing either.
  log.clear();
  // EIdxNum agrees with the length of the list, so the repeated slot is what gets the reply
  // refused. It is handed straight to the grid, with no request before it.
  EXPECT_NO_FATAL_FAILURE(grid().onTurn({{"EIdxLst", {3, 3}}, {"EIdxNum", 2}}));
  EXPECT_TRUE(log.contains("turns no card"));
  for (int k = 1; k <= 9; ++k) EXPECT_FALSE(grid().card(k).getIsOpen());
}

TEST_F(HeroCardScreen, LeavingDuringTheShuffleComesBackDealt) {
  holdActivity();
  open();
  serveDeal(kIni, kEnd);
  ASSERT_TRUE(startAndDeal());
  // Five seconds in is between the ruffle at 4.7 and the spread at 7.4, so the screen is left with
  // cards off their final places.
  settle(5.0);
  ASSERT_TRUE(grid().dealing());
  close();
  open();
  EXPECT_FALSE(grid().dealing());
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(grid().card(k).getPosition(), grid().endPos(k));
    EXPECT_FALSE(grid().card(k).getIsOpen());
    // A dealt card that is face down has no mark, unlike the cards of a game not yet started,
    // which show it.
    EXPECT_FALSE(grid().card(k).unknown().isVisible());
    EXPECT_TRUE(grid().card(k).isTouchEnabled());
  }
  EXPECT_FALSE(grid().startBtn()->isVisible());
  EXPECT_EQ(resultsShown, 0);
  close();
  // A finished game shows the result panel on entry.
  holdActivity(game(kIni, kEnd, Json::array({2, 4, 7})));
  open();
  EXPECT_EQ(resultsShown, 1);
  EXPECT_TRUE(atSlot(4).getIsOpen());
  EXPECT_FALSE(atSlot(4).isTouchEnabled());
}

TEST_F(HeroCardScreen, TheScreenBuildsItsHeroAndResultPanelsAndACollectPutsTheGridBack) {
  // No stand-in: the screen makes the real panels.
  UIHeroCardController::panelHooks() = {};
  holdActivity(game(kIni, kEnd, Json::array({2, 4, 7})));
  open();
  ASSERT_TRUE(controller->heroInfo());
  cardFlip::heroCardResult* result = controller->cardResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->isVisible()) << "a finished game shows its result on entry";
  EXPECT_FALSE(grid().startBtn()->isVisible());

  const Json stones = {{"ID", ERK_Item}, {"Param1", 2}, {"Param2", 16001}, {"CurValue", 2}};
  // The reply brings the activity back with no dealt cards and no turns, and that is what lets the
  // grid return to its start. The stones' CurValue of 2 becomes the bag's count.
  peer.answer("msgid_P_RCV_HEROCARD_ENC_REQ", "msgid_P_RCV_HEROCARD_ENC_ACK",
              Json{{"ErrCode", 0},
                   {"ActInfo", {{"ActType", 54}, {"ActCond", {{"IniHCNum", 0}, {"PrayNum", 0}}}}},
                   {"EncLst", {{"EncNum", 1}, {"EncInfo", Json::array({stones})}}}}
                  .dump());
  tapNode(*result->receiveBtn());
  ASSERT_TRUE(settleUntil([&] { return !result->isVisible(); }));
  EXPECT_EQ(BagM->getNumById(16001), 2);
  EXPECT_TRUE(grid().startBtn()->isVisible());
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(grid().card(k).getIsOpen());
    EXPECT_FALSE(grid().card(k).isTouchEnabled());
  }
}

TEST_F(HeroCardScreen, TheHerosHeadStandsInTheMiddleOfItsFrameOnThePanelAndInTheResult) {
  UIHeroCardController::panelHooks() = {};
  holdActivity(game(kIni, kEnd, Json::array({2, 4, 7})));
  open();
  ASSERT_TRUE(controller->heroInfo() && controller->heroInfo()->headFrame());
  engine::ui::Widget& frame = *controller->heroInfo()->headFrame();
  const engine::ui::ImageView* head = nullptr;
  // The head is looked for beside the frame, among its parent's children, and known by the folder
  // its texture name starts with; rfind with position 0 is a prefix test.
  for (const auto& n : frame.getParent()->getChildren())
    if (auto* iv = dynamic_cast<const engine::ui::ImageView*>(n.get());
        iv && iv->getTexture().name.rfind(cardFlip::cardHeroInfo::kHeadDir, 0) == 0)
      head = iv;
  ASSERT_NE(head, nullptr);
  // Compares centres in world space, so the two nodes may have different parents, anchors or
  // scales.
  auto centred = [](const engine::Node& inner, const engine::Node& outer) {
    const engine::Vec2 a = orv::test::boxCentre(orv::test::worldBox(inner)),
                       b = orv::test::boxCentre(orv::test::worldBox(outer));
    // A point or two off is the artwork's own margin; a head placed by its
    // corner stands half its size off.
    return std::abs(a.x - b.x) <= 3 && std::abs(a.y - b.y) <= 3;
  };
  EXPECT_TRUE(centred(*head, frame));
  cardFlip::heroCardResult* result = controller->cardResult();
  ASSERT_TRUE(result && result->heroActor());
  const engine::ui::ImageView* resultFrame = nullptr;
  for (const auto& n : result->getChildren())
    if (auto* iv = dynamic_cast<const engine::ui::ImageView*>(n.get());
        iv && iv->getTexture().name == cardFlip::heroCardResult::kFrame)
      resultFrame = iv;
  ASSERT_NE(resultFrame, nullptr);
  EXPECT_TRUE(centred(*result->heroActor(), *resultFrame));
}

TEST_F(HeroCardScreen, GamesAreBoughtUpToTheDaysLimit) {
  BuildConfig b;
  b.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig chinese(b);
  // Games left and three bought: the strip still sells the fourth, at 50.
  holdActivity({{"LstOpenT", now()}, {"CurOpenNum", 1}, {"ExOHCNum", 3}, {"LstBuyOHCT", now()}, {"CurBuyOHCNum", 3}});
  // A fresh activity offers 5 games; three bought and one played make 5 + 3 - 1 = 7. The purchase
  // below raises the bought ones to 4, and the count to 8.
  ASSERT_EQ(obj()->getLeftOpenNum(), 7);
  Player->setGold(49, false);
  open();
  tapNode(*controller->add_Panel());
  settle(0.4);
  auto* dialog = orv::test::firstChildOf<heroCardDialog>(screen->getLayer().get());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->price(), 50);
  EXPECT_EQ(dialog->shownText(), "可再购买 1 场翻牌游戏\n需要花费: 50\n是否继续？（本日已经购买3次）");
  // The dialog opens even though 49 is one short of the price. The gold is checked on its confirm
  // button, which then sends nothing.
  tapNode(*dialog->sBtn());
  settle(0.4);
  EXPECT_EQ(countOnLayer<costNotEnough>(), 1u);
  EXPECT_EQ(requests("msgid_P_BUY_OPEN_HC_NUM_REQ"), 0u);
  orv::test::firstChildOf<costNotEnough>(screen->getLayer().get())->removeFromParent();

  Player->setGold(50, false);
  peer.answer("msgid_P_BUY_OPEN_HC_NUM_REQ", "msgid_P_BUY_OPEN_HC_NUM_ACK",
              Json{{"ErrCode", 0}, {"CurGold", 0}, {"CurBuyOHCNum", 4}, {"LstBuyOHCT", now()}, {"ExOHCNum", 4}}.dump());
  tapNode(*controller->add_Panel());
  settle(0.4);
  // Looked up afresh, as the pointer held so far belongs to the dialog of the first attempt.
  dialog = orv::test::firstChildOf<heroCardDialog>(screen->getLayer().get());
  ASSERT_TRUE(dialog);
  tapNode(*dialog->sBtn());
  ASSERT_TRUE(settleUntil([&] { return obj()->getCurBuyOHCNum() == 4; }, 1));
  EXPECT_EQ(bodies("msgid_P_BUY_OPEN_HC_NUM_REQ"), (std::vector<Json>{{{"ActID", kActId}, {"Idx", kPropIdx}}}));
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(obj()->getExOHCNum(), 4);
  EXPECT_EQ(controller->leftCountLab()->getString(), "8");
  close();

  // No game left and ten bought: the start button and the strip only toast.
  const Json spent = {
      {"LstOpenT", now()}, {"CurOpenNum", 6}, {"ExOHCNum", 0}, {"LstBuyOHCT", now()}, {"CurBuyOHCNum", 10}};
  holdActivity(spent);
  open();
  // Six games played against the 5 of a day would come to -1; the label stops at 0.
  ASSERT_EQ(controller->leftCountLab()->getString(), "0");
  for (engine::Node* opener :
       {static_cast<engine::Node*>(grid().startBtn()), static_cast<engine::Node*>(controller->add_Panel())}) {
    // Waits for the toast of the previous opener to go, or the second pass would find two texts
    // instead of one.
    ASSERT_TRUE(settleUntil([&] { return toasts().empty(); }, 5));
    tapNode(*opener);
    settle(0.2);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"购买次数已达每日上限"}));
    EXPECT_EQ(countOnLayer<heroCardDialog>(), 0u);
  }
  EXPECT_EQ(requests("msgid_P_OPEN_HEROCARD_REQ"), 0u);
}

TEST_F(HeroCardScreen, TheTimeLeftBlinksInTheLastMinuteAndClosesTheScreen) {
  // 49 hours, 5 minutes and 30 seconds: the hours run past 24 and are not turned into days. After
  // 1.2 seconds the text is in the twenties of seconds, so the check leaves the last digit open.
  holdActivity(Json::object(), 49 * 3600 + 5 * 60 + 30);
  open();
  settle(1.2);
  EXPECT_EQ(controller->timeLab()->getString().rfind("49:05:2", 0), 0u) << controller->timeLab()->getString();
  close();

  holdActivity(Json::object(), 62);
  open();
  const engine::Color4B white{255, 255, 255, 255}, red{255, 0, 0, 255};
  ASSERT_TRUE(settleUntil([&] { return controller->timeLeft() <= 60; }, 5));
  // Waits for a white phase first, since the point in the blink at which the last minute is
  // noticed is not fixed. Half a second and one frame later the colour must have changed to red.
  ASSERT_TRUE(settleUntil([&] { return controller->timeLab()->getTextColor() == white; }, 1.1));
  settle(0.5 + kFrame);
  EXPECT_EQ(controller->timeLab()->getTextColor(), red);
  ASSERT_TRUE(settleUntil([&] { return controller->timeLab()->getTextColor() == white; }, 1.1));
  EXPECT_TRUE(settleUntil([&] { return !screenOpen(); }, 65));
  screen.reset();
}

TEST_F(HeroCardScreen, TheCityStripOffersTheDrawWhileItRuns) {
  auto strip = OnLineEnterUI::create({});
  scene->addChild(strip);
  // Without a running draw the strip has no cell at all, not a hidden one, so callers have to test
  // the pointer.
  EXPECT_FALSE(strip->cell(OnLineEnterUI::HeroCard));
  holdActivity();
  strip->setIconsStatus();
  ASSERT_TRUE(strip->cell(OnLineEnterUI::HeroCard));
  EXPECT_TRUE(strip->cell(OnLineEnterUI::HeroCard)->isVisible());
  frame(kFrame);
  tapNode(*strip->cell(OnLineEnterUI::HeroCard));
  settle(0.1);
  ASSERT_TRUE(screenOpen());
  // The strip opened this screen and not open(), so the fixture's handle has to be filled in by
  // hand.
  screen = ScenesM->screenOf(ScenesM->realNamesOf(UIHeroCardController::kName).back());
  strip->removeListen();
}

}  // namespace
}  // namespace orv::app::hero_card_host
