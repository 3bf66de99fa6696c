#pragma once
// What the registration, binding and password forms share: the order of
// their input checks (each failure names the notice the player sees, and
// nothing is sent), and the frame of a form panel: 400 by 365 on the login
// screen's panel holder, popping in, with a "back one step" link.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace login_limits {
// Account names and e-mail addresses, and passwords, in bytes of UTF-8.
inline constexpr size_t kMaxAccountBytes = 36;
inline constexpr size_t kMaxPasswordBytes = 16;
}  // namespace login_limits

// The outcome of a form's checks.
enum class FormCheck {
  Pass,
  NoneRes,    // a registration field is empty
  Null,       // a login or password-change field is empty
  DiffPw1,    // the password differs from its confirmation
  DiffPw2,    // the password is too long
  ErrorAcc1,  // the account is no e-mail address
  ErrorAcc2,  // the account or address is too long
  EmailErr,   // the address is no e-mail address
  EmptyEmail  // the address to bind is empty (a toast)
};

FormCheck checkRegistration(std::string_view account, std::string_view password, std::string_view again);
FormCheck checkPasswordChange(std::string_view account, std::string_view oldPassword, std::string_view newPassword,
                              std::string_view again);
FormCheck checkBinding(std::string_view email);
FormCheck checkRecovery(std::string_view email);

// Shows the check's notice on the login screen (nothing for Pass).
void showFormCheck(FormCheck check);

// A form panel: its layout, popping in, and the back link of "back_panel".
class loginFormPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 400, kHeight = 365;
  static constexpr double kShrinkSeconds = 0.2;

  // The back link: the panel shrinks, then `onBack` runs and the panel goes.
  void back();
  // Removes the panel at once (a finished form).
  void close() { removeFromParent(); }
  engine::ui::Widget& root() { return *bg_; }

 protected:
  // Loads the layout, centres the panel and wires the back link.
  void buildFrame(const std::string& layout);
  virtual void onBack() {}
  engine::ui::WidgetPtr bg_;
};

}  // namespace orv::app
