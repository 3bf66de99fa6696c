#include "app/uitab/heroAttr/heroEquip/equipPanel.h"

#include "app/models/Hero.h"
#include "app/models/HeroScreenStandIns.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace engine;

namespace {
// The slots' places on the screen's base panel: the odd slots down the left
// of the hero's figure, the even ones down its right.
constexpr float kEquipStripLeftX = 30, kEquipStripRightX = 340;
constexpr float kEquipStripTopY = 400, kEquipStripStep = 105;
}  // namespace

std::shared_ptr<equipPanel> equipPanel::create(UIHeroAttrController& controller) {
  auto p = make<equipPanel>();
  p->build(controller);
  return p;
}

void equipPanel::build(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  std::weak_ptr<equipPanel> self = std::static_pointer_cast<equipPanel>(shared_from_this());
  for (int slot = 1; slot <= 6; ++slot) {
    auto host = ui::Layout::create();
    host->setName("Image_equip_btn" + std::to_string(slot));
    host->setContentSize({kSlotSide, kSlotSide});
    const int row = (slot - 1) / 2;
    host->setPosition(slot % 2 ? kEquipStripLeftX : kEquipStripRightX, kEquipStripTopY - row * kEquipStripStep);
    addChild(host);
    btns_[static_cast<size_t>(slot - 1)] = EquipLinkButton::create(
        slot, host,
        [self, slot](EquipLinkButton&) {
          if (auto me = self.lock()) me->onSlot(slot);
        },
        controller.readOnly());
  }
}

void equipPanel::setEquipData(Hero& hero) {
  if (!vo_) vo_ = std::make_shared<EquipSelectorVO>(hero.getData().id);
  else vo_->reset(hero.getData().id);
  const auto& states = vo_->getState();
  for (int slot = 1; slot <= 6; ++slot) {
    const HeroEquip* item = hero.getEquipByDressPos(slot);
    int state = states ? (*states)[static_cast<size_t>(slot - 1)].state : (item ? 2 : 1);
    // A worn item with nothing better to do shows as the strongest.
    if (item && state == 2) state = 7;
    if (!item && state >= 4 && state != 5) state = 1;
    btns_[static_cast<size_t>(slot - 1)]->setState(state, item);
  }
}

void equipPanel::onSlot(int slot) {
  auto c = controller_.lock();
  if (!c) return;
  unSelectPrevBtn();
  selected_ = slot;
  if (auto& b = btns_[static_cast<size_t>(slot - 1)]) b->runBlink();
  c->onEquipBtnSel({vo_, slot});
}

void equipPanel::unSelectPrevBtn() {
  if (selected_ >= 1 && selected_ <= 6)
    if (auto& b = btns_[static_cast<size_t>(selected_ - 1)]) b->hiddenEff();
  selected_ = 0;
}

EquipLinkButton* equipPanel::slotButton(int slot) const {
  return slot >= 1 && slot <= 6 ? btns_[static_cast<size_t>(slot - 1)].get() : nullptr;
}

}  // namespace orv::app
