/*
 * Puts a target item's card beside a compose panel that is built anew for each target. The panel
 * sees the page as its controller: the page hands removal, comparison and worn-item queries on to
 * the owner, and turns a refresh request into a bag event. The owner is held weakly, so once it is
 * gone actions do nothing and queries answer false or null. The frame has to be built before a
 * target is set, since the card and work panel come from it.
 */
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/props/equipprop.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"

namespace orv::app {

using namespace engine;

EquipComMain::EquipComMain(ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner)
    : EquipCultivateBase(uiWidget, std::move(owner), nullptr) {}

std::shared_ptr<EquipComMain> EquipComMain::create(ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner) {
  auto page = make<EquipComMain>(uiWidget, std::move(owner));
  page->buildFrame();
  return page;
}

void EquipComMain::setData(int64_t targetId) {
  comEquipID_ = targetId;
  const props::EquipRow* row = props::equipprop().getProp(static_cast<int>(targetId));
  subKind_ = row ? row->SubKind : 0;
  // Sub kinds 1 to 3 pick a caption, so 2 gives "武器"; a target without a table row counts as 0 and
  // gets an empty caption.
  static const char* const kKinds[] = {"饰品", "武器", "防具"};
  EquipInfoPanel* c = card();
  c->setSubKindType(subKind_ >= 1 && subKind_ <= 3 ? getLangTxt(kKinds[subKind_ - 1]) : std::string());
  c->setData(targetId, true);
  // A second call would otherwise stack a new panel over the old one.
  if (compPanel_) compPanel_->removeFromParent();
  std::weak_ptr<EquipCultivateOwner> me = std::dynamic_pointer_cast<EquipComMain>(ptr());
  compPanel_ = EquipCompPanel::create(std::nullopt, targetId, 0, me, getCurEquip());
  // Success goes straight to the owner, not through the page, so it is reported even if the page
  // has gone by then.
  std::weak_ptr<EquipCultivateOwner> owner = owner_;
  compPanel_->setEffectFinishCallBack([owner](int64_t) {
    if (auto o = owner.lock()) o->onEquipComSus();
  });
  compPanel_->setWarnCallBack([me] {
    if (auto p = me.lock()) p->playSound("error_warning");
  });
  compPanel_->onGetRightPos();
  compPanel_->setPosition(0, 0);
  cultivatePanel()->addChild(compPanel_, 1);
  c->setButtonInfo({EquipCardButton(getLangTxt("合成公式"), nullptr)}, getLangTxt("只有装备后才能强化镶嵌"));
  c->setButtonBright(false);
  c->setBtnEffect(false);
}

void EquipComMain::bagChange() {
  if (compPanel_) compPanel_->refresh();
}

void EquipComMain::refreshState() {
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_ADD_GOODS);
}

void EquipComMain::rmvRuturnGoods(std::function<void()> next) {
  if (auto o = owner()) o->rmvRuturnGoods(std::move(next));
}

void EquipComMain::do_rmv(std::function<void()> next) {
  if (auto o = owner()) o->do_rmv(std::move(next));
}

bool EquipComMain::offersCompare() const {
  auto o = owner();
  return o && o->offersCompare();
}

void EquipComMain::doCompairEquip(ui::TouchEventType phase, int64_t itemId) {
  if (auto o = owner()) o->doCompairEquip(phase, itemId);
}

const HeroEquip* EquipComMain::getCurEquip() const {
  auto o = owner();
  return o ? o->getCurEquip() : nullptr;
}

}  // namespace orv::app
