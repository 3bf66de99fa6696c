/*
 * Places pages of the view's size in a row and moves the inner container so that one fills the
 * view: page i shows at x = -i * width. A released drag goes through scrollToPage, which stores
 * the target in turningTo_ and starts a scroll; current_ takes it over in onAutoScrollEnded, just
 * before the listener is told. setCurrentPageIndex bypasses that path. Copies hold child places
 * until getPages resolves them.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

#include "base/Log.h"

namespace orv::engine::ui {

PageView::PageView() { setDirection(Direction::Horizontal); }

void PageView::adoptClonedPages() const {
  if (clonedPagePlaces_.empty()) return;
  const auto& kids = getInnerContainer()->getChildren();
  for (size_t place : clonedPagePlaces_)
    if (place < kids.size())
      if (auto w = std::dynamic_pointer_cast<Widget>(kids[place])) pages_.push_back(w);
  clonedPagePlaces_.clear();
}

const std::vector<WidgetPtr>& PageView::getPages() const {
  adoptClonedPages();
  return pages_;
}

Widget* PageView::getPage(size_t index) const {
  const auto& p = getPages();
  return index < p.size() ? p[index].get() : nullptr;
}

void PageView::addPage(const WidgetPtr& page) { insertPage(page, getPages().size()); }

void PageView::insertPage(const WidgetPtr& page, size_t index) {
  if (!page) return;
  if (page->getParent()) {
    logError("page view %s: page %s already has a parent", getName().c_str(), page->getName().c_str());
    return;
  }
  getPages();
  index = std::min(index, pages_.size());
  pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
  getInnerContainer()->addChild(page);
  // With page 1 shown, inserting at 0 or 1 pushes it to 2, so current_ follows. The size test
  // leaves current_ at 0 for the first page.
  if (pages_.size() > 1 && index <= current_) ++current_;  // the page shown stays shown
  layoutPages();
}

void PageView::removePage(const Widget* page) {
  const auto& p = getPages();
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i].get() == page) {
      removePageAtIndex(i);
      return;
    }
}

void PageView::removePageAtIndex(size_t index) {
  getPages();
  if (index >= pages_.size()) return;
  WidgetPtr page = pages_[index];
  pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
  page->removeFromParent();
  // Removing the current page keeps the index, which then names the next page, unless it was the
  // last: with 3 pages and 2 current, removing 2 leaves current_ at 1.
  if (index < current_ || current_ >= pages_.size()) current_ = current_ > 0 ? current_ - 1 : 0;
  layoutPages();
}

void PageView::removeAllPages() {
  getPages();
  auto old = std::move(pages_);
  pages_.clear();
  for (auto& p : old) p->removeFromParent();
  current_ = 0;
  layoutPages();
}

float PageView::pageX(size_t index) const { return -static_cast<float>(index) * getContentSize().width; }

void PageView::layoutPages() {
  Size view = getContentSize();
  setInnerContainerSize(Size(view.width * static_cast<float>(pages_.size()), view.height));
  for (size_t i = 0; i < pages_.size(); ++i) {
    Widget* page = pages_[i].get();
    page->setContentSize(view);
    Rect bb = page->getBoundingBox();
    page->setPosition(page->getPosition() + (Vec2(view.width * static_cast<float>(i), 0) - bb.origin));
  }
  placeContainerSilently({pageX(current_), 0});
}

void PageView::onSizeChanged() {
  ScrollView::onSizeChanged();
  getPages();
  layoutPages();
}

void PageView::setCurrentPageIndex(size_t index) {
  const auto& p = getPages();
  if (p.empty()) return;
  stopAutoScroll();
  // Otherwise a later onAutoScrollEnded would report the abandoned turn and overwrite current_.
  turningTo_.reset();
  current_ = std::min(index, p.size() - 1);
  moveContainerTo({pageX(current_), 0});
}

void PageView::scrollToPage(size_t index, float seconds) {
  const auto& p = getPages();
  if (p.empty()) return;
  index = std::min(index, p.size() - 1);
  // Set before the scroll starts, because a turn of zero seconds may end inside the call.
  turningTo_ = index;
  startAutoScroll({pageX(index), 0}, seconds, true);
}

void PageView::onDragReleased(bool moved) {
  const auto& p = getPages();
  if (p.empty()) return;
  if (!moved && getInnerContainerPosition() == Vec2(pageX(current_), 0)) return;  // a tap turns nothing
  float w = getContentSize().width;
  float dragged = getInnerContainerPosition().x - pageX(current_);  // > 0: pulled towards the previous page
  size_t target = current_;
  // At width 400 and threshold 0.25 the drag must exceed 100: from page 1 (x -400), a release at
  // -520 gives -120 and turns to page 2. A shorter drag scrolls back to current_.
  if (w > 0 && dragged < -threshold_ * w && current_ + 1 < p.size()) target = current_ + 1;
  else if (w > 0 && dragged > threshold_ * w && current_ > 0) target = current_ - 1;
  scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
  ScrollView::onAutoScrollEnded();
  if (!turningTo_) return;
  current_ = *turningTo_;
  // Cleared before the listener runs, so a scrollToPage made inside it keeps its own target.
  turningTo_.reset();
  if (pageListener_) {
    // The listener may release the view or replace itself; these two copies keep both alive until
    // the call returns.
    auto keep = weak_from_this().lock();
    auto l = pageListener_;
    l(*this, EventType::Turning);
  }
}

void PageView::copyPropertiesTo(Node& copy) const {
  ScrollView::copyPropertiesTo(copy);
  auto& v = static_cast<PageView&>(copy);
  v.current_ = current_;
  v.threshold_ = threshold_;
  const auto& kids = getInnerContainer()->getChildren();
  for (auto& page : getPages())
    for (size_t i = 0; i < kids.size(); ++i)
      if (kids[i] == page) v.clonedPagePlaces_.push_back(i);
}

}  // namespace orv::engine::ui
