#pragma once
// The Drevane SDK, on iPhone and iPad only: doLogin_Drevane answers
// onLogin_Drevane(open id), and the user centre's "/authDrevane" takes it.
// On Android it starts no login and reports none.
#include "app/ZAR/ZARBase.h"

namespace orv::app {

class ZARDrevane : public ZARBase {
 public:
  std::string moduleName() const override { return zar_module::Drevane; }
  void init4first() override { openLoginScreen(); }
  bool isSupportExit() override { return false; }
  void onEnterMaincity() override {}
  void defineCallbacks(platform::PhoneBridge& phone) override;

  void onLogin_Drevane(const std::string& openId);

 protected:
  void init4Login_sdk() override { login_sdk(); }
  void login_sdk() override;
  void logout_sdk() override {}
  bool isSupportedLogout_sdk() const override { return false; }
  void showToolBar_sdk() override {}
  void hideToolBar_sdk() override {}
  void accountSwitch_sdk() override {}
  bool exit_sdk() override { return false; }
  void submitExtendData_sdk(int64_t, const std::string&, int, int, const std::string&, RoleReportKind) override {}
};

}  // namespace orv::app
