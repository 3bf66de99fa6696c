/*
 * Gives the fixed platform code of this build and the display name of each code.
 */
#include "platform/TargetPlatform.h"

namespace orv::platform {

TargetPlatform currentPlatform() { return TargetPlatform::Windows; }

std::string_view platformName(TargetPlatform p) {
  switch (p) {
    case TargetPlatform::Windows: return "Windows";
    case TargetPlatform::Linux: return "Linux";
    case TargetPlatform::Mac: return "Mac";
    case TargetPlatform::Android: return "Android";
    case TargetPlatform::IPhone: return "iPhone";
    case TargetPlatform::IPad: return "iPad";
    case TargetPlatform::WinRT: return "WinRT";
    case TargetPlatform::WP8: return "WP8";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

}  // namespace orv::platform
