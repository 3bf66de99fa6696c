/*
 * Binds the named pieces of a row widget, builds the labels on them and gives derived rows the
 * steps to fill them. Binding comes before the labels, because these are parented to and placed by
 * the bound pieces. Background touches go out through a shared callback holder, while a release on
 * the button goes to the derived row's onButton, which can answer through report. Pieces that were
 * not found stay null, and the code tests for them before use.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstItemBase.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr Color3B kRowWhite{255, 255, 255}, kRowCaption{160, 160, 160}, kRowRed{255, 60, 60};
}  // namespace

heroEquipLstItemBase::heroEquipLstItemBase(std::shared_ptr<ui::Widget> row) : row_(std::move(row)) {
  // Without a row the labels are still created, just with no parent, so the name and count can be
  // set without a null test. The button's word exists only when there is a button.
  if (row_) bindTemplate();
  buildLabels();
}

void heroEquipLstItemBase::bindTemplate() {
  LayoutParts parts(*row_);
  item_ = parts.find("Panel_item_item");
  btn_ = parts.find("Button_item_btn");
  bg_[0] = parts.find("item_bg_1");
  bg_[1] = parts.find("item_bg_2");
  bg_[2] = parts.find("item_bg_3");
  info_ = parts.find("Panel_item_info_bg");
  infoBg1_ = parts.find("Image_item_info_bg1");
  infoBg2_ = parts.find("Image_item_info_bg2");
  touch_ = parts.find("Panel_goods_recomm_touch");
  parts.report("equipment list row: the row template");

  if (item_) item_->setTouchEnabled(false);
  if (btn_ && config().ORVANE_LANGUAGE == "en") {
    // Widened before buildLabels runs, since the word is centred on the final width: a 100 wide
    // button becomes 110 and its word sits at 55.
    const Size s = btn_->getContentSize();
    btn_->setContentSize({s.width + kEnglishButtonWiden, s.height});
  }
  setUsableLook(true);
  if (bg_[2]) bg_[2]->setVisible(false);
  if (touch_) {
    touch_->setTouchEnabled(true);
    touch_->setSwallowTouches(false);
    // The listener holds the callback's holder, not the callback, so one set later with
    // setBgTouchEvent is still found. Both captures are weak: a strong row held by a listener on
    // its own child would keep the row alive for good.
    std::weak_ptr<BgTouch> cb = bgTouch_;
    std::weak_ptr<ui::Widget> target = row_;
    touch_->addTouchEventListener(
        ui::Widget::TouchEventListener([cb, target](ui::Widget& sender, ui::TouchEventType t) {
          auto fn = cb.lock();
          auto row = target.lock();
          if (!fn || !*fn || !row) return;
          (*fn)(EquipListTouch{t, row, sender.ptr()});
        }));
  }
}

void heroEquipLstItemBase::buildLabels() {
  Node* text = info_ ? static_cast<Node*>(info_) : row_.get();
  // Label heights are fractions of the text area: with the fallback of 90 the name sits at 70.2
  // and the held line at 43.2.
  const float h = text ? text->getContentSize().height : 90;
  name_ = equipListText::rowLabel(text, kTextSize, kRowWhite, true);
  name_->setPosition(10, h * 0.78f);
  ownCaption_ = equipListText::rowLabel(text, kLineSize, kRowCaption, false);
  ownCaption_->setString(getLangTxt("拥有") + ": ");
  ownCaption_->setPosition(10, h * 0.48f);
  count_ = equipListText::rowLabel(text, kLineSize, kRowWhite, false);
  if (btn_) {
    LabelParams p;
    p.size = kTextSize;
    p.color = kRowWhite;
    action_ = MyLabel::newOutline(p);
    action_->setPosition(btn_->getContentSize().width / 2, btn_->getContentSize().height / 2);
    btn_->addChild(action_, 2);
    btn_->setTouchEnabled(true);
    std::weak_ptr<bool> alive = alive_;
    btn_->addTouchEventListener(ui::Widget::TouchEventListener([this, alive](ui::Widget&, ui::TouchEventType t) {
      // Only a release counts; a press, move or cancelled touch does nothing.
      if (t == ui::TouchEventType::Ended && !alive.expired()) onButton();
    }));
  }
}

heroEquipLstItemBase::~heroEquipLstItemBase() { *alive_ = false; }

void heroEquipLstItemBase::showIcon(int id) {
  if (icon_) icon_->removeFromParent();
  // The red marker was a child of the old icon and left with it, so callers mark the new icon
  // again after this.
  red_.reset();
  icon_ = uiBagGoodsIcon::create(id);
  icon_->setNum(0);
  // Without a holder the icon still exists but is not attached to the row.
  if (!item_) return;
  const Size s = item_->getContentSize();
  // The shorter side keeps the icon inside a holder that is not square: 90 by 80 gives 80.
  icon_->setLen(std::min(s.width, s.height));
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(s.width / 2, s.height / 2);
  item_->addChild(icon_, 1);
}

void heroEquipLstItemBase::showHeld(int64_t held) {
  count_->setString(held > 0 ? equipListText::countText(held) : "0");
  const Color3B c = held > 0 ? kRowWhite : kRowRed;
  count_->setTextColor({c.r, c.g, c.b, 255});
  count_->setPosition(ownCaption_->getPositionX() + ownCaption_->getContentSize().width * ownCaption_->getScaleX(),
                      ownCaption_->getPositionY());
}

void heroEquipLstItemBase::markUnusable(bool unusable) {
  if (red_) red_->removeFromParent();
  red_.reset();
  if (!unusable || !icon_) return;
  red_ = ui::ImageView::create(kRedMarker);
  red_->setAnchorPoint({0.5f, 0.5f});
  red_->setPosition(uiBaseGoodsIcon::kSide / 2, uiBaseGoodsIcon::kSide / 2);
  icon_->addChild(red_, 20);
}

void heroEquipLstItemBase::setAction(const std::string& word) {
  if (action_) action_->setString(word);
}

// The two pairs are numbered crosswise: the usable look is bg_[1] with infoBg1_, the other is
// bg_[0] with infoBg2_. bg_[2] takes no part and stays hidden.
void heroEquipLstItemBase::setUsableLook(bool usable) {
  if (bg_[0]) bg_[0]->setVisible(!usable);
  if (bg_[1]) bg_[1]->setVisible(usable);
  if (infoBg1_) infoBg1_->setVisible(usable);
  if (infoBg2_) infoBg2_->setVisible(!usable);
}

void heroEquipLstItemBase::report(const EquipListClick& click) const {
  if (click_) click_(click);
}

namespace equipListText {

std::string countText(int64_t n) {
  // Whole division drops the rest: 9999 stays "9999", while 19999 becomes "1万".
  if (n >= 10000) return std::to_string(n / 10000) + "万";
  return std::to_string(n);
}

std::string goodsName(int id) {
  Goods g(id);
  return g.getName();
}

std::shared_ptr<engine::ui::Text> rowLabel(engine::Node* parent, float size, engine::Color3B colour, bool outline) {
  LabelParams p;
  p.size = size;
  p.color = colour;
  auto t = outline ? MyLabel::newOutline(p) : MyLabel::create(p);
  t->setAnchorPoint({0, 0.5f});
  if (parent) parent->addChild(t, 3);
  return t;
}

}  // namespace equipListText

}  // namespace orv::app
