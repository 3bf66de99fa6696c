#pragma once
// The channel plug-ins of this build and the phone callbacks every build
// answers. The client registers them at start, before the channel layer
// loads; the layer itself (app/common/ZARConfig.h) knows no particular channel.
namespace orv::platform {
class PhoneBridge;
}

namespace orv::app {

// Registers the six plug-ins under their module names.
void registerChannelPlugins();
// The phone callbacks of the back key, resume, stop and the WeChat share.
void defineGlobalHooks(platform::PhoneBridge& phone);
// The Android back key (the phone's javaCallLua4BackKey): the plug-in's exit
// page, or our own exit confirmation, once at a time.
void javaCallLua4BackKey();
// The node name of that confirmation on the running scene.
inline constexpr const char* kExitBoxName = "GlobalExitBox";

}  // namespace orv::app
