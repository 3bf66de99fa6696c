/*
 * Runs the equipment tab around one picked slot: resetEquipData works out the slot, its state and
 * its sub-kind from the selection, then reShowEquipPanel picks the current-equipment panel or the
 * lists. Dress, replace and take-off send a request through the hero and arm a listener; the
 * matching reply updates the slot data, posts EQUIP_DRESS_SUCCESS and resets the tab. Pages,
 * popups and dialogs go on the screen's layer, not under the tab's own node. Callbacks handed out
 * hold the tab or its screen weakly and do nothing once it is gone.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/models/goods/Equip.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipComparePopup.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/common/equip/TakeOffRefund.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipStrenMain.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroCurEquip.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAll.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecomm.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

namespace {

ObjNotification* tabBus() { return ObjNotificationM.tryGet(); }

// Two neighbouring slots share a sub-kind: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3. Slot 0,
// nothing picked, comes out as 0 and is clamped to 1.
int tabSubKindOfSlot(int slot) { return std::clamp((slot + 1) / 2, 1, 3); }

}  // namespace

std::shared_ptr<heroEquipSelector> heroEquipSelector::create(UIHeroAttrController& controller) {
  // Construction has two steps because build needs shared and weak pointers to the tab, which
  // cannot be had while its constructor is still running.
  auto p = make<heroEquipSelector>(Token{});
  p->build(controller);
  return p;
}

heroEquipSelector::heroEquipSelector(Token) {}

heroEquipSelector::~heroEquipSelector() {
  // The panels hold raw pointers into the layout; they go first.
  heroEquipLst_.reset();
  heroCurEquip_.reset();
}

void heroEquipSelector::build(UIHeroAttrController& controller) {
  parent_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  uiC_ = controller.uiCPtr();
  readOnly_ = controller.readOnly();
  // Without a content panel the tab falls back to 510 by 450.
  const Size area = controller.contentPanel() ? controller.contentPanel()->getContentSize() : Size{510, 450};
  setContentSize(area);
  root_ = CacheM ? CacheM->getUIWidget(kLayoutName, kLayoutFile) : ui::loadLayout(kLayoutFile);
  if (root_) {
    root_->setAnchorPoint({0, 0});
    root_->setPosition(0, 0);
    addChild(root_);
    curInfo_ = root_->seekByNameAs<ui::Widget>("Panel_equip_cur_info");
    goods_ = root_->seekByNameAs<ui::Widget>("Panel_goods");
    if (!curInfo_ || !goods_)
      logError("equipment tab: %s lacks %s%s; that panel stays empty", kLayoutFile,
               curInfo_ ? "" : "Panel_equip_cur_info ", goods_ ? "" : "Panel_goods");
  } else {
    logError("equipment tab: no layout %s; the tab stays empty", kLayoutFile);
  }
  // A weak pointer, so neither the event bus nor the panels keep the tab alive.
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  if (ObjNotification* b = tabBus()) {
    b->addEventListener(
        BAG_ADD_GOODS,
        [self](EventData*) {
          if (auto me = self.lock()) me->bagChange();
        },
        ListenerKey::object(this), this);
    listening_ = true;
  }
  // The panels get the tab itself and may read its layout parts, so they are made after curInfo_
  // and goods_ have been looked up.
  heroEquipLst_ = std::make_unique<heroEquipLst>(self);
  heroCurEquip_ = std::make_unique<heroCurEquip>(self);
}

void heroEquipSelector::onScreenExit() {
  closeDialog();
  masker_.remove();
  // The dialog and mask are dropped on every call, but the listeners and the comparison only once:
  // a second call stops here.
  if (!listening_) return;
  listening_ = false;
  dropReturn();
  if (ObjNotification* b = tabBus()) b->removeEventListener(BAG_ADD_GOODS, ListenerKey::object(this));
  if (compare_) compare_->hideCompare();
}

void heroEquipSelector::setHero(Hero& hero) { heroId_ = hero.getData().id; }

UIHeroAttrController* heroEquipSelector::parentNode() const { return parent_.lock().get(); }

std::weak_ptr<UIControl> heroEquipSelector::ownerUiC() const { return uiC_; }

// Changes go to the controller's own hero, while getCurHero prefers the one in the slot data. The
// raw pointer does not keep the controller alive, so use it at once and do not store it.
Hero* heroEquipSelector::mutableHero() const {
  auto c = parent_.lock();
  return c ? c->heroObj() : nullptr;
}

const Hero* heroEquipSelector::getCurHero() const {
  if (dataObj_.vo)
    if (const Hero* h = dataObj_.vo->getHero()) return h;
  return mutableHero();
}

const EquipSlotState* heroEquipSelector::getCurPosState() const {
  return dataObj_.vo ? dataObj_.vo->stateOf(posID_) : nullptr;
}

std::optional<int> heroEquipSelector::getCurEquipState() const {
  const EquipSlotState* st = getCurPosState();
  return st ? std::optional<int>(st->state) : std::nullopt;
}

// Null for an empty slot, for no hero and for any position outside 1 to 6, including the starting
// value 0. Callers use that null as their test for nothing worn.
const HeroEquip* heroEquipSelector::getCurEquip() const {
  const Hero* h = getCurHero();
  return h && posID_ >= 1 && posID_ <= 6 ? h->getEquipByDressPos(posID_) : nullptr;
}

std::string heroEquipSelector::getEquipSubKindName() const {
  const HeroEquip* e = getCurEquip();
  const props::EquipRow* row = e ? e->getProp() : nullptr;
  return row && row->SubKind >= 1 && row->SubKind <= 3 ? EquipSelectorVO::subKindName(row->SubKind) : std::string();
}

// ---- panels ----

void heroEquipSelector::resetData(const EquipSlotSelection& selection) {
  // The selection is kept because later resets, after a bag change or a reply, work the slot out
  // from it again.
  selection_ = selection;
  reset();
}

void heroEquipSelector::reset(const std::string& mode) {
  resetEquipData();
  reShowEquipPanel(mode);
}

// The order matters: posID_ has to be final before the state, the worn item and the strip button
// are looked up, since all three go by it.
void heroEquipSelector::resetEquipData() {
  dataObj_.vo = selection_.vo;
  posID_ = selection_.slot;
  if (dataObj_.vo)
    if (auto sel = dataObj_.vo->getSelectedPos()) posID_ = *sel;
  auto c = parent_.lock();
  HeroEquipStripPart* strip = c ? c->equipPanel() : nullptr;
  dataObj_.selector = strip ? strip->slotButton(posID_) : nullptr;
  const EquipSlotState* st = getCurPosState();
  // The strip button's own state comes first; the rating in the slot data serves only when there
  // is no button for the slot.
  dataObj_.state = dataObj_.selector ? std::optional<int>(dataObj_.selector->getState())
                                     : (st ? std::optional<int>(st->state) : std::nullopt);
  dataObj_.marker = st ? st->marker : std::nullopt;
  // The slot's position gives the default sub-kind, which a worn item replaces with its own when
  // that lies in 1 to 3. An empty slot 4 therefore gives 2.
  subKind_ = tabSubKindOfSlot(posID_);
  if (const HeroEquip* e = getCurEquip())
    if (const props::EquipRow* row = e->getProp(); row && row->SubKind >= 1 && row->SubKind <= 3)
      subKind_ = row->SubKind;
  dataObj_.subKind = subKind_;
}

void heroEquipSelector::reShowEquipPanel(const std::string& mode) {
  if (comPage_)
    if (auto* tree = comPage_->compPanel()) tree->refresh();
  if (mode == "afterCom") {
    // After a composition the tab leaves the current-equipment panel for the lists. If that panel
    // is not showing, both list pages are refilled in place instead, without resetting the lists
    // as a whole.
    if (heroCurEquip_ && heroCurEquip_->getIsVisible()) {
      showEquipLstPanel("afterCom");
    } else if (heroEquipLst_) {
      if (auto* r = heroEquipLst_->getLstRecommPanel()) r->setData("afterCom");
      if (auto* a = heroEquipLst_->getLstAllPanel()) a->setData();
    }
    return;
  }
  // The state alone does not decide: it must be above 3 and an item must really be worn, otherwise
  // the lists are shown.
  const EquipSlotState* st = getCurPosState();
  if (st && st->state > 3 && getCurEquip()) showCurEquipPanel();
  else showEquipLstPanel();
}

void heroEquipSelector::showCurEquipPanel() {
  if (heroEquipLst_) heroEquipLst_->setPanelVisible(false);
  if (heroCurEquip_) {
    heroCurEquip_->setPanelVisible(true);
    heroCurEquip_->reset();
  }
}

void heroEquipSelector::showEquipLstPanel(const std::string& mode) {
  if (heroEquipLst_) {
    heroEquipLst_->setPanelVisible(true);
    heroEquipLst_->reset(mode);
  }
  if (heroCurEquip_) heroCurEquip_->setPanelVisible(false);
}

void heroEquipSelector::bagChange() {
  // The slot data is refreshed first, because the reset at the end chooses the panel from its
  // ratings. The open pages are told even when no slot has been picked yet; only the reset needs a
  // slot.
  if (dataObj_.vo) dataObj_.vo->refreshData();
  if (strenPage_) strenPage_->bagChange();
  if (comPage_) comPage_->bagChange();
  if (posID_ == 0) return;
  reset();
}

// Rates the slots again without redrawing; bagChange is the one that also resets the panels.
void heroEquipSelector::refreshState() {
  if (dataObj_.vo) dataObj_.vo->refreshData();
}

// ---- the reply of a dress, take-off or replace ----

void heroEquipSelector::dropReturn() {
  // The awaited pair and its listener are set together in armReturn and cleared together here.
  // Each request calls this first, so at most one reply is awaited and a newer request replaces an
  // older one.
  awaited_.reset();
  if (ObjNotification* b = tabBus()) b->removeEventListener(EQUIP_NETWORK_RETURN, ListenerKey::object(this));
}

void heroEquipSelector::armReturn(int slot, std::function<void()> onReturn) {
  ObjNotification* b = tabBus();
  const Hero* hero = getCurHero();
  if (!b || !hero) return;
  // Hero and slot are fixed at the moment of arming, so picking another slot before the reply
  // arrives does not change which reply is accepted.
  const int heroId = hero->getData().id;
  awaited_ = std::make_pair(heroId, slot);
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  b->addEventListener(
      EQUIP_NETWORK_RETURN,
      [self, heroId, slot, onReturn](EventData* p) {
        auto me = self.lock();
        // Another request's return (a one-key dress, another hero) passes by.
        if (!me || !isEquipReturnFor(p, heroId, slot)) return;
        // Disarmed before onReturn runs: if onReturn starts another request, dropping afterwards
        // would remove the listener that request has just armed.
        me->dropReturn();
        onReturn();
      },
      ListenerKey::object(this), this);
}

// ---- dress, replace, take off ----

// A dress and a replace end alike: the item sits in the slot, the screen
// flies its gains and the slot plays its effect.
void heroEquipSelector::armDressReturn(int slot, int itemId) {
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  armReturn(slot, [self, slot, itemId] {
    auto me = self.lock();
    if (!me) return;
    me->playSound("attr_equip_use");
    // The slot data changes before reset() reads it to choose the panel. The effect comes after
    // the reset because the reset looks up the slot's button anew.
    if (me->dataObj_.vo) me->dataObj_.vo->dressToPos(slot, itemId);
    if (ObjNotification* b = tabBus()) b->postEvent(EQUIP_DRESS_SUCCESS, EventData{{"show", 1}, {"ID", itemId}});
    me->reset();
    if (EquipLinkButton* btn = me->getSelector()) btn->playSuccessEffect();
  });
}

void heroEquipSelector::doDressEquip(int itemId) {
  Hero* hero = mutableHero();
  if (readOnly_ || !hero) return;
  selectID_ = itemId;
  // The slot is copied so that the request and the handling of its reply use the same one, even if
  // posID_ changes in between.
  const int slot = posID_;
  dropReturn();
  auto c = parent_.lock();
  hero->addEquipByDressPos(itemId, slot, c ? c->uiC() : nullptr);
  armDressReturn(slot, itemId);
}

void heroEquipSelector::doReplaceEquip(int itemId) {
  const HeroEquip* worn = getCurEquip();
  if (readOnly_ || !worn) return;
  // The replacement dialog reads the new item from selectID_, so this is set before
  // rmvRuturnGoodsReplace is called.
  selectID_ = itemId;
  std::vector<int> gems;
  for (int g : worn->getInlayGemLst())
    if (g != 0) gems.push_back(g);
  // Clamped because a negative count cast to size_t would become a huge number and every gem would
  // count as carried.
  const int holes = std::max(0, Equip(itemId).getInlayHole());
  std::vector<int> carried(gems.begin(), gems.begin() + std::min<size_t>(gems.size(), static_cast<size_t>(holes)));
  std::map<int64_t, int64_t> surplus;
  // Gems move over in list order until the holes are full, and the rest are counted by id. With
  // gems 11, 0, 12, 12 and one hole, 11 is carried and the surplus is two of 12; with three holes
  // nothing is left over and the replacement starts without a dialog.
  for (size_t i = carried.size(); i < gems.size(); ++i) ++surplus[gems[i]];
  if (surplus.empty()) {
    doReplace(itemId);
    return;
  }
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  rmvRuturnGoodsReplace(
      [self, itemId] {
        if (auto me = self.lock()) me->doReplace(itemId);
      },
      surplus, carried);
}

// Reached only through doReplaceEquip, directly or from the dialog's confirm, so the read-only and
// worn checks have already been made there.
void heroEquipSelector::doReplace(int itemId) {
  Hero* hero = mutableHero();
  if (!hero) return;
  const int slot = posID_;
  dropReturn();
  auto c = parent_.lock();
  hero->replaseEquip(itemId, slot, c ? c->uiC() : nullptr);
  armDressReturn(slot, itemId);
}

void heroEquipSelector::doRemvoeEquip(int itemId) {
  if (readOnly_) return;
  undressEquipID_ = itemId;
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  // Taking off is left to do_rmv, which runs at once when there is nothing to refund and otherwise
  // after the player confirms.
  rmvRuturnGoods([self] {
    if (auto me = self.lock()) me->do_rmv();
  });
}

std::pair<std::function<void()>, std::function<void()>> heroEquipSelector::dialogActions(
    std::function<void()> callback) {
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  auto cancel = [self] {
    auto me = self.lock();
    if (!me) return;
    me->closeDialog();
    me->playSound("panel_close");
  };
  auto confirm = [self, callback = std::move(callback)] {
    auto me = self.lock();
    if (!me) return;
    me->closeDialog();
    if (callback) callback();
  };
  return {cancel, confirm};
}

// With nothing worn the callback is never run. With an item worn it runs at once if there is no
// refund, or from the confirm button of the refund sheet; cancelling drops it.
void heroEquipSelector::rmvRuturnGoods(std::function<void()> callback) {
  playSound("panel_2_open");
  const HeroEquip* worn = getCurEquip();
  if (!worn) return;
  // The compose route takes the item off through here too, not only the button.
  undressEquipID_ = worn->getId();
  std::optional<TakeOffRefund> refund = takeOffRefundOf(*worn);
  if (!refund) {
    if (callback) callback();
    return;
  }
  auto [cancel, confirm] = dialogActions(std::move(callback));
  auto c = parent_.lock();
  msg_ = EquipMaterialMsg::create(std::move(refund->texts), refund->goods, {{cancel}, {confirm}}, cancel,
                                  screenRefOf(c ? c->uiC() : nullptr));
  msg_->setCostValue(refund->coin);
  showMaskerWith(*msg_);
}

void heroEquipSelector::rmvRuturnGoodsReplace(std::function<void()> callback, const std::map<int64_t, int64_t>& surplus,
                                              const std::vector<int>& carried) {
  playSound("panel_2_open");
  const HeroEquip* worn = getCurEquip();
  if (!worn) return;
  HeroOneKeyDress::PositionPlan plan;
  plan.pos = posID_;
  plan.state = ",replace,";
  plan.orignEquipId = worn->getId();
  // The preview keeps the worn item's level and shows only the carried gems in the new item; the
  // surplus is listed as returned goods below.
  plan.newPosEqData = HeroOneKeyDress::NewPosEq{selectID_, posID_, worn->getLvl(), carried};
  HeroOneKeyDress::Counts back;
  // The narrowing to int loses nothing, because the keys were int gem ids when doReplaceEquip
  // counted them.
  for (const auto& [id, n] : surplus) back[static_cast<int>(id)] = n;
  plan.undressGoodsLst = back;
  replacePlan_ = plan;
  MaterialTexts texts;
  texts.title_1 = getLangTxt("替换装备");
  texts.title_2 = getLangTxt("镶嵌孔变化，多余宝石返还");
  texts.title_3 = getLangTxt("返还金币") + ":";
  texts.dressEquipData[posID_] = plan;
  auto [cancel, confirm] = dialogActions(std::move(callback));
  auto c = parent_.lock();
  msg_ = EquipMaterialMsgReplace::create(std::move(texts), surplus, {{cancel}, {confirm}}, cancel,
                                         screenRefOf(c ? c->uiC() : nullptr), getCurHero());
  msg_->setCostValue(0);
  showMaskerWith(*msg_);
}

// The item comes off only when the matching reply arrives; until then the slot data and the panels
// stay as they were.
void heroEquipSelector::do_rmv(std::function<void()> callback) {
  Hero* hero = mutableHero();
  if (readOnly_ || !hero) return;
  const int slot = posID_;
  dropReturn();
  auto c = parent_.lock();
  hero->rmvEquipByDressPos(slot, c ? c->uiC() : nullptr);
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  armReturn(slot, [self, slot, callback] {
    auto me = self.lock();
    if (!me) return;
    me->playSound("attr_equip_offload");
    const int id = me->undressEquipID_;
    if (me->dataObj_.vo) me->dataObj_.vo->dressToPos(slot, id);
    if (ObjNotification* b = tabBus()) b->postEvent(EQUIP_DRESS_SUCCESS, EventData{{"show", 0}, {"ID", id}});
    me->reset();
    // Run last, so the caller continues with the slot already updated and the tab reset. It does
    // not run if the tab is gone or no matching reply comes.
    if (callback) callback();
  });
}

// ---- the comparison popup ----

void heroEquipSelector::doCompairEquip(const EquipListTouch& touch, int itemId) {
  auto c = parent_.lock();
  switch (touch.eventType) {
    case ui::TouchEventType::Began: {
      // The popup is made on the first press and reused by later ones. If it cannot be made, or
      // there is no layer to hold it, compare_ is left empty and the next press tries again.
      if (!compare_) {
        compare_ = makeEquipCompare(screenRefOf(c ? c->uiC() : nullptr));
        auto ui = uiC_.lock();
        auto layer = ui ? ui->getLayer() : nullptr;
        if (!compare_ || !layer) {
          if (!compare_) logInfo("equipment tab: no comparison popup is installed");
          compare_.reset();
          return;
        }
        layer->addChild(compare_, EquipComparePopup::kZOrder);
      }
      const Hero* hero = getCurHero();
      compareItem_ = std::make_shared<Equip>(itemId);
      compare_->setData(getCurEquip(), compareItem_.get(), hero ? hero->getData().lvl : 1, hero, touch.target.get(),
                        true);
      compare_->setArrowPositionTarget(touch.target.get());
      // The screen's buttons are hidden for as long as the press lasts; ending, cancelling or
      // losing the pressed widget brings them back.
      if (c) c->doHideShowBtnsByCompare(false);
      // The pressed row or icon may go (a bag change rebuilds the lists):
      // the popup then closes and the screen's buttons come back.
      std::weak_ptr<UIHeroAttrController> parent = parent_;
      if (auto pressed = touch.pressed ? touch.pressed : touch.target)
        compare_->followPress(pressed, [parent] {
          if (auto p = parent.lock()) p->doHideShowBtnsByCompare(true);
        });
      break;
    }
    case ui::TouchEventType::Moved:
      if (compare_) compare_->setArrowPositionTarget(touch.target.get());
      break;
    case ui::TouchEventType::Ended:
    case ui::TouchEventType::Canceled:
      if (compare_) compare_->hideCompare();
      if (c) c->doHideShowBtnsByCompare(true);
      break;
  }
}

// ---- pages ----

void heroEquipSelector::closePage(std::shared_ptr<Node>& page) {
  if (!page) return;
  // The local share keeps the page alive until it has left its parent, while the caller's pointer
  // is already empty.
  auto keep = page;
  page.reset();
  keep->removeFromParent();
  if (auto c = parent_.lock()) c->doHideShowBtnsByCompare(true);
}

void heroEquipSelector::doStren() {
  const HeroEquip* worn = getCurEquip();
  if (readOnly_ || !worn) return;
  // The strengthening page stays shut below its unlock level, whatever the slot's state.
  if (auto locked = EquipStrenMain::lockedText()) {
    EquipToast t;
    t.str = *locked;
    showInfoPanel(t);
    return;
  }
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  // A page still open is taken off the layer first, so two strengthening pages never lie on top of
  // each other.
  if (strenPage_) strenPage_->removeFromParent();
  strenPage_ = EquipStrenMain::create(ui->getWidget(), asOwner());
  strenPage_->setData(*worn);
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  // The tab owns the page and the page owns this callback; a strong pointer to the tab here would
  // close a cycle and neither would be freed.
  strenPage_->setBackEvent([self] {
    auto me = self.lock();
    if (!me || !me->strenPage_) return;
    // closePage takes a shared_ptr<Node> by reference, to which a pointer to the derived page type
    // cannot bind, so the page passes through a local and the member is cleared separately.
    std::shared_ptr<Node> page = me->strenPage_;
    me->strenPage_.reset();
    me->closePage(page);
  });
  layer->addChild(strenPage_, kPageZ);
  if (auto c = parent_.lock()) c->doHideShowBtnsByCompare(false);
}

void heroEquipSelector::onStrenSuccess() {
  // The strip button gets the new level straight from the worn item; the ratings are then
  // refreshed before the reset reads them.
  if (EquipLinkButton* btn = getSelector())
    if (const HeroEquip* e = getCurEquip()) btn->setStrenLvl(e->getLvl());
  if (dataObj_.vo) dataObj_.vo->refreshData();
  reset();
}

std::shared_ptr<EquipCultivateOwner> heroEquipSelector::asOwner() {
  // The aliasing constructor shares ownership of the whole tab while pointing at its
  // EquipCultivateOwner part, so a holder of the result keeps the tab alive.
  return std::shared_ptr<EquipCultivateOwner>(ptr(), static_cast<EquipCultivateOwner*>(this));
}

void heroEquipSelector::doEquipCom(int itemId) {
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (readOnly_ || !layer) return;
  if (comPage_) comPage_->removeFromParent();
  comPage_ = EquipComMain::create(ui->getWidget(), asOwner());
  comPage_->setData(itemId);
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  comPage_->setBackEvent([self] {
    auto me = self.lock();
    if (!me || !me->comPage_) return;
    std::shared_ptr<Node> page = me->comPage_;
    me->comPage_.reset();
    me->closePage(page);
  });
  layer->addChild(comPage_, kPageZ);
  if (auto c = parent_.lock()) c->doHideShowBtnsByCompare(false);
}

void heroEquipSelector::onEquipComSus() {
  // The page is closed before the reset, so comPage_ is empty and reShowEquipPanel does not
  // refresh a tree that is going away.
  if (comPage_) {
    std::shared_ptr<Node> page = comPage_;
    comPage_.reset();
    closePage(page);
  }
  if (dataObj_.vo) dataObj_.vo->refreshData();
  // This mode refills the lists for the new item and lets the recommended page keep its scroll
  // position.
  reset("afterCom");
}

// ---- dialogs, toasts, sounds ----

void heroEquipSelector::showLackCoin(const std::string&) {
  // The text passed in is not used: the popup is always the one for coins.
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  if (auto d = costNotEnough::create(costNotEnough::kCoins, uiC_)) layer->addChild(d, costNotEnough::kZ);
}

void heroEquipSelector::showGoodSource(int64_t itemId) {
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  playSound("panel_2_open");
  std::weak_ptr<heroEquipSelector> self = std::static_pointer_cast<heroEquipSelector>(ptr());
  auto popup = UIGoodsSource::create(itemId, ui.get(), [self] {
    if (auto me = self.lock()) me->playSound("panel_close");
  });
  // On the shared layer the pages sit at 900, the mask at 1000 and this popup at 1100, so it shows
  // above both.
  if (popup) layer->addChild(popup, kSourceZ);
}

void heroEquipSelector::showInfoPanel(const EquipToast& info) {
  auto toast = InfoPanel::create();
  // A plain text wins; the coloured runs are used only when str is not set.
  if (info.str) toast->setText(*info.str);
  else toast->setMoreColorText(info.strTab);
  auto c = parent_.lock();
  toast->fadeInOut(screenRefOf(c ? c->uiC() : nullptr));
}

void heroEquipSelector::showMaskerWith(EquipMaterialMsg& dialog) {
  auto ui = uiC_.lock();
  masker_.show(dialog, ui ? ui->getLayer().get() : nullptr, kMaskZ);
}

void heroEquipSelector::hideMaskerWith(EquipMaterialMsg& dialog) { masker_.hide(dialog); }

void heroEquipSelector::closeDialog() {
  if (!msg_) return;
  // msg_ is emptied before hiding, so a nested call finds nothing to close, and the local share
  // keeps the dialog alive until hiding has finished.
  auto keep = msg_;
  msg_.reset();
  hideMaskerWith(*keep);
}

void heroEquipSelector::playSound(const std::string& name) {
  // Names are given without folder or extension: "panel_close" plays
  // res/common/sounds/effect/button/panel_close.mp3.
  if (Audio) Audio->playSound(std::string(kSoundDir) + name + ".mp3", uiC_.lock().get(), false);
}

}  // namespace orv::app
