#pragma once
// The password services over the account panel: a menu with the change and
// the recovery, and their two forms. The account panel is blocked while the
// menu is open, and the menu while a form is open; backs unwind one level.
#include <memory>
#include <string>

#include "app/uitab/login/loginForms.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace orv::app {

class loginMainPanel;

class passwordSever : public loginFormPanel {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/passwordSever.json";
  static constexpr int kFormDepth = 2;

  explicit passwordSever(loginMainPanel& accountPanel);
  static std::shared_ptr<passwordSever> create(loginMainPanel& accountPanel);
  const char* typeName() const override { return "passwordSever"; }

  void changePassword();
  void findPassword();
  void setCanTouch(bool on);
  engine::ui::Button& changeBtn() { return *changeBtn_; }
  engine::ui::Button& findBtn() { return *findBtn_; }
  loginMainPanel* accountPanel() const;

 private:
  void build();
  void onBack() override;
  void openForm(const std::shared_ptr<loginFormPanel>& form);

  std::weak_ptr<engine::Node> super_;
  std::shared_ptr<engine::ui::Button> changeBtn_, findBtn_;
};

class passwordChange : public loginFormPanel {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/passwordChange.json";

  explicit passwordChange(passwordSever& menu);
  static std::shared_ptr<passwordChange> create(passwordSever& menu);
  const char* typeName() const override { return "passwordChange"; }

  void sendChgPw();
  engine::ui::EditBox& account() { return *account_; }
  engine::ui::EditBox& password() { return *password_; }
  engine::ui::EditBox& newPw() { return *newPw_; }
  engine::ui::EditBox& againPw() { return *againPw_; }

 private:
  void build();
  void onBack() override;
  void onChanged(const std::string& account, const std::string& newPassword);

  std::weak_ptr<engine::Node> super_;
  std::shared_ptr<engine::ui::Button> sureBtn_;
  std::shared_ptr<engine::ui::EditBox> account_, password_, newPw_, againPw_;
  LifeToken alive_;
};

class passwordFind : public loginFormPanel {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/passwordFind.json";

  explicit passwordFind(passwordSever& menu);
  static std::shared_ptr<passwordFind> create(passwordSever& menu);
  const char* typeName() const override { return "passwordFind"; }

  // Sends the recovery to the address typed.
  void sendChgPw();
  engine::ui::EditBox& email() { return *email_; }

 private:
  void build();
  void onBack() override;

  std::weak_ptr<engine::Node> super_;
  std::shared_ptr<engine::ui::Button> sendBtn_;
  std::shared_ptr<engine::ui::EditBox> email_;
  LifeToken alive_;
};

}  // namespace orv::app
