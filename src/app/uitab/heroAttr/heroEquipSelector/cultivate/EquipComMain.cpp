#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"

#include "app/models/goods/Equip.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

EquipComMain::EquipComMain(ui::Widget* root, std::weak_ptr<EquipCultivateOwner> owner) : owner_(std::move(owner)) {
  const Size s = root ? root->getContentSize() : screenSize();
  setContentSize(s);
}

std::shared_ptr<EquipComMain> EquipComMain::create(ui::Widget* root, std::weak_ptr<EquipCultivateOwner> owner) {
  auto page = make<EquipComMain>(root, std::move(owner));
  page->build();
  return page;
}

void EquipComMain::build() {
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor(Color3B{0, 0, 0});
  setBackGroundColorOpacity(kBackdropOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);
  std::weak_ptr<EquipComMain> self = std::static_pointer_cast<EquipComMain>(ptr());
  close_ = ui::Button::create(kClose, kClosePressed);
  close_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->goBack();
  });
  addChild(close_, 5);
}

void EquipComMain::setData(const std::shared_ptr<Equip>& product) {
  if (!product) return;
  productId_ = product->getId();
  if (card_) card_->removeFromParent();
  if (compPanel_) compPanel_->removeFromParent();
  card_ = EquipInfoPanel::create();
  card_->setData(productId_);
  compPanel_ = EquipCompPanel::create(std::nullopt, productId_, 0, owner_);
  std::weak_ptr<EquipCultivateOwner> owner = owner_;
  compPanel_->setEffectFinishCallBack([owner] {
    if (auto o = owner.lock()) o->onEquipComSus();
  });
  compPanel_->setWarnCallBack([owner] {
    if (auto o = owner.lock()) o->playSound("error_warning");
  });
  const Size s = getContentSize();
  const float total = card_->getWidth() + kGap + compPanel_->getWidth();
  const float left = (s.width - total) / 2;
  const float bottom = (s.height - card_->getHeight()) / 2;
  card_->setPosition(left, bottom);
  compPanel_->setPosition(left + card_->getWidth() + kGap, bottom);
  addChild(card_, 1);
  addChild(compPanel_, 2);
  close_->setPosition({left + total - 10, bottom + compPanel_->getHeight() - 10});
}

void EquipComMain::goBack() {
  if (back_) {
    auto fn = back_;  // the action may remove the page
    fn();
    return;
  }
  removeFromParent();
}

void EquipComMain::onExit() {
  if (exitHook_) {
    auto fn = std::move(exitHook_);
    exitHook_ = nullptr;
    fn();
  }
  ui::Layout::onExit();
}

}  // namespace orv::app
