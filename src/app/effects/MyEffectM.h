#pragma once
// Screen-snapshot effects: a node is drawn into a full-screen picture that
// animates in its place on the running scene (above every screen), so the
// node itself can be hidden or removed at once.
//
// The picture lives on the running scene, not under the node, and holds the
// node only by a weak handle: when the node is destroyed before its effect
// ends, the effect neither hides it nor calls back; the picture still
// removes itself.
#include <functional>
#include <memory>
#include <optional>

#include "base/ServiceRef.h"
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace orv::engine {
class Node;
class Sprite;
}  // namespace orv::engine

namespace orv::app {

class MyEffect {
 public:
  using Callback = std::function<void()>;

  // The node drawn (its own transform, not its parents') into a picture of
  // the screen's size, anchored at its lower left at (0, 0) on the running
  // scene at MAXPRIORITY + 1. Nothing, with a log line, for a missing node,
  // a node without a parent, a node that draws nothing (no size anywhere in
  // its subtree) or when there is no running scene.
  std::shared_ptr<engine::Sprite> GetEffectSprite(engine::Node* node);

  // Hides the node, fades the picture in over `fadeIn` (from fully opaque),
  // holds it `hold` s, fades it out over `fadeOut`, calls `cb` and removes
  // the picture. With `pos` the picture stands there instead of at (0, 0).
  void FaceInOut(const std::shared_ptr<engine::Node>& node, double fadeIn, double hold, double fadeOut, Callback cb,
                 std::optional<engine::Vec2> pos = std::nullopt);

  // Where the picture must stand so that the node's image lies at the world
  // point `target`.
  engine::Vec2 getRealPos(const engine::Node& node, const engine::Node& sprite, engine::Vec2 target) const;

  // At once and together: the picture fades in over 0.01 s, flies to
  // `target` at `speed` points a second and fades out over `fadeTime`, and
  // the node is hidden; when all have ended, `cb` and the picture goes.
  void MoveOut(const std::shared_ptr<engine::Node>& node, engine::Vec2 target, double fadeTime, double speed,
               Callback cb);

  // Runs the caller's action on the picture, then `cb`, then removes the
  // picture; the node stays shown. Nothing at all without an action.
  void CustomEffect(const std::shared_ptr<engine::Node>& node, engine::ActionPtr action, Callback cb);
};

inline ServiceRef<MyEffect> MyEffectM{"MyEffectM"};

}  // namespace orv::app
