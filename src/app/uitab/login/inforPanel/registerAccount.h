#pragma once
// The registration form: an e-mail address as the account name, a password
// and its confirmation; "/reguser" once the checks pass. A success remembers
// the account and has the login screen show its login again.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/uitab/login/loginForms.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace orv::app {

class loginMainPanel;

class registerAccount : public loginFormPanel {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/loginResPanel.json";

  explicit registerAccount(loginMainPanel& accountPanel);
  static std::shared_ptr<registerAccount> create(loginMainPanel& accountPanel);
  const char* typeName() const override { return "registerAccount"; }

  // Checks the fields and sends the registration.
  void regAccount();
  engine::ui::EditBox& account() { return *account_; }
  engine::ui::EditBox& pw() { return *pw_; }
  engine::ui::EditBox& againPw() { return *againPw_; }
  engine::ui::Button& sureBtn() { return *sureBtn_; }
  std::optional<int64_t> userID() const { return userID_; }

 private:
  void build();
  void onBack() override;
  void onRegistered(const std::string& account, const std::string& password, const nlohmann::json& reply);

  std::weak_ptr<engine::Node> super_;
  std::shared_ptr<engine::ui::Button> sureBtn_;
  std::shared_ptr<engine::ui::EditBox> account_, pw_, againPw_;
  std::optional<int64_t> userID_;
  LifeToken alive_;
};

}  // namespace orv::app
