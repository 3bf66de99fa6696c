/*
 * Ties the shared buy dialog to one chosen cell: the base gets the goods and price to show, and
 * the sure button posts SHOP_BUY from the kept payload.
 */
#include "app/uitab/privateShop/goodsItem/buy.h"

#include "app/ObjNotificationM.h"
#include "app/common/events/ShopEvents.h"

namespace orv::app::priShop {

namespace {

BuyBoxGoods boxGoodsOf(const ShopBuyPayload& p, int shopType) {
  // The hero chip shop overrides the payload's currency here just as confirmPayload does, so the
  // box and the posted event agree.
  return {p.id, p.num, shopType == SHOP_HEROCHIP ? SHOP_HEROCHIP : p.mType, p.mNum};
}

}  // namespace

buy::buy(const ShopBuyPayload& payload, int shopType, std::optional<ScreenRef> uiC)
    : baseBuy(boxGoodsOf(payload, shopType), std::move(uiC)), payload_(payload), shopType_(shopType) {}

std::shared_ptr<buy> buy::create(const ShopBuyPayload& payload, int shopType, std::optional<ScreenRef> uiC) {
  auto box = engine::make<buy>(payload, shopType, std::move(uiC));
  box->build();
  // The box keeps this callback, so a shared pointer captured in it would hold the box alive for
  // ever.
  std::weak_ptr<buy> weak = std::static_pointer_cast<buy>(box->shared_from_this());
  box->setBtnSureEvent([weak] {
    if (auto me = weak.lock()) me->onSure();
  });
  return box;
}

ShopBuyPayload buy::confirmPayload() const {
  ShopBuyPayload p = payload_;
  if (shopType_ == SHOP_HEROCHIP) p.mType = SHOP_HEROCHIP;
  p.showType = 2;
  return p;
}

void buy::onSure() {
  // The dialog closes itself after its confirm.
  if (ObjNotificationM) ObjNotificationM->postEvent(SHOP_BUY, confirmPayload().toJson());
}

}  // namespace orv::app::priShop
