#pragma once
// The platform codes the game compares to choose native bridges and channel
// behaviour.
#include <string_view>

namespace orv::platform {

enum class TargetPlatform { Windows, Linux, Mac, Android, IPhone, IPad, WinRT, WP8 };

// The platform this build runs as. Desktop builds answer Windows: the game
// knows one desktop platform, and every desktop rule is written for it.
TargetPlatform currentPlatform();

// A short name ("Windows", "Android", "iPhone", ...) for requests and logs.
std::string_view platformName(TargetPlatform p);

}  // namespace orv::platform
