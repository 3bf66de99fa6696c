/*
 * Adds the item list and item panel to the tabs set up by the base screen. Entry listens for icon
 * clicks, then makes the list delegate and hands it the base's list view. Each click carries a
 * goods id, which is resolved to an object and passed to showInfoView; exit removes that listener
 * under the same key.
 */
#include "app/common/events/BagEvents.h"
#include "app/uitab/bag/UIBag.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/bag/goodsInfo/goodsInfo.h"
#include "platform/JsonFields.h"

namespace orv::app {

void UIBag::afterEnter() {
  if (ObjNotificationM) {
    std::weak_ptr<UIController> self = weak_from_this();
    ObjNotificationM->addEventListener(
        BAG_GOODS_ICON_CLICK,
        [self](EventData* p) {
          auto me = self.lock();
          if (!me || !p || !p->is_object() || !p->contains("obj")) return;
          auto id = platform::intValue((*p)["obj"]);
          if (!id) return;
          std::shared_ptr<Goods> goods = BagM ? BagM->getObjById(*id) : nullptr;
          // When the bag yields no object for the id, one made from the id alone is shown instead.
          if (!goods) goods = Bag::newObj(*id);
          static_cast<UIBag&>(*me).showInfoView(goods);
        },
        ListenerKey(listenerKey()));
    listening_ = true;
  }
  list_ = bagListViewDelegate::create();
  if (bagListView()) list_->setViewDelegate(std::static_pointer_cast<engine::ui::ListView>(bagListView()->ptr()));
  // The base picks left tab 3 before this list exists, so the choice is posted again for it. The
  // view must be set first, because doAnsyn builds nothing without one.
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_TOP_CHECKBOX, EventData{{"rig", 3}, {"top", 1}});
}

void UIBag::showInfoView(const std::shared_ptr<Goods>& goods) {
  if (!goods) return;
  if (!info_) {
    info_ = goodsInfo::create(goods, uiCPtr());
    info_->setAnchorPoint({0, 0});
    info_->setPosition(kInfoX, ui_infoY);
    if (panelInfo_) panelInfo_->addChild(info_);
  }
  info_->update(goods);
}

void UIBag::beforeExit() {
  if (listening_)
    if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->removeEventListener(BAG_GOODS_ICON_CLICK, ListenerKey(listenerKey()));
  listening_ = false;
}

}  // namespace orv::app
