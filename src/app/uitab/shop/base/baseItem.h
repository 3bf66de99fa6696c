#pragma once
// The shops' goods cell: a background of the shop's kind, the goods icon with
// its count, the name, the price with its currency's icon, and the marks a
// cell may carry (sold out, discount tag, red flag). Each piece is made on
// first use; a later call only changes it.
//
// A card built from a goods record goes through buildGoods, which calls the
// card's steps in one order: initMoney, addIcon, addName, addDis,
// addRedFlag, addSellState, initTouch. A kind of card overrides the steps
// it draws its own way; the base's steps draw the plain cell.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/Decimal.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/shop/base/sellState.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiBaseGoodsIcon;

// What a shop card sells: the goods (absent for a row without goods) and how
// it is priced and shown.
struct ShopGoodIf {
  int ERK_ID = 0;  // the resource kind
  int64_t ID = 0;  // the goods id
  int64_t Num = 0;
};
struct ShopGoodsRecord {
  int CoinOrGold = 0;  // shopMoney code
  Decimal Discount = Decimal::fromInt(1);
  int SelOutSt = 1;  // 0: sold out
  std::optional<ShopGoodIf> GoodIf;
};

// The price currencies of a goods cell (the shop family's, shared with the
// server's codes).
namespace shopMoney {
inline constexpr int kCoin = 1;
inline constexpr int kGold = 2;
inline constexpr int kHeroChip = 6;
// The currency's icon; the coin's for an unknown code.
const char* iconPath(int currency);
}  // namespace shopMoney

class baseItem : public engine::ui::ImageView {
 public:
  static constexpr float kWidth = 150, kHeight = 190;
  static constexpr float kIconSide = 80;
  // Background kinds the family draws; any other kind draws kind 4's.
  static constexpr int kBgGrid = 4, kBgSoulBranch = 6;
  static constexpr const char* kTexDir = "res/uitab/uiShop/texture/";
  static constexpr const char* kSoldOut = "res/uitab/uiShop/texture/soldOut.png";
  static constexpr const char* kRedFlag = "res/uitab/uiShop/texture/redFlag.png";

  baseItem();
  static std::shared_ptr<baseItem> create();
  const char* typeName() const override { return "baseItem"; }

  // The background picture of a kind: "itemBg_<kind>.png".
  static std::string bgPathOf(int kind);
  // Loads the kind's picture at the card's size.
  void setBg(int kind);
  // The card's size; a kind of card may be larger.
  virtual engine::Size cardSize() const { return {kWidth, kHeight}; }
  std::optional<int> bgKind() const { return bgKind_; }
  // Runs the card's steps over `record` (see the header's note); a record
  // without goods gets no icon, name or touch, with a log line.
  void buildGoods(int shopKind, const ShopGoodsRecord& record, Decimal discount, int position);

  // The steps of buildGoods. The base keeps no goods data and takes no touch.
  virtual void initMoney(int64_t goodsId);
  virtual void addIcon(int64_t goodsId, int64_t count, int kind);
  virtual void addRedFlag() {}
  virtual void initTouch(int64_t goodsId, int64_t count, int position, int kind);

  // 0 marks the cell sold out (for good); any other value leaves it as it is.
  virtual void addSellState(int state);
  bool sellState() const { return sellState_; }
  // The price factor as a tag ("8折" for 0.8); none at full price or above.
  virtual void addDis(Decimal discount);
  // The discount tag's text of a factor (the kit tag's); empty at 1 or above
  // and for a factor of 0 or below.
  static std::string disText(Decimal discount);
  void addRedFlag(int id);
  void addIcon(int64_t id, int64_t count);
  virtual void addName(const std::string& name, int64_t id);
  void addMoney(int currency, int64_t price);
  // The VIP level the price needs, written over the price; a later call
  // changes it.
  void showVipLvlLimit(int64_t level);

  shop::sellState* soldOutMark() const { return soldOut_.get(); }
  discountTag* disTag() const { return disTag_.get(); }
  engine::ui::Text* disLabel() const;
  engine::ui::ImageView* redFlag() const { return redFlag_.get(); }
  std::optional<int> redFlagId() const { return redFlagId_; }
  uiBaseGoodsIcon* goodsIcon() const { return icon_.get(); }
  engine::ui::Text* countLabel() const { return countLab_.get(); }
  engine::ui::Text* nameLabel() const { return nameLab_.get(); }
  engine::ui::ImageView* moneyIcon() const { return moneyIcon_.get(); }
  engine::ui::Text* moneyLabel() const { return moneyLab_.get(); }
  engine::ui::Text* vipLimitLabel() const { return vipLimitLab_.get(); }
  std::optional<int> currency() const { return currency_; }

 protected:
  // Children above the content (the darkening cover of a subclass).
  static constexpr int kZContent = 1, kZMarks = 5, kZCover = 10;

 private:
  std::optional<int> bgKind_;
  bool sellState_ = false;
  std::optional<int> redFlagId_;
  std::optional<int> currency_;
  std::shared_ptr<shop::sellState> soldOut_;
  std::shared_ptr<engine::ui::ImageView> redFlag_, moneyIcon_;
  std::shared_ptr<discountTag> disTag_;
  std::shared_ptr<engine::ui::Text> countLab_, nameLab_, moneyLab_, vipLimitLab_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
};

}  // namespace orv::app
