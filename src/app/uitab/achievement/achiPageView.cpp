/*
 * Splits one category's achievements into pages and builds their cards one at a time on a timer.
 * Requests enter readyToCreateItemData_ through createOnePageItems, startCreateItem runs the
 * timer, and createOne takes one request per tick until the queue is empty. turnEvent then trims
 * the cards down to the current page. moveOrJump_ holds that trimming back when a drag or a jump
 * has queued the pages.
 */
#include "app/uitab/achievement/achiPageView.h"

namespace orv::app {

using namespace engine;

namespace {

// pageItems returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::shared_ptr<achiItem>> kNoCards;

}  // namespace

std::shared_ptr<achiPageView> achiPageView::create(float width, float height, int category) {
  auto view = make<achiPageView>(category);
  view->build(width, height);
  return view;
}

void achiPageView::build(float width, float height) {
  initView(width, height);
  const std::vector<AchieveRecord> none;
  const auto& records = AchieveM ? AchieveM->getData(category_) : none;
  // Page 1 always; a further page only when one is full and records remain.
  pageDataLst_.emplace_back();
  for (const auto& record : records) {
    // A new page opens when a record finds the last one full: with four a page, 8 records give two
    // pages and 9 give three, the last with one card.
    if (pageDataLst_.back().size() == kPerPage) pageDataLst_.emplace_back();
    pageDataLst_.back().push_back(record);
  }
  std::weak_ptr<achiPageView> self = std::static_pointer_cast<achiPageView>(shared_from_this());
  for (size_t i = 0; i < pageDataLst_.size(); ++i) {
    const int page = static_cast<int>(i) + 1;
    auto node = ui::Layout::create();
    node->setContentSize({width, height});
    // A clear layer over the page: touches go on to the view, and the page
    // learns of them with its number.
    auto touch = ui::Layout::create();
    touch->setContentSize({width, height});
    touch->setTouchEnabled(true);
    touch->setSwallowTouches(false);
    touch->setPropagateTouchEvents(true);
    touch->addTouchEventListener([self, page](ui::Widget&, ui::TouchEventType type) {
      if (auto me = self.lock()) me->onTouchLayoutEvent(page, type);
    });
    node->addChild(touch, 10);
    addPage(node);
    pageContainLst_.push_back(node);
  }
}

const std::vector<std::shared_ptr<achiItem>>& achiPageView::pageItems(int page) const {
  auto it = itemLst_.find(page);
  return it == itemLst_.end() ? kNoCards : it->second;
}

// Slots run from 1 to 4: 1 and 3 form the left column, 1 and 2 the row at three quarters of the
// height. In a view 450 high the rows are centred at 337.5 and 112.5. Each column's centre is half
// a scaled card plus half the gap from the middle, which leaves kColumnGap free between the cards.
Vec2 achiPageView::slotPosition(int slot) const {
  const Size size = getContentSize();
  const float half = (achiItem::kWidth * kCardScale + kColumnGap) / 2;
  const float x = (slot == 1 || slot == 3) ? size.width / 2 - half : size.width / 2 + half;
  const float y = slot <= 2 ? size.height * 3 / 4 : size.height / 4;
  return {x, y};
}

// Erasing the entry matters as much as removing the cards, since turnEvent takes a page without
// one as not built. Requests still waiting for the page are not touched.
void achiPageView::clearPageItemsByIdx(int page) {
  auto it = itemLst_.find(page);
  if (it == itemLst_.end()) return;
  for (auto& card : it->second) card->removeFromParent();
  itemLst_.erase(it);
}

// Clears the page and queues its cards; nothing appears until startCreateItem runs the timer.
void achiPageView::createOnePageItems(int page) {
  if (page < 1 || page > static_cast<int>(pageDataLst_.size())) return;
  clearPageItemsByIdx(page);
  // Requests left from an earlier call go too, or the page would get two cards in one slot.
  std::erase_if(readyToCreateItemData_, [page](const Request& r) { return r.page == page; });
  int slot = 0;
  for (const auto& record : pageDataLst_[static_cast<size_t>(page - 1)])
    readyToCreateItemData_.push_back(Request{page, record, ++slot});
}

void achiPageView::startCreateItem() {
  stopAllActions();
  // A timer already running is replaced, so repeated calls do not add a second one. The queue is
  // kept.
  unschedule(kBuildKey);
  std::weak_ptr<achiPageView> self = std::static_pointer_cast<achiPageView>(shared_from_this());
  schedule(
      [self](float) {
        if (auto me = self.lock()) me->createOne();
      },
      kBuildStep, kBuildKey);
}

void achiPageView::createOne() {
  // The timer ends one tick after the last card: four requests take four ticks and the fifth finds
  // the queue empty. After a drag or jump the flag is just cleared, so cards on other pages
  // survive this point.
  if (readyToCreateItemData_.empty()) {
    unschedule(kBuildKey);
    const bool byMoveOrJump = moveOrJump_;
    moveOrJump_ = false;
    if (!byMoveOrJump) turnEvent(getCurPageIndex());
    return;
  }
  Request r = std::move(readyToCreateItemData_.front());
  readyToCreateItemData_.pop_front();
  auto node = pageContainLst_[static_cast<size_t>(r.page - 1)].lock();
  // The request is already off the queue, so a page that is gone costs one tick and does not hold
  // up the rest.
  if (!node) return;
  // The model's record as it is now: a win broadcast since the pages were
  // cut shows on the cards built after it.
  const AchieveRecord* now = AchieveM ? AchieveM->find(r.record.id()) : nullptr;
  auto card = achiItem::create(now ? *now : r.record);
  card->setRestScale(kCardScale);
  card->setPosition(slotPosition(r.slot));
  node->addChild(card, 1);
  itemLst_[r.page].push_back(std::move(card));
}

void achiPageView::stopCreateItem() {
  readyToCreateItemData_.clear();
  unschedule(kBuildKey);
  stopAllActions();
}

void achiPageView::scrollToPage(int page) {
  arrowPageView::scrollToPage(page);
  // Whatever was still queued is dropped in favour of the current page, whose number is read after
  // the base class has scrolled.
  stopCreateItem();
  if (!shown()) return;  // a hidden view keeps no cards
  moveOrJump_ = true;
  createOnePageItems(getCurPageIndex());
  startCreateItem();
}

void achiPageView::turnEvent(int page) {
  arrowPageView::turnEvent(page);
  const bool hidden = !shown();
  // A hidden view loses all its cards; a shown one keeps those of the page turned to.
  for (int p = 1; p <= static_cast<int>(pageDataLst_.size()); ++p)
    if (hidden || p != page) clearPageItemsByIdx(p);
  if (hidden || page < 1 || page > static_cast<int>(pageDataLst_.size())) return;
  // A page without achievements has nothing to build.
  if (pageItems(page).empty() && !pageDataLst_[static_cast<size_t>(page - 1)].empty()) {
    createOnePageItems(page);
    startCreateItem();
  }
}

void achiPageView::onTouchLayoutEvent(int page, ui::TouchEventType type) {
  switch (type) {
    case ui::TouchEventType::Began:
    case ui::TouchEventType::Ended:
    case ui::TouchEventType::Canceled:
      moveOrJump_ = false;
      return;
    case ui::TouchEventType::Moved:
      break;
  }
  // Further moves are ignored while the flag stands, as each would empty the queue and start the
  // building over.
  if (moveOrJump_) return;
  moveOrJump_ = true;
  stopCreateItem();
  const int pages = static_cast<int>(pageDataLst_.size());
  // Pages nearest to the touched one come first, as a drag reaches them first. With 5 pages and a
  // drag on page 2 the order is 1, 3, 4, 5; the touched page itself is not queued.
  for (int d = 1; d < pages; ++d)
    for (int p : {page - d, page + d})
      if (p >= 1 && p <= pages) createOnePageItems(p);
  startCreateItem();
}

void achiPageView::setShown(bool shown) {
  setEnabled(shown);
  setVisible(shown);
  // The views of all categories share one area of the background, so the shown one is raised above
  // the hidden ones.
  setLocalZOrder(shown ? 2 : 1);
}

}  // namespace orv::app
