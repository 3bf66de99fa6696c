// A page of the discount shop drawn by the software renderer, with real
// text: six cards of a sale (sold out, glowing, tagged, VIP-gated, plain),
// the tabs, the dots and the arrow. Set ORVANE_SHOT_DIR to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/altar/discountShop/DiscountShopHost.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

namespace orv::app::discount_shop_shot_test {
namespace {

using namespace discount_shop_host;

class DiscountShopShot : public DiscountShopHost {
 protected:
  DiscountShopShot() : DiscountShopHost(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(DiscountShopShot, AShopPage) {
  Sale s{50,
         {SaleGoods{100, 0, 2, 0.6}, SaleGoods{60, 0, 3, 0.6}, SaleGoods{300, 0, 5, 0.7}, SaleGoods{80, 8, 1, 0.8},
          SaleGoods{120, 0, 3, 1}, SaleGoods{500, 0, 1, 0.5}, SaleGoods{100, 0, 2, 0.9}}};
  Sale other = saleOf(52, 2);
  sales({s, other});
  bought(50, {{1, 2}});
  open();
  settle(1.0);
  ASSERT_EQ(cards().size(), 6u);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
    engine::writePng(*shot, std::string(dir) + "/discount_shop.png");
  auto colourAt = [&](engine::Vec2 world) {
    return shot->pixel(static_cast<int>(world.x), static_cast<int>(640 - world.y)).value_or(engine::Color4B{});
  };
  // The cards of two sale kinds are drawn on their own plates, not on the hall.
  const discountShopItem& card = *cards()[4];
  const engine::Vec2 inside = card.convertToWorldSpace({20, 100});
  const engine::Vec2 between = card.convertToWorldSpace({-2.5f, 100});
  EXPECT_NE(colourAt(inside), colourAt(between));
}

}  // namespace
}  // namespace orv::app::discount_shop_shot_test
