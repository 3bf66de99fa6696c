#pragma once
// A fade between two scenes: the old scene fades to a colour over the first
// half, the new one fades in from it over the second half. The new scene is
// entered when the fade starts; the old one exits when it ends. Touches are
// ignored while a fade runs.
#include "engine/nodes/Scene.h"

namespace orv::engine {

class Transition final : public Scene {
 public:
  Transition(ScenePtr from, ScenePtr to, double seconds, Color3B color);
  const char* typeName() const override { return "Transition"; }

  // Advances the fade; true once it has ended.
  bool advance(double dt);
  const ScenePtr& from() const { return from_; }
  const ScenePtr& to() const { return to_; }
  double elapsed() const { return elapsed_; }
  double duration() const { return duration_; }
  // Opacity of the colour cover now (0 to 255).
  uint8_t coverOpacity() const;

  void visit(Renderer& r, const DrawState& parent) override;

 private:
  ScenePtr from_, to_;
  double duration_;
  double elapsed_ = 0;
  Color3B color_;
};

}  // namespace orv::engine
