/*
 * Runs the altar screen from entry to exit. On entry it registers the soul-hero reply, builds the
 * two twin panels and only then sends the query, so a soul panel added by the reply lands after
 * them in the list. Callbacks reach the screen through weak pointers and do nothing once it is
 * gone. The soul panel calls back here to put its dialogs and results on the screen's layer.
 * Leaving posts the close event and drops the day-change listener.
 */
#include "app/uitab/altar/UIAltarController.h"

#include <limits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/AltarEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/props/altarbaseprop.h"
#include "app/uitab/altar/altarSouls.h"
#include "app/uitab/altar/altarSummon.h"
#include "app/uitab/altar/altarTwin.h"
#include "app/uitab/altar/callArm/callArmPanel.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"

namespace orv::app::altar {

using namespace engine;

UIAltarController::UIAltarController() = default;
UIAltarController::~UIAltarController() = default;

// Works only once a shared_ptr owns the controller, so it must not be called from the constructor.
std::weak_ptr<UIAltarController> UIAltarController::weakSelf() {
  return std::static_pointer_cast<UIAltarController>(shared_from_this());
}

std::shared_ptr<UIAltarController> altarScreenOf(UIControl* screen) {
  return screen ? std::dynamic_pointer_cast<UIAltarController>(screen->controllerPtr()) : nullptr;
}

void UIAltarController::onEnter() {
  closing_ = false;
  if (Audio) Audio->playSound(kOpenSound, uiC());
  std::weak_ptr<UIAltarController> self = weakSelf();
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [self](UIController& screen) {
    if (auto me = self.lock()) me->onBarsShown(screen);
  });
  resMsg();
  addBackButton();
  addTwins();
  sendMsg();
  // The soul template is only a pattern: altarSouls::init clones it later and shows the copy, so
  // the original stays hidden.
  if (auto* root = uiWidget())
    if (auto* tmpl = root->seekByNameAs<ui::Widget>(kSoulTemplate)) tmpl->setVisible(false);
  addEvent();
}

void UIAltarController::onBarsShown(UIController& screen) {
  switchOffTopUpAndSignIn(screen);
  if (auto menu = screen.uiMainMenu.lock())
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
}

void UIAltarController::resMsg() {
  if (!NetworkM || !uiC()) return;
  std::weak_ptr<UIAltarController> self = weakSelf();
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_SOUL_HERO_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& data) {
        auto me = self.lock();
        if (!me || !altarReplySucceeded(data, "soul hero reply")) return;
        ServerFieldReader r("soul hero reply");
        auto hero = r.whole(data, "HeroID", 0, std::numeric_limits<int32_t>::max());
        r.logFaults();
        // An absent HeroID and a zero both leave the list with just the twin panels.
        if (hero.present() && *hero.value != 0) me->addSouls(*hero.value);
      },
      uiC());
}

void UIAltarController::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GET_SOUL_HERO_REQ, altarRequestBody(), false);
}

void UIAltarController::addBackButton() {
  auto uic = uiCPtr();
  // Without a layer the button hangs on the layout's root widget; with neither, no button is made.
  Node* parent = uic && uic->getLayer() ? static_cast<Node*>(uic->getLayer().get()) : uiWidget();
  if (!parent) return;
  std::weak_ptr<UIAltarController> self = weakSelf();
  back_ = PanelBackButton::create(parent, [self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
  // The guide gets its own handler for the same button and is told true only when the screen was
  // asked to close. Should one tap reach both handlers, closing_ makes the second close do
  // nothing.
  if (GuideM && back_)
    GuideM->regGuidNodeClickEvent(back_, kExitGuideName, [self](Node&, ui::TouchEventType phase, int) {
      if (phase != ui::TouchEventType::Ended) return false;
      auto me = self.lock();
      if (!me) return false;
      me->close();
      return true;
    });
}

void UIAltarController::addTwins() {
  auto* root = uiWidget();
  if (auto* l = root ? root->seekByNameAs<ui::ListView>(kList) : nullptr)
    lv_ = std::static_pointer_cast<ui::ListView>(l->ptr());
  if (!lv_) logError("UIAltarController: the layout lacks %s; the panels are not shown", kList);
  if (lv_) lv_->setBounceEnabled(true);
  auto self = std::static_pointer_cast<UIAltarController>(shared_from_this());
  // The twins are created even without the list; appendPanel then skips them, and passToday still
  // has panels to call.
  mystical_ = altarMystical::create();
  mystical_->init(self);
  epic_ = altarEpic::create();
  epic_->init(self);
  appendPanel(mystical_->widgetPtr(), kTwinHolderW, kTwinHolderH);
  appendPanel(epic_->widgetPtr(), kTwinHolderW, kTwinHolderH);
}

// Wraps the panel in an empty layout of fixed size, so the room it takes in the list depends on w
// and h, not on the panel's own size or scale. With 440 by 480 the panel's centre sits at (220,
// 240).
void UIAltarController::appendPanel(const ui::WidgetPtr& panel, float w, float h) {
  if (!lv_ || !panel) return;
  auto holder = ui::Layout::create();
  holder->setContentSize(Size(w, h));
  holder->setBackGroundColorType(ui::Layout::BackGroundColorType::None);
  panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  panel->setPosition(w / 2, h / 2);
  panel->setScale(scale);
  holder->addChild(panel);
  lv_->pushBackCustomItem(holder);
  lv_->refreshView();
}

// Adds one soul panel at most. Whether it is open is settled here: with SoulOpenVipLvl at 5, level
// 5 gives the open panel and level 4 the greyed one; a missing Player counts as level 0. souls_ is
// set only after init succeeds, so a refused hero leaves the place free for a later reply.
void UIAltarController::addSouls(int64_t heroID) {
  if (souls_) {
    logError("UIAltarController: a second soul hero %lld; the first panel stays", static_cast<long long>(heroID));
    return;
  }
  const int openLvl = props::altarbaseprop().getProp().SoulOpenVipLvl;
  const bool open = (Player ? Player->getVipLvl() : 0) >= openLvl;
  auto souls = altarSouls::create();
  if (!souls->init(std::static_pointer_cast<UIAltarController>(shared_from_this()), heroID, open, openLvl)) return;
  souls_ = std::move(souls);
  appendPanel(souls_->widgetPtr(), kSoulHolderW, kSoulHolderH);
}

// listening_ stops a second call from registering again under the same key; onExit clears it so
// the next entry can listen afresh.
void UIAltarController::addEvent() {
  if (!ObjNotificationM || listening_) return;
  listening_ = true;
  std::weak_ptr<UIAltarController> self = weakSelf();
  ObjNotificationM->addEventListener(
      ALTAR_PASSTODAY_UPDATE,
      [self](EventData*) {
        if (auto me = self.lock()) me->passToday();
      },
      ListenerKey(kListenerKey), uiWidget());
}

void UIAltarController::passToday() {
  if (mystical_) mystical_->passToday();
  if (epic_) epic_->passToday();
}

void UIAltarController::onExit() {
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(ALTAR_CLOSE);
    if (listening_) ObjNotificationM->removeEventListener(ALTAR_PASSTODAY_UPDATE, ListenerKey(kListenerKey));
  }
  listening_ = false;
}

// closing_ stays set until the next onEnter, so repeated taps ask for the screen's destruction
// once.
void UIAltarController::close() {
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIAltarController::addToLayer(const std::shared_ptr<Node>& node, int z) {
  auto uic = uiCPtr();
  auto layer = uic ? uic->getLayer() : nullptr;
  if (!layer || !node) return;
  layer->addChild(node, z);
}

void UIAltarController::openResult(int kind, bool ten, const nlohmann::json& reply, std::function<void()> again) {
  auto* ui = uiC();
  if (!ui) return;
  auto panel = callArmPanel::create(ui);
  if (ten) panel->initTen(kind, reply);
  else panel->initOne(kind, reply);
  addToLayer(panel, kResultZ);
  panel->againEvent(std::move(again));
  // The panel is held weakly here, so this record does not keep it alive; lock the pointer before
  // use.
  lastResult_ = Result{kind, ten, panel};
  ++resultsOpened_;
}

}  // namespace orv::app::altar
