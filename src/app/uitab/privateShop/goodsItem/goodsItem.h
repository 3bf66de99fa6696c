#pragma once
// A goods cell of the merchant's shops: its goods, count, discount and exact
// price, its sold-out state, and the buy event it posts when chosen. The
// merchant's grid prices in coin or gold by the shop-kind table and lowers
// the cell's discount for the guard and the guard's union; the soul branch
// prices in hero chips at the cell's own discount. A price is count x unit x
// discount, rounded to a whole number, halves up.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/models/Decimal.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/uitab/privateShop/ShopKinds.h"
#include "app/uitab/privateShop/ellipse/privateShopEllipse.h"
#include "app/uitab/shop/base/baseItem.h"

namespace orv::app::priShop {

// Who looks at the grid shop, for its discounts.
struct ShopViewer {
  std::optional<bool> isSelf;  // the guard's owner; none while the monsters guard
  bool sameUnion = false;      // in the guard's union
  Decimal guardDiscnt = Decimal::fromRaw(Decimal::kScale);
  Decimal unionDiscnt = Decimal::fromRaw(Decimal::kScale);
  // The viewer as the model sees the local player now.
  static ShopViewer current();
};

// The red flag of a grid cell whose price the viewer's standing lowered.
inline constexpr int kFlagGuardDiscount = 1, kFlagUnionDiscount = 2;

struct GoodsPrice {
  int currency = 0;  // SHOP_M_NORMAL, SHOP_M_GLOD or SHOP_HEROCHIP
  int64_t price = 0;
  Decimal discount;
  std::optional<int> viewerFlag;  // kFlagGuardDiscount or kFlagUnionDiscount
};

// A cell's discount for the viewer (grid: the smaller of the cell's and the
// guard's or union's; soul branch: the cell's).
Decimal cellDiscount(const ShopCell& cell, int shopType, const ShopViewer& viewer);
// count x unit x discount, halves up; 0 for a negative product, saturating.
int64_t exactPrice(int64_t count, int64_t unit, Decimal discount);
// The cell's price; none (with a log line) for a cell without goods, goods
// without a goodsprop row, a grid goods kind without a shop-kind row, goods
// without a price in the shop's currency, or a shop type the merchant has not.
std::optional<GoodsPrice> priceOf(const ShopCell& cell, int shopType, const ShopViewer& viewer);

class goodsItem : public baseItem {
 public:
  static constexpr const char* kActivityBadge = "res/uitab/uiPrivateShop/textures/activity.png";
  static constexpr const char* kActivityCell = "res/uitab/uiPrivateShop/textures/activityGoodsItem.png";
  static constexpr const char* kCoverPath = "res/uitab/uiShop/texture/itemBg_6.png";

  goodsItem(const ShopCell& cell, int index, int shopType, GoodsPrice price);
  // Null (and a log line) when the cell cannot be sold: see priceOf.
  static std::shared_ptr<goodsItem> create(const ShopCell& cell, int index, int shopType,
                                           const ShopViewer& viewer = ShopViewer::current());
  const char* typeName() const override { return "priShopGoodsItem"; }

  // Posts SHOP_BUY with showType 1; animated, after a 0.1 s squeeze and back.
  void execute(bool animated);
  // The darkening cover over the whole cell, made on first use.
  void setBlack(double opacity);
  ShopBuyPayload payload() const;

  int type() const { return type_; }
  int index() const { return index_; }
  const ShopCell& cell() const { return cell_; }
  int sellType() const { return price_.currency; }
  int64_t sellNum() const { return price_.price; }
  Decimal discount() const { return price_.discount; }
  engine::ui::ImageView* black() const { return black_.get(); }
  engine::ui::ImageView* activityBadge() const { return badge_.get(); }

 protected:
  void build();

 private:
  void post();

  ShopCell cell_;
  int index_;
  int type_;
  GoodsPrice price_;
  std::shared_ptr<engine::ui::ImageView> black_, badge_;
  LifeToken life_;
};

// The cell on the carousel. The cells stand behind each other on the ring;
// a cell takes a press only on the part of it a player sees, where no nearer
// cell stands over it.
class ellipseGoodsItem : public goodsItem, public EllipseItem {
 public:
  ellipseGoodsItem(const ShopCell& cell, int index, int shopType, GoodsPrice price);
  // Null (and a log line) when the cell cannot be sold.
  static std::shared_ptr<ellipseGoodsItem> create(const ShopCell& cell, int index, int shopType,
                                                  const ShopViewer& viewer = ShopViewer::current());
  const char* typeName() const override { return "priShopEllipseGoodsItem"; }

  engine::ui::Widget& itemWidget() override { return *this; }
  void setStateEState(const EllipseLook& look) override;
  void setSelState(bool, bool) override {}
  void execute(bool animated) override { goodsItem::execute(animated); }
  // The name; the price with its coin; the count; the discount tag, when the
  // cell has a discount. Each shows or hides as one.
  void showWords(const std::function<bool(const engine::Rect&)>& seen) override;

  bool hitTest(engine::Vec2 world) const override;
};

}  // namespace orv::app::priShop
