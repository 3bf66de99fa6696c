#pragma once
// The Pelk SDK (the Tencent-store edition and builds made for it). The SDK
// reports its start before any login can go out; a login asked for earlier
// waits for it, checking after 1, 2, 4 and 8 s, and then lets the player
// retry or leave. Its login result goes to the user centre's "/QAuth".
#include "app/ZAR/ZARBase.h"

namespace orv::app {

// The package whose account cannot log out.
inline constexpr const char* kPelkNoLogoutPackage = "com.quarn.wexo";

class ZARPelk : public ZARBase {
 public:
  ZARPelk();
  ~ZARPelk() override;
  std::string moduleName() const override { return zar_module::Pelk; }
  void init4first() override { openLoginScreen(); }
  bool isSupportExit() override;
  void onEnterMaincity() override {}
  void onEnterForeground() override {}
  void defineCallbacks(platform::PhoneBridge& phone) override;

  // The SDK's handlers (by name; the SDK's ids in brackets).
  void onInit_PELK();                               // 1001
  void onLogin_PELK(const std::string& json);       // 1002
  void onLoginCancel_PELK() { onLoginCancel(); }    // 1003
  void onLoginFailed_PELK() { onLoginFail(); }      // 1004
  void onLogOut_PELK() { onLogoutSuccess(); }       // 1005
  void onLogOutFailed_PELK() { onLogoutFail(); }    // 1006
  void onExit_PELK(const std::string& message) { onExit(0, message); }  // 1010

  bool initFlag() const { return initFlag_; }

  // The role report's twelve values, in the SDK's order (for the report and tests).
  static std::vector<std::string> roleValues(int level, const std::string& zoneName, RoleReportKind kind);

 protected:
  void init4Login_sdk() override;
  void login_sdk() override;
  void logout_sdk() override;
  bool isSupportedLogout_sdk() const override;
  void showToolBar_sdk() override {}
  void hideToolBar_sdk() override {}
  void accountSwitch_sdk() override {}
  bool exit_sdk() override;
  void submitExtendData_sdk(int64_t playerId, const std::string& nickname, int level, int zoneId,
                            const std::string& zoneName, RoleReportKind kind) override;

 private:
  void waitForStart();
  void showStartFailBox();

  bool initFlag_ = false;
  bool loginWaiting_ = false;
  RetryBound startWait_{sdkStartRetryDelays()};
  LifeToken waitToken_;
  std::weak_ptr<UIMsg> box_;
};

}  // namespace orv::app
