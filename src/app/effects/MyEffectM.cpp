/*
 * Plays effects on a snapshot of a node instead of on the node. GetEffectSprite checks the node,
 * draws it and puts the picture on the running scene; the effect methods then run one action
 * sequence on that picture. Each sequence ends with the caller's callback and the picture's own
 * removal, in that order. The steps that reach back to the node go through a weak pointer, so a
 * running effect doesn't keep the node alive.
 */
#include "app/effects/MyEffectM.h"

#include <cmath>
#include <vector>

#include "app/common/GlobalDefine.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"

namespace orv::app {

using namespace engine;

namespace {

// Whether anything in the subtree has an area to draw.
bool drawsSomething(const Node& root) {
  // Walks the subtree with its own stack rather than by recursion and stops at the first node
  // whose width and height are both above zero; a plain container without size passes if a
  // descendant has one.
  std::vector<const Node*> open{&root};
  while (!open.empty()) {
    const Node* n = open.back();
    open.pop_back();
    Size s = n->getContentSize();
    if (s.width > 0 && s.height > 0) return true;
    for (const auto& c : n->getChildren()) open.push_back(c.get());
  }
  return false;
}

// The hide step of an effect: only while the node still exists.
std::unique_ptr<CallFunc> hideIfAlive(std::weak_ptr<Node> node) {
  return CallFunc::create([node = std::move(node)] {
    if (auto n = node.lock()) n->setVisible(false);
  });
}

// The callback step: only while the node still exists.
std::unique_ptr<CallFunc> callIfAlive(std::weak_ptr<Node> node, MyEffect::Callback cb) {
  return CallFunc::create([node = std::move(node), cb = std::move(cb)] {
    if (cb && !node.expired()) cb();
  });
}

}  // namespace

std::shared_ptr<Sprite> MyEffect::GetEffectSprite(Node* node) {
  if (!node || !node->getParent()) {
    logError("MyEffectM tab invalid");
    return nullptr;
  }
  if (!drawsSomething(*node)) {
    logError("MyEffectM: the node has no size, nothing to draw");
    return nullptr;
  }
  Director* director = Director::current();
  Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) {
    logError("MyEffectM: no running scene to show the snapshot on");
    return nullptr;
  }
  TexturePtr picture = director->snapshot(*node);
  if (!picture) {
    logError("MyEffectM: the snapshot could not be drawn");
    return nullptr;
  }
  // The snapshot's rows run from the top of the screen down, as a picture
  // file's do, so it is shown upright as it is.
  auto sprite = Sprite::createWithTexture(std::move(picture));
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(0, 0);
  // The scene now holds the picture, so every caller must end its action with RemoveSelf or the
  // picture stays on screen.
  scene->addChild(sprite, MAXPRIORITY + 1);
  return sprite;
}

void MyEffect::FaceInOut(const std::shared_ptr<Node>& node, double fadeIn, double hold, double fadeOut, Callback cb,
                         std::optional<Vec2> pos) {
  auto sprite = GetEffectSprite(node.get());
  if (!sprite) return;
  if (pos) sprite->setPosition(*pos);
  std::weak_ptr<Node> weak = node;
  // Hiding comes first but can't blank the picture, because the snapshot was already drawn by
  // GetEffectSprite.
  sprite->runAction(Sequence::create(hideIfAlive(weak), FadeIn::create(fadeIn), DelayTime::create(hold),
                                     FadeOut::create(fadeOut), callIfAlive(weak, std::move(cb)),
                                     RemoveSelf::create()));
}

// Shifts the picture by the vector from the node's world position to the target. With the node at
// world (100, 50), the target at (300, 200) and the picture at (0, 0), the result is (200, 150).
Vec2 MyEffect::getRealPos(const Node& node, const Node& sprite, Vec2 target) const {
  Vec2 world = node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
  return sprite.getPosition() + (target - world);
}

void MyEffect::MoveOut(const std::shared_ptr<Node>& node, Vec2 target, double fadeTime, double speed, Callback cb) {
  auto sprite = GetEffectSprite(node.get());
  if (!sprite) return;
  Vec2 from = node->convertToWorldSpace({0, 0});
  double distance = std::hypot(target.x - from.x, target.y - from.y);
  // Stays 0 for a zero, negative or non-finite speed, which avoids a bad division. A target 300
  // across and 400 up is 500 away, so a speed of 1000 gives 0.5 s.
  double moveTime = 0;
  if (speed > 0 && std::isfinite(speed)) moveTime = distance / speed;
  else logError("MyEffectM.MoveOut: speed %g is not a positive number; the picture jumps to its target", speed);
  std::weak_ptr<Node> weak = node;
  Vec2 to = getRealPos(*node, *sprite, target);
  // Spawn lasts as long as its longest member, so a fade longer than the flight delays the
  // callback and the removal.
  sprite->runAction(Sequence::create(
      Spawn::create(FadeIn::create(0.01), MoveTo::create(moveTime, to), FadeOut::create(fadeTime), hideIfAlive(weak)),
      callIfAlive(weak, std::move(cb)), RemoveSelf::create()));
}

void MyEffect::CustomEffect(const std::shared_ptr<Node>& node, ActionPtr action, Callback cb) {
  // Checked before the snapshot is taken; otherwise a picture would be added to the scene with no
  // action to remove it.
  if (!action) return;
  auto sprite = GetEffectSprite(node.get());
  if (!sprite) return;
  sprite->runAction(Sequence::create(std::move(action), callIfAlive(node, std::move(cb)), RemoveSelf::create()));
}

}  // namespace orv::app
