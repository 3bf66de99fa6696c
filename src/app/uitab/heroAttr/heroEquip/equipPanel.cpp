/*
 * Places six named slot hosts, hands the panel to an EquipSelector and ties that selector to the
 * screen through weak references. A tap runs from the selector's callback to the controller's
 * onEquipBtnSel(), while a BAG_ADD_GOODS event refreshes the slot data and then the drawn slots.
 * The other methods mostly forward to selector_ without a null check, so build() must have run
 * before them; create() sees to that. onScreenExit() takes back the bus registration made in
 * build().
 */
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"

#include <array>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/props/attrkindprop.h"
#include "app/props/equipprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/heroEquip/EquipSelector.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace engine;

namespace {
// The slots' places on the screen's base panel: the odd slots down the left
// of the hero's figure, the even ones down its right. The rows stand 100
// apart so that the bottom right slot ends above the one-key buttons, which
// sit between it and the star-up button.
constexpr float kEquipStripLeftX = 30, kEquipStripRightX = 340;
constexpr float kEquipStripTopY = 400, kEquipStripStep = 100;
}  // namespace

std::shared_ptr<equipPanel> equipPanel::create(UIHeroAttrController& controller) {
  // build() is a separate step because it calls shared_from_this(), which needs an owning
  // shared_ptr that does not yet exist inside a constructor.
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
    // Two slots share a row: slots 1 and 2 give row 0 (y 400), 3 and 4 row 1 (y 300), 5 and 6 row
    // 2 (y 200). Slot 5 thus stands at (30, 200) and slot 6 at (340, 200).
    const int row = (slot - 1) / 2;
    host->setPosition(slot % 2 ? kEquipStripLeftX : kEquipStripRightX, kEquipStripTopY - row * kEquipStripStep);
    addChild(host);
  }
  const Hero* hero = controller.heroObj();
  // Without a hero the selector starts with id 0 and a null hero pointer; setEquipData() can bind
  // one later.
  selector_ = EquipSelector::create(hero ? hero->getData().id : 0, *this, controller.readOnly(), hero);
  // Both callbacks hold the panel weakly. The panel owns the selector, so a strong reference kept
  // in the selector's callback would be a cycle that never frees either.
  std::weak_ptr<equipPanel> self = std::static_pointer_cast<equipPanel>(shared_from_this());
  selector_->setSelEvent([self](const EquipSlotPick& pick) {
    auto me = self.lock();
    auto c = me ? me->controller_.lock() : nullptr;
    if (c && pick.selector) c->onEquipBtnSel({pick.vo, pick.selector->getID()});
  });
  // Under the strip's own key and tied to its node: another strip keeps its listener.
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->addEventListener(
        BAG_ADD_GOODS,
        [self](EventData*) {
          auto me = self.lock();
          if (!me || !me->selector_ || !me->selector_->vo()) return;
          me->selector_->vo()->refreshSilently();
          me->selector_->update();
        },
        ListenerKey::object(this), this);
}

void equipPanel::changeAttr(int itemId) {
  const props::EquipRow* row = props::equipprop().getProp(itemId);
  auto c = controller_.lock();
  ui::Widget* base = c ? c->basePanel() : nullptr;
  if (!row || !base) return;
  const Size screen = screenSize();
  // Only the height comes from the screen's middle, converted into the base panel's space; the
  // texts are centred on the panel's own width.
  const float y = base->convertToNodeSpace({screen.width / 2, screen.height / 2}).y;
  const std::array<std::pair<int, double>, 4> attrs = {{{row->AttrID1, row->AttrVal1},
                                                        {row->AttrID2, row->AttrVal2},
                                                        {row->AttrID3, row->AttrVal3},
                                                        {row->AttrID4, row->AttrVal4}}};
  int index = 1;
  for (const auto& [id, value] : attrs) {
    // An empty attribute slot does not advance index, so ids 5, 0, 7, 0 use positions 1 and 2 with
    // no gap between the texts.
    if (id == 0) continue;
    const props::AttrKindRow* kind = props::attrkindprop().getProp(id);
    TextEffectStyle style;
    style.text = (kind ? kind->Desc.pick(config().ORVANE_LANGUAGE) : std::string()) + "+" + numberText(value);
    textEffect eff(style, index++, kGainRise);
    eff.lab()->setPosition(base->getContentSize().width / 2, y);
    base->addChild(eff.lab(), kGainZ);
  }
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(HERO_ANI_PLAYWIN);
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
  // The key must match the one used in build(), since it is what singles out this panel's
  // listener.
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->removeEventListener(BAG_ADD_GOODS, ListenerKey::object(this));
  selector_->onExit();
}

EquipLinkButton* equipPanel::slotButton(int slot) const { return selector_->btn(slot); }

std::shared_ptr<EquipSelectorVO> equipPanel::slotVO() const { return selector_->vo(); }

}  // namespace orv::app
