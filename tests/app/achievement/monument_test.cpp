// The achievement monument over a loopback game server: the list asked for
// once, tab 1 chosen once it is there, pages of four cards built a card at a
// time, the tab changes that return a category to its page 1, and the cards
// of free, won and own achievements with their taps.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/props/achievementprop.h"
#include "support/ScreenFixture.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/achieve/achieveM.h"
#include "app/uitab/achievement/achiController.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr const char* kAchiLayout = "res/uitab/uiAchievement/uiAchievement.json";
constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";

// Each entry carries the same win time, 1767225600, which the date check on the won card repeats.
// The id, holder, hero and star are what tests vary.
Json monumentEntry(int id, int64_t pid, const std::string& nick, int mid, int mstar) {
  return {{"Achieve", {{"AchieveID", id}, {"AchieveT", 1767225600}}},
          {"BaseIf", {{"PlayerID", pid}, {"Nickname", nick}, {"MID", mid}, {"MStar", mstar}}}};
}

// Fixture that opens the real screen on the scripted peer. It keeps the controller through a weak
// pointer, so it does not itself prolong the controller's life and tests can check that closing
// the screen releases it.
class Monument : public ScreenFixture {
 protected:
  // The last opened player panel is static state that outlives a test. Resetting it here lets a
  // later check for "no panel opened" mean this test's own taps.
  Monument() {
    connect();
    AchieveM->initPorp();
    PanelShowPlayerInfo::lastOpened().reset();
  }
  // A test that closes the screen itself also resets ui, and the destructor then skips the second
  // destroy.
  ~Monument() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // The local shared pointer ends with this call, so the returned reference is good only as long
  // as the open screen keeps the controller. Do not use it after destroyCCSUI.
  achiController& open() {
    auto c = std::make_shared<achiController>();
    screen = c;
    ui = ScenesM->addCCSUI(c, kAchiLayout, achiController::kScreenName);
    EXPECT_TRUE(ui);
    return *c;
  }
  // Opens the screen with the server's list answered and the first page built.
  achiController& openLoaded(Json list) {
    // The answer has to be scripted before the screen opens, because opening is what sends the
    // request.
    peer.answer("msgid_P_OPEN_ACHIEVE_REQ", "msgid_P_OPEN_ACHIEVE_ACK", Json{{"AchieveLst", std::move(list)}}.dump());
    achiController& c = open();
    // Two waits are needed: the first until the reply has reached the model, the second to give
    // frames to the page, which builds its cards over time.
    EXPECT_TRUE(until([&] { return AchieveM->isInit(); }));
    runFor(0.3);
    return c;
  }
  // Lists the cards built at this moment, in page order. An empty result therefore means the page
  // holds no cards now, not that the category has no achievements. The category's view must exist,
  // so its tab must have been chosen before.
  std::vector<int> cardIds(int category, int page) {
    std::vector<int> out;
    for (const auto& card : S().pageView(category)->pageItems(page)) out.push_back(card->achieveId());
    return out;
  }
  // The pointer is borrowed from the page, which may drop its cards when another page or tab is
  // shown. Null means that no built card on that page has the id.
  achiItem* card(int category, int page, int id) {
    for (const auto& c : S().pageView(category)->pageItems(page))
      if (c->achieveId() == id) return c.get();
    return nullptr;
  }
  // Valid only while the screen is open: the locked pointer is not checked and is released again
  // at the end of the calling statement.
  achiController& S() { return *screen.lock(); }
  // Polls the session in real time without frames: no virtual time may pass.
  void settleFor(double secs) { orv::test::pollUntil([] { return false; }, [this] { pump(); }, secs); }

  std::weak_ptr<achiController> screen;
  UIControlPtr ui;
};

TEST_F(Monument, TheListIsAskedForOnceAndTabOneComesWithIt) {
  // The server sends 13 before 11, so the order expected below has to come from sorting and not
  // from the reply.
  achiController& c = openLoaded({monumentEntry(13, 77, "Rook", 3, 4), monumentEntry(11, 78, "Ivy", 2, 2)});
  ASSERT_EQ(bodies("msgid_P_OPEN_ACHIEVE_REQ").size(), 1u);
  EXPECT_EQ(bodies("msgid_P_OPEN_ACHIEVE_REQ")[0], (Json{{"Ext", 0}}));
  EXPECT_EQ(c.selected(), 1);
  EXPECT_EQ(c.tabs()->tabCount(), 6u);
  EXPECT_EQ(c.tabs()->chosenKey(), "achiKey1");
  EXPECT_EQ(cardIds(1, 1), (std::vector<int>{11, 13, 10, 12}));  // won first, then by id
  EXPECT_FALSE(ACHI_UIC.expired());

  ScenesM->destroyCCSUI(ui->getRealName());
  ui.reset();
  // With the screen destroyed and the fixture's handle dropped, a few frames run before the
  // controller is expected to be gone.
  runFor(0.1);
  EXPECT_TRUE(ACHI_UIC.expired());
  achiController& again = open();
  runFor(0.3);
  // The count covers both openings, so 1 means that the second one sent nothing.
  EXPECT_EQ(bodies("msgid_P_OPEN_ACHIEVE_REQ").size(), 1u);  // the loaded model serves
  EXPECT_EQ(again.selected(), 1);
}

TEST_F(Monument, EveryTabsCaptionStaysOnItsTabInBothLanguages) {
  // The check compares the width of real captions with their tabs, so the text service is set
  // before a screen is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    // The model stays loaded between languages. The first pass gets the list from the peer and a
    // later pass just opens the screen on it.
    achiController& c = AchieveM->isInit() ? open() : openLoaded({monumentEntry(13, 77, "Rook", 3, 4)});
    runFor(0.3);
    ASSERT_EQ(c.tabs()->tabCount(), 6u);
    for (int category = 1; category <= 6; ++category) {
      const std::string key = "achiKey" + std::to_string(category);
      SCOPED_TRACE(c.tabs()->label(key)->getString());
      const engine::Rect tab = orv::test::worldBox(*c.tabs()->box(key));
      const engine::Rect line = orv::test::worldBox(*c.tabs()->label(key));
      // Only the left and right edges are compared; the caption's height is not part of this
      // check.
      EXPECT_GE(line.minX(), tab.minX());
      EXPECT_LE(line.maxX(), tab.maxX());
    }
    // Closing inside the loop makes the next language build its own screen and captions, and
    // leaves nothing for the destructor to close.
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    runFor(0.1);
  });
}

TEST_F(Monument, AFingerOnThePagesRightArrowTurnsToTheNextPageAndBuildsItsCards) {
  openLoaded({monumentEntry(13, 77, "Rook", 3, 4)});
  achiPageView* view = S().pageView(1);
  ASSERT_NE(view, nullptr);
  ASSERT_GE(view->getPageCount(), 2);
  ASSERT_TRUE(view->rightArrow()->isVisible());
  // The tap goes to the middle of the arrow's box in world coordinates, so it takes the same route
  // as a finger. A layer that kept the touch from the arrow would make this test fail, which a
  // direct call to turnBy would not show.
  const engine::Rect box = orv::test::worldBox(*view->rightArrow());
  tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
  // The second has to cover both the page turn and the building of the new page's cards after it.
  runFor(1.0);
  EXPECT_EQ(view->getCurPageIndex(), 2);
  EXPECT_FALSE(view->pageItems(2).empty());
}

TEST_F(Monument, TheBackArrowClosesTheScreen) {
  openLoaded({monumentEntry(13, 77, "Rook", 3, 4)});
  // The button is looked up by type among the layer's direct children. Moving it deeper into the
  // layout would leave this null.
  PanelBackButton* back = nullptr;
  for (const auto& n : ui->getLayer()->getChildren())
    if (auto* b = dynamic_cast<PanelBackButton*>(n.get())) back = b;
  ASSERT_TRUE(back);
  engine::ui::Layout& area = back->touchLayout();
  tapNode(area);
  runFor(0.3);
  EXPECT_TRUE(ScenesM->realNamesOf(achiController::kScreenName).empty());
  EXPECT_TRUE(ACHI_UIC.expired());
  // The tap has already closed the screen, so the handle is dropped to keep the destructor from
  // closing it again.
  ui.reset();
}

TEST_F(Monument, WithoutTheListNoTabIsChosenAndALateReplyFindsNoHandler) {
  // No answer is scripted, so the request stays open and the model stays unloaded.
  achiController& c = open();
  // Waiting until the request has arrived makes the reply pushed below a late one and not an
  // unasked one.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_OPEN_ACHIEVE_REQ").size() == 1; }));
  runFor(0.3);
  // 0 stands for no tab chosen, and a category's view does not exist until its tab is chosen.
  EXPECT_EQ(c.selected(), 0);
  EXPECT_EQ(c.pageView(1), nullptr);
  ScenesM->destroyCCSUI(ui->getRealName());
  ui.reset();
  runFor(0.1);
  peer.push("msgid_P_OPEN_ACHIEVE_ACK", Json{{"AchieveLst", {monumentEntry(12, 5, "Late", 1, 1)}}}.dump());
  // Nothing is expected to happen, so there is no condition to wait for. The session is polled for
  // the full time to give the reply every chance to arrive.
  settleFor(0.3);
  EXPECT_FALSE(AchieveM->isInit());  // the handler went with the screen
  // Achievement 12 is known from the local table, but it must not have received the holder "Late".
  EXPECT_FALSE(AchieveM->find(12)->playerData);
}

// Pages are cut in fours: nine achievements give 4, 4, 1, eight give 4, 4 with no empty third
// page, and three give a single page of 3.
TEST_F(Monument, PagesHoldFourAndAFullLastPageAddsNoEmptyOne) {
  achiController& c = openLoaded(Json::array());
  c.singleBoxEvent_(3);
  runFor(0.3);
  struct Case {
    int category;
    std::vector<size_t> pages;
  };
  for (const Case& k : {Case{1, {4, 4, 1}}, Case{3, {4, 4}}, Case{2, {3}}}) {
    SCOPED_TRACE(k.category);
    // Views 1 and 3 exist by now; category 2 gets its view here.
    if (!c.pageView(k.category)) c.singleBoxEvent_(k.category);
    auto* view = c.pageView(k.category);
    ASSERT_NE(view, nullptr);
    std::vector<size_t> sizes;
    // pageData is the division into pages and is there whether or not the cards are built, so the
    // hidden categories can be measured too.
    for (const auto& page : view->pageData()) sizes.push_back(page.size());
    EXPECT_EQ(sizes, k.pages);
    EXPECT_EQ(view->getPageCount(), static_cast<int>(k.pages.size()));
  }
  // A category the model holds nothing of shows one empty page.
  auto empty = achiPageView::create(400, 450, 0);
  EXPECT_EQ(empty->getPageCount(), 1);
  EXPECT_TRUE(empty->pageData().front().empty());
}

TEST_F(Monument, ATabLeftOnItsSecondPageComesBackOnItsFirst) {
  achiController& c = openLoaded(Json::array());
  // Reading the sounds also clears them. This call throws away those of the opening so that the
  // next comparison sees the tab's sound alone.
  sounds();
  c.tabs()->postEvent("achiKey3");
  runFor(0.3);
  EXPECT_EQ(sounds(), (std::vector<std::string>{kOpenSound}));
  auto* arena = c.pageView(3);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(cardIds(3, 1).size(), 4u);
  arena->scrollToPage(2);
  runFor(0.3);
  EXPECT_EQ(arena->getCurPageIndex(), 2);
  EXPECT_EQ(cardIds(3, 2), (std::vector<int>{34, 35, 36, 37}));
  EXPECT_TRUE(cardIds(3, 1).empty());  // only the current page keeps its cards

  c.tabs()->postEvent("achiKey1");
  runFor(0.3);
  EXPECT_FALSE(arena->shown());
  // The return to page 1 happens on leaving the tab, while the view is hidden, so coming back
  // shows no turn.
  EXPECT_EQ(arena->getCurPageIndex(), 1);
  EXPECT_TRUE(cardIds(3, 2).empty());
  c.tabs()->postEvent("achiKey3");
  runFor(0.3);
  EXPECT_TRUE(arena->shown());
  EXPECT_FALSE(c.pageView(1)->shown());
  EXPECT_EQ(arena->getCurPageIndex(), 1);
  EXPECT_EQ(cardIds(3, 1), (std::vector<int>{30, 31, 32, 33}));

  // The chosen tab again: no sound, nothing rebuilt.
  sounds();
  const int shows = c.shownCount();
  // The address of the first card is kept to tell the same card from a new one with the same id.
  auto* first = arena->pageItems(1).front().get();
  c.tabs()->postEvent("achiKey3");
  runFor(0.3);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(c.shownCount(), shows);
  EXPECT_EQ(arena->pageItems(1).front().get(), first);

  // Categories without a tab are ignored, 0 among them.
  for (int category : {0, 7, -1}) {
    c.singleBoxEvent_(category);
    EXPECT_EQ(c.selected(), 3) << category;
  }
  // The list was emptied by the check above, so this covers just the three ignored categories.
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Monument, CardsBuildOneAtATimeAndADragReadiesTheOtherPagesNearestFirst) {
  achiController& c = openLoaded(Json::array());
  auto* view = c.pageView(1);
  // Page 1 is already built. Asking for it again drops its cards and queues all four anew, which
  // gives a known start before any frame runs.
  view->createOnePageItems(1);
  view->startCreateItem();
  EXPECT_EQ(view->queued(), 4u);
  // After one short frame some but not all cards must be there. The bounds leave open how many a
  // frame builds.
  frame(0.011);
  EXPECT_GE(cardIds(1, 1).size(), 1u);
  EXPECT_LT(cardIds(1, 1).size(), 4u);
  runFor(0.3);
  EXPECT_EQ(cardIds(1, 1).size(), 4u);
  EXPECT_FALSE(view->building());

  // The first move of a drag queues the pages not yet built; a further move in the same drag must
  // not queue them twice.
  view->onTouchLayoutEvent(1, engine::ui::TouchEventType::Began);
  view->onTouchLayoutEvent(1, engine::ui::TouchEventType::Moved);
  EXPECT_EQ(view->queued(), 5u);  // pages 2 and 3: 4 + 1
  view->onTouchLayoutEvent(1, engine::ui::TouchEventType::Moved);
  EXPECT_EQ(view->queued(), 5u);  // once a drag
  runFor(0.3);
  EXPECT_EQ(cardIds(1, 2).size(), 4u);
  EXPECT_EQ(cardIds(1, 3).size(), 1u);
  EXPECT_EQ(cardIds(1, 1).size(), 4u);
}

TEST_F(Monument, FreeWonAndOwnCardsShowTheirHoldersAndAnswerTheirTaps) {
  // The player's hero 2 has star 6 while the server's entry for the same player says star 2, so
  // the card shows which source it used.
  HeroM->addHero(Json{{"ID", 2}, {"Color", 10}, {"Star", 6}, {"Lvl", 20}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  const int64_t own = Player->getID();
  achiController& c = openLoaded({monumentEntry(11, 78, "Ivy", 0, 3), monumentEntry(13, own, "Aster", 2, 2)});
  (void)c;

  achiItem* free = card(1, 1, 10);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->holderText(), "?????");
  EXPECT_EQ(free->dateText(), getLangTxt("纪元") + " ?????");
  EXPECT_TRUE(free->shadowShown());
  EXPECT_FALSE(free->shownHero());
  {
    orv::test::LogCapture logs;
    // A free card has no holder to show: its tap gives a toast, read here from the log, and opens
    // no player panel.
    free->onTap();
    EXPECT_TRUE(logs.contains("toast: " + getLangTxt("虚位以待") + " -3-"));
  }
  EXPECT_FALSE(PanelShowPlayerInfo::lastOpened());

  achiItem* ivy = card(1, 1, 11);
  ASSERT_NE(ivy, nullptr);
  EXPECT_EQ(ivy->holderText(), "Ivy");
  EXPECT_EQ(ivy->titleText(), props::achievementprop().getProp(11)->AchieveMentTitle.pick() + "-");
  const int64_t t = 1767225600;
  EXPECT_EQ(ivy->dateText(), getLangTxt("纪元") + " " + TimeEventM->getYearByTimes(t) + "/" +
                                 TimeEventM->getMonthByTimes(t) + "/" + TimeEventM->getDayByTimes(t));
  // The 11 are one space and the ten characters of the date, so a month or day of one digit has to
  // be padded with a zero.
  EXPECT_EQ(ivy->dateText().size(), getLangTxt("纪元").size() + 11);  // yyyy/mm/dd
  EXPECT_EQ(ivy->shownHero(), (std::pair<int, int>{1, 3}));  // MID 0 shows hero 1
  EXPECT_FALSE(ivy->shadowShown());
  ivy->onTap();
  ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, 78);
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->bgAlpha, 190);

  // The player's own card shows the player's hero as it is now, not the server's older star.
  achiItem* mine = card(1, 1, 13);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->shownHero(), (std::pair<int, int>{2, 6}));
}


// Whether two boxes cross by more than four points both ways: pictures that
// close read as one standing on the other.
bool standOnEachOther(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect both = a.intersection(b);
  // Both sides must exceed the limit: an overlap of 30 by 4 points is accepted, one of 5 by 5 is
  // not.
  return both.size.width > 4 && both.size.height > 4;
}

TEST_F(Monument, PageArrowsCardsTabsAndTheMenuButtonStandClearOfEachOtherInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    achiController& c = AchieveM->isInit() ? open() : openLoaded({monumentEntry(13, 77, "Rook", 3, 4)});
    runFor(0.5);
    auto menu = c.uiMainMenu.lock();
    // A missing menu or widget gives null here, and the assertion below reports it in place of a
    // crash.
    auto* stone = menu && menu->getWidget() ? menu->getWidget()->seekByName(UIMainMenuController::kToggleName) : nullptr;
    ASSERT_TRUE(stone);
    achiPageView* view = c.pageView(1);
    ASSERT_NE(view, nullptr);
    // Three pages are needed so that page 2 has a neighbour on both sides and shows both arrows.
    ASSERT_EQ(view->getPageCount(), 3);
    // Page 1 shows the right arrow, page 2 both.
    for (int page : {1, 2}) {
      SCOPED_TRACE(page);
      view->scrollToPage(page);
      runFor(0.3);
      struct Shown {
        std::string name;
        engine::Rect box;
        // Marks cards so that pairs of two cards are left out below; a card is still compared with
        // everything else.
        bool card = false;
      };
      std::vector<Shown> shown{{"menu button", orv::test::worldBox(*stone)}};
      for (auto* arrow : {view->leftArrow(), view->rightArrow()})
        if (arrow->isVisible()) shown.push_back({arrow == view->leftArrow() ? "left arrow" : "right arrow", orv::test::worldBox(*arrow)});
      for (int category = 1; category <= 6; ++category)
        shown.push_back({"tab " + std::to_string(category), orv::test::worldBox(*c.tabs()->box("achiKey" + std::to_string(category)))});
      ASSERT_EQ(view->pageItems(page).size(), 4u);
      for (const auto& card : view->pageItems(page))
        shown.push_back({"card " + std::to_string(card->achieveId()), orv::test::worldBox(*card->seekByName("Image_bg")), true});
      // Menu button, six tabs and four cards make 11. Page 1 adds one arrow for 12, page 2 adds
      // two for 13. The count keeps a part that was not collected from passing unnoticed.
      EXPECT_EQ(shown.size(), page == 1 ? 12u : 13u);
      // Starting j after i compares each pair once and no box with itself.
      for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
          if (!(shown[i].card && shown[j].card)) {
            EXPECT_FALSE(standOnEachOther(shown[i].box, shown[j].box)) << shown[i].name << " and " << shown[j].name;
          }
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    runFor(0.1);
  });
}

}  // namespace
}  // namespace orv::app::models_test
