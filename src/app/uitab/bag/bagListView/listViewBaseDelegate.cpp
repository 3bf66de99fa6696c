/*
 * Turns tab choices and bag changes into a freshly built grid of item icons. An event leads to
 * refreshLstView, which stores the tabs, gets the sorted entries and passes them to a new loader;
 * the loader calls createItemUI back for its icons. The names of the events listened to are
 * collected in events_, so that rmListen can undo them all. The list view is held weakly, and
 * without it no loader is made.
 */
#include "app/uitab/bag/bagListView/listViewBaseDelegate.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/bag/bagListView/sortGoods.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

// Gives nothing for a null or non-object payload, a missing field or a value that is not an
// integer, so callers need no checks of their own.
std::optional<int64_t> intField(const EventData* p, const char* name) {
  if (!p || !p->is_object()) return std::nullopt;
  auto it = p->find(name);
  return it == p->end() ? std::nullopt : platform::intValue(*it);
}

}  // namespace

listViewBaseDelegate::listViewBaseDelegate(int sortType) : sortType_(sortType) {}

// In a destructor this call reaches this class's rmListen, not an override in a derived class.
listViewBaseDelegate::~listViewBaseDelegate() { rmListen(); }

std::string listViewBaseDelegate::key() const { return ListenerKey::object(this).text(); }

void listViewBaseDelegate::listenRebuild(std::string_view name) {
  if (!ObjNotificationM) return;
  std::weak_ptr<listViewBaseDelegate> self = weak_from_this();
  ObjNotificationM->addEventListener(
      name,
      [self](EventData*) {
        // The tabs are read when the event arrives: after a choice of (3, 1), a sale rebuilds (3,
        // 1).
        if (auto me = self.lock()) me->refreshLstView(me->rigType_, me->topType_);
      },
      ListenerKey(key()));
  events_.emplace_back(name);
}

void listViewBaseDelegate::listenBaseNotification() {
  // A second call while listening would register the same events again; after rmListen a new call
  // is allowed.
  if (!ObjNotificationM || listening_) return;
  listening_ = true;
  std::weak_ptr<listViewBaseDelegate> self = weak_from_this();
  listenRebuild(BAG_ADD_GOODS);
  listenRebuild(BAG_SELL);
  ObjNotificationM->addEventListener(
      BAG_TOP_CHECKBOX,
      [self](EventData* p) {
        auto me = self.lock();
        auto rig = intField(p, "rig"), top = intField(p, "top");
        // A choice lacking either number is ignored and the current list stays.
        if (me && rig && top) me->refreshLstView(static_cast<int>(*rig), static_cast<int>(*top));
      },
      ListenerKey(key()));
  events_.emplace_back(BAG_TOP_CHECKBOX);
  ObjNotificationM->addEventListener(
      BAG_EXIT,
      [self](EventData* p) {
        // The locked pointer keeps the delegate alive while onExitEvent may remove this very
        // listener. A missing type counts as 0.
        if (auto me = self.lock()) me->onExitEvent(static_cast<int>(intField(p, "type").value_or(0)));
      },
      ListenerKey(key()));
  events_.emplace_back(BAG_EXIT);
}

// Clearing the names makes a second call harmless, such as the destructor's after BAG_EXIT.
void listViewBaseDelegate::rmListen() {
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    for (const auto& name : events_) bus->removeEventListener(name, ListenerKey(key()));
  events_.clear();
  listening_ = false;
}

void listViewBaseDelegate::onExitEvent(int type) {
  if (asyn_) asyn_->removeEvent();
  if (type == sortType_) rmListen();
}

void listViewBaseDelegate::refreshLstView(int rig, int top) {
  // Before the first tab choice there is no category to list.
  if (rig == 0 || top == 0) return;
  rigType_ = rig;
  topType_ = top;
  refreshLstViewItem(sortGoods::getSortLstByType(rig, top, sortType_));
}

void listViewBaseDelegate::refreshLstViewItem(std::vector<BagEntry> list) {
  // Cleared before the loader starts, because createItemUI fills the map again for the new build.
  iconMap_.clear();
  // Read now, since the next line moves the list away.
  const bool empty = list.empty();
  doAnsyn(std::move(list));
  showEmptyLine(empty);
}

void listViewBaseDelegate::showEmptyLine(bool empty) {
  // The note stands over the list rather than in it: the list's rows are
  // rebuilt by pages, and the line must stay in its middle whatever the list
  // scrolled to.
  auto view = view_.lock();
  if (view && hasEmptyText_) emptyNote_.show(*view, empty);
}

// Replaces the loader. The old one is detached even when the view is gone, so it stops reacting to
// scrolling. The first page holds 4 by 5 icons; four cells of 80 with three gaps of 20 span 380
// points, against 356 with the default gap of 12.
void listViewBaseDelegate::doAnsyn(std::vector<BagEntry> list) {
  auto view = view_.lock();
  if (asyn_) asyn_->removeEvent();
  if (!view) return;
  std::weak_ptr<listViewBaseDelegate> self = weak_from_this();
  ListViewGrid::Options o;
  o.itemW = kCell;
  o.itemH = kCell;
  o.xNum = kColumns;
  o.yNum = kFirstRows;
  o.spaceX = gap_;
  o.spaceY = gap_;
  asyn_ = ListViewDoAsyn<BagEntry>::create(
      view, std::move(list),
      [](const BagEntry& e) { return std::to_string(e.obj ? e.obj->getIconDestID() : 0); },
      [](const BagEntry& e) { return e.obj ? e.obj->getIconPath() : std::string(); },
      [self](const BagEntry& e) -> NodePtr {
        auto me = self.lock();
        return me ? me->createItemUI(e) : nullptr;
      },
      o);
}

// Makes one icon and wires its tap. Entries without an item, or a delegate without an icon maker,
// give null. The map holds icons weakly, so it never keeps a dropped one alive.
std::shared_ptr<ui::Widget> listViewBaseDelegate::createItemUI(const BagEntry& entry) {
  if (!iconClass_.make || !entry.obj) return nullptr;
  const int64_t id = entry.obj->getId();
  auto icon = iconClass_.make(id);
  if (!icon) return nullptr;
  icon->setPosition(kIconInset, 0);
  icon->setTouchEnabled(true);
  iconMap_[id] = icon;
  if (iconClass_.setListViewDelegate) iconClass_.setListViewDelegate(*icon, *this);
  if (newIcon_) newIcon_(*icon);

  std::weak_ptr<listViewBaseDelegate> self = weak_from_this();
  std::weak_ptr<ui::Widget> weakIcon = icon;
  icon->addTouchEventListener([self, weakIcon](ui::Widget&, ui::TouchEventType phase) {
    auto me = self.lock();
    auto ic = weakIcon.lock();
    if (!me || !ic || phase != ui::TouchEventType::Ended) return;
    // The id is copied out of the icon, so the posted click does not depend on the icon still
    // existing.
    const int64_t goodsId = me->iconClass_.idOf ? me->iconClass_.idOf(*ic) : 0;
    auto post = [goodsId] {
      if (ObjNotificationM) ObjNotificationM->postEvent(BAG_GOODS_ICON_CLICK, EventData{{"obj", goodsId}, {"icon", goodsId}});
    };
    // The icon class receives the post as a callback and decides when to run it; clickIcon_
    // follows as soon as selectAction returns.
    if (me->iconClass_.selectAction) me->iconClass_.selectAction(*ic, post);
    else post();
    if (me->clickIcon_) me->clickIcon_(*ic);
  });

  // Only the first icon this delegate ever builds is offered to the guide, as rebuilds do not
  // reset the flag. The guide's handler posts the same click with that icon's id and reports true
  // only for a finished touch.
  if (!guideRegistered_) {
    guideRegistered_ = true;
    firstIcon_ = icon;
    if (GuideM) {
      GuideM->regGuidNodeClickEvent(icon, kGuideName, [id](Node&, ui::TouchEventType phase, int) {
        if (phase != ui::TouchEventType::Ended) return false;
        if (ObjNotificationM) ObjNotificationM->postEvent(BAG_GOODS_ICON_CLICK, EventData{{"obj", id}, {"icon", id}});
        return true;
      });
    }
  }
  return icon;
}

void listViewBaseDelegate::pushNilLayout() {
  auto view = view_.lock();
  if (!view) return;
  auto cell = ui::Layout::create();
  const Size s = view->getContentSize();
  cell->setContentSize(s);
  auto picture = ui::ImageView::create(kEmptyPicture);
  picture->setPosition(s.width / 2, s.height / 2 + 25);
  cell->addChild(picture);
  view->pushBackCustomItem(cell);
}

// Null when the item has no icon yet or its icon was dropped. The raw pointer shares no ownership,
// so it should not be stored.
ui::Widget* listViewBaseDelegate::icon(int64_t goodsId) const {
  auto it = iconMap_.find(goodsId);
  return it == iconMap_.end() ? nullptr : it->second.lock().get();
}

std::vector<int64_t> listViewBaseDelegate::listedIds() const {
  std::vector<int64_t> out;
  if (!asyn_) return out;
  // Entries without an item are listed as 0, which keeps positions in step with the loader's data.
  for (const BagEntry& e : asyn_->listData()) out.push_back(e.obj ? e.obj->getId() : 0);
  return out;
}

}  // namespace orv::app
