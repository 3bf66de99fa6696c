// The equipment screen's strengthening state: a second card with the next
// level's growth over the card, the strengthening panel in place of the list,
// and the request with its one-shot listeners keyed by the screen.
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/HeroEquip.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"

namespace orv::app {

void EquipDressController::strenControl() {
  HeroEquip* worn = wornItem();
  if (!worn) {
    logError("equipment screen: slot %d of hero %d holds nothing to strengthen", posID_, heroID_);
    state_ = kWorn;
    return;
  }
  playSound("panel_2_open");
  setReturnLabel("返回当前装备");
  auto w = weak();
  auto back = [w] {
    if (auto me = w.lock()) me->strenBack();
  };
  returnFunc_ = back;
  removeStren();
  strenInfo_ = EquipInfoPanel::create();
  strenInfo_->setPosition(infoPanel_->getPosition());
  strenInfo_->setButtonInfo({EquipCardButton(getLangTxt("返回"), back)}, getLangTxt("只有装备后才能强化"));
  strenInfo_->strenAttrInfo(*worn);
  strenInfo_->setSubKindType(vo_->getSelctedKind().value_or(getEquipSubKindName()));
  left_->addChild(strenInfo_, 5);
  // The card stands in the worn item's card's place: that card is put away
  // while it shows, or a finger on its bare parts would reach the buttons
  // of the card it hides.
  infoPanel_->setVisible(false);
  infoPanel_->setEnabled(false);

  strenPanel_ = EquipStrenPanel::create(nullptr, *worn, std::weak_ptr<EquipStrenController>(self()));
  strenPanel_->setWarnCallBack([w] {
    if (auto me = w.lock()) me->playSound("error_warning");
  });
  strenPanel_->setSuccessCallBack([w] {
    auto me = w.lock();
    HeroEquip* item = me ? me->wornItem() : nullptr;
    if (!item) return;
    me->infoPanel_->baseAttrInfo(*item);
    if (EquipLinkButton* b = me->selector()) b->setStrenLvl(item->getLvl());
    me->vo_->refreshData();
  });
  strenPanel_->setEffectFinishCallBack([w] {
    auto me = w.lock();
    HeroEquip* item = me ? me->wornItem() : nullptr;
    if (item && me->strenInfo_) me->strenInfo_->strenAttrInfo(*item);
  });
  // The panel draws no frame of its own and its title stands where the
  // list's tabs are: the list is hidden while it shows, and the panel gets
  // the list's frame so that the right side looks the same.
  addPanelFrame(*strenPanel_, BaseListPanel::kBackground, kRightW, kAreaH);
  strenPanel_->setPosition(0, 0);
  right_->addChild(strenPanel_, 5);
  listPanel_->setVisible(false);
  listPanel_->setEnabled(false);
}

void EquipDressController::strenBack() {
  setReturnLabel("退出");
  state_ = kWorn;
  removeStren();
  listPanel_->setVisible(true);
  listPanel_->setEnabled(true);
  returnFunc_ = [w = weak()] {
    if (auto me = w.lock()) me->returnFunc1();
  };
  playSound("panel_back");
}

void EquipDressController::removeStren() {
  dropStrenListeners();
  if (strenInfo_) {
    infoPanel_->setVisible(true);
    infoPanel_->setEnabled(true);
  }
  for (std::shared_ptr<engine::ui::Layout> p : {std::static_pointer_cast<engine::ui::Layout>(strenInfo_),
                                                std::static_pointer_cast<engine::ui::Layout>(strenPanel_)})
    if (p) p->removeFromParent();
  strenInfo_.reset();
  strenPanel_.reset();
}

void EquipDressController::dropStrenListeners() {
  if (ObjNotification* b = ObjNotificationM.tryGet()) {
    b->removeEventListener(EQUIP_STREN_SUCCESS, ListenerKey(key("stren")));
    b->removeEventListener(EQUIP_STREN_FAIL, ListenerKey(key("stren_fail")));
  }
}

std::string EquipDressController::do_stren(int isOneKey, EquipStrenPanel& panel, bool checkOnly) {
  HeroEquip* item = wornItem();
  if (!item) {
    logInfo("equipment screen: slot %d of hero %d holds nothing; nothing is strengthened", posID_, heroID_);
    return "gone";
  }
  const int before = item->getLvl();
  const std::string verdict = item->stren(isOneKey, checkOnly, uiCtl());
  panel.errControl(verdict);
  ObjNotification* b = ObjNotificationM.tryGet();
  if (checkOnly || !verdict.empty() || !b) return verdict;
  dropStrenListeners();
  std::weak_ptr<EquipStrenPanel> weakPanel = std::static_pointer_cast<EquipStrenPanel>(panel.ptr());
  auto root = root_.lock();
  b->addEventListener(
      EQUIP_STREN_SUCCESS,
      [w = weak(), weakPanel, before](EventData*) {
        auto me = w.lock();
        if (!me) return;
        // Another item's strengthening passes by: this one has not risen.
        HeroEquip* worn = me->wornItem();
        if (worn && worn->getLvl() <= before) return;
        me->dropStrenListeners();
        auto p = weakPanel.lock();
        if (!p) return;
        if (!worn) {
          p->setStrening(false);
          return;
        }
        me->playSound("attr_equip_stren");
        p->strenSuccessControl();
      },
      ListenerKey(key("stren")), root.get());
  b->addEventListener(
      EQUIP_STREN_FAIL,
      [w = weak(), weakPanel](EventData*) {
        auto me = w.lock();
        if (!me) return;
        me->dropStrenListeners();
        if (auto p = weakPanel.lock()) p->setStrening(false);
      },
      ListenerKey(key("stren_fail")), root.get());
  return verdict;
}

}  // namespace orv::app
