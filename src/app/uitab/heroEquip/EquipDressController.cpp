/*
 * Runs the equipment screen of one hero slot: it builds the areas, card and item list, then
 * switches between views. Control passes through state_: firstState picks the opening view,
 * changeState sets up its list callback, buttons and return label, and the callbacks change state_
 * in turn. The slot model vo_ feeds card and list alike, and a bag event makes bagChange read it
 * again before anything is redrawn. The screen must be made through create, and onExit takes its
 * listeners off the bus again.
 */
#include "app/uitab/heroEquip/EquipDressController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroLinks.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/effect/BubbleEffect.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kDressBackImage = "res/common/texture/button/back_btn_1.png";
constexpr const char* kDressLabelPlate = "res/common/texture/background/bg_24.png";
constexpr const char* kDressClose = "res/common/texture/button/close_btn.png";
constexpr const char* kDressClosePressed = "res/common/texture/button/close_btn_2.png";

// May be null when no notification centre exists, so callers test it before posting or listening.
ObjNotification* dressScreenBus() { return ObjNotificationM.tryGet(); }

// Hidden widgets are disabled as well: neither drawn nor touched.
void showDressWidget(ui::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setEnabled(on);
}

// Looks up a named child of the layout and returns a shared handle to it. A missing root, name or
// type gives null, which the callers take as the sign to build a replacement.
template <class T>
std::shared_ptr<T> dressWidget(ui::Widget* root, const char* name) {
  T* w = root ? root->seekByNameAs<T>(name) : nullptr;
  return w ? std::static_pointer_cast<T>(w->ptr()) : nullptr;
}

}  // namespace

std::shared_ptr<EquipDressController> EquipDressController::create(ui::Widget& uiWidget, EquipScreenRecord data,
                                                                   std::weak_ptr<UIControl> uiC,
                                                                   std::function<void()> close) {
  auto c = std::make_shared<EquipDressController>(Token{}, uiWidget, std::move(data), std::move(uiC), std::move(close));
  // Building waits until the shared pointer exists, because the callbacks it installs hold the
  // screen through weak handles.
  c->build();
  return c;
}

// The widget is kept weakly, so the methods that use it lock it and cope with its absence.
EquipDressController::EquipDressController(Token, ui::Widget& uiWidget, EquipScreenRecord data,
                                           std::weak_ptr<UIControl> uiC, std::function<void()> close)
    : root_(std::static_pointer_cast<ui::Widget>(uiWidget.ptr())),
      data_(std::move(data)),
      uiC_(std::move(uiC)),
      close_(std::move(close)) {}

EquipDressController::~EquipDressController() = default;

// Joins the purpose with this object's identity, so two screens on the same bus do not remove each
// other's listeners. Adding and removing must name the same purpose.
std::string EquipDressController::key(const char* purpose) const {
  return std::string(purpose) + ":" + ListenerKey::object(this).text();
}

Hero* EquipDressController::hero() const { return linkedOwnHero(heroID_); }

// The order matters: the slot data is read first, then the areas, buttons, card and list are made,
// and only then is a view chosen, since the views write to all of them.
void EquipDressController::build() {
  if (ObjNotification* b = dressScreenBus()) b->postEvent(EQUIP_ENTER);
  vo_ = data_.vo ? data_.vo : std::make_shared<EquipSelectorVO>();
  selector_ = data_.selector;
  subKind_ = data_.subKind;
  posID_ = vo_->getSelectedPos().value_or(1);
  // The slot's own state wins over the one in the record, and 1 is the last resort: no slot state
  // and a record state of 5 open the screen with 5.
  orign_state_ = vo_->getSelectedPosState().value_or(data_.state.value_or(1));
  const EquipSlotState* st = vo_->stateOf(posID_);
  equip_ = WornItemRef::of(vo_->getSelectedPosEquip());
  heroID_ = vo_->getHeroID();
  // The marked item also comes from the slot when the model knows it, otherwise from the record.
  markerID_ = st ? st->marker : data_.marker;
  if (!selector_.lock()) {
    // No hero screen shows this hero: the screen keeps a slot button of its
    // own, off the scene, for the effects and levels it is told.
    ownSelector_ = EquipLinkButton::create(posID_, nullptr, nullptr, false);
    // The button's state is kept at 1 or more, so an opening state of 0 is passed on as 1.
    ownSelector_->setState(std::max(1, orign_state_), wornItem());
    selector_ = ownSelector_;
  }
  // Must run before buildButtons, which places its own buttons from the home positions recorded
  // here.
  buildAreas();
  playSound("panel_2_open");
  show_ = 0;
  returnFunc_ = [w = weak()] {
    if (auto me = w.lock()) me->returnFunc1();
  };
  buildButtons();

  infoPanel_ = EquipInfoPanel::create();
  infoPanel_->setPosition((kLeftW - infoPanel_->getWidth()) / 2, 0);
  infoPanel_->setSubKindType(vo_->getSelctedKind().value_or(EquipSelectorVO::subKindName(subKind_)));
  left_->addChild(infoPanel_, 1);

  EquipListData listData{heroID_, vo_->getHeroLvl(), subKind_, EquipSelectorVO::subKindName(subKind_)};
  listPanel_ = EquipListPanel::create(right_.get(), listData, std::weak_ptr<EquipListOwner>(self()));
  listPanel_->setChangeMenuCallBack([w = weak()](int) {
    if (auto me = w.lock()) me->playSound("panel_2_open");
  });
  refreshLstData();
  firstState();
  changeState();
  // This comes after changeState because the worn view puts the list on page 1, which would undo
  // the choice.
  if (orign_state_ == 4) listPanel_->setState(2);
  // Listening starts last: bagChange uses the list and the model without testing them.
  listen();
}

void EquipDressController::buildAreas() {
  auto root = root_.lock();
  left_ = dressWidget<ui::Layout>(root.get(), "Panel_left");
  right_ = dressWidget<ui::Layout>(root.get(), "Panel_right");
  const Size screen = root ? root->getContentSize() : Size{1136, 640};
  // The two areas are centred as a pair. On a screen 1136 wide with areas of 400 each, the left
  // one starts at 168 and the right one at 568.
  const float x0 = (screen.width - kLeftW - kRightW) / 2;
  auto make = [&](std::shared_ptr<ui::Layout>& area, const char* name, float w, float x, int z) {
    if (area) return;
    logError("equipment screen: the layout has no %s; the screen places its own", name);
    area = ui::Layout::create();
    area->setName(name);
    area->setAnchorPoint({0, 0});
    area->setContentSize({w, kAreaH});
    area->setPosition(x, kBottom);
    if (root) root->addChild(area, z);
  };
  // The right area lies below the left one, so when movePanel slides both to the middle the left
  // card covers it.
  make(right_, "Panel_right", kRightW, x0 + kLeftW, 1);
  make(left_, "Panel_left", kLeftW, x0, 2);
  // The resting places are taken once both areas exist, whether from the layout or made here;
  // areasHome puts the areas back on them.
  leftHome_ = left_->getPosition();
  rightHome_ = right_->getPosition();
}

void EquipDressController::buildButtons() {
  auto root = root_.lock();
  returnBtn_ = dressWidget<ui::Widget>(root.get(), "Button_return");
  closeBtn_ = dressWidget<ui::Widget>(root.get(), "Button_close");
  returnLab_ = dressWidget<ui::Text>(root.get(), "Text_return");
  // The top left corner of the left area, given that its anchor is its lower left corner.
  const Vec2 top = leftHome_ + Vec2{0, kAreaH};
  if (!returnBtn_) {
    logError("equipment screen: the layout has no Button_return; the screen places its own");
    auto b = ui::Button::create(kDressBackImage, kDressBackImage, kDressBackImage);
    b->setAnchorPoint({0, 0});
    b->setPosition(top.x, top.y);
    if (root) root->addChild(b, 3);
    returnBtn_ = b;
  }
  if (!returnLab_) {
    auto plate = ui::ImageView::create(kDressLabelPlate);
    plate->setAnchorPoint({0, 0.5f});
    // The plate is set against the return button's right edge and middle, so that button has to
    // exist by now.
    plate->setPosition(returnBtn_->getPositionX() + returnBtn_->getContentSize().width,
                       returnBtn_->getPositionY() + returnBtn_->getContentSize().height / 2);
    if (root) root->addChild(plate, 3);
    LabelParams p;
    p.text = "";
    p.size = 22;
    returnLab_ = MyLabel::newOutline(p);
    returnLab_->setAnchorPoint({0, 0.5f});
    returnLab_->setPosition(12, plate->getContentSize().height / 2);
    plate->addChild(returnLab_, 1);
  }
  if (!closeBtn_) {
    logError("equipment screen: the layout has no Button_close; the screen places its own");
    auto b = ui::Button::create(kDressClose, kDressClosePressed, kDressClose);
    b->setPosition(rightHome_.x + kRightW, rightHome_.y + kAreaH);
    if (root) root->addChild(b, 3);
    closeBtn_ = b;
  }
  BubbleEffect::TouchParams tp;
  tp.ui = returnBtn_;
  // The press goes through pressReturn, which reads returnFunc_ at that time, so views can swap
  // the action without touching the button.
  tp.touchEventEnded = [w = weak()] {
    if (auto me = w.lock()) me->pressReturn();
  };
  BubbleEffect::touchBubble(std::move(tp));
  if (auto* b = dynamic_cast<ui::Button*>(closeBtn_.get()))
    b->addClickEventListener([w = weak()](ui::Widget&) {
      if (auto me = w.lock()) me->pressClose();
    });
}

// Turns the state the screen was opened with into a first view. State 5 does not open the compose
// page directly: it adds an entry to the list, and tapping that entry switches to composing.
void EquipDressController::firstState() {
  auto addCompEntry = [this] {
    listPanel_->addCompEnter(markerID_, getLangTxt("推荐合成穿戴的合适装备"), [w = weak()](const EquipUIEvent&) {
      auto me = w.lock();
      if (!me) return;
      // No opening sound when the compose view is already up and the entry is tapped again.
      if (me->state_ != kCompose) me->playSound("panel_2_open");
      me->state_ = kCompose;
      me->changeState();
    });
  };
  if (wornItem()) {
    // States 6 and 7 are kept here but changeState turns them into the worn view, so a filled slot
    // starts there in every case.
    state_ = orign_state_ == 6 || orign_state_ == 7 ? orign_state_ : kWorn;
    if (orign_state_ == 5) addCompEntry();
    return;
  }
  if (orign_state_ == 5) {
    const EquipSlotState* st = vo_->stateOf(posID_);
    // With an empty slot and state 5 the secondary state decides the view behind the entry.
    // Without a secondary state, or with one other than kEmptyUsable, it is kEmptyNothing.
    const int fallback = st && st->stateSec ? st->stateSec->state : kEmptyNothing;
    state_ = fallback == kEmptyUsable ? kEmptyUsable : kEmptyNothing;
    addCompEntry();
    return;
  }
  state_ = orign_state_ == kEmptyUsable ? kEmptyUsable : kEmptyNothing;
}

void EquipDressController::listen() {
  ObjNotification* b = dressScreenBus();
  if (!b) return;
  listening_ = true;
  auto root = root_.lock();
  b->addEventListener(
      BAG_ADD_GOODS,
      [w = weak()](EventData*) {
        if (auto me = w.lock()) me->bagChange();
      },
      ListenerKey(key("equip")), root.get());
  b->addEventListener(
      EQUIP_UI_TOUCH_END,
      [w = weak()](EventData*) {
        if (auto me = w.lock()) me->playSound("bag_sel_item");
      },
      ListenerKey(key("equip")), root.get());
}

void EquipDressController::onExit() {
  // The clean-up runs once, however often it is called.
  if (exited_) return;
  exited_ = true;
  endHolePanel();
  closeDialog();
  masker_.remove();
  if (ObjNotification* b = dressScreenBus()) {
    b->removeEventListener(BAG_ADD_GOODS, ListenerKey(key("equip")));
    b->removeEventListener(EQUIP_UI_TOUCH_END, ListenerKey(key("equip")));
    // These listeners were added under other purposes than "equip", so each group is removed with
    // its own key.
    for (std::string_view e :
         {EQUIP_OFFLOAD_SUCCESS, EQUIP_INLAY_SUCCESS, EQUIP_NETWORK_RETURN, EQUIP_ONE_KEY_INLAY, EQUIP_ONE_KEY_LOAD})
      b->removeEventListener(e, ListenerKey(key("dress")));
    b->removeEventListener(EQUIP_STREN_SUCCESS, ListenerKey(key("stren")));
    b->removeEventListener(EQUIP_STREN_FAIL, ListenerKey(key("stren_fail")));
  }
  listening_ = false;
}

// ---- return, close, slide ----

const std::string& EquipDressController::returnLabel() const { return returnLabel_; }

void EquipDressController::setReturnLabel(const std::string& label) {
  returnLabel_ = label;
  if (returnLab_) returnLab_->setString(getLangTxt(label));
}

// An empty function changes the label and keeps the action that was set before.
void EquipDressController::setReturn(const std::string& label, std::function<void()> fn) {
  setReturnLabel(label);
  if (fn) returnFunc_ = std::move(fn);
}

void EquipDressController::pressReturn() {
  if (closing_) return;
  auto fn = returnFunc_;  // the action may replace itself
  if (fn) fn();
}

void EquipDressController::pressClose() {
  if (closing_) return;
  endHolePanel();
  playSound("panel_close");
  removeSelf();
}

void EquipDressController::removeSelf() {
  if (closing_) return;
  // Set before the event and the close function run, so a press or a reply arriving from inside
  // them cannot close the screen twice.
  closing_ = true;
  if (ObjNotification* b = dressScreenBus()) b->postEvent(GOODS_SOURCE_CLOSE);
  // The copy keeps the function alive while it runs, even if it lets go of this screen.
  auto close = close_;
  if (close) close();
}

// The actions are stopped before the positions are set, or a slide still running would move the
// areas away again. Stopping the left area also cancels the callback waiting at the end of
// movePanel.
void EquipDressController::areasHome() {
  left_->stopAllActions();
  right_->stopAllActions();
  left_->setPosition(leftHome_);
  right_->setPosition(rightHome_);
}

// States numbered below kReplace leave the screen; from the others the way back is the worn view.
// Areas, list and close button are restored and the work panels removed before changeState fills
// the view afresh.
void EquipDressController::returnFunc1() {
  playSound("panel_back");
  infoPanel_->setBtnEffect(false);
  if (state_ < kReplace) {
    removeSelf();
    return;
  }
  areasHome();
  showDressWidget(listPanel_.get(), true);
  showDressWidget(closeBtn_.get(), true);
  removeCompPanel();
  endHolePanel();
  removeStren();
  state_ = kWorn;
  changeState();
}

// Brings both areas to the middle of the screen and then runs the callback. On a screen 1136 wide
// an area of 400 stops at x 368. The close button stays hidden until returnFunc1 shows it again.
void EquipDressController::movePanel(std::function<void()> callback) {
  playSound("bag_push_panel");
  showDressWidget(closeBtn_.get(), false);
  auto root = root_.lock();
  const float screenW = root ? root->getContentSize().width : 1136;
  right_->stopAllActions();
  left_->stopAllActions();
  right_->runAction(MoveTo::create(kSlideSeconds, {(screenW - kRightW) / 2, right_->getPositionY()}));
  // The slide is the left area's action: it stops with the area.
  left_->runAction(Sequence::create(MoveTo::create(kSlideSeconds, {(screenW - kLeftW) / 2, left_->getPositionY()}),
                                    CallFunc::create([w = weak(), callback] {
                                      if (w.lock() && callback) callback();
                                    })));
}

// ---- the views ----

void EquipDressController::refreshLstData() {
  // The order of the two lists follows the pages: the full list first, the usable one second.
  listPanel_->setPageData({vo_->getAllEquipLstBySubKind(subKind_), vo_->getCanUseLvlEquipLstBySubKind(subKind_)});
}

// Sets up the view for state_, which the caller has to assign first. The button effect is cleared
// for every view, so a caller that wants it must turn it on afterwards.
void EquipDressController::changeState() {
  infoPanel_->setBtnEffect(false);
  if (state_ == 6 || state_ == 7) state_ = kWorn;
  switch (state_) {
    case kWorn: rmvControl(); break;
    case kEmptyNothing:
    case kEmptyUsable: {
      setReturnLabel("退出");
      // The callback is in place before dressControl builds the lists, so a choice reported while
      // building already fills the card.
      listPanel_->setCallBack([w = weak()](const EquipListChoice& c) {
        if (auto me = w.lock()) me->setInfo_dress(c);
      });
      // With nothing to wear and nothing marked, the list goes to page 3 and neither list is
      // built.
      if (state_ == kEmptyNothing && !markerID_) {
        listPanel_->setState(3);
        break;
      }
      listPanel_->setMarker(markerID_);
      dressControl();
      listPanel_->setState(2);
      break;
    }
    case kReplace:
      setReturnLabel("返回当前装备");
      listPanel_->setCallBack([w = weak()](const EquipListChoice& c) {
        if (auto me = w.lock()) me->setInfo_replace(c);
      });
      listPanel_->setMarker(markerID_);
      // False only installs the button; nothing is replaced until the player presses it.
      replaceControl(false);
      break;
    case kStren: strenControl(); break;
    case kHoles: inLaySelectControl(); break;
    case kGemList: inLayControl(); break;
    case kGemCompose: break;  // set up by gemCompControl with its choice
    case kCompose:
      // The compose panel is laid into the same area as the list, so the list is hidden and
      // disabled first.
      showDressWidget(listPanel_.get(), false);
      compControl(std::nullopt);
      break;
    default: logError("equipment screen: state %d has no view; the screen stays as it is", state_); break;
  }
}

void EquipDressController::rmvControl() {
  setReturnLabel("退出");
  listPanel_->setMarker(markerID_);
  listPanel_->redraw();
  // Built while no choice callback is set: the marked item is only selected.
  listPanel_->setCallBack(nullptr);
  listPanel_->buildAll(&vo_->getAllEquipLstBySubKind(subKind_));
  listPanel_->buildCanUse(&vo_->getCanUseLvlEquipLstBySubKind(subKind_));
  listPanel_->setCallBack([w = weak()](const EquipListChoice& c) {
    if (auto me = w.lock()) me->setInfo_rmv(c);
  });
  // Cleared after building, so the view begins without a chosen row and the card below shows the
  // worn item.
  listPanel_->selectID.reset();
  listPanel_->setState(1, false);
  listPanel_->select(nullptr);
  HeroEquip* worn = wornItem();
  if (!worn) {
    logError("equipment screen: slot %d of hero %d holds no item in the worn view", posID_, heroID_);
    return;
  }
  auto w = weak();
  std::vector<EquipCardButton> buttons;
  buttons.emplace_back(getLangTxt("卸下"), [w] {
    auto me = w.lock();
    // The slot is looked at again when the button is pressed, since it may have changed after the
    // card was filled.
    if (!me || !me->wornItem()) return;
    me->takenOffID_ = me->wornItem()->getId();
    me->rmvRuturnGoods([w] {
      // After the refund step the item is taken off without the slot effect, and the screen closes
      // when the reply comes.
      if (auto m = w.lock()) m->do_rmv(false, true, nullptr);
    });
  });
  buttons.emplace_back(
      getLangTxt("强化"),
      [w] {
        if (auto me = w.lock()) me->pressFeature(kStren);
      },
      strenTableHas(worn->getId()));
  buttons.emplace_back(getLangTxt("镶嵌"), [w] {
    if (auto me = w.lock()) me->pressFeature(kHoles);
  });
  infoPanel_->setButtonInfo(buttons, getLangTxt(kRemoveWarn));
  infoPanel_->setData(worn->getId());
  infoPanel_->baseAttrInfo(*worn);
  infoPanel_->setBtnEffect(false);
}

// The target is the given item or, without one, the slot's marked item; an id of 0 or less is
// refused. The worn item goes to the panel as well, and it decides whether return leads back to
// the worn view or leaves the screen.
void EquipDressController::compControl(std::optional<int64_t> itemId) {
  HeroEquip* worn = wornItem();
  if (worn) {
    setReturnLabel("返回当前装备");
  } else {
    setReturn("退出", [w = weak()] {
      if (auto me = w.lock()) me->removeSelf();
    });
  }
  std::optional<int64_t> target = itemId;
  if (!target)
    if (const EquipSlotState* st = vo_->stateOf(posID_); st && st->marker) target = *st->marker;
  if (!target || *target <= 0) {
    logError("equipment screen: slot %d of hero %d has no item to compose", posID_, heroID_);
    return;
  }
  // An earlier compose panel is taken away first, so at most one is up.
  removeCompPanel();
  compPanel_ = EquipCompPanel::create(heroID_, *target, posID_, std::weak_ptr<EquipCultivateOwner>(self()), worn);
  compPanel_->setEffectFinishCallBack([w = weak()](int64_t made) {
    if (auto me = w.lock()) me->onCompFinished(made);
  });
  compPanel_->setPosition(0, 0);
  right_->addChild(compPanel_, 5);
  // The button has no action and is dimmed below: composing is started from the panel's own
  // button, and this one only carries the caption.
  infoPanel_->setButtonInfo({EquipCardButton(getLangTxt("合成公式"), nullptr)}, getLangTxt(kDressWarn));
  // With a worn item the card shows that item compared with the target; with an empty slot the
  // target is shown on its own.
  if (worn) infoPanel_->setData(worn->getId());
  else infoPanel_->setData(*target, true);
  infoPanel_->compareAttrInfo(*target);
  infoPanel_->setButtonBright(false);
  infoPanel_->setBtnEffect(false);
}

void EquipDressController::removeCompPanel() {
  if (!compPanel_) return;
  // The member is emptied before the panel leaves its parent, and the local copy keeps the panel
  // alive until that is done.
  auto keep = compPanel_;
  compPanel_.reset();
  keep->removeFromParent();
}

// The lists are read again so that they hold the made item, then setInfo_comp starts the slide.
// The panel is switched off meanwhile and goes when the slide ends.
void EquipDressController::onCompFinished(int64_t target) {
  listPanel_->removeCompEnter();
  refreshLstData();
  setInfo_comp(target);
  if (compPanel_) compPanel_->setActive(false);
}

void EquipDressController::bagChange() {
  // The model comes first, because the worn item, the panels and the lists below are all read from
  // it.
  vo_->refreshData();
  equip_ = WornItemRef::of(vo_->getSelectedPosEquip());
  if (compPanel_) compPanel_->refresh();
  refreshWorkPanels();
  refreshLstData();
  // The pages are rebuilt without the choice callback: a bag change picks
  // nothing on the player's behalf. The recommended page reports its first
  // row itself, only while it is shown in a state that lists items.
  const std::optional<int> page = listPanel_->getSelectedPageID();
  listPanel_->setCallBack(nullptr);
  listPanel_->redraw();
  listPanel_->buildAll(&vo_->getAllEquipLstBySubKind(subKind_), false);
  listPanel_->buildCanUse(&vo_->getCanUseLvlEquipLstBySubKind(subKind_));
  // Put back before the recommended page is shown, so that the row it reports reaches the card.
  restoreListCallBack();
  listPanel_->showRecommendEquips();
  // Only the page the player was on is built once more, now with the callback in place.
  if (page == 1) listPanel_->buildAll(nullptr, false);
  else if (page == 2) listPanel_->buildCanUse(nullptr);
  listPanel_->setState(page.value_or(1));
  refreshGemPages();
}

// Chooses by state_ the same callbacks changeState and rmvControl install. States without a case
// of their own get the worn view's callback, which turns a pick into a replacement.
void EquipDressController::restoreListCallBack() {
  auto w = weak();
  switch (state_) {
    case kEmptyNothing:
    case kEmptyUsable:
      listPanel_->setCallBack([w](const EquipListChoice& c) {
        if (auto me = w.lock()) me->setInfo_dress(c);
      });
      break;
    case kReplace:
      listPanel_->setCallBack([w](const EquipListChoice& c) {
        if (auto me = w.lock()) me->setInfo_replace(c);
      });
      break;
    default:
      listPanel_->setCallBack([w](const EquipListChoice& c) {
        if (auto me = w.lock()) me->setInfo_rmv(c);
      });
      break;
  }
}

// ---- services ----

void EquipDressController::playSound(const std::string& name) {
  // Without an audio service the call is silent.
  if (Audio) Audio->playSound(std::string(kSoundDir) + name + ".mp3", uiC_.lock().get(), false);
}

// This host dims its own root through masker_ instead of the default layer, and onExit removes
// that mask with the screen.
void EquipDressController::showMaskerWith(EquipMaterialMsg& sheet) { masker_.show(sheet, root_.lock().get(), kMaskZ); }

void EquipDressController::hideMaskerWith(EquipMaterialMsg& sheet) { masker_.hide(sheet); }

void EquipDressController::reloadFromBag() { vo_->refreshData(); }

void EquipDressController::refreshState() { vo_->dressToPos(posID_, 0); }

std::string EquipDressController::getEquipSubKindName() const { return EquipSelectorVO::subKindName(subKind_); }

// Popups share one layer above the screen's own parts; if the root has gone, the popup is not
// shown.
void EquipDressController::addPopup(const std::shared_ptr<Node>& popup) {
  auto root = root_.lock();
  if (popup && root) root->addChild(popup, kPopupZ);
}

}  // namespace orv::app
