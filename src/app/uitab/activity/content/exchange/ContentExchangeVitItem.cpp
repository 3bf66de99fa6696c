/*
 * Builds one exchange row and judges whether its exchange can go ahead. setItemData() comes first:
 * it stores the table entry that the title, the strip and the later checks read.
 * setExchangeVitStute() can then run as often as needed, rereading today's count and the player's
 * holdings. The verdict stays in exchangeState_, where an empty string means the exchange is open.
 */
#include "app/uitab/activity/content/exchange/ContentExchangeVitItem.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"

namespace orv::app::activityUi {

using namespace engine;

ContentExchangeVitItem::ContentExchangeVitItem(ActRowParams param) : ActCTOneItemBase(std::move(param)) {}

std::shared_ptr<ContentExchangeVitItem> ContentExchangeVitItem::create(ActRowParams param) {
  auto row = make<ContentExchangeVitItem>(std::move(param));
  row->init();
  row->setBtnVisible(true);
  return row;
}

std::string ContentExchangeVitItem::baseTitle() const { return getLangTxt("体力兑换") + item_.DestGoodsName; }

void ContentExchangeVitItem::setItemData(const ActVitExchangeItem& item) {
  item_ = item;
  ActRowData d;
  d.infoStr = baseTitle();
  d.ActivityID = item.ActivityID;
  d.ActivityType = item.ActivityType;
  d.Idx = item.Idx;
  itemData_ = std::move(d);
  showTitleInfo(itemData_->infoStr);
  showTradeStrip();
}

void ContentExchangeVitItem::showTradeStrip() {
  const float h = layoutEnc_->getContentSize().height;
  strip_ = ActRewardStrip::create({kEncHolderW, h, std::nullopt, 255});
  strip_->setAnchorPoint({0, 0});
  strip_->setPosition(layoutEnc_->getPosition());
  EncRecord vit;
  // The two costs repeat their kind in ID and Param2; the goods below carry ERK_Item in ID and the
  // item's own id in Param2. Param1 is the amount in all three records.
  vit.ID = ERK_Vit;
  vit.Param2 = ERK_Vit;
  vit.Param1 = item_.NeedVit;
  strip_->addIconOfHeight(vit, h);
  strip_->addSign("+");
  EncRecord pay;
  pay.ID = item_.NeedResType == kPayCoins ? ERK_Coin : ERK_Gold;
  pay.Param2 = pay.ID;
  pay.Param1 = item_.NeedRes;
  strip_->addIconOfHeight(pay, h);
  strip_->addSign("=");
  EncRecord goods;
  goods.ID = ERK_Item;
  goods.Param1 = item_.DestGoodsNum;
  goods.Param2 = item_.DestGoodsID;
  strip_->addIconOfHeight(goods, h);
  strip_->finish();
  addChild(strip_);
}

void ContentExchangeVitItem::setExchangeVitStute(const ActivityObjExchangeVit& obj) {
  const int64_t n = obj.getTodayExchangeNums(item_.Type);
  const int64_t m = item_.ExChgNumPerDay;
  // Built from baseTitle() and not from the shown text, so repeated checks never pile up counts.
  showTitleInfo(baseTitle() + "(" + std::to_string(n) + "/" + std::to_string(m) + ")");
  // Without a player the holdings count as 0, so a positive cost blocks the exchange.
  const int64_t vit = Player ? Player->getEncNumByID(ERK_Vit) : 0;
  const int64_t coin = Player ? Player->getCoin() : 0;
  const int64_t gold = Player ? Player->getGold() : 0;
  // The order picks the reason when several apply: daily limit, then stamina, then money. With a
  // limit of 3 and 3 exchanges made, kAllUsed wins even if stamina is short too.
  if (m <= n) {
    exchangeState_ = exchangeState::kAllUsed;
  } else if (vit < item_.NeedVit) {
    exchangeState_ = exchangeState::kNoVit;
  } else if (item_.NeedResType == kPayCoins && coin < item_.NeedRes) {
    exchangeState_ = exchangeState::kNoCoin;
  } else if (item_.NeedResType != kPayCoins && gold < item_.NeedRes) {
    exchangeState_ = exchangeState::kNoGold;
  } else {
    exchangeState_.clear();
  }
  setBgActive(exchangeState_.empty());
  setBtnVisible(true);
}

}  // namespace orv::app::activityUi
