#pragma once
// Device services of the desktop build: identity of the device and the build,
// the memory-warning flag, opening web pages and the request to quit.
#include <optional>
#include <string>

#include "platform/TargetPlatform.h"
#include "platform/UrlOpener.h"

namespace orv::platform {

struct DeviceSettings {
  // The desktop edition's package id.
  std::string packageName = "com.quarn2.winpc";
  // File in the writable directory that keeps the generated device id.
  std::string deviceIdFileName = "device_id.txt";
};

class Device {
 public:
  explicit Device(DeviceSettings settings = {});

  TargetPlatform platform() const { return currentPlatform(); }
  // A random id made on first use and kept in the writable directory, so it
  // stays the same across runs. Empty only when it can neither be read nor made.
  const std::string& deviceId();
  const std::string& packageName() const { return settings_.packageName; }
  // Desktops have no advertising id.
  std::string advertisingId() const { return {}; }

  // Set by the low-memory event (and by tests); read by the frame tick.
  bool memoryWarning() const { return memoryWarning_; }
  void setMemoryWarning(bool on) { memoryWarning_ = on; }

  // Opens an http/https page in the browser; anything else is refused with a
  // log line. False when refused or when the opener cannot be started.
  bool openUrl(const std::string& url);
  // Replaces the program starter (tests: record argv instead of opening a browser).
  void setLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }

  // Whether the network in use is a local Wi-Fi one (not mobile data). A
  // desktop's is; tests script it.
  bool onWifi() const { return onWifi_; }
  void setOnWifi(bool on) { onWifi_ = on; }

  // Quitting is a request that the frame loop honours between frames.
  void requestExit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }

 private:
  DeviceSettings settings_;
  std::optional<std::string> deviceId_;
  bool memoryWarning_ = false;
  bool exitRequested_ = false;
  bool onWifi_ = true;
  ProgramLauncher launcher_;
};

}  // namespace orv::platform
