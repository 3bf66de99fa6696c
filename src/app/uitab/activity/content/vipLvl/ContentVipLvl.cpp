/*
 * Turns the activity object's data rows into list rows, repaints their states and answers taps.
 * createItems adds a row to itemArr_ and to the list view in one step, so both keep the server's
 * order. setItemStatus and lvlRow then work from itemArr_ alone, and a marker update simply runs
 * setItemStatus again.
 */
#include "app/uitab/activity/content/vipLvl/ContentVipLvl.h"

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

void ContentVipLvl::doInit() {
  ActivityContentTemplateOne::doInit();
  createVipLvlBtn();
}

void ContentVipLvl::createItems() {
  ActivityObjBase* obj = actDataObj();
  if (!obj || !listView_) return;
  const float showW = listView_->getContentSize().width;
  const std::string title = getLangTxt("可领取");
  const auto& rows = obj->getData();
  for (size_t i = 0; i < rows.size(); ++i) {
    ActRowParams p;
    // Row indices start at 1, so rows[0] gets idx 1; lvlRow counts from 0.
    p.idx = static_cast<int>(i + 1);
    p.showW = showW;
    p.btnTitle = title;
    p.clickFun = vipRowHandler();
    p.encPlace = "left";
    VipLvlRowPtr row = ContentVipLvlItem::create(std::move(p));
    ActRowData data = ActRowData::fromRow(rows[i], "");
    // Set before setData, because the row looks up its hero and needed level through this object
    // while it builds.
    data.actDataObj = obj;
    row->setData(std::move(data));
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void ContentVipLvl::setItemStatus() {
  ActivityObjBase* obj = actDataObj();
  for (size_t i = 0; i < itemArr_.size(); ++i) {
    ContentVipLvlItem* row = lvlRow(i);
    row->setActDataObj(obj);
    row->setItemReceivedType();
  }
}

// The cast relies on createItems adding nothing but ContentVipLvlItem rows to itemArr_.
ContentVipLvlItem* ContentVipLvl::lvlRow(size_t i) const {
  return i < itemArr_.size() ? static_cast<ContentVipLvlItem*>(itemArr_[i].get()) : nullptr;
}

void ContentVipLvl::doUpdateMarker(const nlohmann::json&) { setItemStatus(); }

void ContentVipLvl::onRowTap(ActCTOneItemBase* row) {
  if (!row) return;
  switch (row->getItemType()) {
    case kActRowClaimable: {
      const ActivityObjBase* obj = actDataObj();
      if (!obj || !ActivityM) {
        logError("VIP level panel: a claim without its activity");
        return;
      }
      ActivityM->doReceivedReq({{"ActID", obj->getActivityID()}, {"Idx", row->getIdx() + row->getIdxDis()}});
      return;
    }
    case kActRowDayPassed: showWarning(ActivityWarning::named(warning::kPassedReceived)); return;
    case kActRowClaimed: return;
    default: showWarning(ActivityWarning::named(warning::kNotReceived)); return;
  }
}

}  // namespace orv::app::activityUi
