/*
 * Builds a modal panel with two buttons from a layout and routes their releases to two callbacks,
 * then reworks it into a one-button panel for a handed-out account. The static create runs build
 * for the shared parts first and init second, because init resizes and moves what build made. The
 * button handlers hold weak pointers, so a release that comes after the panel is gone does
 * nothing.
 */
#include "app/uitab/login/inforPanel/inforPanel.h"

#include "app/common/LangM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/login/LoginWidgets.h"

namespace orv::app {

void inforPanel::build() {
  engine::Size screen = screenSize();
  veilScreen(*this);
  bg_ = login::loadPanelLayout(kLayout, {480, 280});
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(screen.width / 2, screen.height / 2);
  addChild(bg_);
  img_ = login::part<engine::ui::Widget>(*bg_, "base_panel");
  sureBtn_ = login::part<engine::ui::Button>(*bg_, "sure_btn");
  cancelBtn_ = login::part<engine::ui::Button>(*bg_, "cancel_btn");
  lab1_ = login::putTitle(*sureBtn_, "确  定", 30);
  lab2_ = login::putTitle(*cancelBtn_, "取  消", 30);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*sureBtn_, [self] {
    auto n = self.lock();
    if (!n) return;
    if (auto fn = static_cast<inforPanel&>(*n).sureEvent_) fn();
  });
  login::onRelease(*cancelBtn_, [self] {
    if (auto n = self.lock()) static_cast<inforPanel&>(*n).cancel();
  });
}

// The button is disabled first so that a second tap during the shrink cannot start it again. The
// close callback runs before the removal, and n keeps the panel alive even if the callback removes
// it itself.
void inforPanel::cancel() {
  cancelBtn_->setTouchEnabled(false);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::shrinkThen(*img_, kShrinkSeconds, [self] {
    auto n = self.lock();
    if (!n) return;
    if (auto fn = static_cast<inforPanel&>(*n).closeEvent_) fn();
    n->removeFromParent();
  });
}

std::shared_ptr<inforQuickRes> inforQuickRes::create(std::function<void()> closeEvent,
                                                     std::function<void()> sureEvent) {
  auto p = engine::make<inforQuickRes>(std::move(closeEvent), std::move(sureEvent));
  p->build();
  p->init();
  return p;
}

void inforQuickRes::init() {
  engine::Size screen = screenSize();
  const float w = bg_->getContentSize().width;
  bg_->setContentSize({w, kHeight});
  bg_->setAnchorPoint({0.5f, 0});
  // With the anchor on the bottom edge, y lies 0.8 * 280 = 224 below the screen centre, so the
  // panel reaches from 224 below it to 56 above.
  bg_->setPosition(screen.width / 2, screen.height / 2 - 0.8f * kHeight);
  img_->setContentSize({w, kHeight});
  lab2_->setString(getLangTxt("确  定"));
  auto caption = [&](const char* text, float below) {
    auto label = BaseLabel::create();
    label->setFontSize(24);
    label->setString(getLangTxt(text) + ":");
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(27, kHeight - below);
    img_->addChild(label);
    auto value = BaseLabel::create();
    value->setFontSize(24);
    value->setColor({0, 255, 0});
    value->setAnchorPoint({0, 0.5f});
    value->setPosition(27 + label->getWidth() + 10, kHeight - below);
    img_->addChild(value);
    return value;
  };
  userID_ = caption("快速注册的账号为", 80);
  pw_ = caption("快速注册的密码为", 110);
  // The cancel button stays as the single, centred button; its release still goes through cancel,
  // so it runs closeEvent_ and not sureEvent_.
  sureBtn_->setVisible(false);
  sureBtn_->setTouchEnabled(false);
  if (auto* parent = cancelBtn_->getParent())
    cancelBtn_->setPosition(parent->getContentSize().width / 2, cancelBtn_->getPositionY());
}

void inforQuickRes::setUserID(const std::string& text) { userID_->setString(text); }
void inforQuickRes::setPw(const std::string& text) { pw_->setString(text); }

}  // namespace orv::app
