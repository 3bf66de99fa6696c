#pragma once
// The resource operations the scene loader and the loading overlay need from
// the animation and sound services. They are hooks so that each service wires
// itself in (and tests count the calls); unset hooks fall back to what the
// caches can do alone.
#include <functional>
#include <string>

#include "engine/resources/LoadOwner.h"

namespace orv::app {

struct SceneResourceOps {
  // Loads a skeletal animation X.xml (with X.png and X.plist) in the background
  // for `owner`; `done` runs once it has finished, while the owner lives.
  std::function<void(const std::string& xml, engine::LoadOwner owner, std::function<void()> done)>
      loadArmatureAsync;
  std::function<void(const std::string& xml)> removeArmature;
  std::function<void(const std::string& file)> preloadEffect;
  std::function<void(const std::string& file)> unloadSound;

  static SceneResourceOps& current();
};

}  // namespace orv::app
