/*
 * Paints a colour and a picture behind a container and clips what is inside it by pushing
 * rectangles onto the renderer. visit sets up the clip and runs Node::visit inside it, while draw
 * paints the background only. Both work from the content size and do nothing when it is empty,
 * except that an unclipped layout is still visited.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include "engine/nodes/Layer.h"
#include "engine/ui/ClipBands.h"
#include "engine/ui/Scale9.h"

namespace orv::engine::ui {

void Layout::setBackGroundColor(Color3B c) {
  bgColor_ = c;
  bgType_ = BackGroundColorType::Solid;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
  bgImage_ = loadTextureRef(name, type);
}

void Layout::setRoundedClipping(float radius) {
  clipping_ = true;
  clipRadius_ = radius > 0 ? radius : 0;
}

bool Layout::clipContainsWorld(Vec2 world) const {
  if (!clipping_) return true;
  Size s = getContentSize();
  // The point is brought into the layout's own space, so the radius is used here without the
  // scaling that visit applies.
  return roundedRectContains(Rect(0, 0, s.width, s.height), clipRadius_, convertToNodeSpace(world));
}

void Layout::draw(Renderer& r, const DrawState& s) {
  Size sz = getContentSize();
  if (s.opacity == 0 || sz.width <= 0 || sz.height <= 0) return;
  if (bgType_ == BackGroundColorType::Solid && bgOpacity_ > 0) {
    // Multiplies two channels as shares of 255: 128 with 128 gives 64, and 255 leaves the other
    // value as it is.
    auto tint = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    r.fillQuad(quadFor(s.world, Rect(0, 0, sz.width, sz.height)),
               {tint(bgColor_.r, s.color.r), tint(bgColor_.g, s.color.g), tint(bgColor_.b, s.color.b),
                tint(bgOpacity_, s.opacity)});
  }
  if (bgImage_.empty()) return;
  PictureDraw how;
  how.shader = getShaderState();
  // A layout's background is a panel unless its name says otherwise.
  SkinKind byName = skinKindForName(bgImage_.name);
  how.skin = byName == SkinKind::Plain ? SkinKind::Panel : byName;
  if (bgScale9_) drawNineSlice(r, s, bgImage_, bgInsets_, sz, how);
  else drawPicture(r, s, bgImage_, Rect(0, 0, sz.width, sz.height), how);
}

void Layout::visit(Renderer& r, const DrawState& parent) {
  if (!clipping_) {
    Node::visit(r, parent);
    return;
  }
  Size sz = getContentSize();
  if (!isVisible() || sz.width <= 0 || sz.height <= 0) return;  // an empty clip shows nothing
  AffineTransform w = parent.world.concat(nodeToParentTransform());
  Rect box = w.applyRect(Rect(0, 0, sz.width, sz.height));
  bool axisAligned = std::fabs(w.b) < 1e-6f && std::fabs(w.c) < 1e-6f;
  // The smaller of the two scales is used: a radius of 10 under scales 2 and 1 stays 10. The
  // absolute values keep it positive for a mirrored layout.
  float radius = clipRadius_ * std::min(std::fabs(w.a), std::fabs(w.d));
  if (radius <= 0 || !axisAligned) {
    r.pushClip(box);
    Node::visit(r, parent);
    r.popClip();
    return;
  }
  // The whole subtree is visited once per band, so drawing code below must not count on running
  // once a frame.
  for (const Rect& band : roundedClipBands(box, radius)) {
    r.pushClip(band);
    Node::visit(r, parent);
    r.popClip();
  }
}

void Layout::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& l = static_cast<Layout&>(copy);
  l.bgType_ = bgType_;
  l.bgColor_ = bgColor_;
  l.bgOpacity_ = bgOpacity_;
  l.bgImage_ = bgImage_;
  l.bgScale9_ = bgScale9_;
  l.bgInsets_ = bgInsets_;
  l.clipping_ = clipping_;
  l.clipRadius_ = clipRadius_;
}

}  // namespace orv::engine::ui
