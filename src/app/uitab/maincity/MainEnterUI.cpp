/*
 * Builds the sign-in button with its marker and ties both to the sign-in model. The marker's state
 * is not stored but worked out afresh in refresh(), which init(), passToday() and the foreground
 * event all go through.
 */
#include "app/uitab/maincity/MainEnterUI.h"

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/models/sign/SignM.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

std::shared_ptr<MainEnterUI> MainEnterUI::create(std::function<void()> callback) {
  auto panel = engine::make<MainEnterUI>();
  // init() calls shared_from_this(), which needs a shared_ptr to own the panel already, so this
  // work cannot move into the constructor.
  panel->init(std::move(callback));
  return panel;
}

void MainEnterUI::init(std::function<void()> callback) {
  callback_ = std::move(callback);
  setName(kName);
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  auto button = engine::ui::Button::create(kButtonImage);
  button->setName(kSignButton);
  button->ignoreContentAdaptWithSize(false);
  button->setContentSize({kWidth, kHeight});
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(kWidth / 2, kHeight / 2);
  button->setTitleText(getLangTxt("每日签到"));
  button->setTitleFontSize(22);
  // The panel owns the button and the button owns its listener; a strong pointer captured there
  // would keep the panel alive for good.
  std::weak_ptr<MainEnterUI> weak = std::static_pointer_cast<MainEnterUI>(shared_from_this());
  button->addClickEventListener([weak](engine::ui::Widget&) {
    auto self = weak.lock();
    if (!self) return;
    if (MenuM) MenuM->clickSignIn();
    if (self->callback_) self->callback_();
  });
  addChild(button);
  sign_ = button;
  auto marker = engine::ui::ImageView::create(kMarker);
  marker->setScale(0.7f);
  // At 150 by 56 this is (142, 50), near the top-right corner.
  marker->setPosition(kWidth - 8, kHeight - 6);
  marker->setVisible(false);
  addChild(marker, 1);
  marker_ = marker;
  if (ObjNotificationM)
    handle_ = ObjNotificationM->addEventListener(
        APP_ENTER_FOREGROUND_EVENT,
        [weak] {
          if (auto self = weak.lock()) self->refresh();
        },
        std::nullopt, this);
  refresh();
}

void MainEnterUI::refresh() {
  // Without a sign-in model the marker stays hidden.
  const bool open = signM && !signM->signedToday();
  if (auto m = marker_.lock()) m->setVisible(open);
}

void MainEnterUI::passToday() { refresh(); }

void MainEnterUI::removeListen() {
  if (handle_ && ObjNotificationM) ObjNotificationM->removeEventListenerNoToString(APP_ENTER_FOREGROUND_EVENT, *handle_);
  // Clearing the handle makes a second call harmless and listening() false.
  handle_.reset();
}

bool MainEnterUI::markerShown() const {
  auto m = marker_.lock();
  return m && m->isVisible();
}

}  // namespace orv::app
