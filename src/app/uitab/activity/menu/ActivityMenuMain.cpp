/*
 * Fills a vertical list with the activities that belong to the controller's tab and keeps it
 * current. The rows live both in itemArr_ and in listView_, in the same order, so adding or
 * removing one has to touch both. A click goes through onItemClick(), which repaints the rows and
 * then tells the controller; doSetCurSeconds() drops ended rows and moves the selection through
 * that same method. The scroll hints belong to the surrounding layout, are held weakly, and stay
 * hidden until armHints() connects them to the list.
 */
#include "app/uitab/activity/menu/ActivityMenuMain.h"

#include <algorithm>
#include <array>

#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/UIActivityController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// Shown by entries of their own elsewhere: first recharge, the fund share,
// the hero draw and the money tree.
constexpr std::array<int64_t, 4> kMenuNeverListed{24, 46, 54, 61};

// A null widget gives an empty handle, which the hint methods later treat as no hint.
std::weak_ptr<Node> menuHintHandle(ui::Widget* w) {
  if (!w) return {};
  return w->ptr();
}

}  // namespace

std::shared_ptr<ActivityMenuMain> ActivityMenuMain::create(const std::shared_ptr<UIActivityController>& controller) {
  auto menu = std::make_shared<ActivityMenuMain>(controller);
  // The build cannot move into the constructor: weak_from_this() is empty until a shared_ptr owns
  // the menu, and the row clicks and the timer would then do nothing.
  if (controller) menu->build(*controller);
  return menu;
}

ActivityMenuMain::ActivityMenuMain(std::weak_ptr<UIActivityController> controller)
    : fromClass_(std::move(controller)) {}

ActivityMenuMain::~ActivityMenuMain() {
  // The list node may outlive the menu in the layout, so its pending timer is cancelled here.
  if (listView_) listView_->unschedule(kArmHintsKey);
}

bool ActivityMenuMain::listsOnTab(int64_t type, std::string_view tab) {
  if (std::find(kMenuNeverListed.begin(), kMenuNeverListed.end(), type) != kMenuNeverListed.end()) return false;
  if (tab == UIActivityController::kTabReward) return ActivityModel::inRewardSet(type);
  if (tab == UIActivityController::kTabRecharge) return ActivityModel::inRechargeSet(type);
  // The normal tab takes what the three sets leave over. A type found only in the discount set
  // therefore appears on none of these tabs, and an unknown tab name lists nothing.
  if (tab == UIActivityController::kTabNormal)
    return !ActivityModel::inRewardSet(type) && !ActivityModel::inRechargeSet(type) &&
           !ActivityModel::inDiscountSet(type);
  return false;
}

void ActivityMenuMain::build(UIActivityController& controller) {
  ui::Widget* root = controller.uiWidget();
  ui::Widget* area = root ? ui::seekWidgetByName(root, kPageViewName) : nullptr;
  if (root) {
    imgUp_ = menuHintHandle(ui::seekWidgetByName(root, kUpName));
    imgDown_ = menuHintHandle(ui::seekWidgetByName(root, kDownName));
  }
  // The hints are hidden before the area is checked, so a layout without a list area does not show
  // arrows for a list that is missing.
  hiddenAction(imgUp_.lock().get());
  hiddenAction(imgDown_.lock().get());
  // On this way out listView_ stays null and itemArr_ empty, a state the other methods have to
  // cope with.
  if (!area) {
    logError("activity list: the layout has no %s; the list stays empty", kPageViewName);
    return;
  }

  const Size size = area->getContentSize();
  listView_ = ui::ListView::create();
  listView_->setDirection(ui::ScrollView::Direction::Vertical);
  listView_->setBounceEnabled(true);
  listView_->setItemsMargin(kItemsMargin);
  listView_->setContentSize(size);
  listView_->setAnchorPoint({0, 0});
  listView_->setPosition({0, 0});
  area->addChild(listView_);

  if (ActivityM) {
    const std::string& tab = controller.showActType();
    // One reading of the clock serves the whole loop, so all candidates are judged at the same
    // moment.
    const int64_t now = ActivityM->getSystemTimes();
    for (int i = 1; i <= ActivityM->getActTotalNum(); ++i) {
      const int64_t type = ActivityM->getActivityTypeByIdx(i);
      const ActivityObjBase* obj = ActivityM->getDataObjByActivityType(type);
      // A type gets one row at most, since later lookups by type return the first match.
      // Activities with all rewards received are left out here only; checkRemoveItem() looks at
      // the end time alone, so a row finished while on display stays.
      if (!obj || getItemByActType(type) || !listsOnTab(type, tab) || obj->checkActivityHasAllReceived()) continue;
      // The display order was taken earlier; one that ended since is not listed.
      if (activityHasEnded(obj, now)) continue;
      if (obj->getData().empty())
        logError("activity list: type %lld has no rows; it is listed without a title", static_cast<long long>(type));
      addRow(type, size.width);
    }
  }
  // The rows are laid out before the jump, because where the top lies depends on the inner
  // container's height.
  listView_->refreshView();
  listView_->jumpToTop();

  // The hints wait until the list has settled. The timer belongs to the list
  // node and holds the menu weakly.
  std::weak_ptr<ActivityMenuMain> self = weak_from_this();
  listView_->scheduleOnce(
      [self](float) {
        if (auto me = self.lock()) me->armHints();
      },
      kArmHintsDelay, kArmHintsKey);
}

void ActivityMenuMain::addRow(int64_t type, float width) {
  ActivityMenuItemParams p;
  // Numbers count listed rows and not manager indices, so the first row shown is 1 even if earlier
  // types were skipped. They are not renewed when a row leaves.
  p.idx = static_cast<int>(itemArr_.size()) + 1;
  p.actType = type;
  p.lvWidth = width;
  auto row = ActivityMenuItem::create(p);
  std::weak_ptr<ActivityMenuMain> self = weak_from_this();
  row->setClickEvent([self](ActivityMenuItem& clicked) {
    if (auto me = self.lock()) me->onItemClick(clicked);
  });
  itemArr_.push_back(row);
  listView_->pushBackCustomItem(row);
}

void ActivityMenuMain::armHints() {
  // The flag keeps the listener from being added twice, and it tells doSetCurSeconds() whether the
  // hints may be touched yet.
  if (!listView_ || armed_) return;
  armed_ = true;
  std::weak_ptr<ActivityMenuMain> self = weak_from_this();
  listView_->addEventListener([self](ui::ScrollView&, ui::ScrollView::EventType) {
    if (auto me = self.lock()) me->onListViewScroll(me->scrollPercent());
  });
  // The list has not been scrolled unless the player already dragged it.
  onListViewScroll(scrollPercent());
}

void ActivityMenuMain::showFirstItme() {
  if (itemArr_.empty()) return;
  itemArr_.front()->setItemSize(true);
  // Going through the click path marks the row and informs the controller just as a tap would; a
  // row already selected changes nothing.
  onItemClick(*itemArr_.front());
}

void ActivityMenuMain::onItemClick(ActivityMenuItem& row) {
  const bool listed =
      std::any_of(itemArr_.begin(), itemArr_.end(), [&](const ActivityMenuItemPtr& r) { return r.get() == &row; });
  if (!listed) {
    logInfo("activity list: a row of type %lld that left the list was clicked",
            static_cast<long long>(row.getActivityType()));
    return;
  }
  // A repeated choice stops here, so the controller is not told again about the activity it
  // already shows.
  if (row.getIsSelected()) return;
  // Setting all rows in one pass leaves exactly one selected. It happens before the controller is
  // told, so selected() already returns the new row during that call.
  for (const auto& r : itemArr_) r->setBg(r.get() == &row ? ActivityMenuItem::kSelected : ActivityMenuItem::kNormal);
  if (auto c = fromClass_.lock()) c->onSelectedOneActivity(row);
}

ActivityMenuItem* ActivityMenuMain::getItemByActType(int64_t type) const {
  for (const auto& r : itemArr_)
    if (r->getActivityType() == type) return r.get();
  return nullptr;
}

ActivityMenuItem* ActivityMenuMain::selected() const {
  for (const auto& r : itemArr_)
    if (r->getIsSelected()) return r.get();
  return nullptr;
}

std::vector<int64_t> ActivityMenuMain::listedTypes() const {
  std::vector<int64_t> out;
  out.reserve(itemArr_.size());
  for (const auto& r : itemArr_) out.push_back(r->getActivityType());
  return out;
}

void ActivityMenuMain::checkReadyActiveAct() {
  for (const auto& r : itemArr_) r->checkReadyActiveAct();
}

int ActivityMenuMain::checkRemoveItem(size_t position, int64_t now) {
  // Positions count from 1, and running past the last row is the normal signal that ends the loop
  // in doSetCurSeconds().
  if (position < 1 || position > itemArr_.size()) return kNoRow;
  // This copy keeps the row alive after it is erased from itemArr_, as the list lookup and the
  // selection flag still need it.
  ActivityMenuItemPtr row = itemArr_[position - 1];
  const ActivityObjBase* obj = row->getActDataObj();
  row->setIsNew(obj && obj->getIsNew());
  if (!activityHasEnded(obj, now)) return kKept;
  logInfo("activity list: type %lld has ended and leaves the list", static_cast<long long>(row->getActivityType()));
  const bool wasSelected = row->getIsSelected();
  itemArr_.erase(itemArr_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  if (listView_)
    if (auto at = listView_->getIndex(row.get())) listView_->removeItem(*at);
  return wasSelected ? kRemovedSelected : kRemoved;
}

void ActivityMenuMain::doSetCurSeconds(int64_t now) {
  checkReadyActiveAct();
  bool removed = false, removedSelected = false;
  // The position advances only past a kept row, since after a removal the next row slides into the
  // same place. With A, B and C where B has ended, position 1 is kept, 2 is removed, 2 is now C
  // and kept, and 3 finds no row.
  for (size_t position = 1;;) {
    const int code = checkRemoveItem(position, now);
    if (code == kNoRow) break;
    if (code == kKept) {
      ++position;
      continue;
    }
    removed = true;
    removedSelected = removedSelected || code == kRemovedSelected;
  }
  if (!removed) return;
  // If the first row left, its successor has to take over the extra height, so the heights are set
  // before the list is laid out again.
  for (size_t i = 0; i < itemArr_.size(); ++i) itemArr_[i]->setItemSize(i == 0);
  if (listView_) listView_->refreshView();
  // A shorter list may no longer need a hint, or a different one.
  if (armed_) onListViewScroll(scrollPercent());
  if (!removedSelected) return;
  if (!itemArr_.empty()) {
    // The selected row is gone, so none of the remaining ones is marked and the click is not cut
    // short as a repeat.
    onItemClick(*itemArr_.front());
    return;
  }
  // Nothing left to select: the ended activity's panel goes too.
  if (auto c = fromClass_.lock()) c->clearSelection();
}

void ActivityMenuMain::doUpdateMarker() {
  for (const auto& r : itemArr_) r->doUpdateMarker();
}

float ActivityMenuMain::scrollPercent() const {
  if (!listView_) return 0;
  const float range = listView_->getInnerContainerSize().height - listView_->getContentSize().height;
  // Content that fits the view has nothing to scroll and reports 0, which also avoids dividing by
  // zero.
  if (range <= 0) return 0;
  // At the top the container stands at -range, at the bottom at 0.
  const float y = listView_->getInnerContainerPosition().y;
  // With content 1000 high in a view of 400 the range is 600: y -600 gives 0, -300 gives 50 and 0
  // gives 100. The result is not clamped, so a bounce past an end yields values such as -10 or
  // 110.
  return (y + range) * 100 / range;
}

void ActivityMenuMain::onListViewScroll(float percent) {
  Node* up = imgUp_.lock().get();
  Node* down = imgDown_.lock().get();
  const bool scrolls = listView_ && listView_->getInnerContainerSize().height > listView_->getContentSize().height;
  // Content that fits hides both hints. Otherwise each end hides the hint pointing past it, and
  // the open comparisons below keep that true while the list bounces beyond 0 or 100.
  if (!scrolls) {
    hiddenAction(up);
    hiddenAction(down);
  } else if (percent <= 0) {
    hiddenAction(up);
    showAction(down);
  } else if (percent >= 100) {
    showAction(up);
    hiddenAction(down);
  } else {
    showAction(up);
    showAction(down);
  }
}

void ActivityMenuMain::showAction(Node* hint) {
  if (!hint) return;
  hint->setVisible(true);
  // Scroll events arrive in quick succession, and a blink already running is left alone, as
  // restarting it each time would hold the fade at its beginning.
  if (hint->getActionByTag(kBlinkTag)) return;
  auto blink = RepeatForever::create(Sequence::create(FadeIn::create(kBlinkHalf), FadeOut::create(kBlinkHalf)));
  blink->setTag(kBlinkTag);
  hint->runAction(std::move(blink));
}

void ActivityMenuMain::hiddenAction(Node* hint) {
  if (!hint) return;
  // Stopping by tag ends just the blink and leaves any other action of the node running. The
  // opacity goes to 0 so that the next blink fades in from nothing.
  hint->stopAllActionsByTag(kBlinkTag);
  hint->setVisible(false);
  hint->setOpacity(0);
}

bool ActivityMenuMain::upHintShown() const {
  auto n = imgUp_.lock();
  return n && n->isVisible();
}

bool ActivityMenuMain::downHintShown() const {
  auto n = imgDown_.lock();
  return n && n->isVisible();
}

bool ActivityMenuMain::hintBlinking(bool up) const {
  auto n = (up ? imgUp_ : imgDown_).lock();
  return n && static_cast<bool>(n->getActionByTag(kBlinkTag));
}

void ActivityMenuMain::checkSelItemCanSee(const ActivityMenuItem& row) {
  // A row that has left the list has no place to scroll to.
  if (!listView_ || !listView_->getIndex(&row)) return;
  const float view = listView_->getContentSize().height;
  const float range = listView_->getInnerContainerSize().height - view;
  if (range <= 0) return;
  const float percent = scrollPercent();
  if (percent > 100 || percent < -100) return;
  const Rect box = row.getBoundingBox();
  // Adding the container's offset turns the row's position inside the content into one inside the
  // view, where 0 is the lower edge.
  const float bottom = listView_->getInnerContainerPosition().y + box.origin.y;
  const float top = bottom + box.size.height;
  float overshoot = 0;
  if (bottom < 0) overshoot = -bottom;          // below the view: the content moves up
  else if (top > view) overshoot = view - top;  // above it: the content moves down
  else return;
  // The distance is converted to a share of the range. With a view of 400, a range of 600 and 50
  // percent scrolled, a row reaching 40 below the view moves the list to 50 + 100 * 40 / 600,
  // about 56.7, which brings its lower edge to 0.
  listView_->jumpToPercentVertical(percent + 100 * overshoot / range);
}

void ActivityMenuMain::onExit() {
  if (listView_) {
    // The timer and the listener are taken off while the list is still at hand, since the layout
    // may keep the node after this menu lets go of it. Clearing armed_ and both row holders
    // returns the menu to its unbuilt state.
    listView_->unschedule(kArmHintsKey);
    listView_->addEventListener(nullptr);
  }
  hiddenAction(imgUp_.lock().get());
  hiddenAction(imgDown_.lock().get());
  armed_ = false;
  itemArr_.clear();
  listView_.reset();
}

}  // namespace orv::app::activityUi
