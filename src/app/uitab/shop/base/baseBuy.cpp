#include "app/uitab/shop/base/baseBuy.h"

#include <algorithm>
#include <string>

#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/DownwardContent.h"
#include "app/uitab/shop/base/baseItem.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kBuyIconSide = 80, kTextX = 100, kTextSize = 22;
constexpr Color3B kPlain{255, 255, 255};
constexpr Color3B kGoodsName{255, 210, 90};

textureEntry currencyEntry(int currency) {
  switch (currency) {
    case shopMoney::kGold: return textureProp::gold;
    case shopMoney::kCoin: return textureProp::coin;
    default: return textureEntry{shopMoney::iconPath(currency), 0.6f, {196, 230, 255}};
  }
}

// The goods' icon on the left and its lines on the right, hanging from the
// top-left corner as the dialog places its content.
class BuyBoxBody : public Node, public DownwardContent {
 public:
  const char* typeName() const override { return "baseBuyBody"; }
  float getHeight() const override { return height_; }

  void build(const BuyBoxGoods& g, float width) {
    auto icon = uiBaseGoodsIcon::create(g.id);
    icon->setLen(kBuyIconSide);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition({kBuyIconSide / 2 + 4, -kBuyIconSide / 2 - 4});
    icon->setTouchEnabled(false);
    addChild(icon);

    auto text = CustomListLabel::create(width - kTextX);
    auto obj = Bag::newObj(g.id);
    RunAttr name;
    name.color = kGoodsName;
    name.fontSize = kTextSize;
    text->addHorizontalItem(name, std::nullopt, obj ? obj->getName() : "");
    RunAttr plain;
    plain.color = kPlain;
    plain.fontSize = kTextSize;
    text->addVerticalItem(plain, 8.0f, getLangTxt("数量") + "：" + std::to_string(g.num));
    text->addVerticalItem(plain, 8.0f, getLangTxt("价格") + "：");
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
    height_ = std::max(kBuyIconSide + 8, text->getHeight());
    setContentSize({width, height_});
  }

 private:
  float height_ = 0;
};

}  // namespace

baseBuy::baseBuy(BuyBoxGoods goods, std::optional<ScreenRef> uiC)
    : baseDB(nullptr, nullptr, std::move(uiC), kLen), goods_(goods) {}

std::shared_ptr<baseBuy> baseBuy::create(BuyBoxGoods goods, std::optional<ScreenRef> uiC) {
  auto box = make<baseBuy>(goods, std::move(uiC));
  box->build();
  return box;
}

void baseBuy::build() {
  auto body = make<BuyBoxBody>();
  body->build(goods_, len());
  initWithBody(body);
}

void baseBuy::virtualSureEvent(ui::Widget&, ui::TouchEventType) {
  // The box may close while its sure event runs; keep the handler alive.
  auto fn = sure_;
  if (fn) fn();
}

void baseBuy::closeUI() {
  closeStep();
  auto keep = shared_from_this();
  removeFromParent();
}

}  // namespace orv::app
