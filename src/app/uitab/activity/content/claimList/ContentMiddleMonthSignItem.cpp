/*
 * Builds claim rows and lets the owning panel swap the activity object inside a row's data before
 * the row asks that object for the state of its own index.
 */
#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app::activityUi {

std::shared_ptr<ContentMiddleMonthSignItem> ContentMiddleMonthSignItem::create(ActRowParams param) {
  auto row = engine::make<ContentMiddleMonthSignItem>(std::move(param));
  row->init();
  return row;
}

void ContentMiddleMonthSignItem::setActDataObj(ActivityObjBase* obj) {
  // A row without data has nowhere to keep the pointer, so the call is dropped.
  if (itemData_) itemData_->actDataObj = obj;
}

void ContentMiddleMonthSignItem::setItemReceivedType() {
  const ActivityObjBase* obj = itemData_ ? itemData_->actDataObj : nullptr;
  if (!obj) return;
  // A row the object did not classify reads as not reached.
  setReceivedType(obj->getCanReceiveTypeByIdx(getIdx()));
}

}  // namespace orv::app::activityUi
