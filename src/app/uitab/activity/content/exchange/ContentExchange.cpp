#include "app/uitab/activity/content/exchange/ContentExchange.h"

#include <algorithm>

#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/exchange/ContentExchangeItem.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

ActivityObjExchange* ContentExchange::exchangeObj() const { return dynamic_cast<ActivityObjExchange*>(actDataObj()); }

void ContentExchange::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  if (!actDataObj()) return;
  ActivityObjExchange* obj = exchangeObj();
  if (!obj) {
    logError("goods exchange panel: type %lld has no exchange object; no rows shown",
             static_cast<long long>(activityType()));
    return;
  }
  // Seen once, the activity asks for no red dot again; the recount posts
  // the marker event, so the activity list drops the dot at once.
  obj->setIsItemOnClick(true);
  if (ActivityM) ActivityM->doUpdateHasMarker();
  createItems();
}

void ContentExchange::createItems() {
  ActivityObjExchange* obj = exchangeObj();
  if (!obj || !listView_ || !rows_.empty()) return;
  std::vector<const ActivityDataRow*> data;
  for (const auto& row : obj->getData()) data.push_back(&row);
  std::stable_sort(data.begin(), data.end(), [](const auto* a, const auto* b) { return a->Idx < b->Idx; });
  // The rows reach the object through the panel, which lets go of it once
  // the manager drops it.
  std::weak_ptr<Node> self = shared_from_this();
  ContentExchangeItem::ObjSource source = [self]() -> ActivityObjExchange* {
    auto panel = std::static_pointer_cast<ContentExchange>(self.lock());
    return panel ? panel->exchangeObj() : nullptr;
  };
  for (const ActivityDataRow* d : data) {
    ActRowParams p;
    p.idx = static_cast<int>(std::clamp<int64_t>(d->Idx, 1, INT32_MAX));
    p.showW = listView_->getContentSize().width;
    p.encPlace = "left";
    auto row = ContentExchangeItem::create(p);
    row->setUic(screen());
    row->setActDataObj(source);
    row->setExchangeData(*d);
    rows_.push_back(row);
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void ContentExchange::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  standardCountDownEnd();
}

}  // namespace orv::app::activityUi
