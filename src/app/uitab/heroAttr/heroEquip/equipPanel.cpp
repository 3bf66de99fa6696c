#include "app/uitab/heroAttr/heroEquip/equipPanel.h"

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/props/equipprop.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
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
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        BAG_ADD_GOODS,
        [self](EventData*) {
          if (auto me = self.lock()) me->onBagChange();
        },
        ListenerKey::object(this));
}

void equipPanel::onBagChange() {
  auto c = controller_.lock();
  const Hero* hero = c ? c->heroObj() : nullptr;
  if (!hero) return;
  selector_->reset(hero->getData().id, hero);
  selector_->update();
}

std::vector<std::string> equipPanel::gainTexts(int itemId) {
  std::vector<std::string> out;
  const props::EquipRow* row = props::equipprop().getProp(itemId);
  if (!row) return out;
  for (auto [id, val] : {std::pair{row->AttrID1, row->AttrVal1}, std::pair{row->AttrID2, row->AttrVal2},
                         std::pair{row->AttrID3, row->AttrVal3}, std::pair{row->AttrID4, row->AttrVal4}})
    if (id != 0) out.push_back(equipAttrName(id) + "+" + equipValueText(val));
  return out;
}

void equipPanel::changeAttr(int itemId) {
  if (itemId == 0) return;
  auto c = controller_.lock();
  ui::Widget* base = c ? c->basePanel() : nullptr;
  const std::vector<std::string> texts = gainTexts(itemId);
  if (base) {
    const Size area = base->getContentSize();
    for (size_t i = 0; i < texts.size(); ++i) {
      textEffect fx(TextEffectStyle{texts[i], std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                    static_cast<int>(i + 1), kGainRise);
      fx.lab()->setPosition(area.width / 2, area.height / 2);
      base->addChild(fx.lab(), 100);
    }
  }
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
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

void equipPanel::onScreenExit() {
  if (ObjNotificationM) ObjNotificationM->removeEventListener(BAG_ADD_GOODS, ListenerKey::object(this));
  selector_->onExit();
}

EquipLinkButton* equipPanel::slotButton(int slot) const { return selector_->btn(slot); }

std::shared_ptr<EquipSelectorVO> equipPanel::slotVO() const { return selector_->vo(); }

}  // namespace orv::app
