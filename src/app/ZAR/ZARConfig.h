#pragma once
// The distribution-channel layer. On the desktop build no channel SDK exists,
// so the layer is off (ZARFlag false) and there is no channel plug-in; other
// builds (and tests) install a plug-in.
#include <functional>
#include <memory>

namespace orv::app {

class ChannelPlugin {
 public:
  virtual ~ChannelPlugin() = default;
  // Starts the channel SDK; the plug-in opens the login screen when it is ready.
  virtual void init4first() = 0;
  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}
};

class ZARConfig {
 public:
  // Decides the channel layer on the first call; later calls do nothing.
  static void load();
  static bool ZARFlag();
  // The channel plug-in, or nullptr when the layer is off.
  static ChannelPlugin* channel();
  // True on a device the channel SDK does not support (the device bridge's test).
  static bool unsupportedDevice();

  // Installs a channel layer (channel builds, tests); nullptr turns it off.
  static void install(std::unique_ptr<ChannelPlugin> plugin, std::function<bool()> unsupportedDeviceTest = nullptr);
};

}  // namespace orv::app
