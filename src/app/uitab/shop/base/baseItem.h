#pragma once
// The shops' goods cell: a background of the shop's kind, the goods icon with
// its count, the name, the price with its currency's icon, and the marks a
// cell may carry (sold out, discount tag, red flag). Each piece is made on
// first use; a later call only changes it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/Decimal.h"
#include "app/uitab/common/discountTag.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiBaseGoodsIcon;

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
  void setBg(int kind);
  std::optional<int> bgKind() const { return bgKind_; }
  // 0 marks the cell sold out (for good); any other value leaves it as it is.
  void addSellState(int state);
  bool sellState() const { return sellState_; }
  // The price factor as a tag ("8折" for 0.8); none at full price or above.
  void addDis(Decimal discount);
  // The discount tag's text of a factor (the kit tag's); empty at 1 or above
  // and for a factor of 0 or below.
  static std::string disText(Decimal discount);
  void addRedFlag(int id);
  void addIcon(int64_t id, int64_t count);
  void addName(const std::string& name, int64_t id);
  void addMoney(int currency, int64_t price);

  engine::ui::ImageView* soldOutMark() const { return soldOut_.get(); }
  discountTag* disTag() const { return disTag_.get(); }
  engine::ui::Text* disLabel() const;
  engine::ui::ImageView* redFlag() const { return redFlag_.get(); }
  std::optional<int> redFlagId() const { return redFlagId_; }
  uiBaseGoodsIcon* goodsIcon() const { return icon_.get(); }
  engine::ui::Text* countLabel() const { return countLab_.get(); }
  engine::ui::Text* nameLabel() const { return nameLab_.get(); }
  engine::ui::ImageView* moneyIcon() const { return moneyIcon_.get(); }
  engine::ui::Text* moneyLabel() const { return moneyLab_.get(); }
  std::optional<int> currency() const { return currency_; }

 protected:
  // Children above the content (the darkening cover of a subclass).
  static constexpr int kZContent = 1, kZMarks = 5, kZCover = 10;

 private:
  std::optional<int> bgKind_;
  bool sellState_ = false;
  std::optional<int> redFlagId_;
  std::optional<int> currency_;
  std::shared_ptr<engine::ui::ImageView> soldOut_, redFlag_, moneyIcon_;
  std::shared_ptr<discountTag> disTag_;
  std::shared_ptr<engine::ui::Text> countLab_, nameLab_, moneyLab_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
};

}  // namespace orv::app
