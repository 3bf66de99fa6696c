// The artifact tab against a scripted loopback game server: the rows, locks
// and cost by level, the refine checks in their order, a held button that
// refines 0.2 s after each reply until the stones run out, the tutorial's
// tap, replies that land on the hero that asked, a refused refine, the
// break-down with its price and refund, the row tooltip and read-only.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/heroAttr/heroArtifact/ArtifactUpgradeQueue.h"
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"
#include "app/uitab/heroAttr/heroArtifact/artifactDialogBox.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "app/uikit2/Kit2Support.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::hero_screen_test {
namespace {

// The tests play the server: they count the REQ frames that arrive and push the ACK frames by
// hand.
constexpr const char* kUpReq = "msgid_P_ARTIFACT_UPGRADE_REQ";
constexpr const char* kUpAck = "msgid_P_ARTIFACT_UPGRADE_ACK";
constexpr const char* kBdReq = "msgid_P_BREAK_DOWN_ARTIFACT_REQ";
constexpr const char* kBdAck = "msgid_P_BREAK_DOWN_ARTIFACT_ACK";

// The price of reaching `lvl`, not of leaving it: going from 30 to 31 costs need(31). The level
// must have a row in the table, since the result is dereferenced unchecked.
int64_t need(int lvl) { return props::artifactupgradeprop().getProp(lvl)->NeedMagicStone; }

// Hero `id` at `lvl` with its artifact at `artLvl`; grid 1 as given.
Json artifactHero(int id, int lvl, int artLvl, Json grid1 = Json{{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}},
                  int ceiling = 0) {
  Json h = heroRecord(id, 40, 5, lvl);
  h["ArtifactLvl"] = artLvl;
  h["ArtifactStar"] = ceiling;
  Json locked{{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}};
  // `grid1` fills the first of four slots and the other three stay locked, so a test can vary one
  // partner's share alone.
  h["ResHeroInfo"] = Json::array({std::move(grid1), locked, locked, locked});
  return h;
}

class ArtifactTab : public HeroScreenFixture {
 protected:
  ArtifactTab() {
    afterEachFrame = [this] { pump(); };
    // Dropped requests get no answer from the peer, so a refine stays pending until the test calls
    // reply(). The tests of the pause and of the hero change depend on that gap.
    peer.drop(kUpReq);
    peer.drop(kBdReq);
  }

  artifactPanel& openTab(std::vector<Json> heroes, int64_t stones, std::optional<bool> readOnly = std::nullopt,
                         std::optional<bool> breakDown = std::nullopt) {
    // The stones are set before the screen opens, so the panel's first drawing already sees the
    // final amount.
    Player->setMagicStone(stones);
    std::vector<int> ids;
    for (const Json& h : heroes) {
      HeroM->addHero(h);
      ids.push_back(h["ID"].get<int>());
    }
    std::vector<HeroListEntry> list;
    for (int id : ids) list.push_back(HeroListEntry::own(id));
    // Key 1 starts on the first hero given; the makers are the default ones, because these tests
    // need the working panel and not the logging one.
    ui = UIHeroAttrController::open(std::move(list), 1, readOnly, breakDown, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    // The panel is fetched after the click on the artifact tab, which brings it up.
    S().onAfClick();
    tab = dynamic_cast<artifactPanel*>(S().artifactPanel());
    EXPECT_NE(tab, nullptr);
    return *tab;
  }
  Artifact& af(int id = 1) { return *HeroM->getHeroById(id)->getArtifactObj(); }
  // A press, and the frames that carry its request to the server.
  void press() {
    // The button stays down until lift(). The 0.02 s run here is far shorter than the 0.2 s pause,
    // so a press yields one request at most.
    tab->refineButton()->simulateTouch(engine::ui::TouchEventType::Began);
    runFor(0.02);
  }
  void lift() { tab->refineButton()->simulateTouch(engine::ui::TouchEventType::Ended); }
  // Counts the frames since the last peer.clearFrames(), not since the last press, so the expected
  // numbers add up through a test.
  size_t sent(const char* name = kUpReq) const { return peer.framesNamed(name).size(); }
  void reply(int lvl, int64_t stones) {
    // Both figures are absolute: the level reached and the stones left, not the change. The
    // message names no hero, so the client has to remember who asked.
    peer.push(kUpAck, Json{{"ArtifactLvl", lvl}, {"MagicStone", stones}}.dump());
    runFor(0.02);
  }

  // Belongs to the open screen; after close() it must not be used until openTab() has set it
  // again.
  artifactPanel* tab = nullptr;
};

TEST_F(ArtifactTab, RowsLocksRatesAndCostFollowTheLevels) {
  struct Case {
    const char* name;
    int heroLvl, artLvl;
    int unlocked;
    std::vector<std::string> values;
    std::string rate1, cost;
  };
  // In `rate1` the "+" is a mere marker that a rate is expected; its text is worked out from the
  // model below. An empty `values` skips the row check. At level 90 there is no next level to pay
  // for, so the cost reads 0.
  const Case cases[] = {
      {"level 0", 40, 0, 0, {"0", "Unlock at Lv.10", "Unlock at Lv.30", "Unlock at Lv.60"}, "", std::to_string(need(1))},
      {"a level 24 hero shows no rate", 24, 10, 1, {}, "", std::to_string(need(11))},
      {"from level 25 the rate shows", 25, 10, 1, {}, "+", std::to_string(need(11))},
      {"level 90", 90, 90, 0, {}, "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse hero 1 with other levels, so the earlier screen is closed before the new
    // record goes in.
    close();
    openTab({artifactHero(1, c.heroLvl, c.artLvl, Json{{"UnlockFlag", c.unlocked}, {"Star", 3}, {"ArtLvl", 5}})},
            0);
    // Rows count from 1 and the vector from 0: values[1], "Unlock at Lv.10", belongs to row 2.
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(tab->rows().value(static_cast<int>(i) + 1).getString(), c.values[i]);
    const std::string rate = tab->rows().rate(1).getString();
    EXPECT_EQ(rate, c.rate1.empty() ? std::string() : "+" + af().getResAddRate()[0].toString() + "%");
    EXPECT_EQ(tab->costLabel().getString(), c.cost);
    // Below the feature's level the seal covers the artifact and the level is blank.
    const bool sealed = c.heroLvl < props::buildopenprop().openLevel(ARTIFACT_OPEN).value_or(0);
    // A sealed level is a single space and not an empty string. If the table gave no opening
    // level, the threshold would be 0 and no case would count as sealed.
    EXPECT_EQ(tab->levelLabel().getString(), sealed ? " " : "Lv." + std::to_string(c.artLvl));
    EXPECT_EQ(tab->lockOverlay()->isVisible(), sealed);
  }
}

// A locked row's level line stands whole on its plate, in either language.
TEST_F(ArtifactTab, ALockedRowsLineStandsOnItsPlate) {
  // Fit can only be judged with real glyph widths, so the TTF service takes the place of the
  // fixture's text service before the screen is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    close();
    openTab({artifactHero(1, 40, 0)}, 0);
    // Row 1 is left out because at artifact level 0 it shows the figure 0, while rows 2 to 4 show
    // their unlock lines.
    for (int row = 2; row <= 4; ++row) {
      const engine::ui::Text& value = tab->rows().value(row);
      SCOPED_TRACE(value.getString());
      ASSERT_NE(value.getParent(), nullptr);
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(value), orv::test::worldBox(*value.getParent())));
      // A shortened text would fit its plate too, so the box check alone proves little; the
      // ellipsis check makes sure that nothing was cut.
      for (const std::string& line : value.getLines()) EXPECT_EQ(line.find("..."), std::string::npos) << line;
    }
  });
}

// Every artifact of the table, all rows locked: each attribute's name stays
// in its row and left of the plate that shows the unlock level, whole and
// within the row's height, in either language.
TEST_F(ArtifactTab, EveryAttributeNameKeepsLeftOfItsPlate) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    close();
    // The names are taken in the language at hand when a hero arrives.
    HeroM->clear();
    std::vector<Json> heroes;
    // The artifact's id serves as the hero's id as well; the assertions in the loop below confirm
    // that such a hero exists and carries an artifact.
    for (const props::ArtifactRow& r : props::artifactprop().rows()) heroes.push_back(artifactHero(r.ArtifactID, 40, 0));
    // Inside this lambda a failed ASSERT leaves the lambda and not the whole test, so the other
    // language can still run.
    ASSERT_FALSE(heroes.empty());
    openTab(heroes, 0);
    int names = 0;
    for (const Json& h : heroes) {
      Hero* hero = HeroM->getHeroById(h["ID"].get<int>());
      ASSERT_NE(hero, nullptr);
      ASSERT_NE(hero->getArtifactObj(), nullptr);
      // Feeds the rows directly instead of paging the screen from hero to hero, so one open screen
      // serves the whole table. The 40 matches the level in the records.
      tab->rows().setData(*hero->getArtifactObj(), 40);
      for (int row = 1; row <= 4; ++row) {
        const engine::ui::Text& title = tab->rows().title(row);
        const engine::ui::Text& value = tab->rows().value(row);
        SCOPED_TRACE(title.getString() + " / " + value.getString());
        ASSERT_FALSE(title.getString().empty());
        ++names;
        // The title's grandparent is the row itself; its parent is a box within the row and would
        // be the wrong bound to measure against.
        const engine::Node* line = title.getParent() ? title.getParent()->getParent() : nullptr;
        ASSERT_NE(line, nullptr);
        const engine::Rect box = orv::test::worldBox(title);
        EXPECT_TRUE(orv::test::boxWithin(box, orv::test::worldBox(*line)));
        EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(value)));
        ASSERT_NE(value.getParent(), nullptr);
        // The plate is wider than the text on it, so a name could clear the value and still run
        // under the plate; both are checked.
        EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*value.getParent())));
        for (const std::string& l : title.getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
      }
    }
    // Guards against a loop that passes because it saw too little: with 10 heroes, 40 names must
    // have been examined.
    EXPECT_EQ(names, 4 * static_cast<int>(heroes.size()));
  });
}

// The first case meets two refusals at once, level 90 being both the top and the hero's own level,
// so its toast tells which check comes first. The last two cases differ by a single stone and fix
// the comparison: need(31) stones are enough, need(31) - 1 open the dialog.
TEST_F(ArtifactTab, TheChecksComeInOrderAndExactStonesAreEnough) {
  struct Case {
    const char* name;
    int heroLvl, artLvl;
    int64_t stones;
    std::string toast;
    bool sends;
    int dialogs;
  };
  const Case cases[] = {
      {"the top level before the hero's level", 90, 90, 1000000, "神器已升至最高等级", false, 0},
      {"at the hero's level even with stones", 30, 30, 1000000, "英雄无法掌控更高级的神器", false, 0},
      {"exactly the price", 40, 30, need(31), "", true, 0},
      {"one stone short", 40, 30, need(31) - 1, "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close();
    // Without this, the request sent by the third case would still be counted in the fourth, which
    // expects none.
    peer.clearFrames();
    openTab({artifactHero(1, c.heroLvl, c.artLvl)}, c.stones);
    press();
    // Lifted within the pause, so the hold cannot send a second request and blur the count.
    lift();
    runFor(0.1);
    EXPECT_EQ(sent(), c.sends ? 1u : 0u);
    if (c.sends) {
      // The extra parentheses keep the comma inside the braces from splitting the macro's
      // arguments.
      EXPECT_EQ(bodies(kUpReq).back(), (Json{{"HeroID", 1}}));
    }
    EXPECT_EQ(onLayer<HeroArtifactNoMagicStoneDB>(), c.dialogs);
    const std::vector<std::string> shown = toasts();
    // The whole list is compared, so an additional toast fails the case as well. The text in the
    // table is a key, which getLangTxt turns into the words shown.
    EXPECT_EQ(shown, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{getLangTxt(c.toast)});
  }
}

TEST_F(ArtifactTab, AHoldRefinesAPauseAfterEachReplyUntilTheStonesRunOut) {
  // Exactly three refines are paid for, so the hold must end by itself on the fourth attempt.
  openTab({artifactHero(1, 40, 0)}, need(1) + need(2) + need(3));
  const int64_t powerBefore = HeroM->getHeroById(1)->getPower();
  press();
  EXPECT_EQ(sent(), 1u);
  EXPECT_TRUE(tab->calling());
  // What remains once level 1 is paid. The replies then carry need(2) + need(3), need(3) and 0.
  int64_t left = need(2) + need(3);
  for (int lvl = 1; lvl <= 3; ++lvl) {
    SCOPED_TRACE(lvl);
    // This already runs 0.02 s, so the check after the next 0.15 s falls at about 0.17 s, before
    // the pause of 0.2 s ends; the further 0.1 s leads past it and lets the next request go.
    reply(lvl, left);
    EXPECT_EQ(af().getData().lvl, lvl);
    EXPECT_EQ(Player->getMagicStone(), left);
    EXPECT_EQ(tab->levelLabel().getString(), "Lv." + std::to_string(lvl));
    // Not before the pause has passed.
    runFor(0.15);
    EXPECT_EQ(sent(), static_cast<size_t>(lvl));
    runFor(0.1);
    // After the third reply nothing more is bought and `left` is already 0, so nothing is taken
    // off.
    left -= lvl < 3 ? need(lvl + 1) : 0;
  }
  // The fourth attempt, still held, finds no stones.
  EXPECT_EQ(sent(), 3u);
  EXPECT_EQ(onLayer<HeroArtifactNoMagicStoneDB>(), 1);
  // The button was never lifted: running out of stones has to end the hold itself, or the panel
  // would go on trying behind the dialog.
  EXPECT_FALSE(tab->mouseDown());
  EXPECT_GT(HeroM->getHeroById(1)->getPower(), powerBefore);
}

TEST_F(ArtifactTab, ATapRefinesOnPressAndTheTutorialsOnRelease) {
  openTab({artifactHero(1, 40, 0)}, 100000);
  press();
  EXPECT_EQ(sent(), 1u);
  lift();
  // The lift clears the pending repeat before the reply arrives, so the reply has no hold to
  // continue.
  EXPECT_EQ(tab->delayTimes(), 0);
  reply(1, 100000 - need(1));
  runFor(0.3);
  EXPECT_EQ(sent(), 1u);  // released: no second refine
  ASSERT_TRUE(GuideM);
  // The tutorial's touch works the other way round from the button: its press sends nothing and
  // its release sends the one request.
  EXPECT_EQ(GuideM->forwardGuideTouch(artifactPanel::kGuideRefine, engine::ui::TouchEventType::Began), false);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(GuideM->forwardGuideTouch(artifactPanel::kGuideRefine, engine::ui::TouchEventType::Ended), true);
  runFor(0.02);
  EXPECT_EQ(sent(), 2u);
  // The tutorial's release must not leave the button held, or the next reply would start a series
  // of refines.
  EXPECT_FALSE(tab->mouseDown());
}

TEST_F(ArtifactTab, AReplyLandsOnTheHeroThatAskedAndARefusalFreesTheButton) {
  openTab({artifactHero(1, 40, 5), artifactHero(3, 40, 7)}, 100000);
  // The request goes out for hero 1, and the reply comes when hero 3 is on show. If it were
  // applied to the hero on screen, hero 3 would drop from level 7 to 6.
  press();
  lift();
  // The player moves on to hero 3 before the reply.
  S().nextHero();
  runFor(0.05);
  ASSERT_EQ(tab->heroObj()->getData().id, 3);
  reply(6, 100000 - need(6));
  EXPECT_EQ(af(1).getData().lvl, 6);
  EXPECT_EQ(af(3).getData().lvl, 7);
  EXPECT_EQ(tab->levelLabel().getString(), "Lv.7");
  // Longer than the pause, so the panel has had time to settle before `calling` is read.
  runFor(0.3);
  EXPECT_FALSE(tab->calling());

  press();
  lift();
  EXPECT_EQ(sent(), 2u);
  // A refusal carries neither level nor stones, so the artifact must stay as it was.
  peer.push(kUpAck, Json{{"ErrCode", 7}}.dump());
  runFor(0.05);
  EXPECT_FALSE(tab->calling());
  EXPECT_EQ(af(3).getData().lvl, 7);
  // Replies name no hero, so the refused request must also leave the queue; the press that follows
  // shows that the button works again.
  EXPECT_EQ(tab->upgradeQueue().outstanding(), 0u);
  press();
  lift();
  EXPECT_EQ(sent(), 3u);
}

TEST_F(ArtifactTab, BreakDownPricesRefundsAndResetsTheArtifact) {
  const int64_t price = props::artifactbaseprop().getProp().BDArtifactCostGold;
  // With a price of 0 the short case would ask for -1 diamonds, and having none would already be
  // enough.
  ASSERT_GT(price, 0);
  openTab({artifactHero(1, 40, 0)}, 0);
  // At level 0 there is nothing to break down; a button that was never made and one that is hidden
  // both satisfy this.
  EXPECT_FALSE(tab->breakDownButton() && tab->breakDownButton()->isVisible());
  close();

  openTab({artifactHero(1, 40, 1, Json{{"UnlockFlag", 1}, {"Star", 5}, {"ArtLvl", 5}})}, 0);
  ASSERT_TRUE(tab->breakDownButton());
  EXPECT_TRUE(tab->breakDownButton()->isVisible());
  struct Case {
    int64_t diamonds;
    bool sends;
  };
  // One diamond short comes first and must send nothing; the exact price then sends the single
  // request, so the count goes from 0 to 1.
  for (const Case& c : {Case{price - 1, false}, Case{price, true}}) {
    SCOPED_TRACE(c.diamonds);
    Player->setGold(c.diamonds);
    tab->breakDown();
    runFor(0.05);
    artifactDialogBox* dlg = nullptr;
    for (const auto& n : ui->getLayer()->getChildren())
      if (auto* d = dynamic_cast<artifactDialogBox*>(n.get())) dlg = d;
    ASSERT_NE(dlg, nullptr);
    dlg->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    runFor(0.5);
    EXPECT_EQ(sent(kBdReq), c.sends ? 1u : 0u);
    // Only the short try asked for diamonds (its dialog is still open).
    EXPECT_EQ(onLayer<costNotEnough>(), 1);
  }
  // The body holds the hero alone: the price and the refund are not sent by the client.
  EXPECT_EQ(bodies(kBdReq).front(), (Json{{"HeroID", 1}}));
  // For the item entry, Param2 is the item's id and CurValue the number the bag holds afterwards,
  // as the check on 38001 shows.
  peer.push(kBdAck, Json{{"ArtifactLvl", 0},
                         {"MagicStone", 75},
                         {"CurGold", 0},
                         {"EncLst", {{"EncInfo", Json::array({Json{{"ID", ERK_Item}, {"Param2", 38001}, {"CurValue", 3}},
                                                               Json{{"ID", ERK_Coin}, {"Param2", 0}, {"CurValue", 9}}})}}}}
                    .dump());
  runFor(0.1);
  EXPECT_EQ(af().getData().lvl, 0);
  // The reply says nothing about the grids, so the client has to lock them again itself when the
  // level returns to 0.
  EXPECT_EQ(af().getResGridInfo()[0].UnlockFlag, 0);
  EXPECT_EQ(Player->getMagicStone(), 75);
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(BagM->getNumById(38001), 3);
  EXPECT_FALSE(tab->breakDownButton()->isVisible());
  // The row is read again to show that the panel was redrawn and not just the model changed.
  EXPECT_EQ(tab->rows().value(2).getString(), "Unlock at Lv.10");
}

TEST_F(ArtifactTab, TheRefundIsTheRebirthShareRoundedUp) {
  openTab({artifactHero(1, 40, 1)}, 0);
  tab->breakDown();
  runFor(0.05);
  artifactDialogBox* dlg = nullptr;
  for (const auto& n : ui->getLayer()->getChildren())
    if (auto* d = dynamic_cast<artifactDialogBox*>(n.get())) dlg = d;
  ASSERT_NE(dlg, nullptr);
  // Level 1 cost 100 stones: ceil(100 x rate / 100) is the rate rounded up.
  ASSERT_EQ(need(1), 100);
  // The rate is a percentage: 62.5 would refund 63 of the 100 stones. Being above 1 rules out a
  // fraction such as 0.8, which would round up to 1 and make the search below meaningless.
  ASSERT_GT(HeroM->getFinalRate(), Decimal::fromInt(1));
  const std::string refund = HeroM->getFinalRate().ceil().toString();
  const std::string body = test::joinedText(dlg->text());
  EXPECT_NE(body.find(refund), std::string::npos) << body;
}

TEST_F(ArtifactTab, TheTraitNamesTheTablesPercentage) {
  // Artifact 1 raises its maximum life by 25 % once its trait is active;
  // the line reads so while it waits too (grey).
  openTab({artifactHero(1, 40, 5)}, 0);
  // The grey colour applies to a trait that is not yet active, so that state is confirmed first.
  ASSERT_FALSE(af().getAwakeFlag());
  const std::string trait = tab->traitLabel().getString();
  EXPECT_EQ(trait.substr(trait.size() - 4), "+25%") << trait;
  const auto c = tab->traitLabel().getTextColor();
  // The channels are widened to int so that a failure prints numbers; alpha is left out of the
  // comparison.
  EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{120, 120, 120}));
}

TEST_F(ArtifactTab, NoBreakDownWhenTheScreenForbidsIt) {
  openTab({artifactHero(1, 40, 5)}, 0, std::nullopt, false);
  // When the screen forbids it the button is not made at all, unlike the artifact at level 0,
  // where it may exist and be hidden.
  EXPECT_EQ(tab->breakDownButton(), nullptr);
}

TEST_F(ArtifactTab, TheTooltipSplitsARowIntoItsSources) {
  struct Case {
    const char* name;
    int unlocked, partnerStar, ceiling;
    std::string star;
  };
  // The ceiling allows 5 + ceiling stars, and the partner's own stars limit it further. A partner
  // with 7 stars counts as min(7, 5) = 5 under ceiling 0, min(7, 6) = 6 or rank 1 under ceiling 1,
  // and min(7, 8) = 7 or rank 2 under ceiling 3.
  const Case cases[] = {
      {"a locked grid", 0, 7, 0, "Resonance locked"},
      {"a 7-star partner under ceiling 0 counts 5 stars", 1, 7, 0, "5 stars "},
      {"under ceiling 1, awakening rank 1", 1, 7, 1, "Awakened rank 1"},
      {"under ceiling 3, rank 2", 1, 7, 3, "Awakened rank 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close();
    Json partner = heroRecord(9, 40, c.partnerStar, 40);
    partner["ArtifactLvl"] = 20;
    // Grid 1 and the partner's record carry the same star and artifact level, so the expected text
    // does not depend on which of them is read.
    openTab({artifactHero(1, 40, 12, Json{{"UnlockFlag", c.unlocked}, {"Star", c.partnerStar}, {"ArtLvl", 20}}, c.ceiling),
             partner},
            0);
    engine::ui::Widget* title = tab->rows().touchArea(1);
    ASSERT_NE(title, nullptr);
    title->simulateTouch(engine::ui::TouchEventType::Began);
    const artifactAttrIntroduce& tip = tab->rows().tooltip();
    EXPECT_TRUE(tip.isVisible());
    // The first section is the hero's own artifact level, 12, while the +20% of the third follows
    // the partner's level 20 and falls to +0% when the grid is locked.
    EXPECT_EQ(tip.section(0).value->getString(), "lv12");
    EXPECT_EQ(tip.section(1).value->getString(), c.star);
    EXPECT_EQ(tip.section(2).value->getString(), c.unlocked ? "+20%" : "+0%");
    if (!c.unlocked) {
      EXPECT_EQ(tip.section(2).detail->getString(), af().getAttrName()[0] + "+0");
    }
    // The tooltip lasts as long as the touch, so lifting must hide it again.
    title->simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_FALSE(tip.isVisible());
  }
}

TEST_F(ArtifactTab, ReadOnlyShowsTheFiguresAndSendsNothing) {
  // Level 5 under a level 40 hero with ample stones would pass the refine checks, so read-only is
  // what keeps the request back.
  openTab({artifactHero(1, 40, 5)}, 100000, true);
  EXPECT_FALSE(tab->refineButton()->isVisible());
  EXPECT_FALSE(tab->costBox()->isVisible());
  EXPECT_EQ(tab->breakDownButton(), nullptr);
  // The handlers are called directly, because hiding or leaving out the buttons would not by
  // itself prove that the actions are blocked.
  tab->refineBtnEvent();
  tab->breakDown();
  runFor(0.1);
  EXPECT_EQ(sent(), 0u);
  EXPECT_EQ(tab->levelLabel().getString(), "Lv.5");
}

}  // namespace
}  // namespace orv::app::hero_screen_test
