#include "app/ZAR/ZARConfig.h"

#include "app/tools/DeviceBridge.h"

namespace orv::app {
namespace {
struct State {
  bool loaded = false;
  std::unique_ptr<ChannelPlugin> plugin;
  std::function<bool()> unsupported;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void ZARConfig::load() {
  // The desktop build has no channel SDK: the layer stays off unless a
  // channel build installed its plug-in.
  state().loaded = true;
}

bool ZARConfig::ZARFlag() { return state().plugin != nullptr; }
ChannelPlugin* ZARConfig::channel() { return state().plugin.get(); }
bool ZARConfig::unsupportedDevice() {
  if (state().unsupported) return state().unsupported();
  return DeviceBridgeM && DeviceBridgeM->ckUnSupportDevice();
}

void ZARConfig::install(std::unique_ptr<ChannelPlugin> plugin, std::function<bool()> unsupportedDeviceTest) {
  state().plugin = std::move(plugin);
  state().unsupported = std::move(unsupportedDeviceTest);
}

}  // namespace orv::app
