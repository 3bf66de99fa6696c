// Levelling a hero with experience potions from the attribute tab, against a
// scripted loopback game server: holding the button sends one request at a
// time, each 0.2 s after the previous answer; the level rules and the potion
// check keep requests back; refusals and "no potion" answers; and what an
// answer shows (bar, flash, floating gains, bag counts).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/events/BagEvents.h"
#include "app/guide/GuideM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::hero_screen_test {
namespace {

// Both names must match what the screen sends and awaits: sent() counts frames by the request
// name, and answerWith() scripts the reply to it under the answer name.
constexpr const char* kLvlReq = "msgid_P_HERO_UPGRADE_REQ";
constexpr const char* kLvlAck = "msgid_P_HERO_UPGRADE_ACK";

// Drives the real attribute tab against the scripted peer. A test opens the screen with openTab(),
// scripts a reply with answerWith(), then presses the button and lets frames run. The results are
// read back from the hero, the bag, the tab's own state and the peer's frames.
class LevelUp : public HeroScreenFixture {
 protected:
  // The hook runs pump() after each frame, so a test has to advance frames before it looks for a
  // request or the effect of an answer. Recording BAG_ADD_GOODS is what lets postedNames() report
  // it.
  LevelUp() {
    afterEachFrame = [this] { pump(); };
    record({BAG_ADD_GOODS});
  }
  // The hero's level comes first and the player's second. With potions at 0 the bag is left as it
  // was, not emptied, so a test that opens the tab repeatedly must reset the count itself.
  attrPanel& openTab(int heroLvl, int playerLvl, int64_t potions = 5) {
    Player->setLvl(playerLvl);
    own({heroRecord(1, 21, 3, heroLvl)});
    if (potions > 0) BagM->setGoodsNumByID(12001, potions, false);
    ui = UIHeroAttrController::open(ownList({1}), 1, std::nullopt, std::nullopt, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    tab = levelUpFindTab(*ui->getLayer());
    EXPECT_NE(tab, nullptr);
    return *tab;
  }
  // Searches depth first and returns the first attrPanel below the node, or nullptr when the tree
  // holds none.
  static attrPanel* levelUpFindTab(engine::Node& n) {
    if (auto* t = dynamic_cast<attrPanel*>(&n)) return t;
    for (const auto& c : n.getChildren())
      if (auto* t = levelUpFindTab(*c)) return t;
    return nullptr;
  }
  // Sends only the start of a touch, so the button counts as held and keeps repeating until
  // lift().
  void press() { tab->levelUpButton()->simulateTouch(engine::ui::TouchEventType::Began); }
  void lift() { tab->levelUpButton()->simulateTouch(engine::ui::TouchEventType::Ended); }
  size_t sent() const { return peer.framesNamed(kLvlReq).size(); }
  void answerWith(const Json& body, double delay = 0) { peer.answer(kLvlReq, kLvlAck, body.dump(), delay); }
  // Needs hero 1 to be owned already, so call it after openTab(). The reference shows the live
  // hero; copy the data to compare it with a later state.
  Hero& hero() { return *HeroM->getHeroById(1); }
  // Floating texts on the screen's base panel.
  std::vector<std::string> gains() {
    std::vector<std::string> out;
    // Looks at direct children only and keeps their order, so the expected lists in the tests
    // depend on the order in which the texts were added.
    if (auto* base = S().basePanel())
      for (const auto& c : base->getChildren())
        if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t->getString());
    return out;
  }
  // potionsLeft is the count that remains, not the number used: a bag of 5 answered with 4 ends at
  // 4.
  static Json answer(int lvl, int64_t exp, int64_t potionsLeft) {
    return Json{{"ExtType", 0}, {"HeroLvl", lvl}, {"Exp", exp}, {"LeftIf", {{{"ID", 12001}, {"Num", potionsLeft}}}}};
  }

  // Not owned. It points into the open screen, so it is valid only until that screen closes.
  attrPanel* tab = nullptr;
};

TEST_F(LevelUp, AHeldButtonSendsOneRequestAtATimeEachTwoTenthsAfterTheAnswerAndStopsWhenLifted) {
  attrPanel& t = openTab(12, 40);
  ASSERT_TRUE(t.levelUpButton()->isVisible());
  // The half-second delay keeps the request in flight long enough to show that neither holding nor
  // pressing again sends a second one.
  answerWith(answer(12, 10, 4), 0.5);
  press();
  runFor(0.05);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(peer.framesNamed(kLvlReq)[0].body, Json({{"HeroID", 1}}).dump());
  EXPECT_TRUE(t.heroUpIng());
  // Pressing again while the request is out sends nothing.
  t.doHeroUpLvl();
  runFor(0.3);
  EXPECT_EQ(sent(), 1u);
  // The answer arrives at 0.5 s; the next request goes 0.2 s later, not sooner.
  for (int i = 0; i < 40 && hero().getData().exp != 10; ++i) frame();
  ASSERT_EQ(hero().getData().exp, 10);
  // The wait is counted from the frame where the answer was applied: 0.15 s is still inside the
  // 0.2 s gap, and the next 0.1 s brings it to 0.25 s, past it.
  runFor(0.15);
  EXPECT_EQ(sent(), 1u);
  runFor(0.1);
  EXPECT_EQ(sent(), 2u);
  // Lifted while the second is out: it applies, and nothing follows.
  lift();
  EXPECT_EQ(t.delayTimes(), 0);
  // Longer than the 0.5 s answer plus the 0.2 s gap, so a third request would have shown by now.
  runFor(1.5);
  EXPECT_EQ(sent(), 2u);
  EXPECT_FALSE(t.heroUpIng());
  // Both answers say 4 are left, so two requests still end at 4 and not at 3.
  EXPECT_EQ(BagM->getNumById(12001), 4);
}

TEST_F(LevelUp, TheLevelRulesAndAnEmptyBagKeepTheRequestBack) {
  struct Case {
    int player, hero;
    int64_t potions;
    bool sends;
    // Null when no toast may appear.
    const char* toast;
  };
  // With the player at 8, a hero at 10 is stopped but one at 9 may go on, although it is already
  // above the player. From player level 10 the hero must be lower than the player: 30/29 sends,
  // while 30/30 and 10/10 do not. The last row passes the level rules and fails on the potions
  // alone.
  const Case cases[] = {
      {8, 10, 5, false, "Hero level must below Lv.10 before squad reaches Lv.10"},
      {8, 9, 5, true, nullptr},
      {30, 30, 5, false, " Cannot pass the team level "},
      {30, 29, 5, true, nullptr},
      {10, 10, 5, false, " Cannot pass the team level "},
      {30, 12, 0, false, " No experience potions left "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + "/" + std::to_string(c.hero));
    // Every row shares the peer, the heroes and the bag, so what the previous row left must go
    // first. The potion reset matters for the last row, where openTab() sets no count.
    peer.clearFrames();
    HeroM->clear();
    BagM->setGoodsNumByID(12001, 0, false);
    openTab(c.hero, c.player, c.potions);
    press();
    lift();
    runFor(0.1);
    EXPECT_EQ(sent(), c.sends ? 1u : 0u);
    const auto shown = toasts();
    if (c.toast) {
      EXPECT_EQ(shown, std::vector<std::string>{c.toast});
    } else {
      EXPECT_TRUE(shown.empty());
    }
    close();
  }
}

TEST_F(LevelUp, TheChineseBuildBuildsTheLowSquadToastFromTheConstant) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  // Has to be in place before the press, since the toast's text is chosen by language.
  ScopedBuildConfig cn(c);
  openTab(10, 8);
  press();
  // No frame runs between the press and this check: the refusal is decided locally, without the
  // server.
  EXPECT_EQ(toasts(), std::vector<std::string>{"战队10级前英雄等级不能超过10级"});
}

TEST_F(LevelUp, ARefusalShowsTheErrorChangesNothingAndAHeldButtonTriesAgainAfterTheDelay) {
  attrPanel& t = openTab(12, 40);
  // A copy, so it keeps the values from before the answer.
  const auto before = hero().getData();
  answerWith(Json{{"ErrCode", 40}});
  press();
  runFor(0.1);
  EXPECT_EQ(prompts, std::vector<int>{40});
  EXPECT_EQ(hero().getData().lvl, before.lvl);
  EXPECT_EQ(hero().getData().exp, before.exp);
  EXPECT_EQ(BagM->getNumById(12001), 5);
  // Stays empty after a refusal, so there is nothing for the bar or the flash to show.
  EXPECT_EQ(t.heroLvlUpDataForEff(), std::nullopt);
  // Brings the time since the press to 0.3 s, past the 0.2 s gap, with the button still held.
  runFor(0.2);
  EXPECT_EQ(sent(), 2u);
  lift();
}

TEST_F(LevelUp, NoPotionOnTheServerStopsTheRepeatUntilTheNextPress) {
  attrPanel& t = openTab(12, 40);
  answerWith(Json{{"ExtType", 1}});
  press();
  runFor(0.5);
  EXPECT_EQ(sent(), 1u);
  EXPECT_TRUE(t.noHave());
  EXPECT_EQ(toasts(), std::vector<std::string>{" No experience potions left "});
  // The bag still counts 5, so the repeat was stopped by the server's answer and not by an empty
  // bag.
  EXPECT_EQ(BagM->getNumById(12001), 5);
  // An unknown ExtType and a LeftIf that is no list are ignored; the rest applies.
  lift();
  answerWith(Json{{"ExtType", 7}, {"HeroLvl", 12}, {"Exp", 3}, {"LeftIf", "none"}});
  press();
  lift();
  runFor(0.3);
  EXPECT_EQ(sent(), 2u);
  // The new press cleared the mark; otherwise the second request would not have gone out.
  EXPECT_FALSE(t.noHave());
  EXPECT_EQ(hero().getData().exp, 3);
  EXPECT_EQ(BagM->getNumById(12001), 5);
}

TEST_F(LevelUp, ALevelAboveTheTopPlayerLevelIsStoredAsTheAnswerGivesIt) {
  // A player below the squad rule's level does not cap the hero, so the
  // answer's level lands as it is, past the last row of the level table.
  attrPanel& t = openTab(9, 8);
  const int top = props::commonprop().getProp().MaxPlayerLvl;
  answerWith(answer(top + 1, 0, 4));
  press();
  lift();
  runFor(0.3);
  EXPECT_EQ(hero().getData().lvl, top + 1);
  EXPECT_EQ(hero().getData().exp, 0);
  ASSERT_TRUE(t.heroLvlUpDataForEff());
  EXPECT_EQ(t.heroLvlUpDataForEff()->curLvl, top + 1);
  // Only the bounds are checked, as the level has no row of its own to give an exact fill.
  EXPECT_GE(t.expBar().getPercent(), 0);
  EXPECT_LE(t.expBar().getPercent(), 100);
}

TEST_F(LevelUp, ASameLevelAnswerFillsTheBarFivePointsATickWithNoFlashOrGains) {
  attrPanel& t = openTab(12, 40);
  const int64_t maxExp = hero().getData().maxExp;
  ASSERT_GT(maxExp, 0);
  // With a maxExp of 130 this gives 32, and a target of about 24.6 %.
  const int64_t exp = maxExp / 4;  // 25 %, rounded down
  answerWith(answer(12, exp, 4));
  press();
  lift();
  // Drops the sounds made so far, so that the last check sees only those of the answer.
  sounds();
  // The answer lands within the first frame; the bar then climbs 5 a tick.
  for (int i = 0; i < 3 && !t.heroLvlUpDataForEff(); ++i) frame(0.01);
  ASSERT_TRUE(t.heroLvlUpDataForEff());
  const float target = static_cast<float>(static_cast<double>(exp) / static_cast<double>(maxExp) * 100.0);
  EXPECT_EQ(t.heroLvlUpDataForEff()->oldPer, 0);
  EXPECT_FLOAT_EQ(t.heroLvlUpDataForEff()->curPer, target);
  EXPECT_TRUE(t.barAnimating());
  frame(0.01);
  EXPECT_FLOAT_EQ(t.expBar().getPercent(), 5);
  // While the bar climbs, the label follows the bar and not the hero: at 5 % of 130 it reads
  // 6/130.
  EXPECT_EQ(t.expLab().getString(), std::to_string(maxExp * 5 / 100) + "/" + std::to_string(maxExp));
  frame(0.01);
  EXPECT_FLOAT_EQ(t.expBar().getPercent(), 10);
  // Ten ticks could add 50 points, well past the target, so this also shows that the bar stops
  // there without overshooting.
  for (int i = 0; i < 10; ++i) frame(0.01);
  EXPECT_FALSE(t.barAnimating());
  EXPECT_FLOAT_EQ(t.expBar().getPercent(), target);
  EXPECT_EQ(t.expLab().getString(), std::to_string(exp) + "/" + std::to_string(maxExp));
  EXPECT_EQ(t.levelUpFlash(), nullptr);
  EXPECT_TRUE(gains().empty());
  // No level was crossed, so the bag event is not posted even though a potion was used.
  EXPECT_TRUE(postedNames().empty());
  EXPECT_EQ(sounds(), std::vector<std::string>{attrPanel::kLevelUpSound});
}

TEST_F(LevelUp, AnAnswerAcrossLevelsFlashesFloatsTheSummedGainsAndRefreshesTheBag) {
  attrPanel& t = openTab(12, 40);
  // Rounds the attribute up to a whole number, as 12.3 to 13. Gains are differences of rounded
  // values: 12.3 to 15.5 counts as 16 - 13 = 3.
  const auto base = [&](int p) { return hero().getAttr().base.get(p).ceil().raw() / Decimal::kScale; };
  const int64_t s0 = base(1), i0 = base(2), a0 = base(3);
  const int64_t power0 = hero().getPower();
  // Three levels in one answer, from 12 to 15, must give one text for each attribute with the
  // whole gain, not one for each level.
  answerWith(answer(15, 2, 0));
  press();
  lift();
  runFor(0.1);
  ASSERT_TRUE(t.heroLvlUpDataForEff());
  EXPECT_EQ(hero().getData().lvl, 15);
  EXPECT_EQ(t.heroLvlUpDataForEff()->oldLvl, 12);
  ASSERT_NE(t.levelUpFlash(), nullptr);
  // The shipped flash, running its movement along the bar.
  EXPECT_FALSE(t.levelUpFlash()->isPlaceholder());
  EXPECT_EQ(t.levelUpFlash()->getAnimation().getCurrentMovementID(), attrPanel::kLevelUpFlash);
  EXPECT_TRUE(t.levelUpFlash()->getAnimation().isPlaying());
  EXPECT_FALSE(t.barAnimating());
  EXPECT_EQ(t.expLab().getString(), "2/" + std::to_string(hero().getData().maxExp));
  EXPECT_EQ(gains(), (std::vector<std::string>{"Strength + " + std::to_string(base(1) - s0),
                                               "Intelligence + " + std::to_string(base(2) - i0),
                                               "Agility + " + std::to_string(base(3) - a0)}));
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(BAG_ADD_GOODS)});
  EXPECT_EQ(BagM->getNumById(12001), 0);
  EXPECT_GT(hero().getPower(), power0);
  // The last potion went: a further press toasts and sends nothing.
  press();
  lift();
  runFor(0.3);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(toasts().back(), " No experience potions left ");
}

TEST_F(LevelUp, EveryAnswerReplaysTheHeadersLevelUpAndACrossingRefreshesTheOtherTabs) {
  Player->setLvl(40);
  own({heroRecord(1, 21, 3, 12)});
  BagM->setGoodsNumByID(12001, 5, false);
  // The logging parts stand in for the other tabs and the header, while the attribute tab is the
  // real one, since its button starts the request.
  HeroAttrPartMakers m = loggedMakers();
  m.attrTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroAttrPart> { return attrPanel::create(c); };
  ui = UIHeroAttrController::open(ownList({1}), 1, std::nullopt, std::nullopt, m);
  ASSERT_TRUE(ui);
  runFor(0.1);
  // Visits the skill and artifact tabs so that a later refresh has both to reach, then returns to
  // the tab with the button.
  S().onSkillClick();
  S().onAfClick();
  S().onAttrClick();
  tab = levelUpFindTab(*ui->getLayer());
  ASSERT_NE(tab, nullptr);
  // Discards what opening and switching tabs logged.
  take();
  answerWith(answer(12, 5, 4));
  press();
  lift();
  runFor(0.1);
  EXPECT_EQ(take(), std::vector<std::string>{"header level-up"});
  // Takes the first reply away so that the next request gets the level 13 one.
  peer.unscript(kLvlReq);
  answerWith(answer(13, 0, 3));
  runFor(0.3);
  press();
  lift();
  runFor(0.1);
  // (What else the bag's refresh redraws is the screen's business.)
  std::vector<std::string> log = take();
  log.erase(std::remove(log.begin(), log.end(), "header data"), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"skill 1", "artifact 1", "header level-up"}));
}

TEST_F(LevelUp, ATutorialTapSendsExactlyOneRequestOnRelease) {
  attrPanel& t = openTab(12, 40);
  answerWith(answer(12, 5, 4));
  EXPECT_EQ(GuideM->forwardGuideTouch(attrPanel::kLevelUpGuideName, engine::ui::TouchEventType::Began), false);
  EXPECT_EQ(sent(), 0u);
  EXPECT_EQ(GuideM->forwardGuideTouch(attrPanel::kLevelUpGuideName, engine::ui::TouchEventType::Ended), true);
  // Five times the repeat gap, so a tap mistaken for a hold would have sent more.
  runFor(1.0);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(t.delayTimes(), 0);
  EXPECT_FALSE(t.heroUpIng());
}

TEST_F(LevelUp, AnotherPlayersHeroHasNoLevelUpButton) {
  std::shared_ptr<Hero> stranger = Hero::create(heroRecord(9, 40, 4, 12), HeroOptions{true, false});
  ASSERT_TRUE(stranger);
  // The stranger goes in through the list and is never owned, so hero() cannot be used here. The
  // key 1 is not the hero's id, which is 9.
  ui = UIHeroAttrController::open({HeroListEntry::of(stranger)}, 1, true, std::nullopt, defaultHeroAttrPartMakers());
  ASSERT_TRUE(ui);
  runFor(0.1);
  attrPanel* t = levelUpFindTab(*ui->getLayer());
  ASSERT_NE(t, nullptr);
  // The button still exists for this hero and is only hidden, so the check is on its visibility.
  EXPECT_FALSE(t->levelUpButton()->isVisible());
}

}  // namespace
}  // namespace orv::app::hero_screen_test
