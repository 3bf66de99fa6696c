/*
 * Shows a worn item's strengthening page and carries one strengthening from request to outcome.
 * The panel calls do_stren, which sends through the item and, if the request is accepted, arms one
 * success and one fail listener; whichever outcome comes first removes both. The worn item is
 * looked up again at each step, because it can be taken off while the page waits. Panel callbacks
 * and listeners hold the page weakly, so a late event finds nothing to do.
 */
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipStrenMain.h"

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

EquipStrenMain::EquipStrenMain(ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner)
    : EquipCultivateBase(uiWidget, std::move(owner), nullptr) {
  // Set in the constructor because buildFrame, called next by create, reads it to register the
  // guide's exit button.
  panelType_ = "stren";
}

std::shared_ptr<EquipStrenMain> EquipStrenMain::create(ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner) {
  auto page = make<EquipStrenMain>(uiWidget, std::move(owner));
  page->buildFrame();
  page->playSound("panel_2_open");
  return page;
}

// With an opening level of 20, a player at 15 gets the text ending in "20" and one at 20 gets
// nothing. A missing player counts as level 0, and a missing opening level means no lock.
std::optional<std::string> EquipStrenMain::lockedText() {
  const std::optional<int> open = props::buildopenprop().openLevel(STREN_OPEN);
  const int lvl = Player ? Player->getLvl() : 0;
  if (!open || lvl >= *open) return std::nullopt;
  return getLangTxt("开放装备强化的战队等级为") + std::to_string(*open);
}

// The page's own object key is appended, so two pages alive together listen under different keys.
std::string EquipStrenMain::successKey() const {
  return std::string(kSuccessKey) + ":" + ListenerKey::object(this).text();
}

std::string EquipStrenMain::failKey() const { return std::string(kFailKey) + ":" + ListenerKey::object(this).text(); }

void EquipStrenMain::setData(const HeroEquip& wornItem) {
  equip_ = WornItemRef::of(&wornItem);
  std::weak_ptr<EquipStrenMain> self = std::dynamic_pointer_cast<EquipStrenMain>(ptr());
  EquipInfoPanel* c = card();
  c->setButtonInfo({EquipCardButton(getLangTxt("返 回"), [self] {
                      if (auto me = self.lock()) me->goBack();
                    })},
                   getLangTxt("只有装备后才能强化"));
  auto o = owner();
  c->setSubKindType(o ? o->getEquipSubKindName() : std::string());
  c->strenAttrInfo(wornItem);
  if (panel_) panel_->removeFromParent();
  std::weak_ptr<EquipStrenController> controller = std::dynamic_pointer_cast<EquipStrenMain>(ptr());
  panel_ = EquipStrenPanel::create(nullptr, wornItem, controller);
  panel_->setWarnCallBack([self] {
    if (auto me = self.lock()) me->playSound("error_warning");
  });
  panel_->setSuccessCallBack([self] {
    auto me = self.lock();
    if (auto ow = me ? me->owner() : nullptr) ow->onStrenSuccess();
  });
  // The item is fetched anew when the effect ends; if it is no longer worn the card keeps its last
  // view.
  panel_->setEffectFinishCallBack([self] {
    auto me = self.lock();
    HeroEquip* item = me ? me->equip_.get() : nullptr;
    if (item) me->card()->strenAttrInfo(*item);
  });
  panel_->setPosition(0, 0);
  cultivatePanel()->addChild(panel_, 1);
}

void EquipStrenMain::bagChange() {
  if (panel_) panel_->refresh();
}

// Returns the item's verdict, where empty means accepted, or "gone" when the item is no longer
// worn. The panel is given the item's verdict in either mode, but a check-only call never arms
// listeners.
std::string EquipStrenMain::do_stren(int isOneKey, EquipStrenPanel& panel, bool checkOnly) {
  HeroEquip* item = equip_.get();
  if (!item) {
    logInfo("EquipStrenMain: the item of hero %d slot %d is no longer worn; nothing is strengthened", equip_.heroId,
            equip_.dressPos);
    return "gone";
  }
  auto ui = ownerUiC().lock();
  // Taken before the request, since the success listener recognises this item's rise by comparing
  // with it.
  const int before = item->getLvl();
  const std::string verdict = item->stren(isOneKey, checkOnly, ui.get());
  panel.errControl(verdict);
  if (checkOnly || !verdict.empty() || !ObjNotificationM) return verdict;
  // Arming replaces this page's own listeners, never another screen's.
  dropListeners();
  std::weak_ptr<EquipStrenMain> self = std::dynamic_pointer_cast<EquipStrenMain>(ptr());
  std::weak_ptr<EquipStrenPanel> weakPanel = std::static_pointer_cast<EquipStrenPanel>(panel.ptr());
  ObjNotificationM->addEventListener(
      EQUIP_STREN_SUCCESS,
      [self, weakPanel, before](EventData*) {
        auto me = self.lock();
        if (!me) return;
        // Another item's strengthening passes by: this one has not risen.
        HeroEquip* worn = me->equip_.get();
        // With a level of 5 before the request, an event that finds the item still at 5 is ignored
        // and the wait goes on; at 6 it is taken as this item's success.
        if (worn && worn->getLvl() <= before) return;
        me->dropListeners();
        auto p = weakPanel.lock();
        if (!p) return;
        // The item was taken off while waiting: the panel leaves its strengthening state without
        // sound or success effect.
        if (!worn) {
          p->setStrening(false);
          return;
        }
        me->playSound("attr_equip_stren");
        p->strenSuccessControl();
      },
      ListenerKey(successKey()));
  ObjNotificationM->addEventListener(
      EQUIP_STREN_FAIL,
      [self, weakPanel](EventData*) {
        auto me = self.lock();
        if (!me) return;
        // A failure is not matched to an item: the first one to arrive ends the wait.
        me->dropListeners();
        if (auto p = weakPanel.lock()) p->setStrening(false);
      },
      ListenerKey(failKey()));
  return verdict;
}

void EquipStrenMain::dropListeners() {
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    bus->removeEventListener(EQUIP_STREN_SUCCESS, ListenerKey(successKey()));
    bus->removeEventListener(EQUIP_STREN_FAIL, ListenerKey(failKey()));
  }
}

// A page closed in mid-wait would otherwise leave its two listeners registered on the bus.
void EquipStrenMain::onExit() {
  EquipCultivateBase::onExit();
  dropListeners();
}

}  // namespace orv::app
