/*
 * Builds the head strip and a list of bag rows, and answers taps on them. Rows are made once from
 * the activity's bag data; a marker update then refreshes the head values and row states without
 * rebuilding anything. A tap either sends the purchase request or, for a bag not yet buyable, goes
 * to checkBuy, which looks for what the player lacks. Nothing is changed locally when a request is
 * sent.
 */
#include "app/uitab/activity/content/vipBag/ContentVipBag.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// A table's whole number; the bag table holds nothing else.
int64_t bagWhole(double v) {
  // llround has no defined result for NaN or infinity, so these count as 0. The clamp below keeps
  // the rest well inside int64_t.
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::llround(std::clamp(v, -1e15, 1e15)));
}

}  // namespace

void ContentVipBag::doInit() {
  ActivityContentTemplateOne::doInit();
  createVipLvlBtn();
  createHeadInfo();
  setVipData();
}

void ContentVipBag::createHeadInfo() {
  // A second call would otherwise add another strip over the first.
  if (head_) return;
  const Size body = contentUi_->getContentSize();
  head_ = VipBagHead::create(body.width);
  head_->setAnchorPoint({0, 1});
  head_->setPosition({0, body.height - layoutTitle_->getContentSize().height});
  contentUi_->addChild(head_);
}

void ContentVipBag::setVipData() {
  if (head_) head_->show(VipHeadValues::ofPlayer());
}

// Uses head_ unchecked, so createHeadInfo must have run before this.
void ContentVipBag::createMainBody() {
  ActivityContentTemplateOne::createMainBody();
  // The top block has its height now: the head goes under it, the list under both.
  const Size body = contentUi_->getContentSize();
  const float top = layoutTitle_->getContentSize().height;
  head_->setPosition({0, body.height - top});
  // A body 500 high with a top block of 120 and a head of 60 leaves the list 320; the floor of 0
  // covers a body too short for both.
  listView_->setContentSize({body.width, std::max(0.0f, body.height - top - head_->getContentSize().height)});
}

ActivityObjVipBag* ContentVipBag::bagObj() const { return dynamic_cast<ActivityObjVipBag*>(actDataObj()); }

void ContentVipBag::createItems() {
  ActivityObjVipBag* bag = bagObj();
  if (!bag || !listView_) return;
  const float showW = listView_->getContentSize().width;
  const std::string title = getLangTxt("购买");
  for (const ActVipBag& b : bag->getVipData()) {
    ActRowParams p;
    p.idx = static_cast<int>(b.Idx);
    p.showW = showW;
    p.showH = kRowH;
    p.btnTitle = title;
    p.clickFun = vipRowHandler();
    p.encPlace = "left_bottom";
    VipBagRowPtr row = ContentVipBagItem::create(std::move(p));
    ActRowData data;
    data.infoStr = b.infoStr;
    data.EncIf = b.EncIf;
    data.Idx = b.Idx;
    data.ActivityType = bag->getActivityType();
    data.ActivityID = bag->getActivityID();
    // The row gets a plain pointer and does not own the object; setItemStatus hands it the current
    // one at each refresh.
    data.actDataObj = bag;
    row->setData(std::move(data));
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void ContentVipBag::setItemStatus() {
  ActivityObjBase* obj = actDataObj();
  for (size_t i = 0; i < itemArr_.size(); ++i) {
    ContentVipBagItem* row = bagRow(i);
    // The object is renewed before the state is worked out, so that the state doesn't come from an
    // earlier one.
    row->setActDataObj(obj);
    row->setItemReceivedType();
  }
}

ContentVipBagItem* ContentVipBag::bagRow(size_t i) const {
  // The cast relies on createItems, which fills itemArr_ with ContentVipBagItem rows.
  return i < itemArr_.size() ? static_cast<ContentVipBagItem*>(itemArr_[i].get()) : nullptr;
}

void ContentVipBag::doUpdateMarker(const nlohmann::json&) {
  setVipData();
  setItemStatus();
}

void ContentVipBag::onRowTap(ActCTOneItemBase* row) {
  if (!row) return;
  const ActivityObjVipBag* bag = bagObj();
  if (!bag) {
    logError("VIP bag panel: a tap without its activity");
    return;
  }
  const int64_t level = bagWhole(bag->getCurItemNeedVipLvl(row->getIdx()));
  switch (row->getItemType()) {
    case kActRowClaimable:
      if (ActivityM) ActivityM->doBuyVipBagFunReq(level);
      return;
    case kActRowDayPassed: showWarning(ActivityWarning::named(warning::kPassedReceived)); return;
    case kActRowClaimed: return;
    case kActRowNotYet: checkBuy(level, bagWhole(bag->getCurItemCurPrice(row->getIdx()))); return;
    default: showWarning(ActivityWarning::named(warning::kNotReceived)); return;
  }
}

// The level test ends the check, so a player short of both level and diamonds is told about the
// level alone. A level 5 bag tapped at level 3 opens the level dialog whatever its price.
void ContentVipBag::checkBuy(int64_t vipLvl, int64_t needGold) {
  const VipHeadValues player = VipHeadValues::ofPlayer();
  if (vipLvl > player.level) {
    auto s = screen_.lock();
    auto layer = s ? s->getLayer() : nullptr;
    if (!layer) return;
    // Just the number shown is clamped; the missing recharge is worked out from the level as
    // given.
    const int shown = static_cast<int>(std::clamp<int64_t>(vipLvl, 0, luaDefine::MAX_VIP_LEVEL));
    auto d = BuyVipBagLevelNotEnough::create(VipHeadValues::missingRecharge(vipLvl), shown, s);
    // Captures nothing, so the handler doesn't depend on this panel still being there.
    d->setEvent([] {
      if (MenuM) MenuM->clickVip(2);
    });
    layer->addChild(d, BuyVipBagLevelNotEnough::kZ);
    return;
  }
  // Without a player the balance counts as 0, and any bag with a price above that brings up the
  // notice.
  const int64_t diamonds = Player ? Player->getGold() : 0;
  if (needGold > diamonds) {
    if (ActivityPanelHost* h = host()) h->showNotEnoughDB(costNotEnough::kDiamonds);
  }
  // Otherwise the bag became buyable since the last recount: the next one shows it.
}

}  // namespace orv::app::activityUi
