/*
 * Runs the password menu and its two forms, one that changes a password and one that has it mailed
 * to the player. The menu opens a form as its sibling and disables itself, and the form's back
 * enables it again. Each form checks its fields locally, then sends a user centre call whose retry
 * and success handlers are tied to the form's life token. A successful change also stores the new
 * account record and, once its notice is confirmed, closes the form, the menu and the login step
 * behind them. Parents are held through weak pointers, so each use has to lock them first.
 */
#include "app/uitab/login/passwordSever/passwordSever.h"

#include "app/GameDataM.h"
#include "app/network/UserCenterRequests.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/editBox.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "app/uitab/login/loginUserCenter.h"
#include "app/uitab/login/noticePanel/noticePanel.h"

namespace orv::app {

// ---- the menu ----

passwordSever::passwordSever(loginMainPanel& accountPanel) : super_(accountPanel.weak_from_this()) {}

// build() is a separate step because it takes weak_from_this() for the button handlers, which
// needs the shared_ptr that make() returns.
std::shared_ptr<passwordSever> passwordSever::create(loginMainPanel& accountPanel) {
  auto p = engine::make<passwordSever>(accountPanel);
  p->build();
  return p;
}

// The cast holds because super_ is set from a loginMainPanel in the constructor. The result is
// null once that panel is gone, and it does not keep the panel alive, so use it at once and do not
// store it.
loginMainPanel* passwordSever::accountPanel() const { return static_cast<loginMainPanel*>(super_.lock().get()); }

void passwordSever::build() {
  setName("passwordSever");
  buildFrame(kLayout);
  changeBtn_ = login::part<engine::ui::Button>(*bg_, "change_pw_bt");
  findBtn_ = login::part<engine::ui::Button>(*bg_, "find_pw_btn");
  login::setLayoutText(*bg_, "desc_1", "密码服务");
  login::setLayoutText(*bg_, "desc_2", "可以修改您当前账号的密码");
  login::setLayoutText(*bg_, "desc_3", "密码找回需要您的注册邮箱");
  login::setLayoutText(*bg_, "desc_4", "密码找回后请及时修改");
  login::putTitle(*changeBtn_, "密码修改服务", 30);
  login::putTitle(*findBtn_, "密码找回服务", 30);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*changeBtn_, [self] {
    if (auto n = self.lock()) static_cast<passwordSever&>(*n).changePassword();
  });
  login::onRelease(*findBtn_, [self] {
    if (auto n = self.lock()) static_cast<passwordSever&>(*n).findPassword();
  });
}

// Lifts the block on the account panel, the counterpart of what setCanTouch(true) does for the
// menu when a form goes back.
void passwordSever::onBack() {
  if (auto* p = accountPanel()) p->releaseBlocker();
}

// Called with false by openForm() and with true by the forms' onBack(). A new button on this menu
// has to be switched here too, or it would stay active under an open form.
void passwordSever::setCanTouch(bool on) {
  setEnabled(on);
  changeBtn_->setTouchEnabled(on);
  findBtn_->setTouchEnabled(on);
}

// The form is added to the menu's parent, not to the menu. Removing the menu therefore leaves the
// form in place, which is why a successful change removes both.
void passwordSever::openForm(const std::shared_ptr<loginFormPanel>& form) {
  setCanTouch(false);
  const auto& g = loginGlobals();
  form->setPosition(g.BG_W, g.BG_Y);
  if (auto* parent = getParent()) parent->addChild(form, kFormDepth);
}

void passwordSever::changePassword() { openForm(passwordChange::create(*this)); }
void passwordSever::findPassword() { openForm(passwordFind::create(*this)); }

// ---- the change form ----

passwordChange::passwordChange(passwordSever& menu) : super_(menu.weak_from_this()) {}

std::shared_ptr<passwordChange> passwordChange::create(passwordSever& menu) {
  auto p = engine::make<passwordChange>(menu);
  p->build();
  return p;
}

void passwordChange::build() {
  setName("passwordChange");
  buildFrame(kLayout);
  sureBtn_ = login::part<engine::ui::Button>(*bg_, "sure_btn");
  // Puts the box inside its background widget and hands it back, so one statement both places the
  // box and fills the field.
  auto place = [&](const char* background, std::shared_ptr<engine::ui::EditBox> box) {
    login::part<engine::ui::Widget>(*bg_, background)->addChild(box);
    return box;
  };
  account_ = place("account_bg", editBox(getLangTxt("输入帐号") + "..."));
  password_ = place("pw_bg", editBox(getLangTxt("输入密码") + "...", true));
  newPw_ = place("new_pw_bg", editBox(getLangTxt("输入新密码") + "...", true));
  againPw_ = place("again_new_pw_bg", editBox(getLangTxt("确认新密码") + "...", true));
  login::setLayoutText(*bg_, "account_lab", "帐号");
  login::setLayoutText(*bg_, "pw_lab", "密码");
  login::setLayoutText(*bg_, "new_pw_lab", "新密码");
  login::setLayoutText(*bg_, "again_new_pw_lab", "新密码");
  login::putTitle(*sureBtn_, "提    交", 30);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*sureBtn_, [self] {
    if (auto n = self.lock()) static_cast<passwordChange&>(*n).sendChgPw();
  });
}

// Undoes the setCanTouch(false) of openForm(); without it the menu would remain disabled after the
// form is left.
void passwordChange::onBack() {
  if (auto m = super_.lock()) static_cast<passwordSever&>(*m).setCanTouch(true);
}

// The boxes are read on each call. A retry comes back through here, so it checks and sends what is
// typed at that moment, not the values of the failed attempt.
void passwordChange::sendChgPw() {
  const std::string account = account_->getText(), old = password_->getText(), fresh = newPw_->getText(),
                    again = againPw_->getText();
  FormCheck check = checkPasswordChange(account, old, fresh, again);
  if (check != FormCheck::Pass) {
    showFormCheck(check);
    return;
  }
  login::UserCenterCall call;
  call.path = uc_path::ChgPw;
  // The literal "empty" takes the place of the device id when there is no device bridge.
  call.body = ChgPwRequest{account, old, again, DeviceBridgeM ? getDeviceQID() : "empty"}.toJson();
  // Both handlers capture a raw `this`, and the reply can arrive after the form has been
  // destroyed. Wrapping them with alive_ ties them to the form's lifetime; a new handler here
  // needs the same wrapping.
  call.retry = guarded(alive_, [this] { sendChgPw(); });
  // The account and password are captured by value, so the saved record matches what was sent even
  // if the player edits the boxes while the call is running.
  call.onSuccess = guarded(alive_, [this, account, again](const nlohmann::json&) { onChanged(account, again); });
  login::callUserCenter(alive_.watch(), std::move(call));
}

void passwordChange::onChanged(const std::string& account, const std::string& newPassword) {
  auto menu = std::static_pointer_cast<passwordSever>(super_.lock());
  loginMainPanel* panel = menu ? menu->accountPanel() : nullptr;
  // The controller is reached through the account panel while that exists, and through the global
  // lookup otherwise.
  UILoginController* c = panel ? panel->super() : loginController();
  std::optional<int64_t> zone;
  // A server id of 0 counts as no zone: 0 leaves the record's zone empty, while 7 stores 7.
  if (c && c->severID() != 0) zone = c->severID();
  // The record is written when the accounts slot could be selected. If it could not, the save is
  // skipped and the success notice still appears, since the server has already accepted the
  // change.
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS))
    GameDataM->saveIDNode(AccountRecord{account, newPassword, zone});
  auto notice = noticePanel::create<noticeChangeSuccess>();
  // The notice waits for the player, and the form, the menu or the account panel may be gone by
  // then. Each is therefore held weakly and locked on its own, so a missing one does not stop the
  // others from being handled.
  std::weak_ptr<engine::Node> self = weak_from_this(), weakMenu = menu;
  std::weak_ptr<engine::Node> weakPanel = panel ? panel->weak_from_this() : std::weak_ptr<engine::Node>();
  notice->setCallBack([self, weakMenu, weakPanel] {
    if (auto p = weakPanel.lock()) static_cast<loginMainPanel&>(*p).finishAndLeave();
    if (auto m = weakMenu.lock()) m->removeFromParent();
    if (auto f = self.lock()) f->removeFromParent();
  });
  notice->show();
}

// ---- the recovery form ----

passwordFind::passwordFind(passwordSever& menu) : super_(menu.weak_from_this()) {}

std::shared_ptr<passwordFind> passwordFind::create(passwordSever& menu) {
  auto p = engine::make<passwordFind>(menu);
  p->build();
  return p;
}

void passwordFind::build() {
  setName("passwordFind");
  buildFrame(kLayout);
  sendBtn_ = login::part<engine::ui::Button>(*bg_, "send_btn");
  email_ = editBox(getLangTxt("输入邮箱") + "...");
  login::part<engine::ui::Widget>(*bg_, "email_bg")->addChild(email_);
  login::setLayoutText(*bg_, "desc_1", "密码找回服务");
  login::setLayoutText(*bg_, "desc_2", "您的当前密码将发送到");
  login::setLayoutText(*bg_, "desc_3", "您注册账号的邮箱地址");
  login::setLayoutText(*bg_, "desc_4", "发送后请到对应邮箱查看");
  login::setLayoutText(*bg_, "email_lab", "邮箱");
  login::putTitle(*sendBtn_, "发送邮件", 30);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*sendBtn_, [self] {
    if (auto n = self.lock()) static_cast<passwordFind&>(*n).sendChgPw();
  });
}

void passwordFind::onBack() {
  if (auto m = super_.lock()) static_cast<passwordSever&>(*m).setCanTouch(true);
}

// Follows the same path as the change form: read, check, send, with a retry that reads the box
// again. The success handler uses nothing of the form but is still guarded, which ties the notice
// to a form that still exists.
void passwordFind::sendChgPw() {
  const std::string address = email_->getText();
  FormCheck check = checkRecovery(address);
  if (check != FormCheck::Pass) {
    showFormCheck(check);
    return;
  }
  login::UserCenterCall call;
  call.path = uc_path::FindPw;
  call.body = FindPwRequest{address}.toJson();
  call.retry = guarded(alive_, [this] { sendChgPw(); });
  // The form stays open: the player leaves it by its back.
  call.onSuccess = guarded(alive_, [](const nlohmann::json&) { noticePanel::create<noticeSendSuccess>()->show(); });
  login::callUserCenter(alive_.watch(), std::move(call));
}

}  // namespace orv::app
