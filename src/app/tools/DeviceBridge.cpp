/*
 * Answers questions about the device and the build, and runs restart and exit, by choosing on the
 * stored platform_. Phones are asked by class and method name through phone_, while other
 * platforms get fixed words, a value from device_ or a plain quit. Text answers pass through
 * askText, which folds each kind of failure into the word "empty". The exit path is led by
 * exitHooks_, and a hook left unset shortens the path rather than stopping the quit.
 */
#include "app/tools/DeviceBridge.h"

#include <nlohmann/json.hpp>

#include "app/common/GlobalDefine.h"
#include "base/Log.h"
#include "native/AppExit.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"
#include "platform/UrlOpener.h"

namespace orv::app {

using nlohmann::json;
using platform::TargetPlatform;

// The platform is copied once here, so setPlatform changes which branch runs but not device_,
// which still serves openUrl, onWifi and the Windows answers. Both references must outlive the
// bridge.
DeviceBridge::DeviceBridge(platform::Device& device, platform::PhoneBridge& phone)
    : device_(device), phone_(phone), platform_(device.platform()) {}

// Android takes its arguments by position and iOS by name, hence an empty array for one and an
// empty object for the other.
std::string DeviceBridge::askText(const char* className, const char* method, const char* what) {
  auto r = phone_.call(className, method, isAndroid() ? json::array() : json::object());
  if (!r.ok) {
    logError("%s not ok", what);
    return "empty";
  }
  std::string text;
  // A reply that is missing or not a string leaves text empty, so it ends as "empty" just as a
  // failed call does. Callers therefore never get a zero-length string.
  if (r.value && r.value->is_string()) text = r.value->get<std::string>();
  logInfo("%s ret:%s", what, text.c_str());
  return text.empty() ? "empty" : text;
}

std::string DeviceBridge::getDeviceQID() {
  switch (platform_) {
    case TargetPlatform::Android: return askText(kAndroidClass, "getDeviceID", "getDeviceID");
    case TargetPlatform::IPhone:
    case TargetPlatform::IPad: return askText(kIosDeviceClass, "createUUID", "getDeviceID");
    case TargetPlatform::Windows: return "winpc";
    case TargetPlatform::Mac: return "mac";
    case TargetPlatform::WinRT: return "winrt";
    case TargetPlatform::WP8: return "wp8";
    default: return "empty";
  }
}

// On a phone a failed call still yields a value, the text "empty"; nullopt comes only from a
// platform not listed here.
std::optional<std::string> DeviceBridge::getPackgeName() {
  switch (platform_) {
    case TargetPlatform::Android: return askText(kAndroidClass, "getPackgeName", "getPackgeName");
    case TargetPlatform::IPhone:
    case TargetPlatform::IPad: return askText(kIosDeviceClass, "getPackgeName", "getPackgeName");
    case TargetPlatform::Windows: return device_.packageName();
    case TargetPlatform::Mac: return "mac";
    case TargetPlatform::WinRT: return "winrt";
    case TargetPlatform::WP8: return "wp8";
    default: return std::nullopt;
  }
}

std::string DeviceBridge::getIDFA() {
  switch (platform_) {
    case TargetPlatform::Android: return "android";
    case TargetPlatform::IPhone:
    case TargetPlatform::IPad: return askText(kIosDeviceClass, "getIDFA", "getIDFA");
    case TargetPlatform::Windows: return "winpc";
    case TargetPlatform::Mac: return "mac";
    case TargetPlatform::WinRT: return "winrt";
    case TargetPlatform::WP8: return "wp8";
    default: return "empty";
  }
}

// A replacement opener sees only addresses that pass the web check, and its own result is what the
// caller gets.
bool DeviceBridge::openUrl(const std::string& url) {
  if (urlOpener_) {
    if (!platform::isWebUrl(url)) {
      logError("openUrl refused an address that is not http or https");
      return false;
    }
    return urlOpener_(url);
  }
  return device_.openUrl(url);
}

// True only on iOS for a display of exactly 960 by 640, width first: 640 by 960 gives false, and
// so does a missing size source.
bool DeviceBridge::ckUnSupportDevice() const {
  if (!isIos() || !displaySize_) return false;
  auto [w, h] = displaySize_();
  return w == 960 && h == 640;
}

bool DeviceBridge::IsMemWarning() {
  if (isAndroid()) {
    auto r = phone_.call(kAndroidClass, "IsMemWarning");
    if (!r.ok) {
      logError("IsMemWarning not ok");
      return false;
    }
    // Only a real JSON true counts as low memory; a reply of 1 or "true" reads as false.
    bool low = r.value && r.value->is_boolean() && r.value->get<bool>();
    logInfo("IsMemWarning ok:%s", low ? "true" : "false");
    return low;
  }
  // The desktop reports what the system's low-memory event said (normally never).
  if (platform_ == TargetPlatform::Windows) return device_.memoryWarning();
  return false;
}

// The channel is tested before the platform, so the quit-on-restart channel quits on phones too
// and never reaches their restartApp. The false at the end says nothing of success, since a failed
// phone call returns it as well.
std::optional<bool> DeviceBridge::restartApp() {
  std::string channel = channelId_ ? channelId_() : sessionGlobals().ChannelID;
  if (channel == kQuitOnRestartChannel) {
    myexit();
    return std::nullopt;
  }
  if (isAndroid() || isIos()) {
    auto r = isAndroid() ? phone_.call(kAndroidClass, "restartApp")
                         : phone_.call(kIosDeviceClass, "restartApp", json::object());
    if (r.ok) logInfo("restartApp ok:");
    else logError("restartApp not ok");
  } else {
    myexit();
  }
  return false;
}

void DeviceBridge::playVedio(const std::string& name) {
  platform::BridgeResult r;
  // The two phone sides differ in method name and argument shape: Android gets ["a.mp4"], iOS gets
  // {"name": "a.mp4"}. Other platforms do nothing and log nothing.
  if (isAndroid()) r = phone_.call(kAndroidClass, "playMP4", json::array({name}));
  else if (isIos()) r = phone_.call(kIosDeviceClass, "playMP4WithName2", json{{"name", name}});
  else return;
  if (!r.ok) logError("playMP4 not ok");
}

void DeviceBridge::onPlayVedioFinish(int code) { logInfo("playVedio finished, code:%d", code); }

void DeviceBridge::setPlayerID_bugly(int64_t playerId) {
  if (!isIos()) return;
  // The id crosses as decimal text, which keeps every digit of a 64-bit number whatever number
  // type the receiver uses.
  auto r = phone_.call(kIosDeviceClass, "setPlayerID_bugly", json{{"playerID", std::to_string(playerId)}});
  if (!r.ok) logError("setPlayerID_bugly not ok");
}

void DeviceBridge::exitGame() {
  // With the channel layer on, its exit hook takes over entirely: neither the exit message nor the
  // quit is issued from here. If that hook is unset the game quits at once, also without the
  // message.
  if (exitHooks_.channelLayerOn && exitHooks_.channelLayerOn()) {
    if (exitHooks_.channelExit) {
      exitHooks_.channelExit();
      return;
    }
    logError("exitGame: the channel layer offers no exit; quitting");
    myexit();
    return;
  }
  sendExitAndQuit();
}

// The message must go before the quit is scheduled, as the delay exists to let it leave. Without a
// runAfter hook the quit follows immediately.
void DeviceBridge::sendExitAndQuit() {
  if (exitHooks_.sendExitMessage) exitHooks_.sendExitMessage();
  else logError("exitGame: no game-server session to tell; quitting anyway");
  // The quit touches no object, so it is safe whenever the timer fires.
  if (exitHooks_.runAfter) exitHooks_.runAfter(kExitDelay, [] { myexit(); });
  else myexit();
}

bool DeviceBridge::onWifi() const { return device_.onWifi(); }

}  // namespace orv::app
