// The kit's paged view with arrows: pages from 1, the arrows that show
// while a page lies that way, a tap turning one page, and the page-change
// hook run once per change.
#include <gtest/gtest.h>

#include <vector>

#include "app/uitab/common/arrowPageView.h"
#include "support/EngineFixture.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

class CountingPages : public arrowPageView {
 public:
  void turnEvent(int page) override {
    arrowPageView::turnEvent(page);
    turns.push_back(page);
  }
  std::vector<int> turns;
};

class ArrowPages : public orv::test::EngineFixture {
 protected:
  std::shared_ptr<CountingPages> make(int pages) {
    auto v = engine::make<CountingPages>();
    v->initView(400, 200);
    for (int i = 0; i < pages; ++i) v->addPage(engine::ui::Layout::create());
    scene->addChild(v);
    return v;
  }
};

TEST_F(ArrowPages, PagesCountFromOneAndTheArrowsFollowThePage) {
  auto none = make(0);
  EXPECT_EQ(none->getCurPageIndex(), 0);
  none->scrollToPage(1);
  EXPECT_TRUE(none->turns.empty());
  EXPECT_FALSE(none->leftArrow()->isVisible());
  EXPECT_FALSE(none->rightArrow()->isVisible());

  auto v = make(3);
  EXPECT_EQ(v->getPageCount(), 3);
  EXPECT_EQ(v->getCurPageIndex(), 1);
  EXPECT_NE(v->getPage(3), nullptr);
  EXPECT_EQ(v->getPage(0), nullptr);
  EXPECT_EQ(v->getPage(4), nullptr);
  EXPECT_FALSE(v->leftArrow()->isVisible());
  EXPECT_TRUE(v->rightArrow()->isVisible());

  v->scrollToPage(3);
  EXPECT_EQ(v->getCurPageIndex(), 3);
  EXPECT_TRUE(v->leftArrow()->isVisible());
  EXPECT_FALSE(v->rightArrow()->isVisible());
  v->scrollToPage(3);  // no change, no hook
  v->scrollToPage(9);  // clamped to the last
  EXPECT_EQ(v->turns, (std::vector<int>{3}));

  v->turnBy(-1);  // the left arrow's tap: one page, over the turn time
  runFor(0.5);
  EXPECT_EQ(v->getCurPageIndex(), 2);
  EXPECT_TRUE(v->leftArrow()->isVisible());
  EXPECT_TRUE(v->rightArrow()->isVisible());
  v->turnBy(-5);
  runFor(0.5);
  EXPECT_EQ(v->getCurPageIndex(), 1);
  v->turnBy(-1);  // nothing that way
  runFor(0.5);
  EXPECT_EQ(v->turns, (std::vector<int>{3, 2, 1}));
}

TEST_F(ArrowPages, AFingerOnTheRightArrowTurnsOnePageThroughAPagesClearTouchLayer) {
  auto v = make(0);
  for (int i = 0; i < 3; ++i) {
    // As the hall's pages are: a clear layer over each that lets touches on.
    auto page = engine::ui::Layout::create();
    page->setContentSize({400, 200});
    auto clear = engine::ui::Layout::create();
    clear->setContentSize({400, 200});
    clear->setTouchEnabled(true);
    clear->setSwallowTouches(false);
    clear->setPropagateTouchEvents(true);
    clear->addTouchEventListener([](engine::ui::Widget&, engine::ui::TouchEventType) {});
    page->addChild(clear, 10);
    v->addPage(page);
  }
  runFor(0.1);
  const engine::Rect box = orv::test::worldBox(*v->rightArrow());
  tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
  runFor(0.5);
  EXPECT_EQ(v->getCurPageIndex(), 2);
  EXPECT_EQ(v->turns, (std::vector<int>{2}));
}

}  // namespace
}  // namespace orv::app
