/*
 * Sizes scenes and layers to the director's design size, or to 1136 by 640 when there is no
 * director, and gives layers their touch claiming and colour fill. Layer holds the swallow flag
 * itself, so the setting outlasts a listener dropped by disabling touch.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

namespace orv::engine {

Scene::Scene() {
  Size s = Director::current() ? Director::current()->getDesignSize() : Size(1136, 640);
  setContentSize(s);
}

Layer::Layer() {
  Size s = Director::current() ? Director::current()->getDesignSize() : Size(1136, 640);
  setContentSize(s);
}

void Layer::setTouchEnabled(bool on) {
  if (!on) {
    setTouchListener(nullptr);
    return;
  }
  if (getTouchListener()) return;
  auto l = std::make_shared<TouchListener>();
  l->swallowTouches = swallow_;
  // The dispatcher passes over a listener without onBegan, so this one is needed to claim touches
  // at all.
  l->onBegan = [](const Touch&) { return true; };
  setTouchListener(l);
}

void Layer::setSwallowTouches(bool on) {
  swallow_ = on;
  if (auto* l = getTouchListener()) l->swallowTouches = on;
}

void Layer::copyPropertiesTo(Node& copy) const {
  Node::copyPropertiesTo(copy);
  auto& l = static_cast<Layer&>(copy);
  l.setSwallowTouches(swallow_);
  l.setTouchEnabled(isTouchEnabled());
}

LayerColor::LayerColor(Color4B c) {
  // The alpha goes into the node's opacity, and draw takes it back from the draw state.
  setColor({c.r, c.g, c.b});
  setOpacity(c.a);
}

LayerColor::LayerColor(Color4B c, Size s) : LayerColor(c) { setContentSize(s); }

Quad quadFor(const AffineTransform& w, const Rect& r) {
  // Corners are transformed one by one, so a rotated rectangle stays exact instead of growing to
  // its bounding box.
  return {w.apply({r.minX(), r.minY()}), w.apply({r.maxX(), r.minY()}), w.apply({r.maxX(), r.maxY()}),
          w.apply({r.minX(), r.maxY()})};
}

void LayerColor::draw(Renderer& r, const DrawState& s) {
  Size sz = getContentSize();
  if (s.opacity == 0 || sz.width <= 0 || sz.height <= 0) return;
  r.fillQuad(quadFor(s.world, Rect(0, 0, sz.width, sz.height)), {s.color.r, s.color.g, s.color.b, s.opacity});
}

}  // namespace orv::engine
