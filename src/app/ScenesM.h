#pragma once
// The screen stack. This part holds the scene changes: every scene is entered
// through the loading scene, which releases the old scene's resource lists
// and loads the new one's.
#include <optional>
#include <string>

#include "base/ServiceRef.h"

namespace orv::app {

class Scenes {
 public:
  static constexpr const char* kNameSeparator = "__";

  void init();
  // Replaces the running scene with a loader for (last scene, sceneName).
  void enterScene(const std::string& sceneName);
  const std::optional<std::string>& lastSceneName() const { return lastSceneName_; }
  int uiID() const { return uiID_; }

 private:
  std::optional<std::string> lastSceneName_;
  int uiID_ = 0;
  std::string nameFS_ = kNameSeparator;
};

inline ServiceRef<Scenes> ScenesM{"ScenesM"};

}  // namespace orv::app
