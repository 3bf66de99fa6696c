/*
 * Keeps one shared map of scenes by name; adding a name again replaces its entry, and an unknown
 * name finds null.
 */
#include "app/scenes/SceneRegistry.h"

namespace orv::app {

SceneRegistry& SceneRegistry::instance() {
  static SceneRegistry r;
  return r;
}

void SceneRegistry::add(const std::string& name, SceneClass cls) { classes_[name] = std::move(cls); }

const SceneClass* SceneRegistry::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace orv::app
