#pragma once
// A full-screen group. A layer with touch enabled claims every touch that
// reaches it while it is visible; swallowing stops the touch there.
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace orv::engine {

class Layer : public Node {
 public:
  Layer();
  static std::shared_ptr<Layer> create() { return make<Layer>(); }
  const char* typeName() const override { return "Layer"; }

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return getTouchListener() != nullptr; }
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return swallow_; }

 protected:
  NodePtr makeEmptyCopy() const override { return make<Layer>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  bool swallow_ = false;
};

// A layer filled with one colour over its content size.
class LayerColor : public Layer {
 public:
  LayerColor() = default;
  explicit LayerColor(Color4B c);
  LayerColor(Color4B c, Size s);
  static std::shared_ptr<LayerColor> create(Color4B c) { return make<LayerColor>(c); }
  static std::shared_ptr<LayerColor> create(Color4B c, Size s) { return make<LayerColor>(c, s); }
  const char* typeName() const override { return "LayerColor"; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<LayerColor>(); }
};

// A fill quad of a node's content rectangle under a transform.
Quad quadFor(const AffineTransform& world, const Rect& local);

}  // namespace orv::engine
