/*
 * Reads three entry fields, checks them and sends a registration call; a success is saved to the
 * local account list and handed to the login controller. The account panel underneath is held
 * weakly and stays blocked while the form is open, so both ways out have to deal with it: going
 * back releases its blocker, a success makes it leave.
 */
#include "app/uitab/login/inforPanel/registerAccount.h"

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
#include "platform/JsonFields.h"

namespace orv::app {

registerAccount::registerAccount(loginMainPanel& accountPanel) : super_(accountPanel.weak_from_this()) {}

std::shared_ptr<registerAccount> registerAccount::create(loginMainPanel& accountPanel) {
  // build takes a weak pointer to the form, which needs an owner, so it runs after make and not in
  // the constructor.
  auto p = engine::make<registerAccount>(accountPanel);
  p->build();
  return p;
}

void registerAccount::build() {
  setName("registerAccount");
  buildFrame(kLayout);
  sureBtn_ = login::part<engine::ui::Button>(*bg_, "sure_btn");
  auto place = [&](const char* background, std::shared_ptr<engine::ui::EditBox> box) {
    login::part<engine::ui::Widget>(*bg_, background)->addChild(box);
    return box;
  };
  account_ = place("res_account_bg", editBox(getLangTxt("输入帐号") + "..."));
  pw_ = place("password_bg", editBox(getLangTxt("输入密码") + "...", true));
  againPw_ = place("again_pw_bg", editBox(getLangTxt("确认输入密码") + "...", true));
  login::setLayoutText(*bg_, "account_lab", "帐号");
  login::setLayoutText(*bg_, "pw_lab", "密码");
  login::setLayoutText(*bg_, "again_pw_lab", "密码");
  login::putTitle(*sureBtn_, "提    交", 30);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*sureBtn_, [self] {
    if (auto n = self.lock()) static_cast<registerAccount&>(*n).regAccount();
  });
}

void registerAccount::onBack() {
  // Undoes the blocker that the account panel's resPanel switched on when it opened this form.
  if (auto p = super_.lock()) static_cast<loginMainPanel&>(*p).releaseBlocker();
}

void registerAccount::regAccount() {
  const std::string account = account_->getText(), password = pw_->getText(), again = againPw_->getText();
  FormCheck check = checkRegistration(account, password, again);
  if (check != FormCheck::Pass) {
    showFormCheck(check);
    return;
  }
  login::UserCenterCall call;
  call.path = uc_path::RegUser;
  call.body = RegUserRequest{account, again, DeviceBridgeM ? getDeviceQID() : "empty"}.toJson();
  // A retry reads the fields as they are then.
  call.retry = guarded(alive_, [this] { regAccount(); });
  // The texts are captured by value, so the account saved later is the one that was sent, even if
  // the fields are edited while the call runs.
  call.onSuccess = guarded(alive_, [this, account, again](const nlohmann::json& reply) {
    onRegistered(account, again, reply);
  });
  login::callUserCenter(alive_.watch(), std::move(call));
}

void registerAccount::onRegistered(const std::string& account, const std::string& password,
                                   const nlohmann::json& reply) {
  // Holds the form to the end of the method, because the calls below may drop the other references
  // to it while members are still used.
  auto keep = ptr();
  noticePanel::create<noticeResSuccess>()->show();
  auto panel = std::static_pointer_cast<loginMainPanel>(super_.lock());
  // If the account panel is gone by the time the reply arrives, the global login controller takes
  // its place and may itself be null.
  UILoginController* c = panel ? panel->super() : loginController();
  std::optional<int64_t> zone;
  // A server ID of 0 counts as no selection, so the record is saved without a zone.
  if (c && c->severID() != 0) zone = c->severID();
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS))
    GameDataM->saveIDNode(AccountRecord{account, password, zone});
  userID_ = platform::readInt(reply, "UserID", INT64_MIN, INT64_MAX, "registration reply").value;
  // The controller gets the new account before finishAndLeave, which has it show its login again.
  if (c) c->setAccount(account, password);
  if (panel) panel->finishAndLeave();
  close();
}

}  // namespace orv::app
