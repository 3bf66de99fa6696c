/*
 * Checks the input of the registration, password-change, binding and recovery forms and supplies
 * the frame their panels share. Each check returns the first rule that fails, and showFormCheck()
 * turns that result into a notice or a toast. buildFrame() wires the back link to back(), which
 * shrinks the panel, calls its onBack() and removes it.
 */
#include "app/uitab/login/loginForms.h"

#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/checkFormat.h"
#include "app/uitab/login/noticePanel/noticePanel.h"

namespace orv::app {

using namespace login_limits;

// The order decides which notice appears: a password of 17 bytes gives DiffPw2 even if its
// confirmation differs too. Lengths are bytes, so six Chinese characters of 3 bytes each make 18
// and exceed the limit of 16.
FormCheck checkRegistration(std::string_view account, std::string_view password, std::string_view again) {
  if (account.empty() || password.empty() || again.empty()) return FormCheck::NoneRes;
  if (password.size() > kMaxPasswordBytes) return FormCheck::DiffPw2;
  if (password != again) return FormCheck::DiffPw1;
  if (!checkFormat::isRightEmail(account)) return FormCheck::ErrorAcc1;
  if (account.size() > kMaxAccountBytes) return FormCheck::ErrorAcc2;
  return FormCheck::Pass;
}

FormCheck checkPasswordChange(std::string_view account, std::string_view oldPassword, std::string_view newPassword,
                              std::string_view again) {
  // The new password needs no empty test of its own: the confirmation is not empty here, so an
  // empty new password fails the comparison below as DiffPw1.
  if (account.empty() || oldPassword.empty() || again.empty()) return FormCheck::Null;
  if (newPassword.size() > kMaxPasswordBytes) return FormCheck::DiffPw2;
  if (newPassword != again) return FormCheck::DiffPw1;
  if (!checkFormat::isRightEmail(account)) return FormCheck::ErrorAcc1;
  return FormCheck::Pass;
}

FormCheck checkBinding(std::string_view email) {
  // Tested ahead of the format, so an empty address gets its own toast instead of the format
  // notice.
  if (email.empty()) return FormCheck::EmptyEmail;
  if (!checkFormat::isRightEmail(email)) return FormCheck::EmailErr;
  if (email.size() > kMaxAccountBytes) return FormCheck::ErrorAcc2;
  return FormCheck::Pass;
}

FormCheck checkRecovery(std::string_view email) {
  return checkFormat::isRightEmail(email) ? FormCheck::Pass : FormCheck::EmailErr;
}

void showFormCheck(FormCheck check) {
  switch (check) {
    case FormCheck::Pass: return;
    case FormCheck::NoneRes: noticePanel::create<noticeNoneRes>()->show(); return;
    case FormCheck::Null: noticePanel::create<noticeNull>()->show(); return;
    case FormCheck::DiffPw1: noticePanel::create<noticeDiffPw>(1)->show(); return;
    case FormCheck::DiffPw2: noticePanel::create<noticeDiffPw>(2)->show(); return;
    case FormCheck::ErrorAcc1: noticePanel::create<noticeErrorAcc>(1)->show(); return;
    case FormCheck::ErrorAcc2: noticePanel::create<noticeErrorAcc>(2)->show(); return;
    case FormCheck::EmailErr: noticePanel::create<noticeEmailErr>()->show(); return;
    case FormCheck::EmptyEmail: {
      auto uic = loginGlobals().LOGIN_UIC.lock();
      showToast(getLangTxt("绑定邮箱不能为空"), uic.get(), 1.5);
      return;
    }
  }
}

void loginFormPanel::buildFrame(const std::string& layout) {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  bg_ = login::loadPanelLayout(layout, {kWidth, kHeight});
  addChild(bg_);
  login::popIn(*this);
  auto backPanel = login::part<engine::ui::Widget>(*bg_, "back_panel");
  engine::Size s = backPanel->getContentSize();
  login::putTitle(*backPanel, "返回上一步", 24, {163, 171, 168})->setPosition(s.width / 2, s.height / 2);
  // Held weakly, since the link belongs to the panel's own layout and a strong reference would
  // keep the panel alive.
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*backPanel, [self] {
    if (auto n = self.lock()) static_cast<loginFormPanel&>(*n).back();
  });
}

void loginFormPanel::back() {
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::shrinkThen(*this, kShrinkSeconds, [self] {
    // The panel may have been removed during the shrink; then onBack() is not run. Otherwise this
    // lock keeps it alive through both calls below.
    auto n = self.lock();
    if (!n) return;
    // Runs while the panel is still attached, so an override can still reach its parent.
    static_cast<loginFormPanel&>(*n).onBack();
    n->removeFromParent();
  });
}

}  // namespace orv::app
