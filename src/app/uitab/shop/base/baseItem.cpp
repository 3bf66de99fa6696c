/*
 * Draws one goods card out of pieces that are created on demand and updated in place afterwards.
 * buildGoods is the driver: it sets the background, then calls the overridable steps in a fixed
 * order, handing each the fields it needs from the record. Several pieces are placed by the card's
 * content size at the moment they are created, so the background, which sets that size, has to
 * come first. The base leaves the money and touch steps empty; a price appears once addMoney is
 * called.
 */
#include "app/uitab/shop/base/baseItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/shop/base/sellState.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kNameSize = 20, kCountSize = 18, kMoneySize = 20, kDisSize = 18;
// 190 - 26 = 164; the discount tag is placed relative to this height too.
constexpr float kNameY = baseItem::kHeight - 26;
// A name keeps this far from the card's sides: on the goods carousel the
// card beside the front one stands under it by nearly this much, and its
// name is not to reach the front card's.
constexpr float kNameMargin = 10;
constexpr Color3B kNameColor{255, 236, 190};
constexpr Color3B kDisColor{255, 255, 255};
constexpr Color3B kCellVipLimitColor{255, 80, 60};

}  // namespace

const char* shopMoney::iconPath(int currency) {
  switch (currency) {
    case kGold: return textureProp::gold.path;
    case kHeroChip: return "res/common/texture/heroclip_coin.png";
    default: return textureProp::coin.path;
  }
}

baseItem::baseItem() = default;

std::shared_ptr<baseItem> baseItem::create() {
  auto item = make<baseItem>();
  // Gives a new card its size and a default picture at once, so pieces can be added even before
  // buildGoods picks the shop's own background.
  item->setBg(kBgGrid);
  return item;
}

// Only kinds 4 and 6 keep their number: 6 gives itemBg_6.png, while 5 gives itemBg_4.png.
std::string baseItem::bgPathOf(int kind) {
  if (kind != kBgGrid && kind != kBgSoulBranch) kind = kBgGrid;
  return std::string(kTexDir) + "itemBg_" + std::to_string(kind) + ".png";
}

// bgKind_ keeps the kind that was asked for, even when the picture falls back to another. cardSize
// is virtual, so this is called on a finished object; from the base constructor a larger card's
// override would not be reached.
void baseItem::setBg(int kind) {
  bgKind_ = kind;
  loadTexture(bgPathOf(kind));
  setScale9Enabled(true);
  // Turned off before the size is set, so the card takes cardSize and not the picture's own size.
  ignoreContentAdaptWithSize(false);
  setContentSize(cardSize());
  setAnchorPoint({0.5f, 0.5f});
}

// The tag shows the discount argument; record.Discount is not read here, and neither is
// record.CoinOrGold. A row without goods still goes through the money, discount, flag and
// sell-state steps, with goods id 0 passed to initMoney.
void baseItem::buildGoods(int shopKind, const ShopGoodsRecord& record, Decimal discount, int position) {
  setBg(shopKind);
  const ShopGoodIf goods = record.GoodIf.value_or(ShopGoodIf{});
  if (!record.GoodIf) logError("shop card %d: a row without goods; shown without icon, name or touch", position);
  initMoney(goods.ID);
  if (record.GoodIf) {
    // The three-argument form is the overridable one, so a derived card can draw by resource kind;
    // the base drops the kind and uses the two-argument form.
    addIcon(goods.ID, goods.Num, goods.ERK_ID);
    auto obj = Bag::newObj(goods.ID);
    addName(obj ? obj->getName() : "", goods.ID);
  }
  addDis(discount);
  addRedFlag();
  addSellState(record.SelOutSt);
  if (record.GoodIf) initTouch(goods.ID, goods.Num, position, goods.ERK_ID);
}

void baseItem::initMoney(int64_t) {}

void baseItem::addIcon(int64_t goodsId, int64_t count, int) { addIcon(goodsId, count); }

void baseItem::initTouch(int64_t, int64_t, int, int) {}

// Centred at height 46, which is 20 above the price line at 26. The position is fixed on the first
// call; later calls replace only the text.
void baseItem::showVipLvlLimit(int64_t level) {
  if (!vipLimitLab_) {
    vipLimitLab_ = MyLabel::newOutline("", kCountSize, kCellVipLimitColor);
    vipLimitLab_->setPosition({getContentSize().width / 2, 46});
    addChild(vipLimitLab_, kZContent);
  }
  vipLimitLab_->setString(getLangTxt("至尊") + std::to_string(level) + getLangTxt("解锁"));
}

void baseItem::addSellState(int state) {
  // Any state but 0 leaves without touching the mark, so this step can set the sold-out state but
  // not clear it.
  if (state != 0) return;
  sellState_ = true;
  if (!soldOut_) {
    soldOut_ = shop::sellState::create();
    soldOut_->setPosition({getContentSize().width / 2, getContentSize().height / 2 + 10});
    addChild(soldOut_, kZMarks);
  }
  soldOut_->setVisible(true);
}

std::string baseItem::disText(Decimal discount) { return discountTag::textOf(discount); }

void baseItem::addDis(Decimal discount) {
  // The tag's own text decides: a factor that yields no text hides an existing tag and keeps it
  // for a later call, and creates none if there was none.
  if (discountTag::textOf(discount).empty()) {
    if (disTag_) disTag_->setVisible(false);
    return;
  }
  if (!disTag_) {
    disTag_ = discountTag::create(discount, kDisSize, kDisColor);
    // In the top-left corner under the name's line: at the very corner it
    // lay over a longer name.
    const float tagTop = kNameY - kNameSize / 2 - 4;
    // tagTop is 164 - 10 - 4 = 150. Half the tag's width and height turn the wanted left and top
    // edges into a centre point, measured from the text the tag was first made with.
    disTag_->setPosition({disTag_->getContentSize().width / 2 + 4, tagTop - disTag_->getContentSize().height / 2});
    addChild(disTag_, kZMarks);
  }
  disTag_->setDcnt(discount);
}

engine::ui::Text* baseItem::disLabel() const { return disTag_ ? disTag_->label() : nullptr; }

void baseItem::addRedFlag(int id) {
  redFlagId_ = id;
  if (!redFlag_) {
    redFlag_ = ui::ImageView::create(kRedFlag);
    redFlag_->setPosition({kWidth - 20, kHeight - 24});
    addChild(redFlag_, kZMarks);
  }
  redFlag_->setVisible(true);
}

// The icon is made for one goods id, so it is replaced on each call, while the count label is
// kept. The label's z order is one higher so that a newly added icon does not cover it. Its lower
// right corner sits at (111, 65), just inside the icon's corner.
void baseItem::addIcon(int64_t id, int64_t count) {
  if (icon_) icon_->removeFromParent();
  icon_ = uiBaseGoodsIcon::create(id);
  icon_->setLen(kIconSide);
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition({kWidth / 2, kHeight / 2 + 8});
  icon_->setTouchEnabled(false);
  addChild(icon_, kZContent);
  if (!countLab_) {
    countLab_ = MyLabel::newOutline("", kCountSize);
    countLab_->setAnchorPoint({1, 0});
    countLab_->setPosition({kWidth / 2 + kIconSide / 2 - 4, kHeight / 2 + 8 - kIconSide / 2 + 2});
    addChild(countLab_, kZContent + 1);
  }
  // A single piece shows no count.
  countLab_->setString(count > 1 ? std::to_string(count) : "");
}

// The base ignores the id. The fit width is 150 - 2 * 10 = 130, and an empty name simply leaves
// the label blank.
void baseItem::addName(const std::string& name, int64_t) {
  if (!nameLab_) {
    nameLab_ = MyLabel::newOutline("", kNameSize, kNameColor);
    nameLab_->setPosition({kWidth / 2, kNameY});
    // A longer name (a translation) is drawn smaller within the card.
    nameLab_->setFitWidth(kWidth - 2 * kNameMargin);
    addChild(nameLab_, kZContent);
  }
  nameLab_->setString(name);
}

void baseItem::addMoney(int currency, int64_t price) {
  currency_ = currency;
  // Icon and amount are created together, so testing the icon covers both. On a card 150 wide the
  // icon's centre is at 45 and the amount starts at 61.
  if (!moneyIcon_) {
    moneyIcon_ = ui::ImageView::create();
    moneyIcon_->setScale(0.6f);
    moneyIcon_->setAnchorPoint({0.5f, 0.5f});
    moneyIcon_->setPosition({getContentSize().width / 2 - 30, 26});
    addChild(moneyIcon_, kZContent);
    moneyLab_ = MyLabel::newOutline("", kMoneySize);
    moneyLab_->setAnchorPoint({0, 0.5f});
    moneyLab_->setPosition({getContentSize().width / 2 - 14, 26});
    addChild(moneyLab_, kZContent);
  }
  moneyIcon_->loadTexture(shopMoney::iconPath(currency));
  // These are the same colours the buy box uses for a price. A code other than gold or coin is
  // light blue, even where iconPath falls back to the coin's picture.
  const Color3B color = currency == shopMoney::kGold   ? textureProp::gold.color
                        : currency == shopMoney::kCoin ? textureProp::coin.color
                                                       : Color3B{196, 230, 255};
  moneyLab_->setTextColor({color.r, color.g, color.b, 255});
  moneyLab_->setString(std::to_string(price));
}

}  // namespace orv::app
