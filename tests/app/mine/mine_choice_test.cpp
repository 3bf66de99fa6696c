// The new-mine choice and the offers panel on the mine screen: the offers'
// sizes and durations in both languages, a free slot's countdown, which
// offers are listed and where, and what a choice leaves on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/config/BuildConfig.h"
#include "app/mine/MineFixture.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/selectHeroPanel/mineHelpHeroItem.h"
#include "app/uitab/mine/selectHeroPanel/mineHeroItem.h"
#include "app/uitab/mine/selectHeroPanel/selectMine.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"

namespace orv::app::mine_choice_test {
namespace {

using Json = nlohmann::json;
using mineUi::mineHelpHeroItem;
using mineUi::mineHeroItem;
using mineUi::selectMineHero;

// Sets up the mine screen under test before each case and takes it down by its real name
// afterwards. The tests feed recommended heroes into the model through onRecommendHero, mostly
// with bodies built by offers(), then drive the offer items and the two panels directly and read
// the outcome from both the widgets and the model. The constructor's order matters: the connection
// comes first, then the screen, then one frame for the screen to be laid out.
class MineChoice : public models_test::MineFixture {
 protected:
  MineChoice() {
    connect();
    screen = ScenesM->addCCSUI(std::make_shared<mineUi::UIMineController>(), mineUi::UIMineController::kLayout,
                               mineUi::UIMineController::kName);
    // EXPECT and not ASSERT, because a fatal assertion returns from the function it stands in and
    // a constructor does not allow that. After a failed load the constructor still goes on.
    EXPECT_TRUE(screen);
    frame();
  }
  ~MineChoice() override {
    // Both tests are needed: the scene manager may already be gone when the fixture is torn down,
    // and `screen` is empty if loading it failed.
    if (ScenesM && screen) ScenesM->destroyCCSUI(screen->getRealName());
  }
  // Builds a recommendation reply from tuples of time type, hero ID and bonus. ReHeroNum is taken
  // from the finished list, so count and list agree: offers({{1, 3, 10}}) gives a count of 1 and
  // one entry with AddValue 10.
  static Json offers(std::initializer_list<std::tuple<int, int, int>> typeHeroBonus) {
    Json lst = Json::array();
    for (auto [type, hero, bonus] : typeHeroBonus)
      lst.push_back({{"TimeType", type}, {"ReHeroID", hero}, {"AddValue", bonus}});
    return {{"ReHeroNum", lst.size()}, {"ReHeoLst", lst}};
  }
  UIControlPtr screen;
};

TEST_F(MineChoice, TheThreeSizesShowTheirTitlesAndDurationsInBothLanguages) {
  struct Case {
    int timeType;
    const char* title;
    engine::Color3B color;
    const char* cn;
    const char* en;
  };
  const Case cases[] = {{1, "小型", {0, 255, 0}, "1个小时", "1 hour"},
                        {2, "中型", {0, 185, 255}, "6个小时", "6 hours"},
                        {3, "大型", {255, 0, 255}, "12个小时", "12 hours"}};
  for (const char* lang : {"cn", "en"}) {
    BuildConfig cfg = config();
    cfg.ORVANE_LANGUAGE = lang;
    // The scoped config lives until the end of this language's pass, so each item is both created
    // and read under the same language.
    ScopedBuildConfig use(cfg);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(c.timeType));
      auto item = mineHeroItem::create({{"timeType", c.timeType}, {"mid", 3}, {"AddValue", 15}});
      EXPECT_EQ(item->titleText(), getLangTxt(c.title));
      EXPECT_EQ(item->titleColor(), c.color);
      // The duration is compared with literal text, while title and bonus go through getLangTxt
      // and so follow the language table. `lang` is turned into a std::string because comparing
      // two char pointers would compare addresses.
      EXPECT_EQ(item->timeText(), std::string(lang) == "en" ? c.en : c.cn);
      EXPECT_EQ(item->bonusText(), getLangTxt("产量") + " +15%");
    }
  }
}

TEST_F(MineChoice, PressingAnOfferRecommendsItsHeroWithAnEmptyTeamAndItsDuration) {
  // The team starts with hero 4 in slot 1, so the empty team checked at the end can only come from
  // the press.
  mineM->setFmt([] {
    LineUp l;
    l.set(1, SlotRecord{kMe, 4});
    return l;
  }());
  auto item = mineHeroItem::create({{"timeType", 3}, {"mid", 7}, {"AddValue", 20}});
  item->btnClickOn();
  EXPECT_EQ(mineM->getReHero(), 7);
  EXPECT_EQ(mineM->getMineTimeType(), 3);
  EXPECT_TRUE(mineM->getFmt().allEmpty());
}

TEST_F(MineChoice, AFreeSlotEndingInNinetySecondsCountsDownAndStopsAtZero) {
  BuildConfig cn = config();
  cn.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig use(cn);
  auto item = mineHelpHeroItem::create({{"mid", 3}, {"AddValue", 10}, {"time", serverNow(90)}});
  // The item needs a parent here, otherwise the getParent() check at the end would pass without
  // the close event doing anything.
  screen->getLayer()->addChild(item);
  EXPECT_EQ(item->titleText(), getLangTxt("协助开采"));
  EXPECT_EQ(item->timeText(), "1" + getLangTxt("分") + "30" + getLangTxt("秒"));
  settle(1);
  EXPECT_EQ(item->timeText(), "1" + getLangTxt("分") + "29" + getLangTxt("秒"));
  // With the second already waited this makes 89 of the 90 seconds, so one is left. The minutes
  // part disappears once it is zero.
  settle(88);
  EXPECT_EQ(item->timeText(), "1" + getLangTxt("秒"));
  EXPECT_TRUE(item->counting());
  settle(1);
  // At zero the text is a bare "0" without the unit for seconds.
  EXPECT_EQ(item->timeText(), "0");
  EXPECT_FALSE(item->counting());
  // Waiting past the end shows that the text neither goes negative nor starts again.
  settle(3);
  EXPECT_EQ(item->timeText(), "0");
  // It leaves with the other assist views.
  ObjNotificationM->postEvent(MINE_ASSIST_CLOSE);
  EXPECT_FALSE(item->getParent());
}

TEST_F(MineChoice, AFreeSlotsTimeLeftInEnglish) {
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig use(en);
  // Leading units that are zero are dropped and nothing is padded: 90 gives 1:30, 59 stays 59, and
  // 3600 keeps its zero minutes and seconds as 1:0:0.
  for (auto [left, text] : {std::pair{90, "1:30"}, std::pair{59, "59"}, std::pair{3600, "1:0:0"}}) {
    auto item = mineHelpHeroItem::create({{"mid", 3}, {"AddValue", 10}, {"time", serverNow(left)}});
    EXPECT_EQ(item->timeText(), text);
  }
}

TEST_F(MineChoice, OnlyOffersOfOpenHeroesAreListedSpreadEvenlyOverTheFrame) {
  auto panel = selectMineHero::create(screen);
  // The hero that is not open stands in the middle, so the check covers both that it is skipped
  // and that the two around it keep their order without a hole.
  mineM->onRecommendHero(offers({{1, 3, 10}, {2, 999999, 20}, {3, 5, 30}}));
  panel->initHeroInfo(selectMineHero::kNewMineOffers);
  ASSERT_EQ(panel->items().size(), 2u);
  EXPECT_EQ(panel->items()[0]->heroId(), 3);
  EXPECT_EQ(panel->items()[1]->heroId(), 5);
  // Frame 700 wide, two cards of 180: gap 340 / 3.
  const float gap = (700.0f - 360.0f) / 3;
  // Positions are card centres, hence the extra 90, half a card. The gap is about 113.33, which
  // puts the centres at about 203.33 and 496.67.
  EXPECT_FLOAT_EQ(panel->items()[0]->getPosition().x, gap + 90);
  EXPECT_FLOAT_EQ(panel->items()[1]->getPosition().x, 2 * gap + 180 + 90);
  // Refilling replaces the cards; none open leaves the panel empty.
  mineM->onRecommendHero(offers({{1, 999999, 10}}));
  panel->initHeroInfo(selectMineHero::kNewMineOffers);
  EXPECT_TRUE(panel->items().empty());
  // A free slot's offer is passed in as data and does not come from the model's list. One card of
  // 180 leaves 260 on either side, so its centre is 260 + 90 = 350.
  panel->initHeroInfo(selectMineHero::kFreeSlotOffer, {{"mid", 4}, {"AddValue", 5}, {"time", serverNow(600)}});
  ASSERT_EQ(panel->items().size(), 1u);
  EXPECT_FLOAT_EQ(panel->items()[0]->getPosition().x, 350);
}

TEST_F(MineChoice, OffersAtHandOpenAtOnceAndOnlyAMissingListIsAskedFor) {
  auto choice = mineUi::selectMine::create(screen);
  // Set beforehand so that the choice can be seen to clear it: picking a new mine ends the assist
  // state.
  mineM->setIsMineAssist(true);
  mineM->onRecommendHero(offers({{1, 3, 10}}));
  choice->show(true);
  EXPECT_TRUE(choice->shown());
  choice->choose(1);
  EXPECT_FALSE(choice->shown());
  EXPECT_FALSE(choice->waitingForOffers());
  EXPECT_TRUE(choice->hasPlaceholder());
  EXPECT_EQ(mineM->getMineType(), 1);
  EXPECT_FALSE(mineM->getIsMineAssist());
  // Without offers the choice asks once and waits with its panel up.
  mineM->onRecommendHero({{"ReHeroNum", 0}});
  choice->show(true);
  // The mine type is recorded at once, even though the offers for it are still to come.
  choice->choose(2);
  EXPECT_TRUE(choice->shown());
  EXPECT_TRUE(choice->waitingForOffers());
  EXPECT_EQ(mineM->getMineType(), 2);
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_RECOMMEND_HERO_REQ").empty(); }));
  // The first choice sent nothing: this is the only request.
  EXPECT_EQ(bodies("msgid_P_RECOMMEND_HERO_REQ"), std::vector<Json>{Json({{"Ext", 0}})});
  mineM->onRecommendHero(offers({{2, 4, 10}}));
  EXPECT_FALSE(choice->shown());
  EXPECT_FALSE(choice->waitingForOffers());
  // Offers that come after the panel closed open nothing.
  mineM->onRecommendHero({{"ReHeroNum", 0}});
  choice->show(true);
  choice->choose(1);
  // Closing also ends the wait. The list that arrives next is still stored in the model, as the
  // count of 1 shows, but it brings up no panel.
  choice->close();
  mineM->onRecommendHero(offers({{3, 5, 10}}));
  EXPECT_FALSE(choice->shown());
  EXPECT_FALSE(choice->waitingForOffers());
  EXPECT_EQ(mineM->getReHeoNum(), 1);
}

// The placeholder pages a choice leaves on the mine screen (types of the
// pages without a mine, the main page left out).
std::vector<int> mineChoicePlaceholders(const mineUi::UIMineController& screen) {
  std::vector<int> out;
  // A page counts when it exists, has no own index and is not the main page. The null test comes
  // first because the other two read through the pointer. The types come out in page order.
  for (std::size_t i = 0; i < screen.pageCount(); ++i)
    if (auto* page = screen.pageAt(i);
        page && !page->getOwnIdx() && page->getMineType() != mineUi::minePage::kMainPageType)
      out.push_back(page->getMineType());
  return out;
}

TEST_F(MineChoice, ChoosingAgainOrClosingLeavesAtMostOnePlaceholderAndTheMainTitle) {
  auto mine = mineUi::mineScreenOf(screen);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(mine->pageView() && mine->selectMinePanel() && mine->selectHeroPanel());
  // The references are taken after the assertion on both panels, since binding them through a null
  // pointer would be undefined.
  mineUi::selectMine& choice = *mine->selectMinePanel();
  selectMineHero& heroes = *mine->selectHeroPanel();
  const std::size_t pagesBefore = mine->pageCount();
  // With offers in the model each choice goes straight to the hero panel and no request has to be
  // answered in between.
  mineM->onRecommendHero(offers({{1, 3, 10}, {2, 4, 20}}));
  // Gold, back from the offers, then reputation: one placeholder, of the second type.
  choice.show(true);
  choice.choose(mineUi::minePage::kGoldMine);
  EXPECT_TRUE(heroes.shown());
  EXPECT_EQ(mineChoicePlaceholders(*mine), std::vector<int>{1});
  heroes.close();
  EXPECT_TRUE(choice.shown());
  choice.choose(mineUi::minePage::kReputationMine);
  EXPECT_EQ(mineChoicePlaceholders(*mine), std::vector<int>{2});
  // One page more than at the start, although two choices were made: the second placeholder took
  // the place of the first. The status items must keep step with the pages.
  EXPECT_EQ(mine->pageCount(), pagesBefore + 1);
  EXPECT_EQ(mine->statusItems().size(), mine->pageCount());
  // Closing both panels takes it off and shows the main page's title.
  heroes.close();
  // The choice panel is closed last because closing the hero panel brings it back up.
  choice.close();
  EXPECT_TRUE(mineChoicePlaceholders(*mine).empty());
  EXPECT_EQ(mine->pageCount(), pagesBefore);
  EXPECT_EQ(mine->insertIndex(), 0);
  EXPECT_EQ(mine->titlePicture(), "res/uitab/uiMine/textures/title_label_3.png");
}

}  // namespace
}  // namespace orv::app::mine_choice_test
