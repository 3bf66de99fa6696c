// The feature confirmations: their bodies in both builds, what OK runs, the
// quality-up's coin check and tutorial tap, and the line-up's message split.
#include <gtest/gtest.h>

#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/heroAttr/HeroDialogFixture.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/escort/EscortPrices.h"
#include "app/uitab/costDialongBox/activity/ActivityOneKeyDB.h"
#include "app/uitab/costDialongBox/climbTower/costCTowerDB.h"
#include "app/uitab/costDialongBox/escort/EscortCostDBs.h"
#include "app/uitab/costDialongBox/headAttr/HeadAttrReturn.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app::hero_test {
namespace {

// kBody and kBodyBlue look alike but differ by 3 in red and 1 in green. Colours are compared
// exactly, so each dialog must be checked against the one it uses.
constexpr engine::Color3B kBody{175, 175, 206}, kBodyBlue{172, 176, 206}, kRed{255, 0, 0}, kGreen{0, 255, 0},
    kCyan{0, 255, 255}, kPink{255, 96, 238}, kYellow{255, 255, 0}, kDiamond{16, 158, 255}, kCoin{255, 223, 77};

class FeatureDialogs : public HeroDialogFixture {
 protected:
  // The price hooks outlive a test. Emptying them here, and not at the end of a test body, also
  // covers a test that returns early on a failed ASSERT.
  ~FeatureDialogs() override { escortPriceHooks() = {}; }
  std::string lastText(const CustomListLabel& t) { return runsOf(t).back().text; }
};

TEST_F(FeatureDialogs, TheMagicStoneRedirectEndsWithItsFeatureInEnglishAndAsksToGetThemOtherwise) {
  struct Case {
    const char* lang;
    bool asks;
  };
  // Only "en" leaves out the closing question; an unset language behaves like the Chinese build
  // here.
  for (const Case& c : {Case{"en", false}, Case{"", true}, Case{"cn", true}}) {
    useLanguage(c.lang);
    auto d = HeroArtifactNoMagicStoneDB::create(nullptr, nullptr, owner);
    auto runs = runsOf(d->text());
    // Guards the indices 0 to 2 read below; the fourth run is read only where the question is
    // expected.
    ASSERT_GE(runs.size(), 3u) << c.lang;
    EXPECT_EQ(runs[0], (ShownRun{getLangTxt("神石碎片数量不足"), kBody, 1})) << c.lang;
    EXPECT_EQ(runs[2].text, getLangTxt("神石护送")) << c.lang;
    EXPECT_EQ(runs[2].color, kCyan) << c.lang;
    EXPECT_EQ(runs.size(), c.asks ? 4u : 3u) << c.lang;
    if (c.asks) {
      EXPECT_EQ(runs[3].text, " " + getLangTxt("获取") + "?") << c.lang;
    }
    EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), getLangTxt("前 往")) << c.lang;
  }
  // The loop ended in Chinese, so the language is set back before the press is tried.
  useLanguage("en");
  auto d = shown(HeroArtifactNoMagicStoneDB::create(nullptr, nullptr, owner));
  pressAndClose(*d->sBtn());
  // The brackets hold the arguments passed with the screen's name: none here, while the diamond
  // dialog opens its screen with "[2]".
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(menu_entry::Escort) + " []"}));
}

TEST_F(FeatureDialogs, TheTowerResetSaysTheRealmWordsOnlyInTheChineseBuildAndCountsTodaysResets) {
  // An empty object carries no reset count, which sets up the default checked a few lines below.
  ClimbTowerM->init(nlohmann::json::object());
  useLanguage("");
  auto unset = costCTowerDB::create(nullptr, nullptr, owner);
  EXPECT_EQ(joined(unset->text()).find("挑战，"), std::string::npos);
  // The count is run 4 here but run 5 in the Chinese build, because the realm words add a run of
  // their own in front of it.
  EXPECT_EQ(runsOf(unset->text()).at(4), (ShownRun{"1", kRed, 3}));  // a missing count reads 1
  useLanguage("cn");
  ClimbTowerM->setResetNum(2);
  int closes = 0;
  auto cn = costCTowerDB::create(nullptr, [&] { ++closes; }, owner);
  auto runs = runsOf(cn->text());
  EXPECT_EQ(runs[0], (ShownRun{getLangTxt("从第一层") + "", kBodyBlue, 1}));
  EXPECT_EQ(runs[1], (ShownRun{getLangTxt("重新开始遗迹秘境"), kPink, 1}));
  EXPECT_EQ(runs[2], (ShownRun{"挑战，", kBodyBlue, 1}));
  // The count shows the 2 set above as it is, with nothing added for the reset about to be bought.
  EXPECT_EQ(runs[5], (ShownRun{"2", kRed, 3}));
  int confirmed = 0;
  cn->setEvent([&] { ++confirmed; });
  shown(cn);
  pressAndClose(*cn->sBtn());
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closes, 0);  // the tower's close callback is never installed
}

TEST_F(FeatureDialogs, TheQualityUpProceedsWithExactlyThePriceAndOpensTheCoinDialogOneCoinShort) {
  // With a price of 1000, a player holding 1000 may go on and one holding 999 may not: the check
  // lets the exact amount through.
  for (int64_t coins : {int64_t{1000}, int64_t{999}}) {
    Player->init({{"ID", 9001}, {"Lvl", 30}, {"Coin", coins}});
    int sent = 0, closes = 0;
    auto d = HeroColorUpDB::create(1000, nullptr, [&] { ++closes; }, owner);
    d->setEvent([&] { ++sent; });
    auto runs = runsOf(d->text());
    EXPECT_EQ(runs[0], (ShownRun{getLangTxt("英雄晋阶需要花费") + ": ", kBody, 1}));
    EXPECT_EQ(runs[1], (ShownRun{"1000", kCoin, 1}));
    // The price is followed by a picture that is no text run, so it is counted apart from the
    // runs.
    EXPECT_EQ(pictures(d->text()), 1);
    shown(d);
    pressAndClose(*d->sBtn());
    EXPECT_EQ(sent, coins >= 1000 ? 1 : 0) << coins;
    // The dialog closes and runs its close callback whether or not the coins sufficed; only the
    // event depends on them.
    EXPECT_EQ(closes, 1) << coins;
    auto dialogs = onLayer<costNotEnough>();
    EXPECT_EQ(dialogs.size(), coins >= 1000 ? 0u : 1u) << coins;
    if (!dialogs.empty()) {
      EXPECT_EQ(dialogs[0]->kind(), costNotEnough::kCoins);
      dialogs[0]->removeFromParent();
    }
  }
}

TEST_F(FeatureDialogs, TheTutorialTapOnTheQualityUpClosesAtOnceWithoutTheSoundOrTheCloseCallback) {
  int sent = 0, closes = 0;
  auto d = shown(HeroColorUpDB::create(500, nullptr, [&] { ++closes; }, owner));
  d->setEvent([&] { ++sent; });
  sounds();
  // The result tells the tutorial whether its step was done. A press going down does nothing yet;
  // only the release acts.
  EXPECT_EQ(GuideM->forwardGuideTouch(HeroColorUpDB::kGuideName, engine::ui::TouchEventType::Began), false);
  EXPECT_EQ(GuideM->forwardGuideTouch(HeroColorUpDB::kGuideName, engine::ui::TouchEventType::Ended), true);
  EXPECT_EQ(sent, 1);
  runFor(0.4);
  EXPECT_EQ(d->getParent(), nullptr);
  // An ordinary press on OK runs this callback, as the test before shows. The tutorial's tap takes
  // another way out, so nothing that must happen after it may be hung on the close callback.
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(sounds().empty());

  // 10 coins against a price of 500: the tap returns false, the event does not run and the coin
  // dialog opens, so the tutorial stays on its step.
  Player->init({{"ID", 9001}, {"Lvl", 30}, {"Coin", 10}});
  auto poor = shown(HeroColorUpDB::create(500, nullptr, nullptr, owner));
  poor->setEvent([&] { ++sent; });
  EXPECT_EQ(GuideM->forwardGuideTouch(HeroColorUpDB::kGuideName, engine::ui::TouchEventType::Ended), false);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(onLayer<costNotEnough>().size(), 1u);
}

TEST_F(FeatureDialogs, TheLineupWarningShowsAStringAsItsOnePieceListAndSplitsAtTheCount) {
  // The words around the count come from the language table, the same source the splitting looks
  // them up in, so the sample still matches if a translation changes.
  const std::string notFull = "Placed " + getLangTxt("未满") + "3" + getLangTxt("人") + ",fight anyway?";
  auto asString = LineupDB::create(nullptr, nullptr, {});
  asString->doViewInit(notFull);
  auto asList = LineupDB::create(nullptr, nullptr, {});
  asList->doViewInit(std::vector<std::string>{notFull});
  EXPECT_EQ(runsOf(asString->text()), runsOf(asList->text()));
  EXPECT_EQ(runsOf(asString->text()),
            (std::vector<ShownRun>{{"Placed " + getLangTxt("未满"), kBodyBlue, 1},
                                   // one blank each side: an English unit brings its own
                                   {getLangTxt("人").starts_with(' ') ? " 3" : " 3 ", kGreen, 1},
                                   {getLangTxt("人") + ",", kBodyBlue, 1},
                                   {"fight anyway?", kBodyBlue, 2}}));
  EXPECT_FLOAT_EQ(asString->len(), LineupDB::kEnglishLen);
  // The English label stands where the base centres it, its wrap width
  // inside the text box.
  EXPECT_FLOAT_EQ(asString->text().getPosition().x, (dialogBoxNew::kAreaWidth - LineupDB::kEnglishLen) / 2);
  EXPECT_GE(asString->text().getPosition().x, 0);
  EXPECT_LE(asString->text().getPosition().x + LineupDB::kEnglishLen, dialogBoxNew::kAreaWidth);
  EXPECT_FLOAT_EQ(asString->text().getPosition().y, dialogBoxNew::kAreaHeight - 10);

  auto noUnitComma = LineupDB::create(nullptr, nullptr, {});
  // Here no comma follows the unit. The unit then stands alone as run 2, so the comma is taken
  // along only when it is there.
  noUnitComma->doViewInit(getLangTxt("未满") + "2" + getLangTxt("人") + " go?");
  EXPECT_EQ(runsOf(noUnitComma->text()).at(2).text, getLangTxt("人"));

  auto empty = LineupDB::create(nullptr, nullptr, {});
  auto icons = engine::Node::create();
  // A list of two pieces without a count is not cut any further: each piece becomes a run on its
  // own line. The icons node is optional, and the dialog sets both its scale and its place.
  empty->doViewInit(std::vector<std::string>{"No hero, " + getLangTxt("无法开启战斗"), "Set up?"}, icons);
  EXPECT_EQ(runsOf(empty->text()),
            (std::vector<ShownRun>{{"No hero, " + getLangTxt("无法开启战斗"), kBodyBlue, 1}, {"Set up?", kBodyBlue, 2}}));
  EXPECT_FLOAT_EQ(icons->getScale(), 0.85f);
  EXPECT_EQ(icons->getPosition(), (engine::Vec2{dialogBoxNew::kAreaWidth / 2 - 235, -12}));

  auto plain = LineupDB::create(nullptr, nullptr, {});
  // A text without marker, count or unit passes through as one run.
  plain->doViewInit("Just this");
  EXPECT_EQ(runsOf(plain->text()), (std::vector<ShownRun>{{"Just this", kBodyBlue, 1}}));
  useLanguage("cn");
  // Only English has a width of its own; the Chinese build keeps the 380 of the bare dialog.
  EXPECT_FLOAT_EQ(LineupDB::create(nullptr, nullptr, {})->len(), 380);
}

TEST_F(FeatureDialogs, HiringAMercenaryDropsTheCloseCallbackWhenConfirmedAndRunsItWhenCancelled) {
  // The first field is the record's fmtType, which chooses the opening words: the tower's type
  // speaks of this realm, and the 1 set further down speaks of this battle.
  McryRecord r{LINEUP_TYPE_CLIMBTOWER, "Rook", "Vale", 1200};
  for (bool confirm : {true, false}) {
    int closes = 0, hired = 0;
    auto d = LineupUseMcryDB::create(nullptr, [&] { ++closes; }, owner, r);
    d->setEvent([&] { ++hired; });
    shown(d);
    pressAndClose(confirm ? *d->sBtn() : *d->cBtn());
    EXPECT_EQ(hired, confirm ? 1 : 0) << confirm;
    // Confirming runs the event alone, cancelling the close callback alone. Clean-up needed in
    // both cases must therefore be reached from both callbacks.
    EXPECT_EQ(closes, confirm ? 0 : 1) << confirm;
  }
  auto d = LineupUseMcryDB::create(nullptr, nullptr, owner, r);
  auto runs = runsOf(d->text());
  EXPECT_EQ(runs[0].text, getLangTxt("您将在本秘境中雇佣 "));
  EXPECT_EQ(runs[1], (ShownRun{"Rook", kGreen, 1}));
  EXPECT_EQ(runs[3].text, "Vale");
  EXPECT_EQ(runs[5].text, "1200");
  EXPECT_EQ(runs[5].color, kCoin);
  r.fmtType = 1;
  EXPECT_EQ(runsOf(LineupUseMcryDB::create(nullptr, nullptr, owner, r)->text())[0].text,
            getLangTxt("您将在本场战斗中雇佣 "));
}

TEST_F(FeatureDialogs, TheSpendingDialogsShowTheirPricesAndRunTheirCallbackOnlyWhenSet) {
  // The 7 and the 140 come back as separate runs: the price with a blank on each side in run 1,
  // the 7 in run 4 on the second line.
  auto quiz = ActivityOneKeyDB::create(nullptr, nullptr, owner, 7, 140);
  auto runs = runsOf(quiz->text());
  EXPECT_EQ(runs[1], (ShownRun{" 140 ", kDiamond, 1}));
  EXPECT_EQ(runs[4], (ShownRun{"7", kYellow, 2}));
  shown(quiz);
  pressAndClose(*quiz->sBtn());  // no callback set: closes all the same
  EXPECT_EQ(quiz->getParent(), nullptr);

  auto legend = runsOf(escortCallLegendDB::create(nullptr, nullptr, owner)->text());
  EXPECT_EQ(legend[1].text, "250");
  EXPECT_EQ(legend[1].color, kDiamond);
  // The hook stands in for the number of refreshes already made. Four made means the next one is
  // the fifth, and its price is the 10 expected below.
  escortPriceHooks().getRefreshNum = [] { return int64_t{4}; };
  auto refresh = runsOf(escortRefreshCostDB::create(nullptr, nullptr, owner)->text());
  EXPECT_EQ(refresh[3], (ShownRun{"10", kDiamond, 3}));  // the fifth refresh of the day
  // The argument counts refreshes already made, so 3 asks for the price of the fourth, still free.
  // The pair 14 and 15 shows a step from 40 to 50.
  EXPECT_EQ(escortPrices::defaultRefreshCost(3), 0);
  EXPECT_EQ(escortPrices::defaultRefreshCost(7), 20);
  EXPECT_EQ(escortPrices::defaultRefreshCost(14), 40);
  EXPECT_EQ(escortPrices::defaultRefreshCost(15), 50);

  int left = 0;
  // The flag chooses the text: true names the login screen, false names quitting the game.
  auto toLogin = HeadAttrReturn::create(true, nullptr, nullptr, {});
  std::string blue;
  // The blue words are joined before the comparison, so it does not matter whether they come as
  // one run or several.
  for (const auto& run : runsOf(toLogin->text()))
    if (run.color == engine::Color3B{2, 175, 254}) blue += run.text;
  EXPECT_EQ(blue, getLangTxt("登录界面"));
  auto quit = HeadAttrReturn::create(false, nullptr, nullptr, {});
  EXPECT_EQ(runsOf(quit->text())[1], (ShownRun{getLangTxt("退出游戏"), kRed, 1}));
  quit->setEvent([&] { ++left; });
  // This dialog was made without an owner screen, so it is put on the scene by hand. The wait lets
  // it finish opening before the press.
  scene->addChild(quit);
  runFor(0.4);
  pressAndClose(*quit->sBtn());
  EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace orv::app::hero_test
