#include "app/uitab/heroAttr/heroEquip/equipPanel.h"

#include "app/models/Hero.h"
#include "app/models/EquipSelectorVO.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroEquip/EquipSelector.h"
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
  for (int slot = 1; slot <= 6; ++slot) {
    auto host = ui::Layout::create();
    host->setName("Image_equip_btn" + std::to_string(slot));
    host->setContentSize({kSlotSide, kSlotSide});
    const int row = (slot - 1) / 2;
    host->setPosition(slot % 2 ? kEquipStripLeftX : kEquipStripRightX, kEquipStripTopY - row * kEquipStripStep);
    addChild(host);
  }
  const Hero* hero = controller.heroObj();
  selector_ = EquipSelector::create(hero ? hero->getData().id : 0, *this, controller.readOnly(), hero);
  std::weak_ptr<equipPanel> self = std::static_pointer_cast<equipPanel>(shared_from_this());
  selector_->setSelEvent([self](const EquipSlotPick& pick) {
    auto me = self.lock();
    auto c = me ? me->controller_.lock() : nullptr;
    if (c && pick.selector) c->onEquipBtnSel({pick.vo, pick.selector->getID()});
  });
}

void equipPanel::setEquipData(Hero& hero) { selector_->reset(hero.getData().id, &hero); }

void equipPanel::onSlot(int slot) {
  if (EquipLinkButton* b = selector_->btn(slot)) selector_->select(*b);
}

int equipPanel::selected() const {
  EquipLinkButton* b = selector_->prevSelectBtn();
  return b ? b->getID() : 0;
}

void equipPanel::unSelectPrevBtn() { selector_->unSelectPrevBtn(); }

void equipPanel::onScreenExit() { selector_->onExit(); }

EquipLinkButton* equipPanel::slotButton(int slot) const { return selector_->btn(slot); }

std::shared_ptr<EquipSelectorVO> equipPanel::slotVO() const { return selector_->vo(); }

}  // namespace orv::app
