/*
 * Builds the shared frame of the item pages, centred in the root, and passes their widget's
 * requests to the owner that opened them. The root's size is settled at construction, while the
 * children come later from buildFrame, because the listeners need a weak handle to the finished
 * page. The owner is locked anew for each request, so a page that outlives it goes quiet.
 */
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipCultivateBase.h"

#include "app/guide/GuideM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/PanelFrame.h"

namespace orv::app {

using namespace engine;

EquipCultivateBase::EquipCultivateBase(ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner,
                                       ui::Widget* targetPanel)
    : owner_(std::move(owner)), target_(targetPanel) {
  // The target panel's size wins, then the host layout's, then the whole screen's.
  rootSize_ = targetPanel ? targetPanel->getContentSize() : (uiWidget ? uiWidget->getContentSize() : screenSize());
  setContentSize(rootSize_);
}

void EquipCultivateBase::buildFrame() {
  if (!target_) {
    setBackGroundColorType(BackGroundColorType::Solid);
    setBackGroundColor(Color3B{0, 0, 0});
    setBackGroundColorOpacity(kBackdropOpacity);
  }
  card_ = EquipInfoPanel::create();
  const float h = card_->getHeight();
  mainPanel_ = ui::Layout::create();
  mainPanel_->setContentSize({card_->getWidth() + kWorkWidth, h});
  // With a card 400 wide the main panel is 840, so in a root 1280 wide it stands at x 220.
  mainPanel_->setPosition((rootSize_.width - mainPanel_->getContentSize().width) / 2, (rootSize_.height - h) / 2);
  addChild(mainPanel_, 1);
  card_->setPosition(0, 0);
  mainPanel_->addChild(card_, 1);
  cultivate_ = ui::Layout::create();
  cultivate_->setContentSize({kWorkWidth, h});
  cultivate_->setPosition(card_->getWidth(), 0);
  addPanelFrame(*cultivate_, kWorkBackground, kWorkWidth, h);
  mainPanel_->addChild(cultivate_, 2);

  std::weak_ptr<EquipCultivateBase> self = std::dynamic_pointer_cast<EquipCultivateBase>(ptr());
  close_ = ui::Button::create(kClose, kClosePressed);
  close_->setPosition({mainPanel_->getContentSize().width - 10, h - 10});
  close_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->goBack();
  });
  mainPanel_->addChild(close_, 5);
  // Read only here, so a page has to set its panel type before building the frame.
  if (panelType_ == "stren" && GuideM)
    GuideM->regGuidNodeClickEvent(close_, kGuideExit, [self](Node&, ui::TouchEventType t, int) {
      // A cancelled guide touch closes the page just as a release does; other phases report false
      // and leave it open.
      if (t != ui::TouchEventType::Ended && t != ui::TouchEventType::Canceled) return false;
      if (auto me = self.lock()) me->goBack();
      return true;
    });
  setTouchEnabled(true);
  setSwallowTouches(true);
}

void EquipCultivateBase::goBack() {
  if (!backEvent_) return;
  // The callback may drop the last other reference to the page, so this one keeps it alive until
  // the method ends.
  auto keep = ptr();
  auto owner = owner_;
  auto fn = backEvent_;  // the callback may remove the page
  fn();
  if (auto o = owner.lock()) o->playSound("panel_2_close");
}

void EquipCultivateBase::onExit() {
  if (exitHook_) {
    // Moved out and cleared before the call, so the hook runs once at most, even if it leads back
    // here.
    auto fn = std::move(exitHook_);
    exitHook_ = nullptr;
    fn();
  }
  ui::Layout::onExit();
}

std::weak_ptr<UIControl> EquipCultivateBase::ownerUiC() const {
  auto o = owner();
  return o ? o->ownerUiC() : std::weak_ptr<UIControl>{};
}

void EquipCultivateBase::playSound(const std::string& name) {
  if (auto o = owner()) o->playSound(name);
}

void EquipCultivateBase::showGoodSource(int64_t goodsId) {
  if (auto o = owner()) o->showGoodSource(goodsId);
}

void EquipCultivateBase::showLackCoin(const std::string& text) {
  if (auto o = owner()) o->showLackCoin(text);
}

void EquipCultivateBase::showMaskerWith(EquipMaterialMsg& sheet) {
  if (auto o = owner()) o->showMaskerWith(sheet);
}

void EquipCultivateBase::hideMaskerWith(EquipMaterialMsg& sheet) {
  if (auto o = owner()) o->hideMaskerWith(sheet);
}

}  // namespace orv::app
