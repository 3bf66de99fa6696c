#pragma once
// What only the phone's own code can give (device and package ids, the
// advertising id, restart, memory warnings, video, the crash reporter's
// player id, attribution reports, the WeChat share), reached by class and
// method name on Android (AppActivity) and iOS (GetIOSDeviceID,
// AppController), with fixed answers elsewhere; and the game's own exit.
//
// A failed phone call is a console line and the stated fallback, never shown
// to the player and never retried.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/ServiceRef.h"
#include "platform/TargetPlatform.h"

namespace orv::platform {
class Device;
class PhoneBridge;
}  // namespace orv::platform

namespace orv::app {

class DeviceBridge {
 public:
  static constexpr const char* kAndroidClass = "AppActivity";
  static constexpr const char* kIosDeviceClass = "GetIOSDeviceID";
  static constexpr const char* kIosAppClass = "AppController";
  // The distribution channel whose restart is a plain quit.
  static constexpr const char* kQuitOnRestartChannel = "000020";
  // The file name of the 40-point application icon at three times scale.
  static constexpr const char* kIosShareIcon = "Icon-40@3x.png";
  // Seconds between the exit message and the quit, so the message can leave.
  static constexpr double kExitDelay = 0.2;

  // Collaborators of exitGame that live elsewhere (the game-server session,
  // the scene's actions, the channel layer); wired at start-up, faked in tests.
  struct ExitHooks {
    // The distribution-channel layer is on: its plug-in runs the exit.
    std::function<bool()> channelLayerOn;
    std::function<void()> channelExit;
    // The exit message (77) with an empty body and no spinner.
    std::function<void()> sendExitMessage;
    // Runs `fn` once, `seconds` from now, on the frame loop.
    std::function<void(double seconds, std::function<void()> fn)> runAfter;
  };

  using ShareCallback = std::function<void(int code)>;
  using ShareFunction = std::function<bool(int sceneCode, const std::string& linkUrl, const std::string& linkTitle,
                                           const std::string& linkDesc, ShareCallback callback)>;

  DeviceBridge(platform::Device& device, platform::PhoneBridge& phone);

  // The platform the bridges choose by; the device's own unless set (tests
  // script a phone this way).
  platform::TargetPlatform platform() const { return platform_; }
  void setPlatform(platform::TargetPlatform p) { platform_ = p; }
  // The display size in the engine's display units, for ckUnSupportDevice.
  void setDisplaySizeSource(std::function<std::pair<double, double>()> source) { displaySize_ = std::move(source); }
  // The distribution channel id (the session globals' ChannelID unless set).
  void setChannelIdSource(std::function<std::string()> source) { channelId_ = std::move(source); }
  ExitHooks& exitHooks() { return exitHooks_; }
  // The phone's own code, both ways (calls out, named callbacks in).
  platform::PhoneBridge& phone() { return phone_; }

  // Identity of the device and the build.
  std::string getDeviceQID();
  // Nothing on a platform that has no package id.
  std::optional<std::string> getPackgeName();
  std::string getIDFA();

  // Device services.
  // Opens an http or https page in the device's browser (anything else is
  // refused with a log line); false when nothing opened.
  bool openUrl(const std::string& url);
  // Replaces the browser (tests record the address instead).
  void setUrlOpener(std::function<bool(const std::string& url)> opener) { urlOpener_ = std::move(opener); }
  bool ckUnSupportDevice() const;
  bool IsMemWarning();
  // Nothing after a quit for the quit-on-restart channel; false otherwise.
  std::optional<bool> restartApp();
  void playVedio(const std::string& name);
  // The phone side's video-completion callback: only logs the code.
  void onPlayVedioFinish(int code);
  void setPlayerID_bugly(int64_t playerId);
  void exitGame();
  // The exit message, then the quit 0.2 s later (the exit without a channel SDK).
  void sendExitAndQuit();

  // Advertising-attribution reports, sent only for particular editions.
  void onRegister_AD(int64_t userId);
  void onLogin_AD(int64_t playerId);
  void onPlayerUp_AD(int64_t playerId, const std::string& channelId, const std::string& nickName, int lvl,
                     const std::string& zoneName);

  // WeChat share: the callback stays pending until replaced, and gets every
  // result code the phone side reports through onShareWeixin.
  bool shareWeixin(int sceneCode, const std::string& linkUrl, const std::string& linkTitle,
                   const std::string& linkDesc, ShareCallback callback);
  void onShareWeixin(int code);
  // A channel plug-in's own share takes the place of shareWeixin.
  void setShareFunction(ShareFunction fn) { shareOverride_ = std::move(fn); }
  bool hasPendingShareCallback() const { return static_cast<bool>(shareWeixin_cbHander_); }
  // The device's network is a local Wi-Fi one.
  bool onWifi() const;
  platform::Device& device() { return device_; }

 private:
  bool isAndroid() const { return platform_ == platform::TargetPlatform::Android; }
  bool isIos() const {
    return platform_ == platform::TargetPlatform::IPhone || platform_ == platform::TargetPlatform::IPad;
  }
  // A text-returning phone call: its text, or "empty" with "<what> not ok".
  std::string askText(const char* className, const char* method, const char* what);
  // For an Android attribution edition, the method-name suffix ("" or
  // "_TD"); nothing for every other package id.
  std::optional<std::string> androidAdSuffix();
  bool iosAdEdition();

  platform::Device& device_;
  platform::PhoneBridge& phone_;
  platform::TargetPlatform platform_;
  std::function<std::pair<double, double>()> displaySize_;
  std::function<std::string()> channelId_;
  ExitHooks exitHooks_;
  ShareCallback shareWeixin_cbHander_;
  ShareFunction shareOverride_;
  std::function<bool(const std::string& url)> urlOpener_;
};

inline ServiceRef<DeviceBridge> DeviceBridgeM{"DeviceBridge"};

// The bridges under the names every caller uses.
inline std::string getDeviceQID() { return DeviceBridgeM->getDeviceQID(); }
inline std::optional<std::string> getPackgeName() { return DeviceBridgeM->getPackgeName(); }
inline std::string getIDFA() { return DeviceBridgeM->getIDFA(); }
inline bool ckUnSupportDevice() { return DeviceBridgeM->ckUnSupportDevice(); }
inline bool IsMemWarning() { return DeviceBridgeM->IsMemWarning(); }
inline std::optional<bool> restartApp() { return DeviceBridgeM->restartApp(); }
inline void playVedio(const std::string& name) { DeviceBridgeM->playVedio(name); }
inline void setPlayerID_bugly(int64_t playerId) { DeviceBridgeM->setPlayerID_bugly(playerId); }
inline void exitGame() { DeviceBridgeM->exitGame(); }
inline bool openUrl(const std::string& url) { return DeviceBridgeM->openUrl(url); }
inline void onRegister_AD(int64_t userId) { DeviceBridgeM->onRegister_AD(userId); }
inline void onLogin_AD(int64_t playerId) { DeviceBridgeM->onLogin_AD(playerId); }
inline void onPlayerUp_AD(int64_t playerId, const std::string& channelId, const std::string& nickName, int lvl,
                          const std::string& zoneName) {
  DeviceBridgeM->onPlayerUp_AD(playerId, channelId, nickName, lvl, zoneName);
}
inline bool shareWeixin(int sceneCode, const std::string& linkUrl, const std::string& linkTitle,
                        const std::string& linkDesc, DeviceBridge::ShareCallback callback) {
  return DeviceBridgeM->shareWeixin(sceneCode, linkUrl, linkTitle, linkDesc, std::move(callback));
}
inline void onShareWeixin(int code) { DeviceBridgeM->onShareWeixin(code); }

}  // namespace orv::app
