/*
 * Lays out the level-fund panel and keeps it in step with the fund object that the activity
 * manager holds. createMainBody divides the body's height between share block, buy bar and row
 * list, and createItems then fills the list from the fund's rows. Each marker update runs
 * setNowBuyNum, setItemStatus and the share block's own update, which change the existing widgets
 * in place. Purchases and claims pass their local checks first and then leave as requests; the
 * panel itself marks nothing as bought or claimed.
 */
#include "app/uitab/activity/content/levelFund/ContentLevelFund.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/activitybaseprop.h"
#include "app/props/viplevelprop.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/levelFund/ContentLevelFundShare.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::activityUi::fund {

using namespace engine;

namespace {
// A team level as shown: a fraction is reached at the next whole level.
std::string levelText(double v) {
  // Written as a negation so that NaN also gives "0". Above it, 12.3 reads "13", and the cap keeps
  // the cast inside int64_t.
  if (!(v > 0)) return "0";
  constexpr double kMax = 1e15;
  return std::to_string(static_cast<int64_t>(std::ceil(std::min(v, kMax))));
}
}  // namespace

ContentLevelFund::ContentLevelFund(std::weak_ptr<UIControl> screen, ui::WidgetPtr layoutCopy)
    : ActivityContentTemplateOne(std::move(screen), std::move(layoutCopy)) {
  if (const props::ActivityBaseRow* c = props::activitybaseprop().getProp()) {
    needVipLvl_ = c->LvlFundNeedVipLvl;
    price_ = c->LvlFundNeedGold;
  } else {
    logError("level fund: no activity constants, the fund shows no price");
  }
}

void ContentLevelFund::doInit() {
  // The base goes first, as the labels below are placed by the size of bottomUi_ and added to it.
  ActivityContentTemplateOne::doInit();
  addNowBuyNumLab();
}

// Null both without an object and with one of another kind, so callers need a single check.
ActivityObjLevelFund* ContentLevelFund::fundObj() const { return dynamic_cast<ActivityObjLevelFund*>(actDataObj()); }

void ContentLevelFund::addNowBuyNumLab() {
  const Size bar = bottomUi_->getContentSize();
  buyNumTitleLab_ = MyLabel::create(getLangTxt("当前购买人数") + ": ", kFont, kCyan);
  buyNumTitleLab_->setAnchorPoint({1, 0.5f});
  bottomUi_->addChild(buyNumTitleLab_);
  buyNumLab_ = MyLabel::create("0", kFont, kGreen);
  buyNumLab_->setAnchorPoint({1, 0.5f});
  buyNumLab_->setPosition({bar.width - kBottomRight, bar.height / 2});
  bottomUi_->addChild(buyNumLab_);
  setNowBuyNum();
}

void ContentLevelFund::setNowBuyNum() {
  // An update may arrive before the labels are built.
  if (!buyNumLab_ || !buyNumTitleLab_) return;
  // The text is set before the title is placed, because its width decides where the title ends.
  // With the value's right end at 585 and a width of 30, the title ends at 555.
  buyNumLab_->setString(std::to_string(ActivityM ? ActivityM->getCBuyLFPNum() : 0));
  buyNumTitleLab_->setPosition(
      {buyNumLab_->getPositionX() - buyNumLab_->getContentSize().width, buyNumLab_->getPositionY()});
}

void ContentLevelFund::setData(ActivityObjBase* dataObj) {
  if (dataObj && !dynamic_cast<ActivityObjLevelFund*>(dataObj))
    logError("level fund panel: type %lld is no level fund, no rows shown",
             static_cast<long long>(dataObj->getActivityType()));
  ActivityContentTemplateOne::setData(dataObj);
  // Rows are built only while there are none; a later call with rows in place leaves them to
  // setItemStatus.
  if (!fundObj() || !itemArr_.empty()) return;
  createItems();
  setItemStatus();
}

// Takes the height for the buy bar and the share block out of the list. With a list 400 high and a
// share block 80 high, the buy bar first takes 60 and stands at 340; the block then pushes
// everything down by 80 - 20 = 60, so that the bar stands at 280 and the list is 280 high.
void ContentLevelFund::createMainBody() {
  ActivityContentTemplateOne::createMainBody();
  ActivityObjLevelFund* fund = fundObj();
  if (!fund) return;
  const Size body = contentUi_->getContentSize();
  Size list = listView_->getContentSize();
  if (!fund->getHasBuyFund()) {
    list.height = std::max(0.0f, list.height - kBuyH);
    buyLayout_ = createBuyLayout(body.width, kBuyH);
    buyLayout_->setAnchorPoint({0, 0});
    buyLayout_->setPosition({0, list.height});
    contentUi_->addChild(buyLayout_);
  }
  ActivityObjLevelFundShare* share = ContentLevelFundShare::currentShare();
  if (share) {
    // The share follows the fund's purchase. Both calls come before the block is built, because
    // building it reads the state of every share row.
    share->setActive(fund->getHasBuyFund());
    share->checkCanReceived();
    share_ = ContentLevelFundShare::create(screen_, share);
    const Size block = share_->getContentSize();
    share_->setAnchorPoint({0, 0});
    share_->setPosition({(body.width - block.width) / 2, body.height - block.height});
    contentUi_->addChild(share_);
    const float down = std::max(0.0f, block.height - kShareOverlap);
    layoutTitle_->setPosition({layoutTitle_->getPositionX(), layoutTitle_->getPositionY() - down});
    if (buyLayout_) buyLayout_->setPosition({buyLayout_->getPositionX(), buyLayout_->getPositionY() - down});
    list.height = std::max(0.0f, list.height - down);
    // The share's boxes take the place of the activity's dates.
    if (topTimeTitleLab_) topTimeTitleLab_->setVisible(false);
    if (topTimeLab_) topTimeLab_->setVisible(false);
  }
  // Applied once, after both cuts, so that the rows created later see the final size.
  listView_->setContentSize(list);
}

std::string ContentLevelFund::buyConditionText() const {
  const std::string& lang = config().ORVANE_LANGUAGE;
  const std::string lvl = std::to_string(needVipLvl_);
  // An empty language setting counts as Chinese; others get the English sentence, followed by the
  // translated once-only note.
  const std::string cond = lang.empty() || lang == "cn" ? getLangTxt("VIP ") + lvl + getLangTxt("及以上可购买")
                                                        : "Available for VIP" + lvl + " or above";
  return cond + " (" + getLangTxt("限一次") + ") ";
}

std::shared_ptr<ui::Layout> ContentLevelFund::createBuyLayout(float width, float height) {
  auto layout = createBlankLayout(width, height);
  auto bg = ui::ImageView::create(kBuyBg);
  bg->setScale9Enabled(true);
  // Lets the size set below count instead of the texture's own.
  bg->ignoreContentAdaptWithSize(false);
  bg->setContentSize({width, height});
  bg->setAnchorPoint({0, 0});
  layout->addChild(bg);

  const bool above = config().isEnglish();  // the longer English text stands over the price
  buyCondLab_ = MyLabel::create(buyConditionText(), kFont, Color3B::white());
  buyCondLab_->setAnchorPoint({0, 0.5f});
  buyCondLab_->setPosition({kBottomRight, above ? height * 0.72f : height / 2});
  layout->addChild(buyCondLab_);
  auto gold = ui::ImageView::create(kGoldIcon);
  gold->setAnchorPoint({0, 0.5f});
  gold->setScale(0.8f);
  // Without the stacked layout the icon follows the condition text, so that label must be built
  // first. Stacked in a bar 60 high, the text is centred at 43.2 and the price line at 16.8.
  const float goldX = above ? kBottomRight : kBottomRight + buyCondLab_->getContentSize().width + 5;
  const float lineY = above ? height * 0.28f : height / 2;
  gold->setPosition({goldX, lineY});
  layout->addChild(gold);
  priceLab_ = MyLabel::create(std::to_string(price_), kFont, kYellow);
  priceLab_->setAnchorPoint({0, 0.5f});
  // The content size ignores the scale, so it is multiplied in: an icon 50 wide takes 40 at scale
  // 0.8, and the price starts 5 after it.
  priceLab_->setPosition({goldX + gold->getContentSize().width * gold->getScaleX() + 5, lineY});
  layout->addChild(priceLab_);

  ActivityButtonParams p;
  p.textureNormal = kBuyBtn;
  p.width = kBuyBtnW;
  p.height = kBuyBtnH;
  p.title = getLangTxt("购买");
  p.fontSize = 22;
  p.name = "buy";
  // The button belongs to the panel, so its handler holds the panel weakly and does nothing once
  // it is gone.
  std::weak_ptr<Node> self = shared_from_this();
  p.clickFun = [self](ui::Button&, ui::TouchEventType) {
    if (auto panel = std::static_pointer_cast<ContentLevelFund>(self.lock())) panel->onBuyBtnClick();
  };
  buyBtn_ = createButton(p);
  buyBtn_->setAnchorPoint({1, 0.5f});
  buyBtn_->setPosition({width - kBottomRight, height / 2});
  layout->addChild(buyBtn_);

  buyMarker_ = ui::ImageView::create(kMarker);
  buyMarker_->setAnchorPoint({1, 1});
  buyMarker_->setPosition({width, height});
  // Hidden until setItemStatus has asked the fund whether it can be bought.
  buyMarker_->setVisible(false);
  layout->addChild(buyMarker_, 2);
  return layout;
}

void ContentLevelFund::createItems() {
  ActivityObjLevelFund* fund = fundObj();
  if (!fund || !listView_) return;
  itemArr_.clear();
  int i = 0;
  for (const ActivityDataRow& data : fund->getData()) {
    // The row's place in the list, from 1; the fund is asked by data.Idx instead.
    ++i;
    ActRowParams p;
    p.idx = i;
    p.showW = listView_->getContentSize().width;
    p.showH = kRowH;
    p.btnTitle = getLangTxt("可领取");
    p.encPlace = "left_bottom";
    p.clickFun = rowClickHandler();
    auto row = ActCTOneItemBase::create(std::move(p));
    ActRowData d = ActRowData::fromRow(
        data, getLangTxt("战队等级") + levelText(fund->getCurItemNeedLevel(data.Idx)) + getLangTxt("级可领取"));
    d.actDataObj = fund;
    row->setData(std::move(d));
    listView_->pushBackCustomItem(row);
    itemArr_.push_back(std::move(row));
  }
}

void ContentLevelFund::setItemStatus() {
  ActivityObjLevelFund* fund = fundObj();
  if (!fund) return;  // the object went with a table rebuild: the rows keep their states
  // A bought fund only needs the bar hidden; the marker is a child of that bar and goes with it.
  if (fund->getHasBuyFund()) hideBuyLayout();
  else if (buyMarker_) buyMarker_->setVisible(fund->getCanBuyFund());
  for (const auto& row : itemArr_) row->setReceivedType(fund->getCanReceiveTypeByIdx(row->getIdx()));
}

void ContentLevelFund::hideBuyLayout() {
  // The visibility check makes this run once. Without it each redraw of a bought fund would add
  // the bar's height to the list again.
  if (!buyLayout_ || !buyLayout_->isVisible()) return;
  buyLayout_->setVisible(false);
  buyBtn_->setTouchEnabled(false);
  // The rows take the bar's place.
  if (listView_) {
    Size list = listView_->getContentSize();
    list.height += buyLayout_->getContentSize().height;
    listView_->setContentSize(list);
  }
}

// Checks in order: activity started, fund present, not yet bought, VIP level, then price. The VIP
// check comes before the price, so a player short of both is told about the level. Without a
// player, level and gold both count as 0.
void ContentLevelFund::onBuyBtnClick() {
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  ActivityObjLevelFund* fund = fundObj();
  if (!fund || !ActivityM) {
    logError("level fund: a purchase without its activity");
    return;
  }
  if (fund->getHasBuyFund()) return;  // bought: the bar goes with the next redraw
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  const int64_t gold = Player ? Player->getGold() : 0;
  if (needVipLvl_ > vip) {
    const int64_t exp = Player ? Player->getVipExp() : 0;
    // What is still to be recharged: a level needing 1000 with 300 collected gives 700. The floor
    // of 0 keeps a surplus from showing as a negative amount.
    const int64_t toRecharge = std::max<int64_t>(0, props::viplevelprop().getVipLvlNeedRcGold(needVipLvl_) - exp);
    auto s = screen_.lock();
    auto layer = s ? s->getLayer() : nullptr;
    if (!layer) return;
    auto d = BuyVipBagLevelNotEnough::create(toRecharge, static_cast<int>(needVipLvl_), s);
    // Captures nothing of the panel, so it still works if the panel goes before the dialog.
    d->setEvent([] {
      if (MenuM) MenuM->clickVip(2);
    });
    layer->addChild(d, BuyVipBagLevelNotEnough::kZ);
    return;
  }
  // Gold equal to the price is enough.
  if (price_ > gold) {
    if (ActivityPanelHost* h = host()) h->showNotEnoughDB(costNotEnough::kDiamonds);
    return;
  }
  // Only sends the request. The buy bar stays until a marker update finds the fund bought.
  ActivityM->doBuyLevelFunReq({{"Ext", 0}});
}

void ContentLevelFund::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) {
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  ActivityObjLevelFund* fund = fundObj();
  // A missing fund object gives the same warning as a fund not bought, and no claim is sent.
  if (!fund || !fund->getHasBuyFund()) {
    showWarning(ActivityWarning::named(kFundNotBuyWarning));
    return;
  }
  standardClaim(row);
}

void ContentLevelFund::doCountDonw() {
  // No time to the start: before it the bottom value stays empty.
  const ActivityObjBase* obj = actDataObj();
  // A permanent activity has no end to count to, so it shows a fixed word; the others, and a
  // missing object, go to the standard countdown.
  if (obj && obj->getActivityKind() == luaDefine::KIND_FOREVER) {
    setBottomInfo(getLangTxt("永久"));
    return;
  }
  standardCountDownEnd();
}

void ContentLevelFund::doUpdateMarker(const nlohmann::json&) {
  setNowBuyNum();
  setItemStatus();
  if (share_) share_->doUpdateMarker();
}

}  // namespace orv::app::activityUi::fund
