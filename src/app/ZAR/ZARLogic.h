#pragma once
// The default channel plug-in: the cross-channel SDK, which verifies the
// publisher's login itself and reports result codes that this plug-in turns
// into the channel contract. It carries the store edition's WeChat and QQ
// logins of the base. Without its four credentials in the local settings
// (the verification address must be https) it reports itself not
// configured: no SDK start, and the login screen shows a message box.
#include <memory>

#include "app/ZAR/ChannelSdk.h"
#include "app/ZAR/ZARBase.h"

namespace orv::app {

class ZARLogic : public ZARBase {
 public:
  // nullptr: this build's agent.
  explicit ZARLogic(std::unique_ptr<channel_sdk::Agent> agent = nullptr);
  ~ZARLogic() override;
  std::string moduleName() const override { return zar_module::Logic; }

  void init4first() override;
  void init4Login(LoginControl control, ChannelLoginCallbacks callbacks) override;
  void login() override;
  bool logout() override;
  bool isSupportedLogout() const override;
  void showToolBar() override;
  void hideToolBar() override;
  bool accountSwitch() override;
  bool isSupportExit() override;
  void exit(bool force = false) override;
  void submitExtendData(int64_t playerId, const std::string& nickname, int level, int zoneId,
                        const std::string& zoneName, RoleReportKind kind) override;
  void onEnterMaincity() override {}
  void onEnterBackground() override {}
  void onAppStop() override {}

  void onLoginFail(int64_t code = 0) override;
  void onLogoutSuccess(int64_t code = 0) override;
  void onLogoutFail(int64_t code = 0) override;
  void onAccountSwitchFail(int64_t code = 0) override;
  void onExit(int64_t code, const std::string& message) override;

  // The result listener's table.
  void onResult(int code, const std::string& message);

  bool configured() const { return configured_; }
  bool initSdkSuccess() const { return initSdkSuccess_; }
  size_t startRetriesUsed() const { return startRetry_.used(); }
  channel_sdk::Agent& agent() { return *agent_; }

 protected:
  bool storeLoginWithoutType() const override { return true; }

 private:
  bool supports(const char* name) const { return user_ && user_->isFunctionSupported(name); }
  void onStartResult(int code);
  void retryStart();

  std::unique_ptr<channel_sdk::Agent> agent_;
  channel_sdk::UserPlugin* user_ = nullptr;
  std::string channelID_;
  bool configured_ = false;
  bool initSdkSuccess_ = false;
  bool initSuccess_ = false;
  bool logoutCBFlag_ = false;
  RetryBound startRetry_{sdkStartRetryDelays()};
  std::weak_ptr<UIMsg> box_;
};

}  // namespace orv::app
