/*
 * Lists the stamina exchange offers, keeps the state of their rows current and sends the chosen
 * exchange. The first setData with a stamina object builds the rows; later calls only refresh
 * them, because createItems stops once rows_ is filled. Marker updates and player data changes
 * also end in setItemStatus, which passes the live object to every row. A press relies on the
 * state stored by that refresh: empty text lets the request go out, anything else names the
 * warning to show.
 */
#include "app/uitab/activity/content/exchange/ContentExchangeVit.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/exchange/ContentExchangeVitItem.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

const ActivityObjExchangeVit* ContentExchangeVit::vitObj() const {
  return dynamic_cast<const ActivityObjExchangeVit*>(actDataObj());
}

bool ContentExchangeVit::isForever() const {
  const ActivityObjBase* obj = actDataObj();
  return obj && obj->getActivityKind() == luaDefine::KIND_FOREVER;
}

void ContentExchangeVit::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  if (!actDataObj()) return;
  if (!vitObj()) {
    logError("stamina exchange panel: type %lld has no stamina exchange object; no rows shown",
             static_cast<long long>(activityType()));
    return;
  }
  // A forever activity gets this fixed text in place of a time, and doCountDonw skips the end
  // handling for it.
  if (isForever() && labBottom_) labBottom_->setString(getLangTxt("永久"));
  createItems();
  // Outside createItems on purpose: rows that already exist must also follow the object just set.
  setItemStatus();
}

void ContentExchangeVit::createItems() {
  const ActivityObjExchangeVit* obj = vitObj();
  if (!obj || !listView_ || !rows_.empty()) return;
  // Indexes start at 1 and include getItemNum. A missing item is skipped without renumbering:
  // items 1 and 3 become rows_[0] and rows_[1] but keep idx 1 and 3.
  for (int64_t i = 1; i <= obj->getItemNum(); ++i) {
    const ActVitExchangeItem* item = obj->getItemDataByIdx(i);
    if (!item) continue;
    ActRowParams p;
    p.idx = static_cast<int>(i);
    p.showW = listView_->getContentSize().width;
    p.btnTitle = getLangTxt("兑换");
    p.encPlace = "left_bottom";
    p.clickFun = rowClickHandler();
    auto row = ContentExchangeVitItem::create(p);
    row->setItemData(*item);
    rows_.push_back(row);
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void ContentExchangeVit::setItemStatus() {
  const ActivityObjExchangeVit* obj = vitObj();
  if (!obj) return;
  for (const auto& row : rows_) row->setExchangeVitStute(*obj);
}

void ContentExchangeVit::doUpdateMarker(const nlohmann::json&) { setItemStatus(); }

void ContentExchangeVit::update_data(const nlohmann::json* payload) {
  if (!payload || !payload->is_object()) return;
  // The presence of a key is enough and its value is not read: {"coin": 5} refreshes the rows,
  // while an object with none of the three keys is ignored.
  if (payload->contains("coin") || payload->contains("gold") || payload->contains("vit")) setItemStatus();
}

void ContentExchangeVit::onEnter() {
  ActivityContentTemplateOne::onEnter();
  if (listening_ || !ObjNotificationM) return;
  std::weak_ptr<Node> self = shared_from_this();
  // Stays false when the registration returns no value, which lets the next onEnter try again.
  listening_ = ObjNotificationM
                   ->addEventListener(
                       PLAYER_DATA_UPDATE,
                       [self](EventData* payload) {
                         if (auto panel = std::static_pointer_cast<ContentExchangeVit>(self.lock()))
                           panel->update_data(payload);
                       },
                       ListenerKey::object(this), this)
                   .has_value();
}

void ContentExchangeVit::onExit() {
  if (listening_ && ObjNotificationM)
    ObjNotificationM->removeEventListener(PLAYER_DATA_UPDATE, ListenerKey::object(this));
  listening_ = false;
  ActivityContentTemplateOne::onExit();
}

void ContentExchangeVit::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  if (!isForever()) standardCountDownEnd();
}

void ContentExchangeVit::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) {
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  // The cast gives null for a null row as well as for a row of another class, so both end in the
  // log line below.
  auto* vitRow = dynamic_cast<ContentExchangeVitItem*>(row);
  if (!vitRow || !vitObj()) {
    logInfo("stamina exchange panel: a press without its activity does nothing");
    return;
  }
  if (vitRow->getExchangeState().empty()) {
    if (ActivityM) ActivityM->doExchangeVitReq({{"Type", vitRow->getType()}});
    return;
  }
  showWarning(ActivityWarning::named(vitRow->getExchangeState()));
}

}  // namespace orv::app::activityUi
