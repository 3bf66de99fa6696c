/*
 * Resolves a picture name to a region of a texture and draws that region, or part of it, as one
 * quad. A TextureRef is filled from the frame or texture cache, may be narrowed to a
 * sub-rectangle, and ends in emit, which applies the flips and picks placeholder or texture
 * drawing. Sizes and sub-rectangles are in upright picture pixels; source alone keeps the stored
 * orientation, and textureRegion converts between the two.
 */
#include "engine/ui/TextureRef.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace orv::engine::ui {

Rect TextureRef::textureRegion(const Rect& sub) const {
  if (!rotated) return Rect(source.minX() + sub.minX(), source.minY() + sub.minY(), sub.size.width, sub.size.height);
  // Turned clockwise into the atlas: a picture point (x, y) lies at
  // (H - y, x) of the stored region, H being the picture's height.
  float h = size.height;
  // A 30 x 20 picture stored rotated covers 20 x 30 in the atlas. For sub (5, 2, 10, 4) the region
  // starts at source + (20 - 2 - 4, 5) = (14, 5) and measures 4 x 10.
  return Rect(source.minX() + (h - sub.minY() - sub.size.height), source.minY() + sub.minX(), sub.size.height,
              sub.size.width);
}

TextureRef loadTextureRef(const std::string& name, TextureResType type) {
  TextureRef ref;
  ref.name = name;
  ref.type = type;
  if (name.empty()) return ref;
  if (type == TextureResType::Plist) {
    if (auto f = spriteFrameCache().frameForPicture(name)) {
      ref.texture = f->texture;
      ref.source = f->rect;
      ref.rotated = f->rotated;
      // The frame's rect is as stored, so a rotated frame has its sides swapped back to the
      // upright size.
      ref.size = f->rotated ? Size(f->rect.size.height, f->rect.size.width) : f->rect.size;
      ref.originalSize = f->originalSize.width > 0 ? f->originalSize : ref.size;
      ref.offset = f->offset;
      return ref;
    }
    ref.texture = Texture::placeholder(name);
  } else {
    ref.texture = textureCache().addImage(name);
  }
  ref.size = ref.texture->size();
  ref.originalSize = ref.size;
  ref.source = Rect(0, 0, ref.size.width, ref.size.height);
  return ref;
}

TextureRef subTextureRef(const TextureRef& ref, const Rect& rect) {
  if (ref.empty() || ref.isPlaceholder()) return ref;
  float x0 = std::clamp(rect.minX(), 0.0f, ref.size.width), y0 = std::clamp(rect.minY(), 0.0f, ref.size.height);
  // The far edges are clamped no lower than the near ones, so a rectangle outside the picture
  // gives size 0, not a negative one.
  float x1 = std::clamp(rect.maxX(), x0, ref.size.width), y1 = std::clamp(rect.maxY(), y0, ref.size.height);
  TextureRef out = ref;
  Rect sub(x0, y0, x1 - x0, y1 - y0);
  out.source = ref.textureRegion(sub);
  out.size = sub.size;
  out.originalSize = sub.size;
  // With no offset and equal sizes, drawPicture treats the cut as untrimmed and fills the whole
  // destination.
  out.offset = {};
  return out;
}

namespace {

void emit(Renderer& r, const DrawState& s, const TextureRef& ref, const Rect& region, bool rotated, const Rect& dest,
          const PictureDraw& how) {
  if (dest.size.width <= 0 || dest.size.height <= 0) return;
  Quad q = quadFor(s.world, dest);
  if (how.flipX) {
    std::swap(q.bl, q.br);
    std::swap(q.tl, q.tr);
  }
  if (how.flipY) {
    std::swap(q.bl, q.tl);
    std::swap(q.br, q.tr);
  }
  if (ref.isPlaceholder()) {
    const bool grey = how.shader == ShaderState::Gray || how.shader == ShaderState::GrayA;
    r.drawPlaceholder(q, ref.name, s.opacity, how.skin, s.color, grey);
    return;
  }
  drawTexture(r, *ref.texture, region, q, s.color, s.opacity, how.shader, how.blend, rotated);
}

}  // namespace

void drawPicture(Renderer& r, const DrawState& s, const TextureRef& ref, const Rect& dest, const PictureDraw& how) {
  if (ref.empty() || s.opacity == 0) return;
  if (ref.isPlaceholder() || ref.originalSize == ref.size) {
    emit(r, s, ref, ref.source, ref.rotated, dest, how);
    return;
  }
  // A trimmed frame: place the stored part inside the original size, scaled
  // with the destination.
  float sx = dest.size.width / ref.originalSize.width, sy = dest.size.height / ref.originalSize.height;
  // A 60 wide part of a 100 wide original with offset 5 starts at 20 + 5 = 25; over a 200 wide
  // destination it is drawn from 50, 120 wide.
  float ox = (ref.originalSize.width - ref.size.width) / 2 + ref.offset.x;
  float oy = (ref.originalSize.height - ref.size.height) / 2 + ref.offset.y;
  Rect part(dest.minX() + ox * sx, dest.minY() + oy * sy, ref.size.width * sx, ref.size.height * sy);
  emit(r, s, ref, ref.source, ref.rotated, part, how);
}

void drawPicturePart(Renderer& r, const DrawState& s, const TextureRef& ref, const Rect& sub, const Rect& dest,
                     const PictureDraw& how) {
  if (ref.empty() || s.opacity == 0) return;
  if (ref.isPlaceholder()) {
    emit(r, s, ref, ref.source, false, dest, how);
    return;
  }
  emit(r, s, ref, ref.textureRegion(sub), ref.rotated, dest, how);
}

}  // namespace orv::engine::ui
