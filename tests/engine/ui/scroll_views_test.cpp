#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "support/EngineFixture.h"

namespace orv::engine::ui {
namespace {

using SE = ScrollView::EventType;

class ListViewTest : public test::EngineFixture {
 protected:
  // A 100 x 200 list of six 100 x 50 rows, 10 apart: 350 high in all.
  ListViewTest() {
    list = ListView::create();
    list->setContentSize({100, 200});
    list->setItemsMargin(10);
    scene->addChild(list);
    for (int i = 0; i < 6; ++i) list->pushBackCustomItem(row("row" + std::to_string(i)));
    list->addEventListener([this](ScrollView&, SE e) {
      if (e == SE::ScrollToBottom) ++bottoms;
      if (e == SE::ScrollToTop) ++tops;
      if (e == SE::BounceTop) ++bounces;
      if (e == SE::AutoscrollEnded) ++autoEnds;
    });
  }
  static WidgetPtr row(const std::string& name, float h = 50) {
    auto r = Layout::create();
    r->setName(name);
    r->setContentSize({100, h});
    return r;
  }
  void drag(float fromY, float toY) {
    touch(TouchPhase::Began, 50, fromY);
    touch(TouchPhase::Moved, 50, toY);
    touch(TouchPhase::Ended, 50, toY);
  }
  ListViewPtr list;
  int bottoms = 0, tops = 0, bounces = 0, autoEnds = 0;
};

TEST_F(ListViewTest, LaysRowsOutFromTheTopWithTheMargin) {
  EXPECT_EQ(list->getInnerContainerSize(), Size(100, 350));
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -150));  // showing the top
  EXPECT_TRUE(list->isAtTop());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list->getItem(i)->getPosition(), Vec2(0, 300 - 60 * i)) << i;
  // A hidden row takes no room; showing it again brings it back.
  list->getItem(1)->setVisible(false);
  EXPECT_EQ(list->getInnerContainerSize(), Size(100, 290));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 180));
  list->getItem(1)->setVisible(true);
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 180));  // 350 - 50 - 2 * 60
  // A row that grows pushes the later ones down.
  list->getItem(0)->setContentSize({100, 80});
  EXPECT_EQ(list->getInnerContainerSize(), Size(100, 380));
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 240));
}

TEST_F(ListViewTest, ScrolledToBottomFiresOnArrivalOnly) {
  drag(20, 100);  // 80 of the 150
  EXPECT_EQ(bottoms, 0);
  drag(20, 120);  // reaches the bottom and is held there
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
  EXPECT_EQ(bottoms, 1);
  drag(20, 120);  // already at the bottom: nothing new
  EXPECT_EQ(bottoms, 1);
  list->jumpToTop();
  EXPECT_EQ(tops, 1);
  list->jumpToBottom();
  EXPECT_EQ(bottoms, 2);
  // Growing the list keeps the distance from the top, so it is no longer at the bottom.
  list->pushBackCustomItem(row("more"));
  EXPECT_EQ(list->getInnerContainerPosition().y, -60);
  EXPECT_FALSE(list->isAtBottom());
  EXPECT_EQ(bottoms, 2);
  list->scrollToBottom(0.125f, false);  // four frames
  frame();
  frame();
  EXPECT_EQ(list->getInnerContainerPosition().y, -30);
  frame();
  frame();
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
  EXPECT_EQ(bottoms, 3);
  EXPECT_EQ(autoEnds, 3);  // the two jumps and the scroll
}

TEST_F(ListViewTest, LinesInsertedAtTheTopStayInViewWhenTheContentMovesUp) {
  list->jumpToPercentVertical(50);
  Widget* shown = list->getItem(3);
  Vec2 before = shown->convertToWorldSpace({0, 0});
  list->insertCustomItem(row("older1"), 0);
  list->insertCustomItem(row("older2"), 0);
  Vec2 pos = list->getInnerContainerPosition();
  list->setInnerContainerPosition({pos.x, pos.y + 2 * 60});
  EXPECT_EQ(shown->convertToWorldSpace({0, 0}), before);
  EXPECT_EQ(list->getIndex(shown), 5u);
  EXPECT_EQ(list->getItem(0)->getName(), "older2");
}

TEST_F(ListViewTest, BounceLetsTheListBePulledPastTheEndAndSpringsBack) {
  list->setBounceEnabled(true);
  drag(150, 110);  // pulls the top down by 40, at half speed past the end
  EXPECT_LT(list->getInnerContainerPosition().y, -150);
  EXPECT_EQ(bounces, 1);
  runFor(ScrollView::kBounceBackSeconds + 0.05);
  EXPECT_EQ(list->getInnerContainerPosition().y, -150);
  list->setBounceEnabled(false);
  drag(150, 110);
  EXPECT_EQ(list->getInnerContainerPosition().y, -150);  // held inside its range
}

TEST_F(ListViewTest, AFlickKeepsTheContentMovingAfterTheRelease) {
  touch(TouchPhase::Began, 50, 20);
  for (int i = 1; i <= 3; ++i) {
    runtime.clock.advance(0.02);
    touch(TouchPhase::Moved, 50, 20 + 10.0f * i);  // 500 points a second
  }
  touch(TouchPhase::Ended, 50, 50);
  EXPECT_EQ(list->getInnerContainerPosition().y, -120);
  EXPECT_TRUE(list->isAutoScrolling());
  runFor(ScrollView::kInertiaSeconds + 0.05);
  EXPECT_NEAR(list->getInnerContainerPosition().y, -20, 1e-3);  // 500 * 0.6 / 3 further
  // A drag that stops before the release does not fly on.
  touch(TouchPhase::Began, 50, 100);
  runtime.clock.advance(0.02);
  touch(TouchPhase::Moved, 50, 90);
  runtime.clock.advance(0.5);
  touch(TouchPhase::Ended, 50, 90);
  EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ListViewTest, PagingFillsMoreRowsEachTimeTheBottomIsReached) {
  // The bag fills its list a page at a time as the player reaches the bottom.
  int added = 0;
  list->addEventListener([&](ScrollView&, SE e) {
    if (e != SE::ScrollToBottom) return;
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row("page" + std::to_string(added++)));
  });
  drag(10, 199);
  EXPECT_EQ(added, 3);
  EXPECT_EQ(list->getItemCount(), 9u);
  EXPECT_EQ(list->getInnerContainerPosition().y, -180);  // the new rows hang below the view
  drag(10, 199);
  EXPECT_EQ(added, 6);
}

TEST_F(ListViewTest, ACloneCopiesTheRowsWithTheirPlaces) {
  list->jumpToPercentVertical(100);
  auto copy = std::dynamic_pointer_cast<ListView>(list->clone());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->getItemCount(), 6u);
  EXPECT_NE(copy->getItem(0), list->getItem(0));
  EXPECT_EQ(copy->getItem(0)->getParent(), copy->getInnerContainer());
  EXPECT_EQ(copy->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_EQ(copy->getItemsMargin(), 10);
  copy->pushBackCustomItem(row("extra"));
  EXPECT_EQ(copy->getInnerContainerSize(), Size(100, 410));
  EXPECT_EQ(list->getItemCount(), 6u);
}

class PageViewTest : public test::EngineFixture {
 protected:
  PageViewTest() {
    pages = PageView::create();
    pages->setContentSize({200, 100});
    scene->addChild(pages);
    for (int i = 0; i < 3; ++i) {
      auto p = Layout::create();
      p->setName("page" + std::to_string(i));
      pages->addPage(p);
    }
    pages->addEventListener([this](PageView& v, PageView::EventType) { turns.push_back(v.getCurrentPageIndex()); });
  }
  void swipe(float fromX, float toX) {
    touch(TouchPhase::Began, fromX, 50);
    touch(TouchPhase::Moved, toX, 50);
    touch(TouchPhase::Ended, toX, 50);
    runFor(PageView::kTurnSeconds + 0.05);
  }
  PageViewPtr pages;
  std::vector<size_t> turns;
};

TEST_F(PageViewTest, PagesTurnByScrollAndSwipeAndReportEachCompletedTurn) {
  EXPECT_EQ(pages->getInnerContainerSize(), Size(600, 100));
  EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(200, 0));
  pages->scrollToPage(2);
  EXPECT_TRUE(turns.empty());  // not before the turn is complete
  runFor(PageView::kTurnSeconds + 0.05);
  EXPECT_EQ(turns, (std::vector<size_t>{2}));
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-400, 0));
  swipe(50, 150);  // back by half a page: turns
  swipe(150, 130);  // a small swipe lands back on the same page, and says so
  swipe(150, 20);   // on to the next page
  EXPECT_EQ(turns, (std::vector<size_t>{2, 1, 1, 2}));
  pages->setCurrentPageIndex(0);  // shown at once, no event
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_EQ(turns.size(), 4u);
  swipe(150, 180);  // nothing before the first page
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  turns.clear();
  tap(100, 50);  // a tap on a page turns nothing
  runFor(PageView::kTurnSeconds + 0.05);
  EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, WithItsOwnTouchOffSwipesDoNothingButPageContentsStillTakeTaps) {
  auto button = Button::create();
  button->setContentSize({50, 50});
  button->setPosition(10, 10);
  pages->getPage(0)->addChild(button);
  int clicks = 0;
  button->addClickEventListener([&](Widget&) { ++clicks; });
  pages->setTouchEnabled(false);
  swipe(150, 20);
  swipe(50, 20);  // on the button: with the view's touch off it is only a press that moved
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  EXPECT_TRUE(turns.empty());
  EXPECT_EQ(clicks, 1);
  tap(20, 20);
  EXPECT_EQ(clicks, 2);
  pages->setTouchEnabled(true);
  swipe(50, 20);  // the view takes the drag over: no click, and too short to turn
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(turns, (std::vector<size_t>{0}));
}

}  // namespace
}  // namespace orv::engine::ui
