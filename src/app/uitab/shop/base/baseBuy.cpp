/*
 * Lays out the purchase dialog and decides what a press on its confirm button does. create
 * constructs the box and then runs build, which fills one body node, keeps shared handles to the
 * body's parts, passes the body to the dialog base, and only then writes the held count and
 * adjusts the button. A confirm ends in onSure, either through the base's hook or, in keep-open
 * mode, through a handler put on the button in its place. onSure stops at a set gate and otherwise
 * runs the stored sure event. Closing goes through closeUI, and removeSelf takes the same path
 * with the close event cleared first.
 */
#include "app/uitab/shop/base/baseBuy.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/DownwardContent.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/shop/base/baseItem.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kBuyIconSide = 80, kTextX = 100, kTextSize = 22;
constexpr Color3B kPlain{255, 255, 255};
constexpr Color3B kGoodsName{255, 210, 90};
constexpr Color3B kBoxGateColor{255, 80, 60};
constexpr float kBoxLineGap = 8, kBoxCountSize = 18, kBoxPlateScale = 0.4f, kBoxPlateDrop = 16;
constexpr const char* kBoxCountPlate = "res/common/texture/background/bg_25.png";

// Picture, scale and text colour for a price. Only gold and coin have entries of their own; code 6
// takes its picture from iconPath with scale 0.6 and light blue text. An unknown code such as 9
// gets the coin's picture, but still the light blue text.
textureEntry currencyEntry(int currency) {
  switch (currency) {
    case shopMoney::kGold: return textureProp::gold;
    case shopMoney::kCoin: return textureProp::coin;
    default: return textureEntry{shopMoney::iconPath(currency), 0.6f, {196, 230, 255}};
  }
}

// The goods' icon on the left with its count plate, and its lines on the
// right: name, count, price, the count held and the gate's text; the
// information area below them. It hangs from the top-left corner as the
// dialog places its content.
class BuyBoxBody : public Node, public DownwardContent {
 public:
  const char* typeName() const override { return "baseBuyBody"; }
  float getHeight() const override { return height_; }

  // Works downward from the top: y counts the height used so far, and positions take its negative.
  // Call it before the body is handed to the dialog, because getHeight returns 0 until the last
  // lines here have run.
  void build(const BuyBoxGoods& g, const BuyBoxOptions& o, float width) {
    auto icon = uiBaseGoodsIcon::create(g.id);
    icon->setLen(kBuyIconSide);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition({kBuyIconSide / 2 + 4, -kBuyIconSide / 2 - 4});
    icon->setTouchEnabled(false);
    addChild(icon);
    numTex = ui::ImageView::create(kBoxCountPlate);
    numTex->setScale(kBoxPlateScale);
    // The plate's centre is at -94, ten units below the icon's lower edge at -84, so it overlaps
    // that edge. The number shares the position and needs the higher z order to stay readable on
    // the plate.
    numTex->setPosition({kBuyIconSide / 2 + 4, -kBuyIconSide - 14});
    addChild(numTex, 1);
    numLab = MyLabel::newOutline(std::to_string(g.num), kBoxCountSize);
    numLab->setPosition(numTex->getPosition());
    addChild(numLab, 2);

    auto text = CustomListLabel::create(width - kTextX);
    auto obj = Bag::newObj(g.id);
    RunAttr name;
    name.color = kGoodsName;
    name.fontSize = kTextSize;
    // Goods that Bag cannot make an object for get an empty name; the count and price lines are
    // still built.
    text->addHorizontalItem(name, std::nullopt, obj ? obj->getName() : "");
    RunAttr plain;
    plain.color = kPlain;
    plain.fontSize = kTextSize;
    text->addVerticalItem(plain, 8.0f, getLangTxt("数量") + langMarks("：") + std::to_string(g.num));
    text->addVerticalItem(plain, 8.0f, getLangTxt("价格") + langMarks("："));
    const textureEntry money = currencyEntry(g.currency);
    ImageAttr pic;
    pic.path = money.path;
    pic.scale = money.scale;
    text->addHorizontalImageItem(pic, std::nullopt);
    RunAttr price = plain;
    price.color = money.color;
    text->addHorizontalItem(price, std::nullopt, std::to_string(g.price));
    text->setPosition({kTextX, 0});
    addChild(text);

    float y = text->getHeight() + kBoxLineGap;
    haveLab = MyLabel::create("", kTextSize, kPlain);
    haveLab->setAnchorPoint({0, 1});
    haveLab->setPosition({kTextX, -y});
    addChild(haveLab);
    // The count held is written later: its line takes a line's height now,
    // or the information below would stand under it.
    y += std::max(haveLab->getContentSize().height, haveLab->getLineHeight());
    // The level alone decides whether the gate line exists: a limitText without needUnionLvl shows
    // nothing, and limitLab then stays null.
    if (o.needUnionLvl) {
      limitLab = MyLabel::create(o.limitText, kTextSize, kBoxGateColor);
      limitLab->setAnchorPoint({0, 1});
      limitLab->setPosition({kTextX, -y - kBoxLineGap});
      addChild(limitLab);
      y += kBoxLineGap + limitLab->getContentSize().height;
    }
    // Short text must not pull the information area up under the icon and its plate, so the
    // content is at least 80 + 8 + 16 = 104 high. If the lines end at 90 and infoHeight is 50, y
    // becomes 104, the area spans -104 to -154 and the body is 154 high.
    y = std::max(y, kBuyIconSide + 8 + kBoxPlateDrop);
    info = Node::create();
    info->setContentSize({width, o.infoHeight});
    info->setPosition({0, -y - o.infoHeight});
    addChild(info);
    height_ = y + o.infoHeight;
    setContentSize({width, height_});
  }

  // Read by baseBuy::build right after the body is filled, so the box can reach these parts
  // without searching the node tree.
  std::shared_ptr<Node> info;
  std::shared_ptr<ui::ImageView> numTex;
  std::shared_ptr<ui::Text> numLab, haveLab, limitLab;

 private:
  float height_ = 0;
};

}  // namespace

baseBuy::baseBuy(BuyBoxGoods goods, std::optional<ScreenRef> uiC, std::function<void()> closeFn, BuyBoxOptions options)
    : baseDB(nullptr, std::move(closeFn), std::move(uiC), kLen), goods_(goods), options_(std::move(options)) {}

std::shared_ptr<baseBuy> baseBuy::create(BuyBoxGoods goods, std::optional<ScreenRef> uiC, std::function<void()> closeFn,
                                         BuyBoxOptions options) {
  // Building waits until a shared pointer owns the box, since build may call weak_from_this, which
  // yields an empty pointer inside a constructor.
  auto box = make<baseBuy>(goods, std::move(uiC), std::move(closeFn), std::move(options));
  box->build();
  return box;
}

// The order matters: the handles are taken before setHaveNum writes into haveLab_, and the button
// is asked for after initWithBody, with a null check for a dialog that has none.
void baseBuy::build() {
  auto body = make<BuyBoxBody>();
  body->build(goods_, options_, len());
  info_ = body->info;
  numTex_ = body->numTex;
  numLab_ = body->numLab;
  haveLab_ = body->haveLab;
  limitLab_ = body->limitLab;
  initWithBody(body);
  setHaveNum();
  if (!sBtn()) return;
  if (gated()) {
    sBtn()->setEnabled(false);
    sBtn()->setBright(false);
  }
  if (options_.keepOpenOnSure) {
    // The handler is stored in a button of this box, so a strong pointer would form a cycle and
    // the box would never be freed.
    std::weak_ptr<Node> self = weak_from_this();
    sBtn()->setEvent({nullptr, nullptr, [self](ui::Widget&, ui::TouchEventType) {
                        if (auto me = std::static_pointer_cast<baseBuy>(self.lock())) me->onSure();
                      }});
  }
}

// The bag is asked with an int, so an id outside 1 to the int maximum counts as 0 held instead of
// being narrowed to some other id. Without a bag model the line shows 0 as well.
void baseBuy::setHaveNum() {
  const int64_t held = BagM && goods_.id > 0 && goods_.id <= std::numeric_limits<int>::max()
                           ? BagM->getNumById(static_cast<int>(goods_.id))
                           : 0;
  if (haveLab_) haveLab_->setString(getLangTxt("拥有") + langMarks("：") + std::to_string(held));
}

void baseBuy::onSure() {
  // The gate holds even when the switched-off button is reached some other way.
  if (gated()) {
    // Reading the optional is valid here because gated() has just confirmed that it holds a level.
    logInfo("buy box: goods %lld needs VIP %lld; nothing bought", static_cast<long long>(goods_.id),
            static_cast<long long>(*options_.needUnionLvl));
    return;
  }
  // The box may close while its sure event runs; keep the handler alive.
  auto fn = sure_;
  if (fn) fn();
}

// The base's confirm hook; it shares onSure with the keep-open handler, so both routes meet the
// same gate check.
void baseBuy::virtualSureEvent(ui::Widget&, ui::TouchEventType) { onSure(); }

void baseBuy::removeSelf() {
  // Must come before closeUI, whose close step would otherwise still find the hook.
  clearCloseEvent();
  closeUI();
}

void baseBuy::closeUI() {
  closeStep();
  // Leaving the parent may drop the last owner; this reference keeps the box alive until the
  // method returns.
  auto keep = shared_from_this();
  removeFromParent();
}

}  // namespace orv::app
