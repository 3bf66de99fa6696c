#pragma once
// The shared behaviour of the channel plug-ins: the stored login callbacks,
// the user centre's authentication of a channel's proof, the handling of
// login, logout and account-switch results, the exit path, the role report
// and the store edition's login types. Each plug-in fills in the SDK hooks
// (the *_sdk operations); a hook a plug-in leaves out logs
// "ZARBase, child need rewrite" and answers false.
//
// Every deferred step (the delayed delivery, the bounded retries) is guarded
// by the plug-in's owner token, and a login result reaches the login screen
// only while that screen's control lives.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/ZAR/ChannelRetry.h"
#include "app/common/ZARConfig.h"
#include "base/LifeToken.h"
#include "platform/PhoneBridge.h"

namespace orv::app {

class UIMsg;

// The channel ids of the store edition's WeChat and QQ logins.
inline constexpr const char* kWeixinChannelID = "1101201119";
inline constexpr const char* kQQChannelID = "1101201114";
// Seconds between returning to the login screen and handing it the result.
inline constexpr double kLoginDeliveryDelay = 0.5;
// The time-out of an authentication request.
inline constexpr double kAuthTimeoutSeconds = 60;

class ZARBase : public ChannelPlugin {
 public:
  ZARBase();
  ~ZARBase() override;

  // ---- the contract ----
  void init4first() override;
  void init4Login(LoginControl control, ChannelLoginCallbacks callbacks) override;
  void login() override;
  bool logout() override;
  bool isSupportedLogout() const override;
  void showToolBar() override;
  void hideToolBar() override;
  bool accountSwitch() override;
  void setLoginCB(ChannelLoginSuccess success = nullptr, ChannelCallback failure = nullptr) override;
  void setlogoutCB(ChannelCallback success = nullptr, ChannelCallback failure = nullptr) override;
  bool isSupportExit() override;
  void exit(bool force = false) override;
  void submitExtendData(int64_t playerId, const std::string& nickname, int level, int zoneId,
                        const std::string& zoneName, RoleReportKind kind) override;
  void onEnterMaincity() override;
  void onEnterForeground() override { showToolBar(); }

  // ---- results ----
  virtual void onLoginSuccess(int64_t code, const std::string& text);
  virtual void onLoginFail(int64_t code = 0);
  virtual void onLoginCancel(int64_t code = 0);
  virtual void onLogoutSuccess(int64_t code = 0);
  virtual void onLogoutFail(int64_t code = 0);
  virtual void onAccountSwitchSuccess(int64_t code, const std::string& text);
  virtual void onAccountSwitchFail(int64_t code = 0);
  virtual void onExit(int64_t code, const std::string& message);

  // ---- the user centre's authentication ----
  // Stores the request as the pending one and sends it.
  void loginhttpreq_base(nlohmann::json record, std::string path, bool anyFmt);
  // Sends the pending request (again).
  void getUserIDF();
  // The "/authA" request: the Tamblo form in the Tamblo editions, else the
  // store edition's WeChat and QQ form. Absent values are left out.
  void loginhttpreq(const std::string& channelId, const std::optional<std::string>& token,
                    const std::optional<std::string>& refreshToken, const std::optional<std::string>& sign = {},
                    const std::optional<std::string>& userId = {}, const std::optional<std::string>& sdkToken = {},
                    const std::optional<std::string>& tokenExpire = {});

  // ---- the store edition's WeChat and QQ logins ----
  void init4Login_weixin(LoginControl control, ChannelLoginCallbacks callbacks) override;
  void init4Login_qq(LoginControl control, ChannelLoginCallbacks callbacks) override;
  void login_weixin();
  void login_qq();
  void weixinLoginCB(int64_t code, const std::string& token, const std::optional<std::string>& refreshToken);
  void qqLoginCB(int64_t code, const std::string& token);
  void resetAppstoreLogin() override;
  bool logout_weixinqq();
  void saveAppstoreLoginType(const std::string& key, const std::string& value) override;
  const std::optional<std::string>& AppStoreLoginType() const { return loginType_; }
  void setAppStoreLoginType(std::optional<std::string> type) { loginType_ = std::move(type); }
  void setWeixinQQToken(std::optional<std::string> token) { weixinQQToken_ = std::move(token); }
  bool hasWeixinQQToken() const { return weixinQQToken_.has_value(); }

  // Adds the phone callbacks this plug-in answers to the registry (the
  // base: the store edition's WeChat and QQ results). They find the plug-in
  // through the channel layer when they run, so none outlives it.
  void defineCallbacks(platform::PhoneBridge& phone) override;

  // Whether a delivered result waits (tests and the plug-ins' own rules).
  bool acccountSwitchCBFlag() const { return acccountSwitchCBFlag_; }
  // Automatic login attempts used since the last success.
  size_t loginRetriesUsed() const { return loginRetry_.used(); }

 protected:
  // The login screen's control, and the callbacks it gives (one it leaves
  // out keeps the one before).
  void takeLogin(LoginControl control, ChannelLoginCallbacks callbacks);

  // ---- what each plug-in fills in ----
  virtual void init4Login_sdk();
  virtual void login_sdk();
  virtual void logout_sdk();
  virtual bool isSupportedLogout_sdk() const;
  virtual void showToolBar_sdk();
  virtual void hideToolBar_sdk();
  virtual void accountSwitch_sdk();
  virtual bool exit_sdk();
  virtual void submitExtendData_sdk(int64_t playerId, const std::string& nickname, int level, int zoneId,
                                    const std::string& zoneName, RoleReportKind kind);
  // Whether login() with no login type resets the store login (the store
  // edition's own plug-ins).
  virtual bool storeLoginWithoutType() const { return false; }

  // ---- helpers for the plug-ins ----
  bool isAndroid() const;
  bool isIos() const;
  // A call into the phone's own code: Android gets the texts, iOS the record.
  // A failed call logs "<method> not ok".
  platform::BridgeResult nativeCall(const std::string& method, const nlohmann::json& androidArgs,
                                    const nlohmann::json& iosRecord);
  // The newest screen is the login screen.
  static bool onLoginScreen();
  static void openLoginScreen();
  // Back to the login screen after the account changed: the old ids go.
  static void returnToLogin();
  // Runs `fn` once after `seconds`, while this plug-in lives.
  void runAfter(double seconds, std::function<void()> fn);
  // The exit message (77) and the quit 0.2 s later.
  static void sendExitAndQuit();
  // The record the login screen receives, decoded from a result text;
  // nothing (logged by length) when the text is no record.
  static std::optional<ChannelLoginRecord> decodeLoginRecord(const std::string& text);
  // Hands a record to the stored login-success callback while its control lives.
  void deliverLogin(const ChannelLoginRecord& record);
  // Hands a result text to the login screen: at once there, else after a
  // return to it (the account changed in the game).
  void deliverOrReturn(const std::string& text);
  // After a failed login: a new attempt after the next wait, or the player's box.
  void retryLogin();
  void showLoginFailBox();
  // The box after the last automatic try: " 重新登录 " runs `retry`, " 退出游戏 "
  // leaves the game. Held weakly in `held`; one at a time.
  void showRetryOrLeaveBox(std::weak_ptr<UIMsg>& held, const char* name, std::function<void()> retry);
  // A native WeChat or QQ login result: a failure (or no token) is a failed
  // login; a token is kept in the store and logs in at the user centre.
  void nativeLoginResult(int64_t code, const std::string& token, const std::optional<std::string>& refreshToken,
                         const char* channelId);
  // A plug-in without its settings: the player learns that the login cannot
  // start instead of waiting for it.
  void showNotConfiguredBox();
  // The loginFail callback, the store reset, then a bounded new login.
  void failAndRetry();
  bool storeType() const { return loginType_ == std::string("weixin") || loginType_ == std::string("qq"); }

  LoginControl control_;
  ChannelLoginCallbacks callbacks_;
  bool acccountSwitchCBFlag_ = false;
  struct PendingRequest {
    nlohmann::json record;
    std::string path;
    bool anyFmt = false;
  };
  std::optional<PendingRequest> pending_;
  std::optional<std::string> loginType_;
  std::optional<std::string> weixinQQToken_;
  RetryBound loginRetry_{loginRetryDelays()};
  std::weak_ptr<UIMsg> loginFailBox_;
  std::weak_ptr<UIMsg> notConfiguredBox_;
  LifeToken alive_;
};

// The phone's arguments, checked: the i-th as a whole number (a number or
// a text of digits) or as a text (a number's digits count as text).
std::optional<int64_t> phoneArgInt(const nlohmann::json& args, size_t i);
std::optional<std::string> phoneArgText(const nlohmann::json& args, size_t i);

// The device id and the package id as the channel requests carry them
// ("empty" when there is none).
std::string channelDeviceId();
std::string channelPackageId();

// Logs the rewrite line and answers false: an SDK hook a plug-in left out.
bool childNeedRewrite();

}  // namespace orv::app
