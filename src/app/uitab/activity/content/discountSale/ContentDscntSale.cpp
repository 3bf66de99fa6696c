/*
 * Sells an activity's bundles as rows of a list. setData checks that the activity object is of the
 * sale class, creates the rows once and then gives them their states; the marker event runs only
 * that last step again. A press is answered from the state stored in the row, either with a
 * purchase request or with a warning, and the rows do not change until the next marker event.
 */
#include "app/uitab/activity/content/discountSale/ContentDscntSale.h"

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/discountSale/ContentDscntSaleItem.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
constexpr const char* kWarnAllUsed = "exchange_all_used";
constexpr const char* kWarnNoGold = "exchange_vit_no_gold";
constexpr const char* kWarnVipShort = "exchange_vip_not_enough";
}  // namespace

void ContentDscntSale::doInit() {
  ActivityContentTemplateOne::doInit();
  rechargeBtn_ = createRechargeBtn();
}

// Null covers both a missing activity object and one of another class; setData tells the two apart
// by testing actDataObj first.
const ActivityObjDiscountSale* ContentDscntSale::saleObj() const {
  return dynamic_cast<const ActivityObjDiscountSale*>(actDataObj());
}

void ContentDscntSale::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  if (!actDataObj()) return;
  if (!saleObj()) {
    logError("discount sale panel: type %lld has no sale object; no rows shown",
             static_cast<long long>(activityType()));
    return;
  }
  createItems();
  setItemStatus();
}

void ContentDscntSale::createItems() {
  const ActivityObjDiscountSale* obj = saleObj();
  // Existing rows are kept on a repeated setData, which then only refreshes their states.
  if (!obj || !listView_ || !rows_.empty()) return;
  const int64_t n = obj->getItemNum();
  for (int64_t i = 1; i <= n; ++i) {
    const ActivityDataRow* data = obj->getItemDataByIdx(i);
    // A gap in the data is skipped without renumbering: if bundle 2 is missing, the second entry
    // of rows_ carries index 3. Use the row's index, not its position, to look up a bundle.
    if (!data) continue;
    ActRowParams p;
    p.idx = static_cast<int>(i);
    p.showW = listView_->getContentSize().width;
    p.btnTitle = getLangTxt("兑换");
    p.encPlace = "left_bottom";
    p.clickFun = rowClickHandler();
    auto row = ContentDscntSaleItem::create(p);
    ActRowData d = ActRowData::fromRow(*data, "");
    row->setSaleData(std::move(d), *obj);
    row->setBtnVisible(true);
    // The row is held in three places: rows_ keeps its sale type for the refresh, itemArr_ is the
    // base's list, and the list view displays it.
    rows_.push_back(row);
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void ContentDscntSale::setItemStatus() {
  const ActivityObjDiscountSale* obj = saleObj();
  if (!obj) return;
  for (const auto& row : rows_) row->setItemReceivedType(*obj);
}

// The payload is not read; each row asks the object for its state again.
void ContentDscntSale::doUpdateMarker(const nlohmann::json&) { setItemStatus(); }

void ContentDscntSale::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  standardCountDownEnd();
}

void ContentDscntSale::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) {
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  const ActivityObjDiscountSale* obj = saleObj();
  if (!row || !obj) {
    logInfo("discount sale panel: a press without its activity does nothing");
    return;
  }
  const int64_t idx = row->getIdx();
  switch (row->getItemType()) {
    case kActRowClaimable:
      // The request carries the index moved by the row's own offset, while lookups in the object
      // use the plain one.
      if (ActivityM) ActivityM->doReceivedReq({{"ActID", obj->getActivityID()}, {"Idx", idx + row->getIdxDis()}});
      return;
    case kActRowClaimed: showWarning(ActivityWarning::named(kWarnAllUsed)); return;
    default:
      // Neither buyable nor sold out: VIP is checked first, so the diamond warning appears only to
      // a player whose level is high enough.
      if (obj->getIsMeetNeedVipLvl(idx)) {
        showWarning(ActivityWarning::named(kWarnNoGold));
      } else {
        showWarning(ActivityWarning::named(kWarnVipShort, activitySaturate(obj->getNeedVipLvl(idx))));
      }
  }
}

}  // namespace orv::app::activityUi
