#pragma once
// The merchant's buy box: the chosen cell's goods, count and price; its
// confirm posts SHOP_BUY with showType 2 (in hero chips on the soul branch)
// and closes the box.
#include <memory>
#include <optional>

#include "app/uitab/privateShop/ShopKinds.h"
#include "app/uitab/shop/base/baseBuy.h"

namespace orv::app::priShop {

class buy : public baseBuy {
 public:
  buy(const ShopBuyPayload& payload, int shopType, std::optional<ScreenRef> uiC);
  static std::shared_ptr<buy> create(const ShopBuyPayload& payload, int shopType,
                                     std::optional<ScreenRef> uiC = std::nullopt);
  const char* typeName() const override { return "priShopBuy"; }

  // The payload the confirm posts.
  ShopBuyPayload confirmPayload() const;
  const ShopBuyPayload& payload() const { return payload_; }
  int shopType() const { return shopType_; }

 private:
  void onSure();

  ShopBuyPayload payload_;
  int shopType_;
};

}  // namespace orv::app::priShop
