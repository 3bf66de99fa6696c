/*
 * Stacks the goods icon, the count label, the glow and the minus tag into one grid cell. The
 * chosen count lives in the label: setUseNum sets it, selectAction raises it by a tap, and both
 * read it back to switch the tag. The tag's release changes no count; askForCount only posts an
 * event with the current one.
 */
#include "app/uitab/privateShop/breakDown/goodsIcon.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/TalentEvents.h"
#include "app/uitab/bag/bagListView/listViewBaseDelegate.h"

namespace orv::app::priShop {

using namespace engine;

goodsIcon::goodsIcon(int64_t goodsId) : id_(goodsId) {
  setAnchorPoint({0, 0});
  setContentSize({kSide, kSide});
}

std::shared_ptr<goodsIcon> goodsIcon::create(int64_t goodsId) {
  auto icon = make<goodsIcon>(goodsId);
  icon->build();
  return icon;
}

void goodsIcon::build() {
  icon_ = uiBaseGoodsIcon::create(id_);
  icon_->setPosition(0, 0);
  addChild(icon_, kIconZ);
  lab_ = numberLab::create(id_);
  lab_->setPosition(kSide / 2, 2);
  addChild(lab_, kLabZ);
  std::weak_ptr<Node> weak = weak_from_this();
  tag_ = useTag::create([weak] {
    if (auto me = std::static_pointer_cast<goodsIcon>(weak.lock())) me->askForCount();
  });
  tag_->setPosition(8, kSide - 8);
  addChild(tag_, kTagZ);
  // Needs both the label and the tag, so it follows their creation.
  setUseNum(0);
}

void goodsIcon::setUseNum(int64_t n) {
  lab_->setUseNum(n);
  tag_->setUsable(lab_->getUseNum() != 0);
}

void goodsIcon::selectAction(std::function<void()> cb) {
  setTouchEnabled(false);
  std::weak_ptr<Node> weak = weak_from_this();
  // Touch comes back after 0.01 seconds; the weak pointer covers a cell removed before then.
  scheduleOnce(
      [weak](float) {
        if (auto me = std::static_pointer_cast<goodsIcon>(weak.lock())) me->setTouchEnabled(true);
      },
      kTouchBlock, "touchBack");
  tag_->selectAction();
  // A first choice switches the tag on before the count rises; if addAction leaves the count at 0,
  // it goes off again below.
  if (lab_->getUseNum() == 0) tag_->setUsable(true);
  lab_->addAction();
  // Nothing held: nothing chosen, so nothing to take back either.
  if (lab_->getUseNum() == 0) tag_->setUsable(false);
  // The glow is made on the first tap and replayed on later ones.
  if (!glow_) {
    glow_ = MyArm::newArm();
    glow_->setPosition(kSide / 2, kSide / 2);
    addChild(glow_, kGlowZ);
    glow_->create(kGlowName, kGlowDir, true);
  }
  glow_->playAndHide(std::string(kGlowName), 1);
  icon_->selectAction(std::move(cb));
}

void goodsIcon::setListViewDelegate(listViewBaseDelegate& d) { delegate_ = d.weak_from_this(); }

void goodsIcon::askForCount() {
  // With nothing chosen there is no count to change, so no event is posted.
  if (!ObjNotificationM || lab_->getUseNum() == 0) return;
  ObjNotificationM->postEvent(TALENT_BAG_DONATE_NUM_SEL_SHOW,
                              EventData{{"goods", id_}, {"num", lab_->getUseNum()}, {"icon", id_}});
}

}  // namespace orv::app::priShop
