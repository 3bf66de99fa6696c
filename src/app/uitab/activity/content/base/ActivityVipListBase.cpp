/*
 * Runs the refresh shared by the VIP panels. setData lets the template build the list, empties it,
 * and has the derived class refill it in createItems and mark the rows in setItemStatus. It also
 * sets permanent_, by which doCountDonw later picks the fixed text or the end countdown.
 */
#include "app/uitab/activity/content/base/ActivityVipListBase.h"

#include <memory>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityObjBase.h"

namespace orv::app::activityUi {

void ActivityVipListBase::setData(ActivityObjBase* dataObj) {
  if (!dataObj) return;
  ActivityContentTemplateOne::setData(dataObj);
  const ActivityObjBase* obj = actDataObj();
  // A non-null argument does not prove that the list was built, so both are tested before use.
  if (!obj || !listView_) return;
  if (titleImg_) titleImg_->setPosition({titleImg_->getPosition().x - kBannerShiftX, titleImg_->getPosition().y});
  permanent_ = obj->getActivityKind() == luaDefine::KIND_FOREVER;
  if (permanent_) setBottomInfo(getLangTxt("永久"));
  // Data set again replaces the rows rather than listing them twice.
  clearRows();
  createItems();
  setItemStatus();
}

void ActivityVipListBase::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  if (permanent_) {
    // Once started there is nothing left to count.
    if (!isReadyActive()) {
      setBottomInfo(getLangTxt("永久"));
      needCountDown_ = false;
    }
    return;
  }
  standardCountDownEnd();
}

std::function<void(ActCTOneItemBase*)> ActivityVipListBase::vipRowHandler() {
  std::weak_ptr<engine::Node> self = shared_from_this();
  return [self](ActCTOneItemBase* row) {
    // The unchecked cast holds because self was taken from this very panel.
    if (auto panel = std::static_pointer_cast<ActivityVipListBase>(self.lock())) panel->onRowTap(row);
  };
}

}  // namespace orv::app::activityUi
