// What the equipment screen does when the player acts: the card for each
// choice, dress, replace and take-off with the refund dialog, the unlock
// checks of the worn view, and the popups it offers its panels.
#include <map>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/props/strensubitemprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/common/equip/TakeOffRefund.h"
#include "app/uitab/goodsInformation/UIGoodsInfo.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {
ObjNotification* dressActionBus() { return ObjNotificationM.tryGet(); }
}  // namespace

// ---- card filling ----

void EquipDressController::setInfo_base(const EquipListChoice& choice) {
  // The effect is cleared first so that a choice the hero cannot use does not inherit the glow of
  // the one before. selectID_ set here is what do_Dress and do_replace later send, so the card and
  // the request stay on the same item.
  infoPanel_->setBtnEffect(false);
  selectID_ = choice.ID;
  if (choice.canDress) {
    const HeroEquip* worn = wornItem();
    // The button glows for the marked item only, and not when that item is already the worn one.
    infoPanel_->setBtnEffect(choice.isMarker && !(worn && worn->getId() == choice.ID));
    infoPanel_->setWarn(getLangTxt(warnWord_), false);
  } else {
    // The level text is put together from two phrases around the number: Lvl 30 gives "需求英雄等级30级".
    infoPanel_->setWarn(getLangTxt("需求英雄等级") + std::to_string(choice.Lvl) + getLangTxt("级"), true);
  }
  infoPanel_->setButtonBright(choice.canDress);
}

// warnWord_ has to be set before setInfo_base, which reads it for the line under the card.
void EquipDressController::setInfo_dress(const EquipListChoice& choice) {
  infoPanel_->setData(choice.ID);
  warnWord_ = kDressWarn;
  setInfo_base(choice);
}

// Unlike setInfo_dress this does not call setData: the chosen item is set against what the card
// already holds.
void EquipDressController::setInfo_replace(const EquipListChoice& choice) {
  infoPanel_->compareAttrInfo(choice.ID);
  warnWord_ = kReplaceWarn;
  setInfo_base(choice);
}

// A pick in the worn view turns the screen to replacing. changeState comes first because it
// installs the replace button and list callback and clears the effect; setInfo_replace then fills
// the card for this choice.
void EquipDressController::setInfo_rmv(const EquipListChoice& choice) {
  state_ = kReplace;
  changeState();
  setInfo_replace(choice);
}

void EquipDressController::dressControl() {
  listPanel_->buildAll(&vo_->getAllEquipLstBySubKind(subKind_));
  listPanel_->buildCanUse(&vo_->getCanUseLvlEquipLstBySubKind(subKind_));
  infoPanel_->setButtonInfo({EquipCardButton(getLangTxt("穿戴"),
                                             [w = weak()] {
                                               if (auto me = w.lock()) me->do_Dress();
                                             })},
                            getLangTxt(kDressWarn));
}

// Installs the replace button, whose press goes through the refund dialog and reaches do_replace
// only when rmvRuturnGoods calls its callback. With `now` set the same path starts at once, as if
// the button had been pressed.
void EquipDressController::replaceControl(bool now) {
  auto replaceNow = [w = weak()] {
    auto me = w.lock();
    if (!me) return;
    me->rmvRuturnGoods([w] {
      if (auto m = w.lock()) m->do_replace();
    });
  };
  infoPanel_->setButtonInfo({EquipCardButton(getLangTxt("替换"), replaceNow)}, getLangTxt(kReplaceWarn));
  if (now) replaceNow();
}

// A recommended pick fills the card without going through changeState, so this method sets state,
// button and card itself. With a worn item it becomes a replacement and the card compares the two;
// with an empty slot it is a plain dress. In both cases dressNow acts at once only if the hero can
// use the item.
void EquipDressController::recommendControl(const EquipRecommendPick& pick, bool dressNow) {
  infoPanel_->setBtnEffect(false);
  selectID_ = pick.ID;
  if (const HeroEquip* worn = wornItem()) {
    state_ = kReplace;
    setReturnLabel("返回当前装备");
    replaceControl(dressNow && pick.canDress);
    playSound("bag_sel_item");
    infoPanel_->setData(worn->getId());
    infoPanel_->compareAttrInfo(pick.ID);
  } else {
    infoPanel_->setButtonInfo({EquipCardButton(getLangTxt("穿戴"),
                                               [w = weak()] {
                                                 if (auto me = w.lock()) me->do_Dress();
                                               })},
                              getLangTxt(kDressWarn));
    infoPanel_->setData(pick.ID);
    if (dressNow && pick.canDress) do_Dress();
    infoPanel_->setBtnEffect(pick.canDress);
  }
  infoPanel_->setButtonBright(pick.canDress);
}

// The button is chosen when the slide has ended, by what the slot holds at that moment. The
// compose panel stays up during the slide and is removed last.
void EquipDressController::setInfo_comp(int64_t target) {
  selectID_ = target;
  movePanel([w = weak()] {
    auto me = w.lock();
    if (!me) return;
    if (!me->vo_->getSelectedPosEquip()) {
      me->infoPanel_->setButtonInfo({EquipCardButton(getLangTxt("穿戴"),
                                                     [w] {
                                                       if (auto m = w.lock()) m->do_Dress();
                                                     })},
                                    getLangTxt(kDressWarn));
    } else {
      me->replaceControl(false);
    }
    me->infoPanel_->setBtnEffect(true);
    me->removeCompPanel();
  });
  // Set straight away, not in the callback, so a return pressed during the slide already sees the
  // compose state.
  state_ = kCompose;
}

// ---- dress, replace, take off ----

void EquipDressController::dropNetworkReturn() {
  if (ObjNotification* b = dressActionBus()) b->removeEventListener(EQUIP_NETWORK_RETURN, ListenerKey(key("dress")));
}

// Waits for one reply: the listener removes itself before running onReturn. The key is shared by
// dress, replace and take-off, so dropNetworkReturn clears whichever of them is waiting.
void EquipDressController::armNetworkReturn(std::function<void()> onReturn) {
  ObjNotification* b = dressActionBus();
  if (!b) return;
  // Hero and slot are copied at the time of the request, so the reply is matched against what was
  // asked for and replies for other slots are ignored.
  const int heroId = heroID_, slot = posID_;
  b->addEventListener(
      EQUIP_NETWORK_RETURN,
      [w = weak(), heroId, slot, onReturn](EventData* p) {
        auto me = w.lock();
        if (!me || !isEquipReturnFor(p, heroId, slot)) return;
        me->dropNetworkReturn();
        onReturn();
      },
      ListenerKey(key("dress")), root_.lock().get());
}

void EquipDressController::do_Dress() {
  dressWith("dressed", [this](Hero& h) { h.addEquipByDressPos(static_cast<int>(selectID_), posID_, uiCtl()); });
}

void EquipDressController::do_replace() {
  dressWith("replaced", [this](Hero& h) { h.replaseEquip(static_cast<int>(selectID_), posID_, uiCtl()); });
}

// Dressing and replacing wait alike for the hero's reply: the item's sound,
// then the gains shown over the strip and the screen closed.
void EquipDressController::dressWith(const char* done, const std::function<void(Hero&)>& send) {
  // An earlier wait is dropped first, so its handler cannot answer for this request.
  dropNetworkReturn();
  Hero* h = hero();
  if (!h) {
    logError("equipment screen: hero %d is not in the roster; nothing is %s", heroID_, done);
    return;
  }
  send(*h);
  armNetworkReturn([w = weak()] {
    auto me = w.lock();
    if (!me) return;
    me->playSound("attr_equip_use");
    // show_ travels with EQUIP_DRESS_SUCCESS as "show": 1 after a dress or replacement, 0 after a
    // take-off.
    me->show_ = 1;
    me->netWorkReturn(true, true);
  });
}

// `effect` plays the slot button's success effect, `close` shuts the screen, and `next` runs last,
// once the reply has been handled. If the hero is not in the roster nothing is sent and `next` is
// not called.
void EquipDressController::do_rmv(bool effect, bool close, std::function<void()> next) {
  dropNetworkReturn();
  Hero* h = hero();
  if (!h) {
    logError("equipment screen: hero %d is not in the roster; nothing is taken off", heroID_);
    return;
  }
  // Noted before the request goes out, because the reply handler reports this id rather than
  // whatever was selected in the list.
  if (const HeroEquip* worn = wornItem()) takenOffID_ = worn->getId();
  h->rmvEquipByDressPos(posID_, uiCtl());
  armNetworkReturn([w = weak(), effect, close, next] {
    auto me = w.lock();
    if (!me) return;
    me->playSound("attr_equip_offload");
    me->show_ = 0;
    // The take-off names the item that left the slot.
    me->selectID_ = me->takenOffID_;
    me->netWorkReturn(effect, close);
    if (next) next();
  });
}

// The common end of dress, replace and take-off. The event goes out with the id and show_ before
// the model is told, equip_ is read again only after dressToPos, and closing comes last because it
// hands the screen to its owner's close function.
void EquipDressController::netWorkReturn(bool effect, bool close) {
  dropNetworkReturn();
  if (ObjNotification* b = dressActionBus())
    b->postEvent(EQUIP_DRESS_SUCCESS, EventData{{"ID", selectID_}, {"show", show_}});
  vo_->dressToPos(posID_, static_cast<int>(selectID_));
  equip_ = WornItemRef::of(vo_->getSelectedPosEquip());
  if (effect)
    if (EquipLinkButton* b = selector()) b->playSuccessEffect();
  if (close) removeSelf();
}

// ---- the refund dialog ----

void EquipDressController::closeDialog() {
  if (!msg_) return;
  // The member is cleared before the mask goes, so a second call finds nothing to close, while the
  // local copy keeps the sheet alive until it has been hidden.
  auto keep = msg_;
  msg_.reset();
  hideMaskerWith(*keep);
}

// There are three ways out: with no worn item `next` is dropped, with nothing to refund it runs at
// once, and otherwise it waits for the confirm button. Cancelling only closes the dialog.
void EquipDressController::rmvRuturnGoods(std::function<void()> next) {
  playSound("panel_2_open");
  const HeroEquip* worn = wornItem();
  if (!worn) {
    logInfo("equipment screen: slot %d of hero %d holds no item; nothing to refund", posID_, heroID_);
    return;
  }
  std::optional<TakeOffRefund> refund = takeOffRefundOf(*worn);
  if (!refund) {
    if (next) next();
    return;
  }
  auto w = weak();
  auto cancel = [w] {
    auto me = w.lock();
    if (!me) return;
    me->closeDialog();
    me->playSound("panel_close");
  };
  auto confirm = [w, next] {
    auto me = w.lock();
    if (!me) return;
    // The dialog goes before `next`, which may send a request or start work that closes the
    // screen.
    me->closeDialog();
    if (next) next();
  };
  msg_ = EquipMaterialMsg::create(std::move(refund->texts), refund->goods, {{cancel}, {confirm}}, cancel, std::nullopt);
  msg_->setCostValue(refund->coin);
  showMaskerWith(*msg_);
}

// ---- the worn view's feature buttons ----

bool EquipDressController::strenTableHas(int itemId) { return props::strensubitemprop().hasRow(itemId); }

// A feature without an open level in the table is not gated. With an open level of 20, team level
// 19 is refused and 20 passes; without a Player the level counts as 0.
void EquipDressController::pressFeature(int state) {
  const bool stren = state == kStren;
  const std::optional<int> open = props::buildopenprop().openLevel(stren ? STREN_OPEN : INLAY_OPEN);
  const int lvl = Player ? Player->getLvl() : 0;
  if (open && lvl < *open) {
    // A refusal leaves the state as it is.
    toast(getLangTxt(stren ? "开放装备强化的战队等级为" : "开放宝石镶嵌的战队等级为") + std::to_string(*open));
    // The return button is given the leave action here, together with the matching label.
    setReturn("退出", [w = weak()] {
      if (auto me = w.lock()) me->removeSelf();
    });
    return;
  }
  state_ = state;
  changeState();
}

void EquipDressController::toast(const std::string& text) {
  auto t = InfoPanel::create();
  t->setText(text);
  t->fadeInOut(screenRefOf(uiCtl()));
}

// ---- popups ----

void EquipDressController::showGoodSource(int64_t itemId) {
  playSound("panel_2_open");
  // The popup holds the screen weakly, so closing it after the screen has gone plays nothing.
  addPopup(UIGoodsSource::create(itemId, uiCtl(), [w = weak()] {
    if (auto me = w.lock()) me->playSound("panel_close");
  }));
}

void EquipDressController::showRecommendDetails(int64_t itemId) {
  playSound("panel_2_open");
  addPopup(UIGoodsInfo::create(itemId, uiCtl(), std::string()));
}

void EquipDressController::showLackCoin(const std::string& text) {
  auto box = UIMsg::create(this);
  box->setString(text);
  addPopup(box);
}

// bagChange calls this after each change of the bag; it does nothing while no strengthening panel
// is up.
void EquipDressController::refreshWorkPanels() {
  if (strenPanel_) strenPanel_->refresh();
}

}  // namespace orv::app
