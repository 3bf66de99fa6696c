/*
 * Prices a merchant's cell for the player looking at it, then builds the card that shows the
 * result and posts it as SHOP_BUY. Both create functions call priceOf first and return null when
 * it refuses, so a built card has a price record, which the labels and the payload share. The
 * carousel variant adds what overlapping cards need: its look by depth, words that hide when
 * covered, and presses that go to the card on top.
 */
#include "app/uitab/privateShop/goodsItem/goodsItem.h"

#include <algorithm>
#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/models/privateShop/priShopM.h"
#include "app/props/goodsprop.h"
#include "app/props/shopkindprop.h"
#include "app/uitab/common/DrawnOver.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::priShop {

using namespace engine;

static_assert(SHOP_M_NORMAL == shopMoney::kCoin && SHOP_M_GLOD == shopMoney::kGold &&
                  SHOP_HEROCHIP == shopMoney::kHeroChip,
              "the goods cell draws the merchant's currencies by their codes");
static_assert(SHOP_MYSTERY == props::ShopKindProp::kMysteryShop, "the shop-kind table keys the grid shop by its type");

namespace {

constexpr float kSqueeze = 0.1f;
constexpr double kSqueezeTime = 0.1;
// The discount tag's centre: on the icon's lower left, 2 points in from the
// card's left side and 15 below the icon's centre.
constexpr float kTagInset = 2, kTagBelowIcon = 15;
// The activity badge: over the icon's upper left corner, below the name's
// line. In the card's top corner it lay over the start of the name.
constexpr float kBadgeScale = 0.6f, kBadgeX = 30, kBadgeY = 126;

// Two opposite corners are converted to world space, and min and abs put them in order, so a
// mirrored node still gives a box of positive size.
engine::Rect boxOnScreen(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

ShopViewer ShopViewer::current() {
  ShopViewer v;
  // Without the model the defaults stay: isSelf is empty and both discounts are 1, which lowers no
  // price below that of a cell at full price.
  if (!priShopM) return v;
  v.isSelf = priShopM->isSelf();
  v.sameUnion = priShopM->isSameUnion();
  v.guardDiscnt = Decimal::fromDouble(priShopM->getDiscnt());
  v.unionDiscnt = Decimal::fromDouble(priShopM->getUnionDiscnt());
  return v;
}

Decimal cellDiscount(const ShopCell& cell, int shopType, const ShopViewer& viewer) {
  const Decimal own = Decimal::fromDouble(cell.Discnt);
  if (shopType != SHOP_MYSTERY) return own;
  // An empty isSelf does not equal true, so that viewer falls through to the union check. The
  // smaller factor is the better deal: a cell at 0.9 with a guard discount of 0.8 sells at 0.8.
  if (viewer.isSelf == true) return std::min(own, viewer.guardDiscnt);
  if (viewer.sameUnion) return std::min(own, viewer.unionDiscnt);
  return own;
}

int64_t exactPrice(int64_t count, int64_t unit, Decimal discount) {
  if (count <= 0 || unit <= 0 || discount <= Decimal{}) return 0;
  // The product is rounded once, at the end. 3 pieces at 25 with a discount of 0.9 make 67.5 and
  // cost 68; rounding the unit price first would give 3 x 23 = 69.
  const Decimal price = (Decimal::fromInt(count) * Decimal::fromInt(unit) * discount).roundTo(0);
  // After roundTo(0) the raw value is a whole multiple of kScale, so this division drops nothing.
  return price.raw() / Decimal::kScale;
}

std::optional<GoodsPrice> priceOf(const ShopCell& cell, int shopType, const ShopViewer& viewer) {
  if (cell.ID <= 0) {
    logError("privateShop goods: a cell without goods is left out");
    return std::nullopt;
  }
  const props::GoodsRow* row = props::goodsprop().rowOf(cell.ID);
  if (!row) {
    logError("privateShop goods: goods %d has no goodsprop row; its cell is left out", cell.ID);
    return std::nullopt;
  }
  GoodsPrice p;
  p.discount = cellDiscount(cell, shopType, viewer);
  // Only a strictly lower discount earns a flag. If the cell's own 0.7 already beats the guard's
  // 0.8, or the two are equal, the viewer changed nothing and no flag is set. The hero chip shop
  // uses the cell's own discount and so never gets one.
  if (p.discount < Decimal::fromDouble(cell.Discnt))
    p.viewerFlag = viewer.isSelf == true ? kFlagGuardDiscount : kFlagUnionDiscount;
  int64_t unit = 0;
  if (shopType == SHOP_MYSTERY) {
    // The currency hangs on the goods kind, which comes from the goods row, so that row has to be
    // found first.
    const props::ShopKindRow* kind = props::shopkindprop().getProp(SHOP_MYSTERY, row->GoodsKind);
    if (!kind) {
      logError("privateShop goods: goods kind %d of goods %d has no shopkindprop row; its cell is left out",
               row->GoodsKind, cell.ID);
      return std::nullopt;
    }
    const bool coin = kind->CoinOrGold == props::ShopKindProp::kCoin;
    p.currency = coin ? SHOP_M_NORMAL : SHOP_M_GLOD;
    unit = coin ? row->BuyCoin : row->BuyGold;
  } else if (shopType == SHOP_HEROCHIP) {
    p.currency = SHOP_HEROCHIP;
    unit = row->BuyHeroChip;
  } else {
    logError("privateShop goods: shop type %d is not the merchant's; cell of goods %d left out", shopType, cell.ID);
    return std::nullopt;
  }
  if (unit <= 0) {
    // The server sells nothing at no price; a cell of such goods cannot be bought.
    logError("privateShop goods: goods %d has no price in the currency of shop type %d; its cell is left out", cell.ID,
             shopType);
    return std::nullopt;
  }
  p.price = exactPrice(cell.Num, unit, p.discount);
  return p;
}

goodsItem::goodsItem(const ShopCell& cell, int index, int shopType, GoodsPrice price)
    : cell_(cell), index_(index), type_(shopType), price_(price) {}

std::shared_ptr<goodsItem> goodsItem::create(const ShopCell& cell, int index, int shopType, const ShopViewer& viewer) {
  auto price = priceOf(cell, shopType, viewer);
  if (!price) return nullptr;
  // Pricing comes before construction, so a refused cell never makes a widget. build runs on the
  // finished object, apart from the constructor.
  auto item = make<goodsItem>(cell, index, shopType, *price);
  item->build();
  return item;
}

void goodsItem::build() {
  const bool grid = type_ == SHOP_MYSTERY;
  setBg(grid ? kBgGrid : kBgSoulBranch);
  if (grid && cell_.ActvtyFlag == 1) {
    loadTexture(kActivityCell);
    badge_ = ui::ImageView::create(kActivityBadge);
    badge_->setAnchorPoint({0.5f, 0.5f});
    badge_->setScale(kBadgeScale);
    badge_->setPosition({kBadgeX, kBadgeY});
    addChild(badge_, kZMarks + 1);
  }
  addSellState(cell_.SelOutSt);
  addDis(price_.discount);
  // On the carousel a card stands partly under its neighbour nearer the
  // front, whose name runs across this card's upper part and whose price
  // runs under its lower edge, wherever the pair stands round the ring; a
  // tag in the card's top corner peeked out from under the neighbour beside
  // that name. The band across the icon's lower half is clear of both, and
  // of the activity badge in the top corner.
  if (disTag())
    disTag()->setPosition({disTag()->getContentSize().width / 2 + kTagInset, kHeight / 2 + 8 - kTagBelowIcon});
  if (price_.viewerFlag) addRedFlag(*price_.viewerFlag);
  auto obj = Bag::newObj(cell_.ID);
  addIcon(cell_.ID, cell_.Num);
  addMoney(price_.currency, price_.price);
  // Goods that give no object still get a card, with an empty name.
  addName(obj ? obj->getName() : "", cell_.ID);
  setTouchEnabled(true);
}

ShopBuyPayload goodsItem::payload() const {
  ShopBuyPayload p;
  p.id = cell_.ID;
  p.num = cell_.Num;
  p.index = index_;
  p.shopType = type_;
  p.mType = price_.currency;
  p.mNum = price_.price;
  // The sold-out state is read from the card at the time of the call, not from the cell it was
  // made with, so a later change reaches the event.
  p.sellState = sellState();
  p.showType = 1;
  return p;
}

void goodsItem::post() {
  if (ObjNotificationM) ObjNotificationM->postEvent(SHOP_BUY, payload().toJson());
}

void goodsItem::execute(bool animated) {
  if (!animated) {
    post();
    return;
  }
  // The card squeezes relative to its present scale, since a carousel card may stand anywhere from
  // 0.5 to 1. At 1 it goes to 0.9 and back, and the event follows after both 0.1 s halves.
  const float scale = getScale();
  runAction(Sequence::create(ScaleTo::create(kSqueezeTime, scale - kSqueeze), ScaleTo::create(kSqueezeTime, scale),
                             CallFunc::create(guarded(life_, [this] { post(); }))));
}

void goodsItem::setBlack(double opacity) {
  // The cover is made once and then only changes opacity, because the carousel calls this for each
  // card at every step of a turn. As a child of the card it moves and scales with it.
  if (!black_) {
    black_ = ui::ImageView::create(kCoverPath);
    black_->setScale9Enabled(true);
    black_->ignoreContentAdaptWithSize(false);
    black_->setContentSize({kWidth, kHeight});
    black_->setAnchorPoint({0.5f, 0.5f});
    black_->setPosition({kWidth / 2, kHeight / 2});
    black_->setColor({0, 0, 0});
    addChild(black_, kZCover);
  }
  // Clamping comes before the narrowing cast, where a value above 255 would wrap round to a light
  // cover. A card at the ring's middle height asks for 106.25 and gets 106.
  black_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0, 255.0))));
}

ellipseGoodsItem::ellipseGoodsItem(const ShopCell& cell, int index, int shopType, GoodsPrice price)
    : goodsItem(cell, index, shopType, price) {}

std::shared_ptr<ellipseGoodsItem> ellipseGoodsItem::create(const ShopCell& cell, int index, int shopType,
                                                           const ShopViewer& viewer) {
  // The steps of goodsItem::create are repeated here because make has to be given the derived
  // type.
  auto price = priceOf(cell, shopType, viewer);
  if (!price) return nullptr;
  auto item = make<ellipseGoodsItem>(cell, index, shopType, *price);
  item->build();
  return item;
}

// Each group is measured in full before any of it is switched, so a covered price takes its coin
// with it. Boxes are measured for hidden nodes too, which lets a word come back once its card
// turns clear. Null nodes are skipped.
void ellipseGoodsItem::showWords(const std::function<bool(const engine::Rect&)>& seen) {
  auto show = [&](std::initializer_list<engine::Node*> group) {
    bool all = true;
    for (engine::Node* n : group)
      if (n && !seen(boxOnScreen(*n))) all = false;
    for (engine::Node* n : group)
      if (n) n->setVisible(all);
  };
  show({nameLabel()});
  show({moneyIcon(), moneyLabel()});
  show({countLabel()});
  // A tag without text is left alone, as a passing box would otherwise switch it on.
  if (!disText(discount()).empty()) show({disTag()});
}

bool ellipseGoodsItem::hitTest(engine::Vec2 world) const {
  if (!goodsItem::hitTest(world)) return false;
  const engine::Node* ring = getParent();
  if (!ring) return true;
  for (const auto& c : ring->getChildren()) {
    const auto* other = dynamic_cast<const ellipseGoodsItem*>(c.get());
    // The qualified call asks only whether the point is in the other card's own area. The virtual
    // one would search the ring again for every neighbour. Hidden cards and those drawn beneath
    // this one do not block the press.
    if (other && other->isVisible() && drawnOver(*other, *this) && other->goodsItem::hitTest(world)) return false;
  }
  return true;
}

// The carousel calls this whenever it places the card. The front gets scale 1, the highest order
// and no cover; the back gets scale 0.5, order 0 and the darkest cover. hitTest and the hiding of
// words both rely on this order.
void ellipseGoodsItem::setStateEState(const EllipseLook& look) {
  setScale(static_cast<float>(look.scale));
  setLocalZOrder(look.zorder);
  setBlack(look.opacity);
}

}  // namespace orv::app::priShop
