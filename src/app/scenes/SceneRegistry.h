#pragma once
// Scenes by name. Each scene class registers a factory that makes a fresh
// object, and a configuration that answers its four resource lists (what the
// loader preloads before entering it and releases after leaving it).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/Scene.h"

namespace orv::app {

// Kinds of resource list shared by the scene loader and the loading overlay.
inline constexpr const char* SOUNDTYPE = "sounds";
inline constexpr const char* TEXTURETYPE = "textures";
inline constexpr const char* ATLASTYPE = "atlas";
inline constexpr const char* ANIMATIONTYPE = "animations";

struct SceneResourceLists {
  std::vector<std::string> textures;    // image files
  std::vector<std::string> animations;  // skeletal animations X.xml (X.png and X.plist beside them)
  std::vector<std::string> sounds;      // sound files
  std::vector<std::string> atlases;     // atlas descriptions X.plist (X.png beside them)
  size_t total() const { return textures.size() + animations.size() + sounds.size() + atlases.size(); }
};

struct SceneClass {
  std::function<engine::ScenePtr()> make;
  std::function<SceneResourceLists()> resources;
};

class SceneRegistry {
 public:
  static SceneRegistry& instance();
  void add(const std::string& name, SceneClass cls);
  const SceneClass* find(const std::string& name) const;

 private:
  std::map<std::string, SceneClass> classes_;
};

}  // namespace orv::app
