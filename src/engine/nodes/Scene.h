#pragma once
#include "engine/core/Node.h"

namespace orv::engine {

// The root of a displayed tree; it covers the whole design area.
class Scene : public Node {
 public:
  Scene();
  static std::shared_ptr<Scene> create() { return make<Scene>(); }
  const char* typeName() const override { return "Scene"; }
  // Runs when a fade into this scene has finished.
  virtual void onEnterTransitionDidFinish() {}

 protected:
  NodePtr makeEmptyCopy() const override { return make<Scene>(); }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace orv::engine
