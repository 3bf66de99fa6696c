/*
 * Fills one tab of the activity screen with rows, tracks the selected one and takes rows out as
 * their activities end. Rows are held twice, in items_ for the logic and in the list view for
 * display, so additions and removals must touch both in the same order. A click goes through
 * onItemClick to the controller, which is held weakly. The time updates bring the rows their state
 * text and also drive the removals.
 */
#include "app/uitab/activity/ActivityMenuMain.h"

#include <algorithm>

#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/UIActivityController.h"
#include "base/Log.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activityUi {

using namespace engine;

// Building waits until a shared pointer owns the menu, because weak_from_this would give an empty
// pointer inside the constructor and the listeners would never find the menu.
std::shared_ptr<ActivityMenuMain> ActivityMenuMain::create(const std::shared_ptr<UIActivityController>& controller) {
  auto menu = std::make_shared<ActivityMenuMain>(controller);
  if (controller) menu->build(*controller);
  return menu;
}

ActivityMenuMain::ActivityMenuMain(std::weak_ptr<UIActivityController> controller)
    : controller_(std::move(controller)) {}

// The first match decides. A discount type appears on no tab unless the reward or recharge set
// also holds it, and a type in none of the sets falls to the normal tab.
bool ActivityMenuMain::listsOnTab(int64_t type, std::string_view tab) {
  const ActivityClassRow* row = ActivityClassProp::row(type);
  if (row && row->neverListed) return false;
  if (ActivityModel::inRewardSet(type)) return tab == UIActivityController::kTabReward;
  if (ActivityModel::inRechargeSet(type)) return tab == UIActivityController::kTabRecharge;
  if (ActivityModel::inDiscountSet(type)) return false;
  return tab == UIActivityController::kTabNormal;
}

void ActivityMenuMain::build(UIActivityController& controller) {
  ui::Widget* root = controller.uiWidget();
  ui::Widget* area = root ? ui::seekWidgetByName(root, kPageViewName) : nullptr;
  // Returning here leaves list_ null, which is why the later methods test it.
  if (!area) {
    logError("activity list: the layout has no %s; the list stays empty", kPageViewName);
    return;
  }
  if (ui::Widget* up = ui::seekWidgetByName(root, kUpName)) upHint_ = up->ptr();
  if (ui::Widget* down = ui::seekWidgetByName(root, kDownName)) downHint_ = down->ptr();

  const Size size = area->getContentSize();
  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setBounceEnabled(true);
  list_->setItemsMargin(kItemsMargin);
  list_->setContentSize(size);
  list_->setAnchorPoint({0, 0});
  list_->setPosition({0, 0});
  std::weak_ptr<ActivityMenuMain> self = weak_from_this();
  list_->addEventListener([self](ui::ScrollView&, ui::ScrollView::EventType) {
    if (auto me = self.lock()) me->refreshHints();
  });
  area->addChild(list_);

  if (ActivityM) {
    const std::string& tab = controller.showActType();
    const int64_t now = ActivityM->getSystemTimes();
    // Activity indexes run from 1 up to and including the total.
    for (int i = 1; i <= ActivityM->getActTotalNum(); ++i) {
      const int64_t type = ActivityM->getActivityTypeByIdx(i);
      const ActivityObjBase* obj = ActivityM->getDataObjByActivityType(type);
      if (!obj || getItemByActType(type) || !listsOnTab(type, tab) || obj->checkActivityHasAllReceived()) continue;
      add(type, size.width);
      // The end test belongs to the row, so the row is added first and taken back if its activity
      // is over. It is the last one in both containers, so they stay in step.
      if (items_.back()->hasEnded(now)) {
        list_->removeLastItem();
        items_.pop_back();
      }
    }
  }
  list_->refreshView();
  list_->jumpToTop();
  markFirst();
  refreshHints();
}

void ActivityMenuMain::add(int64_t type, float width) {
  auto entry = ActivityMenuItem::create(type, width);
  std::weak_ptr<ActivityMenuMain> self = weak_from_this();
  // The row owns this listener, so a strong pointer to itself would keep it from ever being freed.
  std::weak_ptr<ActivityMenuItem> weakEntry = entry;
  entry->addClickEventListener([self, weakEntry](ui::Widget&) {
    auto me = self.lock();
    auto e = weakEntry.lock();
    if (me && e) me->onItemClick(*e);
  });
  items_.push_back(entry);
  list_->pushBackCustomItem(entry);
}

void ActivityMenuMain::markFirst() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->setFirst(i == 0);
}

void ActivityMenuMain::showFirstItme() {
  if (!items_.empty()) onItemClick(*items_.front());
}

// Selecting one row deselects the others, which makes them touchable again. The controller is
// called last, when the list already shows the new selection.
void ActivityMenuMain::onItemClick(ActivityMenuItem& entry) {
  for (const auto& e : items_) e->setSelected(e.get() == &entry);
  selected_ = std::static_pointer_cast<ActivityMenuItem>(entry.ptr());
  if (auto c = controller_.lock()) c->onSelectedOneActivity(entry);
}

ActivityMenuItem* ActivityMenuMain::getItemByActType(int64_t type) const {
  for (const auto& e : items_)
    if (e->getActType() == type) return e.get();
  return nullptr;
}

ActivityMenuItem* ActivityMenuMain::selected() const { return selected_.lock().get(); }

std::vector<int64_t> ActivityMenuMain::listedTypes() const {
  std::vector<int64_t> out;
  for (const auto& e : items_) out.push_back(e->getActType());
  return out;
}

void ActivityMenuMain::doSetCurSeconds(int64_t seconds) {
  if (!list_) return;
  bool droppedSelected = false, dropped = false;
  // Walks from the back so that erasing does not disturb the indexes still to come: with rows 1
  // and 2 of four ended, 2 goes first and 1 is still in its place.
  for (size_t i = items_.size(); i-- > 0;) {
    ActivityMenuItem& e = *items_[i];
    if (!e.hasEnded(seconds)) {
      e.refreshState(seconds);
      continue;
    }
    logInfo("activity list: type %lld has ended and leaves the list", static_cast<long long>(e.getActType()));
    // Read before the erase below, which may release the row that e refers to.
    droppedSelected = droppedSelected || e.isSelected();
    if (auto at = list_->getIndex(&e)) list_->removeItem(*at);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    dropped = true;
  }
  if (!dropped) return;
  list_->refreshView();
  markFirst();
  refreshHints();
  // A selection that survives is left alone, so its panel is not rebuilt.
  if (!droppedSelected) return;
  selected_.reset();
  // Nothing left to select: the ended activity's panel goes too.
  if (items_.empty()) {
    if (auto c = controller_.lock()) c->clearSelection();
    return;
  }
  // Goes the same way as a click, so the first remaining activity also gets its panel.
  showFirstItme();
}

void ActivityMenuMain::doUpdateMarker() {
  for (const auto& e : items_) {
    const ActivityObjBase* obj = e->getActDataObj();
    // A row whose activity has vanished loses its marker.
    e->setMarker(obj && obj->getNeedMarker());
  }
}

void ActivityMenuMain::onExit() {
  items_.clear();
  selected_.reset();
  // The list view may outlive this call in the layout, so its scroll events are cut off here.
  if (list_) list_->addEventListener(nullptr);
}

bool ActivityMenuMain::upHintShown() const {
  auto n = upHint_.lock();
  return n && n->isVisible();
}

bool ActivityMenuMain::downHintShown() const {
  auto n = downHint_.lock();
  return n && n->isVisible();
}

// Each arrow shows only while there is more to scroll to on its side; without a list both are
// hidden.
void ActivityMenuMain::refreshHints() {
  const bool up = list_ && !list_->isAtTop();
  const bool down = list_ && !list_->isAtBottom();
  if (auto n = upHint_.lock()) n->setVisible(up);
  if (auto n = downHint_.lock()) n->setVisible(down);
}

}  // namespace orv::app::activityUi
