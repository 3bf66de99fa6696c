/*
 * Runs a timed fade: advance moves the clock, and visit draws one of the two scenes with a colour
 * cover whose opacity follows that clock.
 */
#include "engine/nodes/Transition.h"

#include <cmath>

#include "engine/nodes/Layer.h"
#include "engine/render/Renderer.h"

namespace orv::engine {

Transition::Transition(ScenePtr from, ScenePtr to, double seconds, Color3B color)
    : from_(std::move(from)), to_(std::move(to)), duration_(seconds > 0 ? seconds : 0), color_(color) {}

bool Transition::advance(double dt) {
  elapsed_ += dt;
  // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly under 1 but still end a
  // one-second fade.
  return elapsed_ + 1e-9 >= duration_;
}

uint8_t Transition::coverOpacity() const {
  if (duration_ <= 0) return 0;
  double half = duration_ / 2;
  // For a 2 second fade, 0.5 s gives 128, 1 s gives 255 and 1.5 s gives 128 again.
  double t = elapsed_ < half ? elapsed_ / half : (duration_ - elapsed_) / half;
  // Time past the end makes t negative.
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  return static_cast<uint8_t>(std::lround(t * 255));
}

void Transition::visit(Renderer& r, const DrawState& parent) {
  // The scenes change at the halfway point, where the cover is opaque and hides the switch.
  const ScenePtr& shown = elapsed_ < duration_ / 2 ? from_ : to_;
  if (shown) shown->visit(r, parent);
  Size s = getContentSize();
  uint8_t a = coverOpacity();
  if (a > 0) r.fillQuad(quadFor(parent.world, Rect(0, 0, s.width, s.height)), {color_.r, color_.g, color_.b, a});
}

}  // namespace orv::engine
