/*
 * Fills one compose row from its gem's composition step and turns a press into a request to the
 * bag model. The widgets are built first, then setData reads the step and the counts into them,
 * and later calls repeat that reading on the same widgets. A press passes coin, material and
 * session checks; the reply's outcome is found by comparing the bag's product count before and
 * after. Redrawing after a reply is left to the callback given to setReplied, and a setData that
 * names the made gem starts the effects.
 */
#include "app/uitab/heroEquip/GemCompItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/infoColorProp.h"
#include "app/effects/MyShaderM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/goodsInformation/UIGoodsInfo.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
#include "app/uitab/heroEquip/GemCompIcon.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// Without a bag model a gem counts as none held, so the row shows 0 and its buttons stay off.
int64_t gciHeld(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

Color4B gciOpaque(Color3B c) { return Color4B{c.r, c.g, c.b, 255}; }

// A gem without a colour is taken as 0 and so is named in colour 1; a colour of 2 gives 3.
Color3B gciNameColour(const Goods& g) { return infoColorProp::getNameColor(g.getColor().value_or(0) + 1); }

std::shared_ptr<ui::Text> gciLabel(float x, float y, float size) {
  LabelParams p;
  p.size = size;
  auto t = MyLabel::newOutline(p);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(x, y);
  return t;
}

}  // namespace

GemCompItem::GemCompItem(int64_t gemId, std::weak_ptr<UIControl> uiC) : id_(gemId), uiC_(std::move(uiC)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<GemCompItem> GemCompItem::create(int64_t gemId, std::weak_ptr<UIControl> uiC) {
  auto row = make<GemCompItem>(gemId, std::move(uiC));
  row->build();
  row->setData();
  return row;
}

void GemCompItem::build() {
  auto strip = addPanelFrame(*this, kStrip, kWidth, kStripHeight);
  strip->setPosition(0, 0);
  icon1_ = GemCompIcon::create(id_, 1);
  icon1_->setPosition(12, kStripHeight + 8);
  addChild(icon1_, 1);
  icon2_ = GemCompIcon::create(id_, 2);
  icon2_->setPosition(12, 50);
  // The callbacks are held by the row's own children, so a strong pointer here would form a cycle
  // and keep the row from being freed.
  std::weak_ptr<GemCompItem> self = std::static_pointer_cast<GemCompItem>(ptr());
  icon2_->setCallback([self] {
    if (auto me = self.lock()) me->showMaterialInfo();
  });
  addChild(icon2_, 1);
  nameLab1_ = gciLabel(104, kStripHeight + 72, 20);
  attrLab_ = gciLabel(104, kStripHeight + 44, 18);
  nameLab2_ = gciLabel(82, 96, 18);
  numLab_ = gciLabel(82, 66, 18);
  costLab_ = gciLabel(140, kStripHeight + 18, 18);
  for (auto* l : {&nameLab1_, &attrLab_, &nameLab2_, &numLab_, &costLab_}) addChild(*l, 2);
  coin_ = ui::ImageView::create(kCoin);
  coin_->setScale(0.6f);
  coin_->setAnchorPoint({0.5f, 0.5f});  // centred on the price's line, under the attribute's
  coin_->setPosition(114, kStripHeight + 18);
  addChild(coin_, 2);
  auto button = [&](const char* text, float w, float x, bool oneKey) {
    NineEnabledButton::Events ev;
    ev.ended = [self, oneKey](ui::Widget&, ui::TouchEventType) {
      auto me = self.lock();
      if (!me) return;
      if (oneKey) me->onkeyCompose();
      else me->doCompose();
    };
    auto b = NineEnabledButton::create(plainButtonSkin(w, 40), ev);
    b->setOutlineTitle({getLangTxt(text), 18, std::nullopt, std::nullopt});
    b->setPosition(x, 24);
    addChild(b, 2);
    return b;
  };
  oneKeyBtn_ = button("一键合成", 150, 92, true);
  comBtn_ = button("合 成", 150, 248, false);
}

// Without gemId the row keeps its gem and reads it again. A given gemId replaces id_ before
// anything is read, so the product, price and need all come from the new gem's step.
void GemCompItem::setData(std::optional<int64_t> madeId, std::optional<int64_t> gemId) {
  if (gemId) id_ = *gemId;
  const Gemstone material(id_);
  const GemComposition& step = material.getComLst();
  destId_ = step.DestID;
  costCoin_ = step.CostCoin;
  need_ = step.Item1Num > 0 ? step.Item1Num : 3;
  const Gemstone product(destId_);
  nameLab1_->setString(getLangTxt("合成") + ": " + product.getName());
  nameLab1_->setTextColor(gciOpaque(gciNameColour(product)));
  // The name comes from the material and the value from the product, which relies on both raising
  // the same attribute.
  attrLab_->setString(equipAttrName(material.getAddAttrID()) + "+" + equipValueText(product.getAddAttrVal()));
  nameLab2_->setString(material.getName());
  nameLab2_->setTextColor(gciOpaque(gciNameColour(material)));
  const int64_t held = gciHeld(id_);
  // Drives the buttons, the count's colour and the mask together: 2 held of 3 shows "2/3" in
  // kShort with the material masked and both buttons off; a third gem turns all of that round.
  const bool enough = held >= need_;
  setButtonEnabled(enough);
  numLab_->setString(std::to_string(held) + "/" + std::to_string(need_));
  numLab_->setTextColor(gciOpaque(enough ? kEnough : kShort));
  costLab_->setString(std::to_string(costCoin_));
  icon1_->initIcon(destId_);
  icon2_->initIcon(id_);
  icon2_->isShowMaskLayer(!enough);
  // destId_ is 0 for a gem that composes into nothing, and such a row must not play even if madeId
  // is 0 too.
  if (madeId && destId_ != 0 && *madeId == destId_) playEffect();
}

void GemCompItem::setButtonEnabled(bool on) {
  for (auto* b : {oneKeyBtn_.get(), comBtn_.get()}) {
    b->setTouchEnabled(on);
    if (!on) nodeGray::setGray(b, SHADERE_GRAY);
    else if (MyShaderM) MyShaderM->resetDefault(b);
  }
}

void GemCompItem::playEffect() {
  icon2_->playEffect2();
  // Held weakly so the waiting action does not prolong the icon's life; if the icon has gone, the
  // delayed call does nothing.
  std::weak_ptr<GemCompIcon> product = icon1_;
  runAction(Sequence::create(DelayTime::create(kProductEffectDelay), CallFunc::create([product] {
                               if (auto p = product.lock()) p->playEffect1();
                             })));
}

bool GemCompItem::onkeyCompose() { return send(true); }

bool GemCompItem::doCompose() { return send(false); }

bool GemCompItem::send(bool oneKey) {
  if (destId_ == 0) return false;
  auto owner = uiC_.lock();
  // The coin first: one compose's price, for the one-key button too.
  if ((Player ? Player->getCoin() : 0) < costCoin_) {
    if (auto layer = owner ? owner->getLayer() : nullptr)
      if (auto dlg = costNotEnough::create(costNotEnough::kCoins, uiC_)) layer->addChild(dlg, costNotEnough::kZ);
    return false;
  }
  // Counted afresh, since the bag can have changed after setData last set the buttons, and the
  // compose methods can also be called without a button.
  if (gciHeld(id_) < need_) {
    logInfo("GemCompItem: %lld is held fewer than %d times; nothing composed", static_cast<long long>(id_), need_);
    return false;
  }
  if (!BagM || !owner) return false;
  // Read before the request leaves, because the reply changes the bag. With 4 of the product held
  // before, 5 afterwards reports it as made, while 4 reports none.
  const int64_t product = destId_, before = gciHeld(product);
  CompRequest req;
  req.oneKey = oneKey;
  // Holds no widget: a reply after the row went writes the counts (the bag
  // model does) and reaches only what the callback still finds.
  req.done = [replied = replied_, product, before](bool ok) {
    // A failed reply ends here without telling the row's callback.
    if (!ok) return;
    std::optional<int64_t> made;
    if (gciHeld(product) > before) made = product;
    else
      logInfo("GemCompItem: the compose reply gave no %lld; its counts and coin are applied",
              static_cast<long long>(product));
    if (replied) replied(made);
  };
  BagM->comp(0, 0, static_cast<int>(product), owner.get(), std::move(req));
  return true;
}

void GemCompItem::showMaterialInfo() {
  auto owner = uiC_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) return;
  if (auto info = UIGoodsInfo::create(id_, owner.get())) layer->addChild(info, kInfoZ);
}

}  // namespace orv::app
