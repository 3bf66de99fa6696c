/*
 * Fills one row of the recommended page and turns a press of its button into a report for the
 * list. setData stores the entry, the hero's level and whether the slot is occupied; createUi
 * derives labels, colours and button from these and the bag's count. The click type settled there
 * is what onBtnClick later sends, so a row has to be filled again when the bag, the level or the
 * slot changes.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecommItem.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/Equip.h"
#include "app/props/compsubitemprop.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRecGrey{195, 195, 195}, kRecRed{255, 60, 60}, kRecGreen{90, 230, 90};

Color4B recRgba(Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

heroEquipLstRecommItem::heroEquipLstRecommItem(std::shared_ptr<ui::Widget> row) : heroEquipLstItemBase(std::move(row)) {
  Node* text = info_ ? static_cast<Node*>(info_) : row_.get();
  const float h = text ? text->getContentSize().height : 90;
  band_ = equipListText::rowLabel(text, kLineSize, kRecGreen, false);
  band_->setPosition(10, h * 0.2f);
}

void heroEquipLstRecommItem::setData(const EquipRecommEntry& entry, int heroLvl, const Equip* curEquip) {
  entry_ = entry;
  heroLvl_ = heroLvl;
  // Only whether something is worn is kept; the pointer is not held after the call.
  worn_ = curEquip != nullptr;
  createUi();
}

void heroEquipLstRecommItem::createUi() {
  showIcon(entry_.id);
  held_ = BagM ? BagM->getNumById(entry_.id) : 0;
  const bool hasRecipe = !props::compsubitemprop().getCompNeedSubItems(entry_.id).empty();
  Equip item(entry_.id);

  name_->setString(equipListText::goodsName(entry_.id));
  name_->setTextColor(recRgba(held_ > 0 ? heroEquipProp::nameColor(item.getColor().value_or(-1)) : kRecGrey));
  showHeld(held_);

  const bool reached = entry_.useLvl <= heroLvl_;
  band_->setString(std::to_string(entry_.startLvl) + getLangTxt("级") + "-" + std::to_string(entry_.endLvl) +
                   getLangTxt("级"));
  band_->setTextColor(recRgba(reached ? kRecGreen : kRecRed));
  setUsableLook(reached);
  look_ = reached ? kUsableButton : kUnusableButton;
  markUnusable(!reached);

  std::string word;
  // Tested in this order: none held with a recipe composes, none held without one shows the
  // source, and a held item dresses an empty slot or replaces the worn one.
  if (held_ <= 0 && hasRecipe) {
    word = getLangTxt("合成");
    clickType_ = "com";
    const BagEquipCompose* plan = BagM ? BagM->composePlan() : nullptr;
    // An item in the plan's ok list gets the composable look even when the hero's level is too low
    // for it.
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
  setAction(word);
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
