/*
 * Wraps a PageView that counts from 0 in an interface that counts from 1, with 0 for no pages.
 * Swipes, arrow taps and direct jumps all end in onTurning, which compares the current page with
 * lastPage_ and runs turnEvent only on a real change. initView has to come first; until then
 * addPage does nothing and the page count is 0.
 */
#include "app/uitab/common/arrowPageView.h"

#include <algorithm>

namespace orv::app {

using namespace engine;

void arrowPageView::initView(float width, float height) {
  if (pages_) return;
  setContentSize({width, height});
  pages_ = ui::PageView::create();
  pages_->setContentSize({width, height});
  pages_->setPosition(0, 0);
  // shared_from_this needs the view to be owned by a shared_ptr already, so this cannot run in a
  // constructor. The callbacks hold a weak pointer because the view owns the nodes that store
  // them; a strong one would keep it alive in a cycle.
  std::weak_ptr<arrowPageView> self = std::static_pointer_cast<arrowPageView>(shared_from_this());
  pages_->addEventListener([self](ui::PageView&, ui::PageView::EventType) {
    if (auto me = self.lock()) me->onTurning();
  });
  addChild(pages_, 0);
  // Each arrow stands wholly inside its edge of the view, so that a screen
  // keeps its pages' contents clear of the arrows within its own bounds.
  auto arrow = [&](const char* picture, int step, bool left) {
    auto b = ui::Button::create(picture);
    b->setAnchorPoint({0.5f, 0.5f});
    // An arrow 40 wide has its centre 6 + 20 = 26 from the edge, so at 474 on the right of a view
    // 500 wide.
    const float inset = kArrowGap + b->getContentSize().width / 2;
    b->setPosition(left ? inset : width - inset, height / 2);
    b->addClickEventListener([self, step](ui::Widget&) {
      if (auto me = self.lock()) me->turnBy(step);
    });
    b->setVisible(false);
    addChild(b, 2);
    return b;
  };
  left_ = arrow(kArrowLeft, -1, true);
  right_ = arrow(kArrowRight, 1, false);
}

void arrowPageView::addPage(const ui::WidgetPtr& page) {
  if (!pages_ || !page) return;
  pages_->addPage(page);
  // The first page is recorded as already current, so it is not reported later as a turn.
  if (lastPage_ == 0) lastPage_ = 1;
  showArrows();
}

int arrowPageView::getPageCount() const { return pages_ ? static_cast<int>(pages_->getPageCount()) : 0; }

int arrowPageView::getCurPageIndex() const {
  return getPageCount() == 0 ? 0 : static_cast<int>(pages_->getCurrentPageIndex()) + 1;
}

ui::Widget* arrowPageView::getPage(int page) const {
  if (page < 1 || page > getPageCount()) return nullptr;
  return pages_->getPage(static_cast<size_t>(page - 1));
}

void arrowPageView::scrollToPage(int page) {
  if (getPageCount() == 0) return;
  page = std::clamp(page, 1, getPageCount());
  pages_->scrollToPage(static_cast<size_t>(page - 1), 0);
  // The listener may report the same jump too; lastPage_ makes the second report do nothing.
  onTurning();
}

void arrowPageView::turnBy(int step) {
  if (getPageCount() == 0) return;
  const int to = std::clamp(getCurPageIndex() + step, 1, getPageCount());
  if (to != getCurPageIndex()) pages_->scrollToPage(static_cast<size_t>(to - 1));
}

void arrowPageView::onTurning() {
  const int now = getCurPageIndex();
  if (now == lastPage_) return;
  // Stored before the hook runs, so an override that leads back here on the same page returns at
  // once.
  lastPage_ = now;
  turnEvent(now);
}

// An override has to call this one, or the arrows keep the state of the previous page.
void arrowPageView::turnEvent(int /*page*/) { showArrows(); }

void arrowPageView::showArrows() {
  const int cur = getCurPageIndex();
  if (left_) left_->setVisible(cur > 1);
  if (right_) right_->setVisible(cur > 0 && cur < getPageCount());
}

}  // namespace orv::app
