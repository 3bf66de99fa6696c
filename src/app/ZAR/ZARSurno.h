#pragma once
// The Surno login service (the store edition's own SDK login): the phone's
// surnoLogin answers onLogin_SurNo(code, token, login name, user id), and the
// user centre's "/authSurno" verifies the token.
#include "app/ZAR/ZARBase.h"

namespace orv::app {

inline constexpr const char* kSurnoChannelID = "500026";

class ZARSurno : public ZARBase {
 public:
  ZARSurno();
  std::string moduleName() const override { return zar_module::Surno; }
  void init4first() override { openLoginScreen(); }
  bool isSupportExit() override { return false; }
  void onEnterMaincity() override {}
  void defineCallbacks(platform::PhoneBridge& phone) override;

  void onLogin_SurNo(int64_t code, const std::string& token);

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
  bool storeLoginWithoutType() const override { return true; }
};

}  // namespace orv::app
