#pragma once
// A goods card of the discount shop: one row of a running discount sale,
// priced in diamonds, with its discount tag (and a glow from 0.6 down), the
// count left of the row's limit and the VIP level it needs. A tap opens the
// shops' buy dialog, which stays open through purchases; the card follows
// the sale's bought counts and turns sold out, for good, at its limit.
//
// The card keeps a copy of its row and finds the sale through the activity
// model by its type whenever it reads the bought count, so a sale the model
// dropped leaves the card as it was instead of reaching a freed object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/Decimal.h"
#include "app/models/activity/ActivityDataRow.h"
#include "app/uitab/shop/base/baseItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjDiscountSale;
class Goods;
class MyArm;
class baseBuy;
class discountTag;
}  // namespace orv::app

namespace orv::app::discountShop {

class UIDiscountShopController;

class discountShopItem : public baseItem {
 public:
  static constexpr float kCardW = 260, kCardH = 196;
  static constexpr int kShopKind = 1;
  static constexpr int SHOP_COMMON = 2;  // priced in diamonds
  static constexpr float kTapTravel = 5;
  static constexpr const char* kDiscTag = "res/uitab/uiShop/texture/disc_2.png";
  static constexpr const char* kGlowDir = "res/uitab/uiShop/animations/";
  static constexpr const char* kGlowName = "tab_56";
  static constexpr int kGlowLoops = 999999;
  static constexpr int kZTag = 2, kZGlow = 3, kZName = 99, kZSold = 999, kZBuy = 999;

  discountShopItem(std::weak_ptr<UIDiscountShopController> from, ActivityDataRow row, int position);
  static std::shared_ptr<discountShopItem> create(std::weak_ptr<UIDiscountShopController> from,
                                                  const ActivityDataRow& row, int position);
  const char* typeName() const override { return "discountShopItem"; }

  // "res/uitab/uiShop/texture/disItemBg_<n>.png" by the sale's type (n 1 to 4).
  static std::string bgPathOf(int64_t actType);
  // The goods record of a row: diamonds, the row's discount, on sale, and the
  // goods sold (a resource's display goods id for a kind other than items).
  static ShopGoodsRecord goodsRecordOf(const ActivityDataRow& row);

  engine::Size cardSize() const override { return {kCardW, kCardH}; }
  using baseItem::addIcon;
  void initMoney(int64_t goodsId) override;
  void addIcon(int64_t goodsId, int64_t count, int kind) override;
  void addName(const std::string& name, int64_t goodsId) override;
  void addDis(Decimal discount) override;
  void addRedFlag() override {}
  void addSellState(int state) override;
  void initTouch(int64_t goodsId, int64_t count, int position, int kind) override;

  void setBg();
  void addLeftLabel();
  // Reads the bought count again; at the limit the card sells out and an
  // open buy dialog closes.
  void setLeftCount();
  void setBuyLeftCount();
  // The dialog's confirm: the diamonds checked, then the claim request.
  void buyEvent();
  // The tap: the squeeze and the buy dialog.
  void openBuy();

  int64_t getActivityID() const { return row_.ActivityID; }
  int64_t getActivityType() const { return row_.ActivityType; }
  int64_t getIdx() const { return row_.Idx; }
  int64_t getIdxDis() const { return row_.IdxDis; }
  int64_t getSellGold() const;
  int64_t limit() const;
  // The count left, never below 0.
  int64_t left() const;
  int position() const { return position_; }
  std::optional<int64_t> needVipLvl() const;

  const ActivityDataRow& itemData() const { return row_; }
  baseBuy* buy() const { return buy_.get(); }
  MyArm* discEffect() const { return discEffect_.get(); }
  discountTag* dcntTag() const { return dcntTag_.get(); }
  std::optional<Decimal> dcnt() const { return dcnt_; }
  engine::ui::Text* leftLab() const { return leftLab_.get(); }
  engine::ui::Text* buyLeftLab() const { return buyLeftLab_.get(); }
  engine::Node* goodsIconNode() const { return icon_.get(); }
  engine::ui::Text* cardNameLab() const;

 private:
  const ActivityObjDiscountSale* sale() const;
  int64_t bought() const;
  void forgetBuy();

  std::weak_ptr<UIDiscountShopController> fromClass_;
  ActivityDataRow row_;
  int position_;
  std::shared_ptr<baseBuy> buy_;
  std::shared_ptr<MyArm> discEffect_;
  std::shared_ptr<discountTag> dcntTag_;
  std::optional<Decimal> dcnt_;
  std::shared_ptr<engine::ui::Layout> leftLabelLayout_;
  std::shared_ptr<engine::ui::Text> leftLab_, buyLeftLab_;
  std::shared_ptr<engine::Node> icon_;
  std::shared_ptr<engine::Node> name_;
  std::shared_ptr<Goods> goodsData_;
  float travel_ = 0;
  engine::Vec2 lastTouch_;
};

}  // namespace orv::app::discountShop
