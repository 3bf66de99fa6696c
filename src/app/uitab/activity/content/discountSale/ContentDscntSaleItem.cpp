/*
 * Lays out one bundle: its remaining count as the title, a VIP line if a level is needed, a strip
 * reading price = rewards, and a discount tag. create adjusts the widgets the base has made,
 * setSaleData then adds the parts that depend on the sale, and setItemReceivedType refreshes state
 * and count as often as needed. The sale object is passed into each call and not kept, so a row
 * holds no pointer to it from this code.
 */
#include "app/uitab/activity/content/discountSale/ContentDscntSaleItem.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Decimal.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
constexpr Color3B kSaleYellow{255, 225, 0};
constexpr float kVipLineLeft = 80, kVipLineAboveStrip = 6;
}  // namespace

ContentDscntSaleItem::ContentDscntSaleItem(ActRowParams param) : ActCTOneItemBase(std::move(param)) {}

std::shared_ptr<ContentDscntSaleItem> ContentDscntSaleItem::create(ActRowParams param) {
  auto row = make<ContentDscntSaleItem>(std::move(param));
  // init has to run before the lines below, which move the button and title it creates.
  row->init();
  const Vec2 at = row->btnReceived_->getPosition();
  row->btnReceived_->setPosition({at.x, at.y - kBtnDrop});
  // The title stands at the top right, where the base's top-left title was.
  row->labTitle_->setAnchorPoint({1, 1});
  row->labTitle_->setPosition(
      {row->getContentSize().width - kTitleFromRight, row->getContentSize().height - kTitleFromTop});
  return row;
}

// The data must be stored first, since the title is written into it and the strip reads its
// rewards from it. Call this once per row: the VIP line, strip and tag are added as new children
// without removing earlier ones.
void ContentDscntSaleItem::setSaleData(ActRowData rowData, const ActivityObjDiscountSale& obj) {
  itemData_ = std::move(rowData);
  showTitleInfo(obj);
  showNeedVipLvl(obj);
  showSaleStrip(obj);
  addDis(obj);
}

// With a limit of 5 and 2 bought the text ends in 3/5; with 7 bought it ends in 0/5. The limit
// itself is also held at 0 or above.
void ContentDscntSaleItem::showTitleInfo(const ActivityObjDiscountSale& obj) {
  const int64_t idx = clientIdx();
  const int64_t limit = std::max<int64_t>(0, activitySaturate(obj.getCanBuyItemNum(idx)));
  // The server may count more purchases than the limit: none are left then,
  // never a negative number.
  const int64_t left = std::max<int64_t>(0, limit - obj.getHasBuyItemNum(idx));
  leftText_ = getLangTxt("剩余") + ": " + std::to_string(left) + "/" + std::to_string(limit);
  if (itemData_) itemData_->infoStr = leftText_;
  if (labTitle_) labTitle_->setString(leftText_);
}

// The line's height follows from the strip's: with the reward area at y 10 and 60 high and a strip
// of 40, the strip's top is at 10 + (60 + 40) / 2 = 60 and the text starts at 66.
void ContentDscntSaleItem::showNeedVipLvl(const ActivityObjDiscountSale& obj) {
  const int64_t level = activitySaturate(obj.getNeedVipLvl(clientIdx()));
  // A bundle open to everyone gets no VIP line.
  if (level <= 0) return;
  // Just above the price strip, which is centred on the reward area.
  const float y = layoutEnc_->getPositionY() + (layoutEnc_->getContentSize().height + kStripH) / 2 + kVipLineAboveStrip;
  vipLvlLab_ = MyLabel::create(getLangTxt("至尊 ") + std::to_string(level), kVipFont, kSaleYellow);
  vipLvlLab_->setAnchorPoint({0, 0});
  vipLvlLab_->setPosition({kVipLineLeft, y});
  addChild(vipLvlLab_);
  vipTailLab_ = MyLabel::create(getLangTxt(" 及以上可兑换"), kVipFont, Color3B::white());
  vipTailLab_->setAnchorPoint({0, 0});
  // Two labels are needed for the two colours; the white one starts where the yellow one ends,
  // whatever the number's width.
  vipTailLab_->setPosition({kVipLineLeft + vipLvlLab_->getContentSize().width, y});
  addChild(vipTailLab_);
}

void ContentDscntSaleItem::showSaleStrip(const ActivityObjDiscountSale& obj) {
  if (!itemData_) return;
  const auto rewards = readRewardEntries(itemData_->EncIf, "discount sale rewards");
  // Rewards that cannot be read cost the row its strip only; title, VIP line, tag and button are
  // still shown.
  if (!rewards) return;
  const float iconH = layoutEnc_->getContentSize().height;
  strip_ = ActRewardStrip::create({kStripW, kStripH, std::string(kStripBg), 255});
  strip_->setAnchorPoint({0, 0});
  // The strip stands where the reward area is, centred on it.
  strip_->setPosition(
      {layoutEnc_->getPositionX(), layoutEnc_->getPositionY() + (layoutEnc_->getContentSize().height - kStripH) / 2});
  // The price is dressed up as a reward record of the gold kind, so the same call draws it and the
  // rewards at the same height. A negative price shows as 0.
  EncRecord price;
  price.ID = ERK_Gold;
  price.Param2 = ERK_Gold;
  price.Param1 = std::max<int64_t>(0, activitySaturate(obj.getPrice(clientIdx())));
  strip_->addIconOfHeight(price, iconH);
  strip_->addSign("=");
  for (const EncRecord& rec : *rewards) strip_->addIconOfHeight(rec, iconH);
  strip_->finish();
  addChild(strip_);
}

void ContentDscntSaleItem::addDis(const ActivityObjDiscountSale& obj) {
  const Decimal factor = Decimal::fromDouble(obj.getDisc(clientIdx()));
  // A factor for which the tag has no text, and so nothing to announce, leaves the corner empty.
  if (discountTag::textOf(factor).empty()) return;
  tag_ = discountTag::create(factor, kTagFont, kSaleYellow);
  tag_->setAnchorPoint({0, 1});
  tag_->setPosition({0, getContentSize().height});
  addChild(tag_, 5);
}

// The base applies the state first and the calls after it override what it shows, so they must
// stay below setReceivedType.
void ContentDscntSaleItem::setItemReceivedType(const ActivityObjDiscountSale& obj) {
  const int state = obj.getCanReceiveTypeByIdx(clientIdx());
  setReceivedType(state);
  // Every bundle offers its button whatever its state; only a buyable one is lit.
  setBtnVisible(true);
  setNoComplete(false);
  setImgRecervedVisible(false);
  setMarkerVisible(false);
  setBgActive(state == kActRowClaimable);
  // The bought count can change with the state, so the title is written anew; price, VIP line and
  // tag stay as setSaleData made them.
  showTitleInfo(obj);
}

}  // namespace orv::app::activityUi
