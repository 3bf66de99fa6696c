/*
 * Puts a single claim row into the double-reward frame and keeps its state in step with the
 * activity. showBgBody() builds the row from the data object's first row and keeps it in itemArr_.
 * Marker events rebuild nothing: they ask the data object for the row's state again. A press on
 * the row goes through standardClaim().
 */
#include "app/uitab/activity/content/firstRecharge/ContentFirstRecharge.h"

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityObjBase.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

std::shared_ptr<FirstRechargeItem> FirstRechargeItem::create(ActRowParams param) {
  auto row = make<FirstRechargeItem>(std::move(param));
  row->init();
  return row;
}

void FirstRechargeItem::setItemReceivedType(const ActivityObjBase& obj) {
  setReceivedType(obj.getCanReceiveTypeByIdx(getIdx()));
}

void ContentFirstRecharge::doInit() {
  // Set ahead of the base's doInit(), so that whatever the base builds there already finds this
  // colour.
  labBottomColor_ = kGreen;
  ContentHeroinsGoodsDouble::doInit();
  rechargeBtn_ = createRechargeBtn();
}

void ContentFirstRecharge::initTypeParam() {
  typeParam_ = {"", "", "", "res/uitab/uiActivity/texture/content_first_recharge.png"};
}

// False without a data object, so the countdown text is then left as the base wrote it.
bool ContentFirstRecharge::permanent() const {
  const ActivityObjBase* obj = actDataObj();
  return obj && obj->getActivityKind() == luaDefine::KIND_FOREVER;
}

void ContentFirstRecharge::showBgBody() {
  showFirstRechargeEnc();
  ContentHeroinsGoodsDouble::showBgBody();
  // Hidden after the base has shown its body, so the base's own work on the button cannot bring it
  // back here.
  goBtn_->setVisible(false);
}

void ContentFirstRecharge::showFirstRechargeEnc() {
  ActivityObjBase* obj = actDataObj();
  const ActivityDataRow* first = obj ? obj->firstDataObj() : nullptr;
  if (!first) {
    logError("first-recharge panel: the activity has no reward row");
    return;
  }
  const Size body = contentUi_->getContentSize();
  ActRowParams p;
  // Row indexes start at 1. setItemReceivedType() hands this index back to the data object to ask
  // for the state.
  p.idx = 1;
  p.showW = body.width;
  p.showH = kRowBaseH;
  p.btnTitle = getLangTxt("领取");
  p.encPlace = "left_bottom";
  p.clickFun = rowClickHandler();
  auto row = FirstRechargeItem::create(p);
  ActRowData d = ActRowData::fromRow(*first, getLangTxt("充值任意金额领取"));
  d.actDataObj = obj;
  row->setData(std::move(d));
  // Centred under the mode description.
  const float under = body.height - layoutTitle_->getContentSize().height - kSubTitleH;
  // Measured after setData(), so a height that depends on the rewards is taken into account. A
  // body 700 wide and a row 660 wide give x = 20.
  const Size size = row->getContentSize();
  row->setPosition({(body.width - size.width) / 2, under - size.height});
  contentUi_->addChild(row, 3);
  itemArr_.push_back(row);
  setItemStatus();
}

void ContentFirstRecharge::setItemStatus() {
  // The object the manager may have dropped is read only through the panel.
  const ActivityObjBase* obj = actDataObj();
  if (!obj) return;
  for (const auto& row : itemArr_) row->setItemReceivedType(*obj);
}

void ContentFirstRecharge::doUpdateMarker(const nlohmann::json&) { setItemStatus(); }

void ContentFirstRecharge::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) { standardClaim(row); }

void ContentFirstRecharge::doCountDonw() {
  ContentHeroinsGoodsDouble::doCountDonw();
  // Overwritten on every tick, so a permanent gift never shows a time.
  if (permanent() && labBottom_) labBottom_->setString(getLangTxt("永久"));
}

}  // namespace orv::app::activityUi
