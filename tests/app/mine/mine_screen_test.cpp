// The mine screen through the router over a scripted server: its pages and
// dots, the page changes and what they ask, the search overlay, the events
// that add and remove pages, the record and invitation markers and the
// mine-count hint.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/mine/MineScreenHost.h"
#include "app/uitab/mine/mineInfo/mineInfo.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineMain.h"
#include "app/uitab/mine/mineTimeInfoItem.h"
#include "app/uitab/mine/selectHeroPanel/selectMine.h"
#include "app/uitab/mine/mineDefRecord/mineRecordScreen.h"
#include "app/uitab/mine/mineTimeInfoItem.h"
#include "engine/input/TouchListener.h"
#include "support/WorldBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetHelper.h"
#include "support/InEachLanguage.h"
#include "app/common/events/MineEvents.h"

namespace orv::app::mine_screen_test {
namespace {

using Json = nlohmann::json;

class UIMineControllerTest : public mine_screen_host::MineScreenHost {
 protected:
  // Pushes a server message and waits until the model has posted `event`.
  void pushed(const std::string& name, Json body, std::string_view event) {
    body["ErrCode"] = 0;
    const size_t before = count(event);
    peer.push(name, body.dump());
    ASSERT_TRUE(settleUntil([&] { return count(event) > before; })) << name;
  }
  // A finger across the page view: dx < 0 turns to the next page.
  void swipe(float dx) {
    auto* view = controller->pageView();
    ASSERT_TRUE(view);
    const engine::Vec2 a = view->convertToWorldSpace({480, 400});
    touch(engine::TouchPhase::Began, a.x, a.y);
    touch(engine::TouchPhase::Moved, a.x + dx / 3, a.y);
    touch(engine::TouchPhase::Moved, a.x + dx, a.y);
    touch(engine::TouchPhase::Ended, a.x + dx, a.y);
    settle(0.6);
  }
  // Two own mines: index 1 gold, finished an hour ago; index 2
  // reputation, running.
  void twoMines() {
    fill(blockWith({ownMine(1, 1, kHourMine + 600), ownMine(2, 2, 600)}));
    open();
  }
  size_t detailRequests() const { return requests("msgid_P_GET_MINE_INFO_REQ"); }
  // The screen opened on no mine and settled; the resource bar's box.
  void openEmpty(engine::Rect& bar) {
    fill(blockWith({}));
    open();
    settle(0.5);
    auto res = controller->uiResMenu.lock();
    ASSERT_TRUE(res && res->getWidget());
    bar = orv::test::worldBox(*res->getWidget());
  }
};

// The arrow's face and the middle of the area below it; the rules button
// once stood over the face.
TEST_F(UIMineControllerTest, TheBackArrowClosesTheScreenOnItsFaceAndItsArea) {
  fill(blockWith({}));
  for (const engine::Vec2 at : {engine::Vec2{35, 607}, engine::Vec2{40, 560}}) {
    SCOPED_TRACE(at.x);
    open();
    PanelBackButton* back = nullptr;
    for (const auto& c : controller->layoutRoot()->getChildren())
      if (auto* b = dynamic_cast<PanelBackButton*>(c.get())) back = b;
    ASSERT_TRUE(back);
    tap(at.x, at.y);
    settle(0.5);
    EXPECT_TRUE(ScenesM->realNamesOf("uiMine").empty());
    screen.reset();
    controller = nullptr;
  }
}

// The mine's own plates stand clear of the bars it loads: the energy plate
// off the resource bar, the page dots with no task corner over them.
TEST_F(UIMineControllerTest, TheEnergyPlateAndThePageDotsStandClearOfTheBars) {
  fill(blockWith({}));
  open();
  settle(0.5);
  auto res = controller->uiResMenu.lock();
  auto menu = controller->uiMainMenu.lock();
  ASSERT_TRUE(res && res->getWidget() && menu && menu->getWidget());
  auto* plate = controller->uiWidget()->seekByName("energy_bg");
  auto* dots = controller->uiWidget()->seekByName("icon_frame");
  ASSERT_TRUE(plate && dots);
  EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*plate), orv::test::worldBox(*res->getWidget())));
  EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*plate), orv::test::worldBox(*dots)));
  auto* task = dynamic_cast<engine::ui::Widget*>(menu->getWidget()->seekByName("task"));
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->isVisible());
}

// The title board and the rules button stand under the resource bar, not
// beneath its fields and its free duel button, and the round buttons down
// the right side stand clear of each other.
TEST_F(UIMineControllerTest, TheTitleAndTheRulesButtonStandBelowTheResourceBar) {
  engine::Rect bar;
  ASSERT_NO_FATAL_FAILURE(openEmpty(bar));
  using C = mineUi::UIMineController;
  const char* const parts[] = {C::kTitleImage, C::kRuleButton, C::kRecordButton, C::kHelpButton};
  std::vector<engine::Rect> boxes;
  for (const char* name : parts) {
    auto* node = controller->uiWidget()->seekByName(name);
    ASSERT_NE(node, nullptr) << name;
    boxes.push_back(orv::test::worldBox(*node));
    EXPECT_FALSE(orv::test::boxesOverlap(boxes.back(), bar)) << name;
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(orv::test::boxesOverlap(boxes[i], boxes[j])) << parts[i] << " " << parts[j];
}

// The defence records' title and its flowers stand under the resource bar,
// which stays over the records panel, and above the records' list.
TEST_F(UIMineControllerTest, TheRecordsTitleStandsBetweenTheResourceBarAndTheList) {
  engine::Rect bar;
  ASSERT_NO_FATAL_FAILURE(openEmpty(bar));
  using C = mineUi::UIMineController;
  auto* panel = controller->uiWidget()->seekByName("mine_records_panel");
  ASSERT_NE(panel, nullptr);
  int parts = 0;
  for (const auto& c : panel->getChildren()) {
    if (c->getName() != C::kRecordTitle && c->getName() != C::kRecordFlower) continue;
    ++parts;
    const engine::Rect box = orv::test::worldBox(*c);
    EXPECT_FALSE(orv::test::boxesOverlap(box, bar))
        << c->getName() << " stands at " << box.minY() << "-" << box.maxY() << ", the bar at " << bar.minY();
    ASSERT_NE(controller->recordArea(), nullptr);
    EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*controller->recordArea()))) << c->getName();
  }
  EXPECT_EQ(parts, 3);
}

// The bottom bar's claim-all button stands on the bar's line with the
// claimable count, below the records' list: standing up from that line, it
// and its marker covered the lowest row's energy amount.
TEST_F(UIMineControllerTest, TheClaimAllButtonAndItsMarkerStandBelowTheRecordsListInBothLanguages) {
  orv::test::inEachLanguage([&](const std::string& language) {
    SCOPED_TRACE(language);
    fill(block());
    open();
    auto* record = dynamic_cast<engine::ui::Widget*>(
        controller->uiWidget()->seekByName(mineUi::UIMineController::kRecordButton));
    ASSERT_NE(record, nullptr);
    record->simulateTouch(engine::ui::TouchEventType::Began);
    record->simulateTouch(engine::ui::TouchEventType::Ended);
    Json logs = Json::array();
    for (int i = 1; i <= 4; ++i)
      logs.push_back({{"Idx", i},
                      {"PlayerID", 700 + i},
                      {"ChlgPIf", Json{{"PlayerID", 700 + i}, {"Nickname", "Rook"}, {"MID", 2}, {"Lvl", 41}}.dump()},
                      {"ChlgTime", serverNow(-60 * i)},
                      {"ChlgRlt", 0},
                      {"IsGetEnergy", 0},
                      {"NoteType", 0},
                      {"ChlgMsg", "hi"},
                      {"ChlgID", 700 + i}});
    ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_GET_DEFENSE_MLOG_ACK", {{"Num", 4}, {"LogLst", logs}}, MINE_DEF_RECORD));
    ASSERT_TRUE(controller->recordsShown());
    ASSERT_TRUE(controller->claimMarkerShown());
    ASSERT_TRUE(controller->records() && controller->records()->list());
    const engine::Rect list = orv::test::worldBox(*controller->records()->list());
    auto* panel = controller->uiWidget()->seekByName("mine_records_panel");
    ASSERT_NE(panel, nullptr);
    auto* claim = panel->seekByName("mine_claim_all");
    ASSERT_NE(claim, nullptr);
    const engine::Rect button = orv::test::worldBox(*claim);
    EXPECT_FALSE(orv::test::boxesOverlap(button, list)) << "the button's top " << button.maxY() << ", the list's foot " << list.minY();
    for (const auto& c : claim->getChildren()) {
      if (!c->isVisible()) continue;
      EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*c), list)) << c->typeName();
    }
    // The button, the energy picture and the count share the bar's line.
    int onBar = 0;
    const float barLine = orv::test::boxCentre(orv::test::worldBox(*claim)).y;
    for (const auto& c : panel->getChildren()) {
      const engine::Rect box = orv::test::worldBox(*c);
      if (box.minY() > list.minY() || box.maxY() > list.maxY()) continue;  // not in the bar, or the whole panel
      ++onBar;
      EXPECT_NEAR(orv::test::boxCentre(box).y, barLine, 1) << c->typeName();
    }
    EXPECT_EQ(onBar, 4);
    close();
  });
}

// The rob's time plate at the main page's top right stands clear of the
// round buttons down the screen's right side, which reach over the page's
// edge: on the defence record button it hid the button's face and took its
// taps.
TEST_F(UIMineControllerTest, TheRobsTimePlateStandsClearOfTheRoundButtons) {
  fill(blockWith({ownMine(1, 1, kHourMine + 600), ownMine(2, 2, 600)}, robTarget(1)));
  open();
  ASSERT_TRUE(controller->mainPage());
  const mineUi::mineTimeInfoItem* plate = controller->mainPage()->robItem();
  ASSERT_NE(plate, nullptr);
  const engine::Rect box = orv::test::worldBox(*plate);
  using C = mineUi::UIMineController;
  for (const char* name : {C::kRecordButton, C::kHelpButton, C::kRuleButton}) {
    auto* round = controller->uiWidget()->seekByName(name);
    ASSERT_NE(round, nullptr) << name;
    EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*round)))
        << name << ": the plate ends at " << box.maxX() << ", the button starts at " << orv::test::worldBox(*round).minX();
  }
  // Still on the page's right, above its cards.
  EXPECT_GT(box.minX(), orv::test::worldBox(*controller->mainPage()).minX() + 480);
}

// The page arrows stand at the screen's sides, beside the round buttons
// down the right: a finger on the next page's arrow or on the assistance
// invitation reaches what it sees, not both.
TEST_F(UIMineControllerTest, ThePageArrowsStandClearOfTheRoundButtonsInBothLanguages) {
  orv::test::inEachLanguage([&] {
    fill(blockWith({}));
    open();
    using C = mineUi::UIMineController;
    for (const char* arrow : {C::kNextButton, C::kPrevButton}) {
      auto* a = controller->uiWidget()->seekByName(arrow);
      ASSERT_NE(a, nullptr) << arrow;
      for (const char* round : {C::kHelpButton, C::kRecordButton, C::kRuleButton}) {
        auto* r = controller->uiWidget()->seekByName(round);
        ASSERT_NE(r, nullptr) << round;
        EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*a), orv::test::worldBox(*r))) << arrow << " " << round;
      }
    }
    close();
  });
}

// Below the mine limit the open button offers the two kinds of mine.
TEST_F(UIMineControllerTest, TheOpenButtonShowsTheNewMineChoice) {
  fill(blockWith({}));
  open();
  ASSERT_TRUE(controller->mainPage() && controller->selectMinePanel());
  EXPECT_FALSE(controller->selectMinePanel()->shown());
  EXPECT_TRUE(controller->mainPage()->onExploit());
  EXPECT_TRUE(controller->selectMinePanel()->shown());
}

TEST_F(UIMineControllerTest, TheRoundButtonsTitlesReadWholeInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&](const std::string& language) {
    fill(blockWith({}));
    open();
    for (const char* name : {mineUi::UIMineController::kRecordButton, mineUi::UIMineController::kHelpButton}) {
      SCOPED_TRACE(language + " " + name);
      auto* button = dynamic_cast<engine::ui::Button*>(controller->uiWidget()->seekByName(name));
      ASSERT_NE(button, nullptr);
      const engine::ui::Text* title = button->getTitleRenderer();
      ASSERT_NE(title, nullptr);
      ASSERT_FALSE(title->getLines().empty());
      for (const std::string& line : title->getLines()) EXPECT_EQ(line.find("..."), std::string::npos) << line;
    }
  });
}

TEST_F(UIMineControllerTest, TheSearchTitleStandsClearOfItsMagnifierAndThePriceOfTheRoundButtonInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&](const std::string& language) {
    SCOPED_TRACE(language);
    fill(blockWith({}, robTarget(1)));
    open();
    ASSERT_TRUE(controller->robPage());
    // The rob page stands where the page view shows it.
    while (controller->currentPage() != controller->robPage() && controller->currentIndex() + 1 < controller->pageCount())
      swipe(-600);
    ASSERT_EQ(controller->currentPage(), controller->robPage());
    engine::Node& page = *controller->robPage();
    auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::seekWidgetByName(&page, "Button_search_1"));
    ASSERT_NE(button, nullptr);
    auto* icon = button->seekByName("search_icon");
    auto* price = engine::ui::seekWidgetByName(&page, "search_price");
    auto* record = controller->uiWidget()->seekByName(mineUi::UIMineController::kRecordButton);
    const engine::ui::Text* title = button->getTitleRenderer();
    ASSERT_TRUE(icon && price && record && title);
    EXPECT_FALSE(title->getString().empty());
    // The button draws its title itself, in its own space.
    const engine::Rect inFace = title->getBoundingBox();
    const engine::Vec2 lo = button->convertToWorldSpace({inFace.minX(), inFace.minY()});
    const engine::Rect titleBox(lo.x, lo.y, inFace.size.width, inFace.size.height), face = orv::test::worldBox(*button);
    EXPECT_FALSE(orv::test::boxesOverlap(titleBox, orv::test::worldBox(*icon))) << title->getString();
    EXPECT_TRUE(orv::test::boxWithin(titleBox, face)) << title->getString();
    // Drawn small enough to be read, not squeezed to a smudge.
    EXPECT_GE(titleBox.size.height, 16) << title->getString();
    const engine::Rect priceBox = orv::test::worldBox(*price);
    EXPECT_FALSE(orv::test::boxesOverlap(priceBox, orv::test::worldBox(*record)));
    EXPECT_FALSE(orv::test::boxesOverlap(priceBox, face));
    close();
  });
}

TEST_F(UIMineControllerTest, TwoMinesAndARobGiveFourPagesStartingOnTheMainPage) {
  fill(blockWith({ownMine(1, 1, kHourMine + 600), ownMine(2, 2, 600)}, robTarget(1)));
  open();
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->pageCount(), 4u);
  EXPECT_EQ(dotKinds(), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(controller->currentIndex(), 2u);
  EXPECT_EQ(controller->currentPage(), static_cast<mineUi::minePage*>(controller->mainPage()));
  EXPECT_EQ(controller->pageAt(3), controller->robPage());
  EXPECT_EQ(controller->insertIndex(), 2);
  EXPECT_EQ(controller->pageAt(0)->getOwnIdx(), 1);
  EXPECT_EQ(controller->pageAt(1)->getOwnIdx(), 2);
  EXPECT_TRUE(controller->prevArrowShown());
  EXPECT_TRUE(controller->nextArrowShown());
  EXPECT_EQ(controller->energyText(), "10/30");
  // The finished mine's dot carries its tick from the start.
  EXPECT_TRUE(controller->statusItems()[0]->finishShown());
  EXPECT_FALSE(controller->statusItems()[1]->finishShown());
}

TEST_F(UIMineControllerTest, TheDotOfThePageOnShowTakesATapOnlyForAnOwnMine) {
  auto takes = [&] {
    std::vector<bool> out;
    for (const auto& dot : controller->statusItems()) out.push_back(dot->isTouchEnabled());
    return out;
  };
  // Without a mine the main page's dot is the only one, and it is on show.
  fill(blockWith({}));
  open();
  EXPECT_EQ(dotKinds(), (std::vector<int>{0}));
  EXPECT_EQ(takes(), (std::vector<bool>{false}));
  close();
  // Two mines and a rob: the main page shows first.
  fill(blockWith({ownMine(1, 1, kHourMine + 600), ownMine(2, 2, 600)}, robTarget(1)));
  open();
  EXPECT_EQ(dotKinds(), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(takes(), (std::vector<bool>{true, true, false, true}));
  struct Case {
    size_t page;
    std::vector<bool> takes;
  };
  for (const Case& c : {Case{3, {true, true, true, false}}, Case{1, {true, true, true, true}}}) {
    SCOPED_TRACE(c.page);
    tapNode(*(controller->statusItems()[c.page]));
    settle(1);
    EXPECT_EQ(controller->currentIndex(), c.page);
    EXPECT_EQ(takes(), c.takes);
  }
}

TEST_F(UIMineControllerTest, ASearchReplyReplacesTheRobPageAndAGivenUpRobRemovesIt) {
  fill(blockWith({ownMine(1, 1, 600)}, robTarget(1)));
  open();
  mineUi::minePage* first = controller->robPage();
  ASSERT_TRUE(first);
  controller->showSearch();
  Json found = robTarget(2, 1);
  found["ExtType"] = 0;
  found["HuntNum"] = 4;
  found["LstHuntT"] = serverNow();
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_SEARCH_ROB_PLAYER_ACK", found, MINE_PLUNDER_PLAYER));
  settle(0.5);
  EXPECT_FALSE(controller->searchShown());
  EXPECT_EQ(controller->pageCount(), 3u);
  EXPECT_EQ(dotKinds(), (std::vector<int>{1, 0, 4}));
  ASSERT_TRUE(controller->robPage());
  EXPECT_EQ(controller->pageAt(2), controller->robPage());
  EXPECT_EQ(controller->currentIndex(), 2u);
  // The rob ends: its page and dot go, the main page is current.
  ObjNotificationM->postEvent(REMOVE_PLUNDER_MINE);
  settle(0.5);
  EXPECT_EQ(controller->pageCount(), 2u);
  EXPECT_EQ(dotKinds(), (std::vector<int>{1, 0}));
  EXPECT_EQ(controller->robPage(), nullptr);
  EXPECT_EQ(controller->currentIndex(), 1u);
  EXPECT_FALSE(mineM->getHasPlunderMine());
  EXPECT_EQ(controller->titlePicture(), "res/uitab/uiMine/textures/title_label_3.png");
}

TEST_F(UIMineControllerTest, AnEmptySearchLeavesTheOverlayUpForItsTenSeconds) {
  fill(block());
  open();
  controller->showSearch();
  EXPECT_TRUE(controller->searchShown());
  ASSERT_NO_FATAL_FAILURE(
      pushed("msgid_P_SEARCH_ROB_PLAYER_ACK", {{"ExtType", 1}, {"StartBtT", serverNow()}}, MINE_PLUNDER_PLAYER));
  settle(1.0);
  EXPECT_TRUE(controller->searchShown());
  EXPECT_EQ(controller->searchCount(), 10);
  settle(8.0);
  EXPECT_TRUE(controller->searchShown());
  EXPECT_EQ(controller->searchCount(), 2);
  settle(1.2);
  EXPECT_FALSE(controller->searchShown());
  EXPECT_EQ(controller->searchCount(), std::nullopt);
}

TEST_F(UIMineControllerTest, ASwipeAsksOnceForARunningMineAndNothingForAFinishedOne) {
  twoMines();
  controller->pageView()->setCurrentPageIndex(controller->pageCount() - 1);
  const size_t before = detailRequests();
  // A turn without a new swipe (a scroll from code) asks nothing.
  controller->pageView()->scrollToPage(0, 0);
  settle(0.2);
  EXPECT_EQ(detailRequests(), before);
  // Onto the running mine: one request.
  swipe(-500);
  ASSERT_EQ(controller->currentIndex(), 1u);
  ASSERT_TRUE(settleUntil([&] { return detailRequests() == before + 1; }));
  settle(0.5);
  EXPECT_EQ(detailRequests(), before + 1);
  EXPECT_EQ(bodies("msgid_P_GET_MINE_INFO_REQ").back(), (Json{{"OwnIdx", 2}}));
  // Back onto the finished one: its chest, no request.
  swipe(500);
  ASSERT_EQ(controller->currentIndex(), 0u);
  settle(0.5);
  EXPECT_EQ(detailRequests(), before + 1);
  EXPECT_EQ(controller->titlePicture(), "res/uitab/uiMine/textures/title_label_1.png");
}

TEST_F(UIMineControllerTest, CollectingAMineRemovesItsPageAndMovesTheInsertIndex) {
  twoMines();
  for (int64_t idx : {int64_t{1}, int64_t{2}}) {
    SCOPED_TRACE(idx);
    ObjNotificationM->postEvent(MINE_FINISH, EventData{{"Idx", idx}});
    settle(0.1);
  }
  EXPECT_EQ(controller->pageCount(), 1u);
  EXPECT_EQ(dotKinds(), (std::vector<int>{0}));
  EXPECT_EQ(controller->insertIndex(), 0);
  EXPECT_EQ(mineM->getMnum(), 0);
  EXPECT_GE(count(MINE_LIST_UPDATE), 2u);
}

TEST_F(UIMineControllerTest, AFirstMineNumberedZeroIsRefreshedAfterAnotherIsCollected) {
  fill(blockWith({ownMine(5, 1, kHourMine + 60), ownMine(0, 1, 600)}));
  open();
  controller->pageView()->setCurrentPageIndex(0);
  const size_t before = detailRequests();
  ObjNotificationM->postEvent(MINE_FINISH, EventData{{"Idx", 5}});
  ASSERT_TRUE(settleUntil([&] { return detailRequests() == before + 1; }));
  EXPECT_EQ(bodies("msgid_P_GET_MINE_INFO_REQ").back(), (Json{{"OwnIdx", 0}}));
  EXPECT_EQ(controller->insertIndex(), 1);
}

TEST_F(UIMineControllerTest, RecordMarkersFollowTheClaimableEnergy) {
  fill(block());
  open();
  auto logs = Json::array({defLog(1, 701, 0), defLog(2, 702, 0)});
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_GET_DEFENSE_MLOG_ACK", {{"Num", 2}, {"LogLst", logs}}, MINE_DEF_RECORD));
  EXPECT_TRUE(controller->recordMarkerShown());
  EXPECT_TRUE(controller->claimMarkerShown());
  EXPECT_EQ(controller->claimableText(), "+ 2");
  ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_RCV_ENERGY_ACK",
                                 {{"Num", 2},
                                  {"Energy", 12},
                                  {"LstRefreT", serverNow()},
                                  {"NERCD", MineModel::kNoRegeneration},
                                  {"LogLst", Json::array({defLog(1, 701, 0, 1), defLog(2, 702, 0, 1)})}},
                                 MINE_ENERGY_UPDATE));
  EXPECT_EQ(controller->claimableText(), "+ 0");
  EXPECT_FALSE(controller->recordMarkerShown());
  EXPECT_FALSE(controller->claimMarkerShown());
  EXPECT_EQ(controller->energyText(), "12/30");
}

TEST_F(UIMineControllerTest, TheInvitationMarkerStaysHiddenAtTheMineLimit) {
  struct Case {
    const char* what;
    int mines;
    bool shown;
  };
  for (const Case& c : {Case{"one below the limit", 1, true}, Case{"at the limit", 2, false}}) {
    SCOPED_TRACE(c.what);
    std::vector<Json> mines;
    for (int i = 0; i < c.mines; ++i) mines.push_back(ownMine(10 + i, 1, 60));
    fill(blockWith(mines));
    open();
    ASSERT_NO_FATAL_FAILURE(pushed("msgid_P_SH_MINE_NTF",
                                   {{"MineInfo", mineInfo(1, {position(0, 801, serverNow(-60))})}}, MINE_ASSIST_NTF));
    EXPECT_EQ(controller->helpMarkerShown(), c.shown);
    close();
  }
}

TEST_F(UIMineControllerTest, TheHintNamesTheNextVipLevelOrTheLimit) {
  struct Case {
    const char* what;
    int vip;
    int mines;
    std::string text;
  };
  // The fixture's table: 2 mines below VIP 5, then 3.
  const std::string free = getLangTxt("免费"), top = getLangTxt("已上限");
  const std::string vip5 = getLangTxt("VIPX") + "5" + getLangTxt("解锁");
  for (const Case& c : {Case{"below the limit", 0, 1, free}, Case{"a higher level helps", 0, 2, vip5},
                        Case{"the top level", 15, 3, top}, Case{"beyond the top level", 15, 4, top},
                        Case{"the level itself raises nothing", 5, 3, top}}) {
    SCOPED_TRACE(c.what);
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 1000}, {"VipLvl", c.vip}});
    Player->setLvl(kPlayerLevel);
    std::vector<Json> mines;
    for (int i = 0; i < c.mines; ++i) mines.push_back(ownMine(10 + i, 1, 60));
    mineM->init(blockWith(mines));
    EXPECT_EQ(mineUi::UIMineController::remindText(), c.text);
  }
}

TEST_F(UIMineControllerTest, NoDeferredWorkReachesAClosedScreen) {
  twoMines();
  controller->showSearch();
  std::weak_ptr<mineUi::UIMineController> gone = controller;
  close();
  EXPECT_TRUE(gone.expired());
  ObjNotificationM->postEvent(MINE_FINISH, EventData{{"Idx", 1}});
  ObjNotificationM->postEvent(REMOVE_PLUNDER_MINE);
  settle(11);
  EXPECT_EQ(mineM->getMnum(), 2);
}

// The energy count stands inside its point between the icon and the plus,
// a longer count drawn smaller; from the point's middle it ran past its end.
TEST_F(UIMineControllerTest, TheEnergyCountStaysWithinItsPoint) {
  fill(block());
  open();
  auto* point = controller->layoutRoot()->seekByName(mineUi::UIMineController::kEnergyPoint);
  ASSERT_TRUE(point);
  ASSERT_EQ(point->getChildren().size(), 1u);
  const auto* label = dynamic_cast<const engine::ui::Text*>(point->getChildren()[0].get());
  ASSERT_TRUE(label);
  for (int64_t energy : {int64_t{0}, int64_t{12}, int64_t{30}, int64_t{123456}}) {
    SCOPED_TRACE(energy);
    mineM->setEnergyState(energy, std::nullopt, std::nullopt);
    ObjNotificationM->postEvent(MINE_ENERGY_UPDATE);
    ASSERT_EQ(controller->energyText(), std::to_string(energy) + "/30");
    const engine::Rect box = orv::test::worldBox(*point), text = orv::test::worldBox(*label);
    EXPECT_GE(text.minX(), box.minX());
    EXPECT_LE(text.maxX(), box.maxX());
  }
}

}  // namespace
}  // namespace orv::app::mine_screen_test
