/*
 * Builds one sale card out of an activity row and carries a tap through to the claim request. The
 * static create runs the steps in order: the row becomes a goods record, the base class builds
 * from it through the overrides here, then the count, the VIP line and the background follow.
 * Later state runs through setLeftCount, which works out the count again, refreshes an open dialog
 * and sells the card out at zero. openBuy and buyEvent handle the tap and the confirm. The shop
 * and the card are reached through weak pointers that are locked at each use, so either may be
 * gone when a callback runs.
 */
#include "app/uitab/altar/discountShop/discountShopItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/models/goods/Goods.h"
#include "app/props/ResInfoProp.h"
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/shop/base/baseBuy.h"
#include "app/uitab/shop/base/goodsIcon.h"
#include "app/uitab/shop/base/sellState.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::discountShop {

using namespace engine;

namespace {

constexpr float kCardNameShort = 18, kCardNameLong = 16, kCardLeftSize = 20, kCardInfoSize = 18, kCardDisLabSize = 24;
constexpr Color3B kCardDisOutline{111, 9, 30};
constexpr Color3B kCardInfoGrey{172, 176, 206}, kCardInfoGold{240, 215, 0};
constexpr float kCardSoldStretch = 1.2f;
constexpr float kCardNameY = 181, kCardIconY = 130, kCardLeftY = 76, kCardVipY = 54;

// A table number as a whole count: absent, negative or not finite reads 0;
// the largest is capped so sums and prices stay in range.
int64_t saleWhole(std::optional<double> v) {
  // The cap is applied while the value is still a double, because casting a double beyond the
  // int64_t range is undefined. Fractions are floored: 2.9 gives 2, 0.5 gives 0, and 5e9 gives
  // 2147483647.
  if (!v || !std::isfinite(*v) || *v <= 0) return 0;
  return static_cast<int64_t>(std::min(std::floor(*v), static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Both ends are excluded, so a row without a discount, which goodsRecordOf turns into 1, gets no
// tag, and neither does a discount of 0.
bool isSaleDiscount(Decimal f) { return f > Decimal{} && f < Decimal::fromInt(1); }

}  // namespace

discountShopItem::discountShopItem(std::weak_ptr<UIDiscountShopController> from, ActivityDataRow row, int position)
    : fromClass_(std::move(from)), row_(std::move(row)), position_(position) {}

// The building is done here and not in the constructor because weak_from_this, which initTouch
// uses, works only once a shared_ptr owns the card. addLeftLabel must come before setLeftCount,
// which writes into the label it makes. A row already bought up to its limit leaves this method
// sold out.
std::shared_ptr<discountShopItem> discountShopItem::create(std::weak_ptr<UIDiscountShopController> from,
                                                           const ActivityDataRow& row, int position) {
  auto card = make<discountShopItem>(std::move(from), row, position);
  const ShopGoodsRecord record = goodsRecordOf(row);
  card->buildGoods(kShopKind, record, record.Discount, position);
  card->addLeftLabel();
  card->setLeftCount();
  // A missing Player counts as level 0, so a card that needs level 1 or more then shows its limit.
  // The limit is inclusive: a player at level 5 meets a need of 5.
  if (auto need = card->needVipLvl(); need && (Player ? Player->getVipLvl() : 0) < *need) {
    card->showVipLvlLimit(*need);
    card->vipLimitLabel()->setPosition({kCardW / 2, kCardVipY});
  }
  card->setBg();
  return card;
}

// Type 51 gives disItemBg_3.png, and a type outside 50 to 52 falls back to disItemBg_1.png.
std::string discountShopItem::bgPathOf(int64_t actType) {
  int n = 1;
  switch (actType) {
    case 50: n = 2; break;
    case 51: n = 3; break;
    case 52: n = 4; break;
    default: n = 1;
  }
  return "res/uitab/uiShop/texture/disItemBg_" + std::to_string(n) + ".png";
}

// GoodIf stays empty when the row has no usable first entry or no goods id. The card is still made
// in that case, but openBuy refuses to open for it.
ShopGoodsRecord discountShopItem::goodsRecordOf(const ActivityDataRow& row) {
  ShopGoodsRecord rec;
  rec.CoinOrGold = SHOP_COMMON;
  const std::optional<double> disc = row.Target_Param[4];
  rec.Discount = disc && std::isfinite(*disc) ? Decimal::fromDouble(*disc) : Decimal::fromInt(1);
  rec.SelOutSt = 1;
  // The contains test has to come first, since operator[] on a const json object must not be given
  // a key that is absent.
  const nlohmann::json* list = row.EncIf.is_object() && row.EncIf.contains("EncInfo") ? &row.EncIf["EncInfo"] : nullptr;
  if (!list || !list->is_array() || list->empty() || !(*list)[0].is_object()) return rec;
  const nlohmann::json& e = (*list)[0];
  auto num = [&](const char* key) -> int64_t {
    auto it = e.find(key);
    return it != e.end() && it->is_number() ? saleWhole(it->get<double>()) : 0;
  };
  const int64_t kind = num("ID");
  int64_t id = 0;
  // An item entry carries its goods id in Param2. For another kind the id comes from the resource
  // table, and the record is then marked ERK_Item as well, with Param1 as the count in both cases.
  if (kind == ERK_Item) {
    id = num("Param2");
  } else if (const props::ResInfoRow* r = props::resinfoprop().ofKind(static_cast<int>(kind))) {
    id = r->ID;
  }
  if (id <= 0) {
    logError("discount shop: row %lld sells kind %lld without a goods id; shown without goods",
             static_cast<long long>(row.Idx), static_cast<long long>(kind));
    return rec;
  }
  rec.GoodIf = ShopGoodIf{ERK_Item, id, num("Param1")};
  return rec;
}

// Null when there is no activity model, no object of this type, or an object of another class.
// Callers use the pointer within one call and don't store it.
const ActivityObjDiscountSale* discountShopItem::sale() const {
  return ActivityM
             ? dynamic_cast<const ActivityObjDiscountSale*>(ActivityM->getDataObjByActivityType(row_.ActivityType))
             : nullptr;
}

// Reads 0 when the sale is gone, so left() then equals the whole limit. That is why buyEvent asks
// for the sale again before it sends anything.
int64_t discountShopItem::bought() const {
  const ActivityObjDiscountSale* s = sale();
  return s ? std::max<int64_t>(s->getHasBuyItemNum(row_.Idx), 0) : 0;
}

int64_t discountShopItem::getSellGold() const { return saleWhole(row_.Target_Param[0]); }
int64_t discountShopItem::limit() const { return saleWhole(row_.Target_Param[2]); }
// With a limit of 5 and 7 bought this gives 0, so setLeftCount can test for sold out with a plain
// comparison.
int64_t discountShopItem::left() const { return std::max<int64_t>(limit() - bought(), 0); }

// A level of 0, or none in the row, means the card has no VIP condition.
std::optional<int64_t> discountShopItem::needVipLvl() const {
  const int64_t need = saleWhole(row_.Target_Param[1]);
  return need > 0 ? std::optional<int64_t>(need) : std::nullopt;
}

// name_ is kept as a plain Node, so the label type is recovered by a cast. Before addName has run
// the cast of null gives null.
engine::ui::Text* discountShopItem::cardNameLab() const {
  auto* label = dynamic_cast<specialLabel*>(name_.get());
  return label ? &label->lab() : nullptr;
}

// The price shown comes from the row and not from the goods object, the same source that openBuy
// and buyEvent read.
void discountShopItem::initMoney(int64_t goodsId) {
  goodsData_ = goodsId > 0 ? Bag::newObj(goodsId) : nullptr;
  addMoney(SHOP_COMMON, getSellGold());
}

// Takes the old icon off first, so a repeated call replaces it and doesn't stack a second one. The
// records of goodsRecordOf carry ERK_Item only; the EncImg branch serves callers that pass another
// kind.
void discountShopItem::addIcon(int64_t goodsId, int64_t count, int kind) {
  if (icon_) icon_->removeFromParent();
  if (kind == ERK_Item) {
    icon_ = shop::goodsIcon::create({goodsId, count});
  } else {
    EncRecord enc;
    enc.ID = kind;
    enc.Param1 = count;
    enc.UseIconType = 1;
    icon_ = EncImg::create(enc, true, nullptr, false, false, EncImgOptions{false});
  }
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition({kCardW / 2, kCardIconY});
  addChild(icon_, kZContent);
}

void discountShopItem::addName(const std::string& name, int64_t goodsId) {
  if (name_) name_->removeFromParent();
  LabelParams p;
  p.text = name;
  // size() counts bytes, not characters. With three-byte UTF-8 characters, six of them (18 bytes)
  // keep the larger font and seven (21 bytes) get the smaller one.
  p.size = name.size() < 20 ? kCardNameShort : kCardNameLong;
  auto label = specialLabel::create(p);
  label->enableOutline({0, 0, 0, 255}, 2);
  label->setIcon(goodsId);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition({kCardW / 2, kCardNameY});
  label->setCenter();
  name_ = label;
  addChild(name_, kZName);
}

void discountShopItem::addDis(Decimal discount) {
  // Leaves dcnt_ and dcntTag_ empty for a full-price row, so readers of either must expect nothing
  // there.
  if (!isSaleDiscount(discount)) return;
  dcnt_ = discount;
  auto lab = MyLabel::newOutline("", kCardDisLabSize);
  auto tag = discountTag::create(discount, lab);
  tag->loadTexture(kDiscTag);
  // In the card's top-left corner under the name's line, beside the icon:
  // at the very corner it lay over the name.
  const float tagTop = kCardNameY - kCardNameShort / 2 - 4;
  tag->setPosition({tag->getContentSize().width / 2 + 4, tagTop - tag->getContentSize().height / 2});
  if (auto* l = tag->lab()) l->enableOutline({kCardDisOutline.r, kCardDisOutline.g, kCardDisOutline.b, 255}, 2);
  addChild(tag, kZTag);
  // Only the deepest discounts glow, and never on a sold-out card.
  if (discount * int64_t{10} <= Decimal::fromInt(6) && !sellState()) {
    discEffect_ = MyArm::newArm(kGlowName, kGlowDir);
    discEffect_->setPosition(tag->getPosition());
    addChild(discEffect_, kZGlow);
    discEffect_->play(std::string(kGlowName), kGlowLoops);
  }
  dcntTag_ = tag;
}

void discountShopItem::addSellState(int state) {
  // Only state 0 has an effect, so the 1 that goodsRecordOf sets means on sale. A card already
  // sold out returns at once, which lets setLeftCount call this on every refresh.
  if (sellState() || state != 0) return;
  baseItem::addSellState(0);
  if (auto* mark = soldOutMark()) {
    mark->setLocalZOrder(kZSold);
    mark->setPosition({kCardW / 2, kCardH / 2});
    const Size s = mark->getContentSize();
    // The mark grows by 1.2 in size and again in scale, while the picture inside gets the inverse
    // scale and so keeps its proportions: 1.2 times 1/1.2 is 1. For a mark 100 high the new height
    // is 120 and the picture is centred at 60. The size is read once beforehand so that both steps
    // start from the unstretched height.
    mark->setContentSize({s.width, s.height * kCardSoldStretch});
    mark->sellImg().setPosition({s.width / 2, s.height * kCardSoldStretch / 2});
    mark->sellImg().setScaleY(1 / kCardSoldStretch);
    mark->setScaleY(kCardSoldStretch);
  }
  // addDis may have started the glow while the card was still on sale.
  if (discEffect_) {
    discEffect_->removeFromParent();
    discEffect_.reset();
  }
}

// Ignores its arguments, since the tap works from the stored row. Touches are not swallowed, so
// other listeners get them too and a drag has to be told from a tap by its travel. The listener is
// kept by the card itself, so it captures a weak pointer; a strong one would keep the card alive
// for good.
void discountShopItem::initTouch(int64_t, int64_t, int, int) {
  setTouchEnabled(true);
  setSwallowTouches(false);
  std::weak_ptr<Node> weak = weak_from_this();
  addTouchEventListener([weak](ui::Widget& w, ui::TouchEventType type) {
    auto me = std::static_pointer_cast<discountShopItem>(weak.lock());
    if (!me) return;
    switch (type) {
      case ui::TouchEventType::Began:
        me->travel_ = 0;
        me->lastTouch_ = w.getTouchBeganPosition();
        break;
      case ui::TouchEventType::Moved: {
        const Vec2 at = w.getTouchMovePosition();
        // Sums the horizontal path, not the distance from the start: 4 to the right and 4 back
        // make 8, which is over kTapTravel, so no dialog opens. Vertical movement is not counted.
        me->travel_ += std::fabs(at.x - me->lastTouch_.x);
        me->lastTouch_ = at;
        break;
      }
      case ui::TouchEventType::Ended:
        if (me->travel_ <= kTapTravel) me->openBuy();
        break;
      default: break;
    }
  });
}

void discountShopItem::setBg() {
  loadTexture(bgPathOf(row_.ActivityType));
  setScale9Enabled(true);
  ignoreContentAdaptWithSize(false);
  setContentSize({kCardW, kCardH});
}

// The count label stays blank until setLeftCount fills it. Both labels are anchored at their left
// edge, which the layout in setLeftCount relies on.
void discountShopItem::addLeftLabel() {
  if (leftLabelLayout_) return;
  leftLabelLayout_ = ui::Layout::create();
  leftLabelLayout_->setAnchorPoint({0.5f, 0.5f});
  LabelParams title;
  title.text = getLangTxt("剩余: ");
  title.size = kCardLeftSize;
  auto head = MyLabel::newShadow(title);
  LabelParams count;
  count.size = kCardLeftSize;
  leftLab_ = MyLabel::newShadow(count);
  head->setAnchorPoint({0, 0.5f});
  leftLab_->setAnchorPoint({0, 0.5f});
  leftLabelLayout_->addChild(head);
  leftLabelLayout_->addChild(leftLab_);
  leftLabelLayout_->setPosition({kCardW / 2, kCardLeftY});
  addChild(leftLabelLayout_, kZContent);
}

void discountShopItem::setLeftCount() {
  const int64_t n = left();
  if (leftLab_) {
    leftLab_->setString(std::to_string(n) + "/" + std::to_string(limit()));
    // The two labels centred together at the card's bottom.
    auto& kids = leftLabelLayout_->getChildren();
    // Measured after the new text is set, since the width changes with the digits. Labels 50 and
    // 30 wide give w = 80, so they start at -40 and 10 around the layout's origin.
    float w = 0;
    for (auto& k : kids) w += k->getContentSize().width;
    float x = -w / 2;
    for (auto& k : kids) {
      k->setPosition({x, 0});
      x += k->getContentSize().width;
    }
  }
  if (buy_) buy_->setHaveNum();
  if (n <= 0) {
    addSellState(0);
    setTouchEnabled(false);
    if (auto from = fromClass_.lock())
      if (from->selItem() == this) from->clearSelItem();
    if (buy_) {
      // Moving the pointer out keeps the box alive until removeSelf returns and leaves buy_ null,
      // so a close callback that runs forgetBuy meanwhile does no harm to it.
      auto box = std::move(buy_);
      box->removeSelf();
    }
    return;
  }
  setBuyLeftCount();
}

void discountShopItem::setBuyLeftCount() {
  // buyLeftLab_ can outlast the dialog, because setLeftCount lets go of the box alone; hence both
  // are tested.
  if (buy_ && buyLeftLab_) buyLeftLab_->setString(std::to_string(left()) + "/" + std::to_string(limit()));
}

// Run when the dialog reports its closing. Until buy_ is cleared, openBuy takes the dialog as open
// and ignores taps.
void discountShopItem::forgetBuy() {
  buy_.reset();
  buyLeftLab_.reset();
  if (auto from = fromClass_.lock())
    if (from->selItem() == this) from->clearSelItem();
}

void discountShopItem::openBuy() {
  if (sellState() || buy_) return;
  auto from = fromClass_.lock();
  if (!from) return;
  const ShopGoodsRecord rec = goodsRecordOf(row_);
  if (!rec.GoodIf) return;
  runAction(Sequence::create(ScaleTo::create(0.1, 0.95f), ScaleTo::create(0.1, 1.0f)));
  BuyBoxGoods g;
  g.id = rec.GoodIf->ID;
  g.num = rec.GoodIf->Num;
  g.currency = SHOP_COMMON;
  g.price = getSellGold();
  BuyBoxOptions o;
  // As the dialog stays up after a confirm, its count has to be kept current through
  // setBuyLeftCount.
  o.keepOpenOnSure = true;
  o.infoHeight = 30;
  // The level is tested again at each tap, since it may have changed after the card was built.
  if (auto need = needVipLvl(); need && (Player ? Player->getVipLvl() : 0) < *need) {
    o.needUnionLvl = *need;
    o.limitText = getLangTxt("至尊") + std::to_string(*need) + getLangTxt("解锁");
  }
  // The card holds the box and the box holds these callbacks, so a strong pointer in them would
  // close a cycle and neither would be freed.
  std::weak_ptr<Node> weak = weak_from_this();
  auto box = baseBuy::create(
      g, screenRefOf(from->uiC()),
      [weak] {
        if (auto me = std::static_pointer_cast<discountShopItem>(weak.lock())) me->forgetBuy();
      },
      o);
  box->setBtnSureEvent([weak] {
    if (auto me = std::static_pointer_cast<discountShopItem>(weak.lock())) me->buyEvent();
  });
  from->addToLayer(box, kZBuy);
  buy_ = box;
  from->setSelItem(std::static_pointer_cast<discountShopItem>(shared_from_this()));

  auto head = MyLabel::create(getLangTxt("剩余: "), kCardInfoSize, kCardInfoGrey);
  head->setAnchorPoint({0, 0.5f});
  head->setPosition({100, 15});
  box->info().addChild(head);
  buyLeftLab_ = MyLabel::create("", kCardInfoSize, kCardInfoGold);
  buyLeftLab_->setAnchorPoint({0, 0.5f});
  buyLeftLab_->setPosition({100 + head->getContentSize().width, 15});
  box->info().addChild(buyLeftLab_);
  // Moves the dialog's own number line up by 25, clear of the count line placed at y 15.
  for (Node* n : {static_cast<Node*>(&box->numTex()), static_cast<Node*>(&box->numLab())})
    n->setPosition({n->getPosition().x, n->getPosition().y + 25});
  // Has to come after buy_ and buyLeftLab_ are both set; before that the call does nothing.
  setBuyLeftCount();
}

// Changes nothing on the card: the new count shows once setLeftCount runs again. Diamonds equal to
// the price are enough, so at a price of 100 a player with 100 goes on and one with 99 gets the
// not-enough dialog.
void discountShopItem::buyEvent() {
  auto from = fromClass_.lock();
  if (!from) return;
  const int64_t price = getSellGold();
  if ((Player ? Player->getGold() : 0) < price) {
    if (auto dlg = costNotEnough::create(costNotEnough::kDiamonds, from->uiCPtr())) from->addToLayer(dlg, kZBuy);
    return;
  }
  // A sale the model no longer holds cannot be claimed.
  if (!ActivityM || !sale()) {
    logInfo("discount shop: sale %lld is gone; row %lld is not bought", static_cast<long long>(row_.ActivityType),
            static_cast<long long>(row_.Idx));
    from->showMsg(getLangTxt("折扣活动已结束"));
    return;
  }
  // The request carries the row index plus its offset, whereas bought() looks up the count by Idx
  // alone. With Idx 3 and IdxDis 100 it sends 103.
  ActivityM->doReceivedReq({{"ActID", row_.ActivityID}, {"Idx", row_.Idx + row_.IdxDis}});
}

}  // namespace orv::app::discountShop
