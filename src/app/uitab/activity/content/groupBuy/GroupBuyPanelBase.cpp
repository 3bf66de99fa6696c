/*
 * Runs the claim list and the recharge strip for both group-buy panels. createMainBody() makes
 * room for the strip and builds it through the virtual createRecLayout(); setData() then fills the
 * list and shows the states and the total. Marker events refresh states and total but keep the
 * rows. Subclasses supply the row titles and the total, and must set totalLab_ themselves while
 * building their strip.
 */
#include "app/uitab/activity/content/groupBuy/GroupBuyPanelBase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/vip/VipM.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/common/text/ListLabel.h"

namespace orv::app::activityUi {

using namespace engine;

std::string groupBuyTargetText(double target) { return numberText(target); }

void GroupBuyPanelBase::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  // Checked after the base's setData(): the steps below need both an activity to read and a list
  // to fill.
  if (!actDataObj() || !listView_) return;
  createItems();
  setItemStatus();
  updateTotal();
}

void GroupBuyPanelBase::createMainBody() {
  ActivityContentTemplateOne::createMainBody();
  const Size body = contentUi_->getContentSize();
  const float top = layoutTitle_->getContentSize().height;
  recLayout_ = createRecLayout(body.width, kStripH);
  recLayout_->setAnchorPoint({0, 0});
  // The strip hangs directly under the top block. A body 600 high with a block of 150 puts its
  // lower edge at 600 - 150 - 92 = 358; a body too low for both puts it at 0.
  recLayout_->setPosition({0, std::max(0.0f, body.height - top - kStripH)});
  contentUi_->addChild(recLayout_);
  const Size list = listView_->getContentSize();
  // The list gives up exactly the strip's height, but never drops below 0.
  listView_->setContentSize({list.width, std::max(0.0f, list.height - kStripH)});
}

std::shared_ptr<ui::Layout> GroupBuyPanelBase::createRecLayout(float width, float height) {
  auto strip = ui::Layout::create();
  strip->setContentSize({width, height});

  auto bg = ui::ImageView::create(kStripBg);
  bg->setScale9Enabled(true);
  bg->ignoreContentAdaptWithSize(false);
  bg->setContentSize({width, height});
  bg->setAnchorPoint({0, 0});
  bg->setPosition({0, 0});
  strip->addChild(bg);

  ActivityButtonParams p;
  p.textureNormal = kBtnNormal;
  p.texturePressed = kBtnPressed;
  p.width = kRechargeW;
  p.height = kRechargeH;
  p.title = getLangTxt("充值");
  p.fontSize = kBottomBtnFont;
  p.clickFun = [](ui::Button&, ui::TouchEventType) {
    if (MenuM) MenuM->clickVip(2);
  };
  rechargeBtn_ = createButton(p);
  rechargeBtn_->setAnchorPoint({1, 0.5f});
  rechargeBtn_->setPosition({width - kRechargeRight, height / 2});
  strip->addChild(rechargeBtn_);

  redDot_ = ui::ImageView::create(kRedDot);
  redDot_->setScale(kRedDotScale);
  redDot_->setAnchorPoint({1, 1});
  redDot_->setPosition({width, height});
  // Stays hidden until setItemStatus() has looked at the VIP record.
  redDot_->setVisible(false);
  strip->addChild(redDot_, 1);
  return strip;
}

ui::TextBMFontPtr GroupBuyPanelBase::makeTotalLabel() const {
  // Shows 0 until the first updateTotal(). The left-middle anchor lets longer numbers grow to the
  // right, away from the caption.
  auto label = ui::TextBMFont::create("0", kTotalFont);
  label->setFallbackFontSize(kTotalFontSize);
  label->setAnchorPoint({0, 0.5f});
  return label;
}

void GroupBuyPanelBase::createItems() {
  ActivityObjBase* obj = actDataObj();
  // The list and itemArr_ are emptied together, so a second setData() neither doubles the rows nor
  // leaves states going to rows no longer listed.
  listView_->removeAllItems();
  itemArr_.clear();
  if (!obj) return;
  auto click = rowClickHandler();
  const auto& rows = obj->getData();
  for (size_t i = 0; i < rows.size(); ++i) {
    ActRowParams p;
    // Data rows count from 0, but row indexes and rowTitle() count from 1: rows[0] becomes row 1.
    // setItemStatus() asks for states by that same index.
    p.idx = static_cast<int>(i + 1);
    p.showW = listView_->getContentSize().width;
    p.btnTitle = getLangTxt("可领取");
    p.clickFun = click;
    p.encPlace = kEncPlace;
    auto row = ActCTOneItemBase::create(p);
    ActRowData d = ActRowData::fromRow(rows[i], rowTitle(static_cast<int64_t>(i + 1)));
    d.actDataObj = obj;
    row->setData(std::move(d));
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void GroupBuyPanelBase::setItemStatus() {
  // Without the VIP record nothing is known of a recharge: no dot.
  if (redDot_) redDot_->setVisible(vipM && !vipM->chechHasRecharge());
  // The dot above depends on the VIP record alone, so it is updated even when the activity is
  // gone; the rows then keep their last state.
  const ActivityObjBase* obj = actDataObj();
  if (!obj) return;
  for (const auto& row : itemArr_) row->setReceivedType(obj->getCanReceiveTypeByIdx(row->getIdx()));
}

// The payload is not read: any marker event refreshes the dot, the rows and the total.
void GroupBuyPanelBase::doUpdateMarker(const nlohmann::json&) {
  setItemStatus();
  updateTotal();
}

void GroupBuyPanelBase::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  standardCountDownEnd();
}

void GroupBuyPanelBase::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) { standardClaim(row); }

}  // namespace orv::app::activityUi
