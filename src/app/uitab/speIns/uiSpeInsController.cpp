/*
 * Runs a hub screen whose form is fixed by the kind given at construction. onEnter puts up the
 * bars, the back button, the cards and, on the trial ground, the way to the realm, then starts
 * listening. Events and onResume both end in refresh, which has each card read its data again; no
 * widget is rebuilt. The callbacks hold weak pointers, so one that fires after the screen has gone
 * does nothing.
 */
#include "app/uitab/speIns/uiSpeInsController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/speIns/speInsHubKinds.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

uiSpeInsController::uiSpeInsController(std::string kind) : kind_(std::move(kind)) {}

const char* uiSpeInsController::className() const {
  return isRealm() ? speins_hub::kRealmScreen : speins_hub::kTrialScreen;
}

bool uiSpeInsController::isRealm() const { return speins_hub::isRealm(kind_); }

void uiSpeInsController::onEnter() {
  if (Audio) Audio->playSound(kOpenSound, uiC());
  std::weak_ptr<uiSpeInsController> self = std::static_pointer_cast<uiSpeInsController>(shared_from_this());
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [self](UIController& screen) {
    if (auto me = self.lock()) me->onBarsShown(screen);
  });
  addBackButton();
  addCards();
  if (!isRealm()) addRealmButton();
  addListen();
}

void uiSpeInsController::onBarsShown(UIController& screen) {
  switchOffTopUpAndSignIn(screen);
  if (auto menu = screen.uiMainMenu.lock())
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
}

void uiSpeInsController::addBackButton() {
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  // Without a layer there is no back button, and backButton() then returns null.
  if (!layer) return;
  std::weak_ptr<UIControl> screen = ui;
  back_ = PanelBackButton::create(layer.get(), [screen](ui::Widget&, ui::TouchEventType phase) {
    // The handler receives the other touch phases too; only a finished touch closes the screen.
    if (phase != ui::TouchEventType::Ended || !ScenesM) return;
    if (auto s = screen.lock()) ScenesM->destroyCCSUI(s->getRealName());
  });
}

void uiSpeInsController::addCards() {
  auto* root = uiWidget();
  auto* cen = root ? root->seekByNameAs<ui::Widget>("Panel_cen") : nullptr;
  if (!cen) {
    logError("uiSpeInsController: the hub layout has no Panel_cen; the hub shows no line");
    return;
  }
  // create returns null for a line the table lacks. Such a line takes no column, and the cards
  // that were made share the whole width.
  for (int line : speins_hub::linesOf(kind_))
    if (auto card = speInsLineCard::create(uiCPtr(), line)) cards_.push_back(std::move(card));
  // Also keeps the column width below from being divided by zero.
  if (cards_.empty()) return;
  // Equal columns; the cards shrink together when they would not fit.
  const Size area = cen->getContentSize();
  const float n = static_cast<float>(cards_.size());
  const float column = area.width / n;
  // In an area of 1000 by 400, four cards get columns of 250: the width allows (250 - 12) / 280 =
  // 0.85, the height 400 / 380, so all take 0.85, centred at 125, 375, 625 and 875. The leading 1
  // stops cards from growing in a roomy area.
  const float scale = std::min({1.0f, (column - kCardGap) / speInsLineCard::kW, area.height / speInsLineCard::kH});
  for (size_t i = 0; i < cards_.size(); ++i) {
    cards_[i]->setScale(scale);
    cards_[i]->setPosition(column * (static_cast<float>(i) + 0.5f), area.height / 2);
    cen->addChild(cards_[i], 1);
  }
}

void uiSpeInsController::addRealmButton() {
  auto* root = uiWidget();
  if (!root) return;
  auto b = makeButton(kit::kDialogButton.withSize({kRealmButtonW, kRealmButtonH}).withAnchor({0.5f, 0.5f}),
                      getLangTxt("挑战之境"));
  b->setName(kRealmButtonName);
  b->setPosition(root->getContentSize().width / 2, kRealmButtonY);
  std::weak_ptr<UIControl> screen = uiCPtr();
  b->addClickEventListener([screen](ui::Widget&) {
    auto s = screen.lock();
    if (s && MenuM) MenuM->clickMidSpeIns(s.get());
  });
  root->addChild(b, 1);
  // Held weakly, as the layout's root owns the button; realmButton() gives null once the button is
  // gone.
  realm_ = b;
}

void uiSpeInsController::addListen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<uiSpeInsController> self = std::static_pointer_cast<uiSpeInsController>(shared_from_this());
  // onExit builds its key from the same object to find these listeners again, so both places must
  // use the same key and the same list of events.
  const auto key = ListenerKey::object(this);
  for (auto ev : {INSTANCE_UPDATA, PASS_TODAY_EVENT})
    ObjNotificationM->addEventListener(
        ev,
        [self](EventData*) {
          if (auto me = self.lock()) me->refresh();
        },
        key, uiC());
}

void uiSpeInsController::onExit() {
  if (!ObjNotificationM) return;
  const auto key = ListenerKey::object(this);
  for (auto ev : {INSTANCE_UPDATA, PASS_TODAY_EVENT}) ObjNotificationM->removeEventListener(ev, key);
}

void uiSpeInsController::onResume() { refresh(); }

void uiSpeInsController::refresh() {
  for (const auto& card : cards_) card->setData();
}

// Null for a line of the other hub or one that got no card. The hub still owns the card returned.
speInsLineCard* uiSpeInsController::card(int line) const {
  for (const auto& c : cards_)
    if (c->line() == line) return c.get();
  return nullptr;
}

}  // namespace orv::app
