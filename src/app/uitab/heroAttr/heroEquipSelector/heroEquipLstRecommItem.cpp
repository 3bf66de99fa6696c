#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecommItem.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/Equip.h"
#include "app/props/compsubitemprop.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRecGrey{195, 195, 195}, kRecCaption{160, 160, 160}, kRecWhite{255, 255, 255}, kRecRed{255, 60, 60},
    kRecGreen{90, 230, 90};

Color4B recRgba(Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

heroEquipLstRecommItem::heroEquipLstRecommItem(std::shared_ptr<ui::Widget> row) : heroEquipLstItemBase(std::move(row)) {
  Node* text = info_ ? static_cast<Node*>(info_) : row_.get();
  const float h = text ? text->getContentSize().height : 90;
  name_ = equipListText::rowLabel(text, kTextSize, kRecWhite, true);
  name_->setPosition(10, h * 0.78f);
  ownCaption_ = equipListText::rowLabel(text, kLineSize, kRecCaption, false);
  ownCaption_->setString(getLangTxt("拥有") + ": ");
  ownCaption_->setPosition(10, h * 0.48f);
  count_ = equipListText::rowLabel(text, kLineSize, kRecWhite, false);
  band_ = equipListText::rowLabel(text, kLineSize, kRecGreen, false);
  band_->setPosition(10, h * 0.2f);
  if (btn_) {
    LabelParams p;
    p.size = kTextSize;
    p.color = kRecWhite;
    action_ = MyLabel::newOutline(p);
    action_->setPosition(btn_->getContentSize().width / 2, btn_->getContentSize().height / 2);
    btn_->addChild(action_, 2);
    btn_->setTouchEnabled(true);
    std::weak_ptr<bool> alive = alive_;
    btn_->addTouchEventListener(ui::Widget::TouchEventListener([this, alive](ui::Widget&, ui::TouchEventType t) {
      if (t == ui::TouchEventType::Ended && !alive.expired()) onBtnClick();
    }));
  }
}

heroEquipLstRecommItem::~heroEquipLstRecommItem() { *alive_ = false; }

void heroEquipLstRecommItem::setData(const EquipRecommEntry& entry, int heroLvl, const Equip* curEquip) {
  entry_ = entry;
  heroLvl_ = heroLvl;
  worn_ = curEquip != nullptr;
  createUi();
}

void heroEquipLstRecommItem::createUi() {
  if (icon_) icon_->removeFromParent();
  icon_ = uiBagGoodsIcon::create(entry_.id);
  icon_->setNum(0);
  if (item_) {
    const Size s = item_->getContentSize();
    icon_->setLen(std::min(s.width, s.height));
    icon_->setAnchorPoint({0.5f, 0.5f});
    icon_->setPosition(s.width / 2, s.height / 2);
    item_->addChild(icon_, 1);
  }
  held_ = BagM ? BagM->getNumById(entry_.id) : 0;
  const bool hasRecipe = !props::compsubitemprop().getCompNeedSubItems(entry_.id).empty();
  Equip item(entry_.id);

  name_->setString(equipListText::goodsName(entry_.id));
  name_->setTextColor(recRgba(held_ > 0 ? heroEquipProp::nameColor(item.getColor().value_or(-1)) : kRecGrey));
  count_->setString(held_ > 0 ? equipListText::countText(held_) : "0");
  count_->setTextColor(recRgba(held_ > 0 ? kRecWhite : kRecRed));
  count_->setPosition(ownCaption_->getPositionX() + ownCaption_->getContentSize().width, ownCaption_->getPositionY());

  const bool reached = entry_.useLvl <= heroLvl_;
  band_->setString(std::to_string(entry_.startLvl) + getLangTxt("级") + "-" + std::to_string(entry_.endLvl) +
                   getLangTxt("级"));
  band_->setTextColor(recRgba(reached ? kRecGreen : kRecRed));
  setUsableLook(reached);
  look_ = reached ? kUsableButton : kUnusableButton;
  if (red_) red_->removeFromParent();
  red_.reset();
  if (!reached) {
    red_ = ui::ImageView::create(kRedMarker);
    red_->setPosition(uiBaseGoodsIcon::kSide / 2, uiBaseGoodsIcon::kSide / 2);
    icon_->addChild(red_, 20);
  }

  std::string word;
  if (held_ <= 0 && hasRecipe) {
    word = getLangTxt("合成");
    clickType_ = "com";
    const BagEquipCompose* plan = BagM ? BagM->composePlan() : nullptr;
    if (plan && std::find(plan->ok().begin(), plan->ok().end(), entry_.id) != plan->ok().end())
      look_ = kComposableButton;
  } else if (held_ <= 0) {
    word = getLangTxt("出处");
    clickType_ = "showSource";
  } else if (!worn_) {
    word = getLangTxt("穿戴");
    clickType_ = "dress";
  } else {
    word = getLangTxt("替换");
    clickType_ = "replace";
  }
  if (auto* b = dynamic_cast<ui::Button*>(btn_)) b->loadTextureNormal(look_);
  if (action_) action_->setString(word);
}

void heroEquipLstRecommItem::onBtnClick() {
  EquipListClick c;
  c.equipID = entry_.id;
  c.clickType = clickType_;
  c.hasNum = held_;
  c.getUseLvl = entry_.useLvl <= heroLvl_;
  c.equipLvl = entry_.useLvl;
  report(c);
}

}  // namespace orv::app
