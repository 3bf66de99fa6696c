// The pager that loads a long list a page at each scroll to the bottom.
#include <gtest/gtest.h>

#include <memory>

#include "app/uitab/common/ScrollPager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {
namespace {

// A 100-high view over a 400-high item, so that it can reach its bottom.
std::shared_ptr<engine::ui::ListView> scrollPagerList() {
  auto lst = engine::ui::ListView::create();
  lst->setDirection(engine::ui::ScrollView::Direction::Vertical);
  lst->setContentSize({100, 100});
  lst->setBounceEnabled(false);
  auto item = engine::ui::Layout::create();
  item->setContentSize({100, 400});
  lst->pushBackCustomItem(item);
  lst->refreshView();
  lst->jumpToTop();
  return lst;
}

void scrollPagerToBottom(engine::ui::ListView& lst) {
  lst.jumpToTop();
  lst.jumpToBottom();
}

TEST(ScrollPagerTest, StepsAtEachBottomUntilCompleteThenBouncesAndStops) {
  auto lst = scrollPagerList();
  ScrollPager pager;
  int steps = 0;
  pager.start(lst, [&] { return ++steps == 3; });
  EXPECT_TRUE(pager.isPaging());
  scrollPagerToBottom(*lst);
  scrollPagerToBottom(*lst);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(pager.isPaging());
  EXPECT_FALSE(lst->isBounceEnabled());
  scrollPagerToBottom(*lst);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(pager.isPaging());
  EXPECT_TRUE(lst->isBounceEnabled());
  // Complete: later scrolls run no step.
  scrollPagerToBottom(*lst);
  EXPECT_EQ(steps, 3);
}

TEST(ScrollPagerTest, StopKeepsTheBounceAndAScrollAfterThePagerIsGoneDoesNothing) {
  auto lst = scrollPagerList();
  int steps = 0;
  {
    ScrollPager pager;
    pager.start(lst, [&] { return ++steps > 100; });
    pager.stop();
    scrollPagerToBottom(*lst);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(lst->isBounceEnabled());
    pager.start(lst, [&] { return ++steps > 100; });
    scrollPagerToBottom(*lst);
    EXPECT_EQ(steps, 1);
  }
  scrollPagerToBottom(*lst);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace orv::app
