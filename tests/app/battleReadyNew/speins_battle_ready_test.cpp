// The pre-battle screen of a special instance over a scripted game server:
// the level's pictures and the line's plays, the host's portrait, the one
// sweep button of a three-star level, the refusals before a fight (no play
// left, no hero the line admits) and the line-up cleaned of hired heroes
// under the line's own type; a sweep only while the line has a play left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ReadyTestSupport.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/heroprop.h"
#include "app/props/speinsprop.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/costDialongBox/sweep/costSweepDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test::speins_ready {
namespace {

using Json = nlohmann::json;

// Looks only at the layer's direct children and gives the first one of type T, or null. A dialog
// nested deeper is not found, so a null here means "not directly on this layer".
template <class T>
T* firstOn(engine::Node& layer) {
  for (const auto& c : layer.getChildren())
    if (auto* d = dynamic_cast<T*>(c.get())) return d;
  return nullptr;
}

// What a dialog's body says, its runs joined.
std::string saidBy(const baseDB& d) {
  // Pieces that are not labels are skipped and no separator goes between runs, so a search for
  // "VIP10" matches even where the word and the number stand in two runs.
  std::string out;
  for (const auto& placed : d.text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) out += piece->getString();
  return out;
}

// Each test drives one screen at a time through ui, which also gives the layer where toasts and
// dialogs are looked up. Call close() before opening the next screen, since open() simply
// overwrites the pointer.
class SpeInsReady : public ScreenFixture {
 protected:
  SpeInsReady() {
    ready::readyRoster({1, 2, 3});
    Player->setVit(40);
  }
  void lineUp(int type, std::vector<Json> first) { ready::readyLineUp(type, std::move(first)); }
  // EXPECT_TRUE does not stop the test, so a refused open still reaches the return and gives null
  // there. Callers therefore assert on the result before using it.
  UISpeInsBattleReadyControllerNew* open(int line, int level) {
    ui = UISpeInsBattleReadyControllerNew::open(line, level);
    EXPECT_TRUE(ui);
    runFor(0.2);
    return ui ? dynamic_cast<UISpeInsBattleReadyControllerNew*>(ui->getControler()) : nullptr;
  }
  // Leaves ui set, so it still points at the closed screen until the next open().
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    runFor(0.1);
  }
  bool isOpen() const { return !ScenesM->realNamesOf(UISpeInsBattleReadyControllerNew::kName).empty(); }

  UIControlPtr ui;
};

TEST_F(SpeInsReady, ATrialLevelShowsItsPicturesItsHostAndTheLinesPlaysLeft) {
  // Level n of a line is the instance at the line's start ID plus n. The next two numbers are its
  // stars and the plays already used: one used here, so the label below reads MaxCount - 1 over
  // MaxCount.
  orv::test::setSpecialStage(TRIAL_START_INS_ID + 1, 1, 1);
  auto* s = open(SPEINS_SELT_YPE_TRIAL, 1);
  ASSERT_NE(s, nullptr);
  const props::SpeInsRow* row = props::speinsprop().getProp(SPEINS_SELT_YPE_TRIAL, 1);
  ASSERT_NE(s->titleImage(), nullptr);
  EXPECT_EQ(s->titleImage()->getTexture().name, std::string("res/uitab/uiSpeIns/textures/") + row->FontPath);
  auto* bg = dynamic_cast<engine::ui::ImageView*>(s->widget("Image_BR_bg"));
  EXPECT_EQ(bg->getTexture().name, std::string("res/uitab/uiSpeIns/textures/") + row->BattleBgPath);
  EXPECT_EQ(s->timesLabel()->getString(), std::to_string(row->MaxCount - 1) + "/" + std::to_string(row->MaxCount));
  EXPECT_EQ(s->suggestLabel()->getString(), getLangTxt("尽可能的击败对手坚持到最后"));
  auto* big = s->widget("Panel_big_icon")->seekByNameAs<engine::ui::ImageView>("bigHero");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->getTexture().name, "res/common/texture/bighero/" + row->BigHeroPath);
  EXPECT_FALSE(s->vitLabel()->isVisible());
  // The record holds one star, so the sweep panel is hidden and its handler is not made at all.
  EXPECT_FALSE(s->widget("Panel_sweep_btns")->isVisible());
  EXPECT_EQ(s->speSweep(), nullptr);
  close();

  // A middle line has no host; the bone line its own advice.
  s = open(SPEINS_SELT_YPE_KNIFE, 1);
  ASSERT_NE(s, nullptr);
  // The panel itself is there on every line tested; the portrait is a child looked up by name, and
  // null is how a line without a host shows.
  EXPECT_EQ(s->widget("Panel_big_icon")->seekByNameAs<engine::ui::ImageView>("bigHero"), nullptr);
  EXPECT_EQ(s->suggestLabel()->getString(), getLangTxt("击败所有对手"));
  // Asked without opening a screen, as the advice depends on the line alone.
  EXPECT_EQ(UISpeInsBattleReadyControllerNew::suggestionOf(SPEINS_SELT_YPE_BONE), getLangTxt("保护骨头法师存活到最后"));
}

TEST_F(SpeInsReady, OnlyAThreeStarLevelOffersItsOneSweepButton) {
  orv::test::setSpecialStage(MAN_START_INS_ID + 1, 3, 0);
  auto* s = open(SPEINS_SELT_YPE_MAN, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->widget("Panel_sweep_btns")->isVisible());
  // The panel shows but only one of its two buttons does, so both have to be checked along with
  // the panel.
  EXPECT_FALSE(s->widget("Button_sweep_more")->isVisible());
  EXPECT_TRUE(s->widget("Button_sweep_one")->isVisible());
  EXPECT_NE(s->speSweep(), nullptr);
  EXPECT_FALSE(s->sweepCardGroup()->isVisible());
  close();
  // Only level 1 was given three stars above; level 2 has no record set by this test, so its panel
  // stays hidden.
  s = open(SPEINS_SELT_YPE_MAN, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->widget("Panel_sweep_btns")->isVisible());
}

TEST_F(SpeInsReady, NoPlayLeftRefusesTheFightButNotTheLineUpAndNoHeroOfTheLineRefusesBoth) {
  connect();
  std::vector<std::string> lineups;
  // Stands in for the line-up screen: it notes the arguments and returns null, so nothing opens on
  // top. The count of notes tells whether goLineup got past its own check. It captures a local by
  // reference and must not be called after this test ends.
  MenuM->setController(menu_entry::Lineup, [&](const Menu::ScreenArgs& a) {
    lineups.push_back(a.dump());
    return UIControllerPtr();
  });
  const props::SpeInsRow* row = props::speinsprop().getProp(SPEINS_SELT_YPE_KNIFE, 1);
  // Plays used equal to MaxCount leave none, the edge at which the fight is refused.
  orv::test::setSpecialStage(KNIFE_START_INS_ID + 1, 1, row->MaxCount);
  auto* s = open(SPEINS_SELT_YPE_KNIFE, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->timesLabel()->getString(), "0/" + std::to_string(row->MaxCount));
  s->doFight();
  runFor(0.1);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("挑战次数已用完"));
  s->goLineup();
  ASSERT_EQ(lineups.size(), 1u);
  close();

  // The men's line with only heroes of the other sex.
  const auto* male = props::speinsprop().getProp(SPEINS_SELT_YPE_MAN, 1);
  // The rest of the test relies on this: the line must admit only sex 1 for the roster of sex 2
  // below to be refused.
  ASSERT_EQ(male->LimitSex, 1);
  // Picks up to two heroes from the table by sex instead of fixed IDs. The assert after the loop
  // keeps an empty roster from producing the same refusal for another reason.
  Json roster = Json::array();
  for (const auto& h : props::heroprop().rows())
    if (h.Sex == 2 && roster.size() < 2) roster.push_back(ready::readyHero(h.ID));
  ASSERT_FALSE(roster.empty());
  HeroM->clear();
  HeroM->init(roster);
  s = open(SPEINS_SELT_YPE_MAN, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->checkCanLineupHeroNum(), 0);
  s->goLineup();
  runFor(0.1);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("没有可上阵英雄"));
  // Still the one entry from the knife line, so this second goLineup was stopped before it asked
  // for the screen.
  EXPECT_EQ(lineups.size(), 1u);
  s->doFight();
  runFor(0.1);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("没有可上阵英雄"));
  // Nothing can be waited for when no message is expected, so a few pumps give a wrongly sent one
  // time to arrive. The check covers both refused fights, as they share the connection.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_INSTP_REQ").empty());
}

TEST_F(SpeInsReady, AMixedLineUpOfTheTrialIsSavedOnceWithZerosForTheHiredHeroes) {
  connect();
  peer.answer("msgid_P_FMT_REQ", "msgid_P_FMT_ACK", R"({"ErrCode":0})");
  // Slot 1 is the player's own hero, with HirePID 0; slot 2 is hired from player 5555 and has to
  // go.
  lineUp(FMT_NORMAL_INS, {{{"HeroID", 1}, {"HirePID", 0}}, {{"HeroID", 12}, {"HirePID", 5555}}});
  auto* s = open(SPEINS_SELT_YPE_TRIAL, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->selfRow()->icons().size(), 1u);
  // The test calls nothing but open(), so the save comes from opening the screen.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_FMT_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_FMT_REQ")[0]["FmtType"], FMT_NORMAL_INS);
  // The request's array counts from 0 and the model's slots from 1, so index 1 here and slot(2)
  // below are the same place. The emptied place is sent as zeros, which keeps the others in
  // position.
  EXPECT_EQ(bodies("msgid_P_FMT_REQ")[0]["HeroIf"][1], (Json{{"HeroID", 0}, {"HirePID", 0}}));
  ASSERT_TRUE(until([&] { return FmtM->getNormal().slot(2).record() == nullptr; }));
  EXPECT_NE(FmtM->getNormal().slot(1).record(), nullptr);
  // Once saved, a resume finds nothing to clean: still one save.
  s->onResume();
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_FMT_REQ").size(), 1u);
  // Calls the controller directly because the fixture's open() would fail on a null screen, and
  // null is what this level must give.
  EXPECT_EQ(UISpeInsBattleReadyControllerNew::open(SPEINS_SELT_YPE_WOMAN, 9), nullptr);
}

TEST_F(SpeInsReady, ASweepTakesTheLinesPlaysAndWithoutOneLeftSendsNothing) {
  connect();
  const int max = props::speinsprop().getProp(SPEINS_SELT_YPE_MAN, 1)->MaxCount;
  Player->setVipLvl(10);  // a special sweep is free from VIP 10
  // The order matters: the round with no play left sends nothing, so the second round can expect
  // exactly one request in all.
  for (int plays : {max, max - 1}) {
    SCOPED_TRACE(plays);
    orv::test::setSpecialStage(MAN_START_INS_ID + 1, 3, plays);
    auto* s = open(SPEINS_SELT_YPE_MAN, 1);
    ASSERT_NE(s, nullptr);
    // The handler exists in both rounds, as three stars are enough for it; the plays are checked
    // only when it sweeps.
    ASSERT_NE(s->speSweep(), nullptr);
    s->speSweep()->sweep(false);
    runFor(0.1);
    if (plays == max) {
      EXPECT_EQ(ready::toastTextOn(*ui->getLayer()), getLangTxt("挑战次数已用完"));
      for (int i = 0; i < 5; ++i) pump();
      EXPECT_TRUE(bodies("msgid_P_ONHOOK_REQ").empty());
    } else {
      EXPECT_EQ(firstOn<costSpeSweepDB>(*ui->getLayer()), nullptr);
      ASSERT_TRUE(until([&] { return bodies("msgid_P_ONHOOK_REQ").size() == 1; }));
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ")[0], (Json{{"InsID", MAN_START_INS_ID + 1}, {"Num", 1}}));
    }
    close();
  }
}

TEST_F(SpeInsReady, BelowTheFreeVipLevelASweepAsksItsPriceFirstAndItsOkSendsOrFindsTooFewDiamonds) {
  connect();
  orv::test::setSpecialStage(MAN_START_INS_ID + 1, 3, 0);
  EXPECT_EQ(SweepHandle::speSweepFreeVipLvl(), 10);
  // One round of the loop: the VIP level and diamonds to set, the price expected from that level,
  // and whether the OK should lead to a request.
  struct Case {
    int vip;
    int64_t gold, price;
    bool sent;
  };
  // The price a sweep of the VIP level, against the diamonds.
  const Case cases[] = {{0, 20, 20, true}, {4, 14, 15, false}, {9, 10, 10, true}};
  // Requests pile up over the rounds, so this is a running total: 1 after the first case, still 1
  // after the second, 2 after the third.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vip);
    Player->setVipLvl(c.vip);
    Player->setGold(c.gold);
    EXPECT_EQ(SweepHandle::speSweepPrice(), c.price);
    auto* s = open(SPEINS_SELT_YPE_MAN, 1);
    ASSERT_NE(s, nullptr);
    s->speSweep()->sweep(false);
    runFor(0.2);
    auto* d = firstOn<costSpeSweepDB>(*ui->getLayer());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(saidBy(*d).find(std::to_string(c.price)), std::string::npos) << saidBy(*d);
    EXPECT_NE(saidBy(*d).find("VIP10"), std::string::npos) << saidBy(*d);
    for (int i = 0; i < 5; ++i) pump();
    // With the dialog open the total has not moved: the request waits for the OK.
    EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").size(), sent);
    // A press takes both events, Began and then Ended.
    d->sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    d->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    runFor(0.2);
    if (c.sent) {
      ++sent;
      ASSERT_TRUE(until([&] { return bodies("msgid_P_ONHOOK_REQ").size() == sent; }));
    } else {
      EXPECT_NE(firstOn<costNotEnough>(*ui->getLayer()), nullptr);
      for (int i = 0; i < 5; ++i) pump();
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").size(), sent);
    }
    // Closing takes this round's dialogs away with their layer, so the next search finds the new
    // one.
    close();
  }
}

}  // namespace
}  // namespace orv::app::models_test::speins_ready
