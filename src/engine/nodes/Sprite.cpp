/*
 * Keeps an image source and draws it as a textured quad. The setters replace the texture, frame,
 * source rectangle, name and content size together, because draw reads them as one set. draw
 * places the picture inside the content box, applies flips, and then sends it either to the
 * placeholder drawing or to drawTexture.
 */
#include "engine/nodes/Sprite.h"

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/resources/TextureCache.h"

namespace orv::engine {

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
  auto s = make<Sprite>();
  s->setTexture(path);
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr tex) {
  auto s = make<Sprite>();
  s->setTexture(std::move(tex));
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
  auto s = make<Sprite>();
  s->setSpriteFrame(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
  auto s = make<Sprite>();
  s->setSpriteFrame(std::move(frame));
  return s;
}

void Sprite::setTexture(const std::string& path) {
  setTexture(textureCache().addImage(path));
  sourceName_ = path;  // the name asked for, also when the cache answers with a placeholder
}

void Sprite::setTexture(TexturePtr tex) {
  texture_ = std::move(tex);
  // A frame left from an earlier picture would make draw place the new texture by the old trim.
  frame_.reset();
  // A null texture keeps the old name and size, so the placeholder still has a box and a name to
  // draw with.
  if (texture_) {
    sourceName_ = texture_->path();
    source_ = Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    setContentSize(texture_->size());
  }
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  // A null frame changes nothing, and the current picture stays.
  if (!frame) return;
  frame_ = std::move(frame);
  texture_ = frame_->texture;
  source_ = frame_->rect;
  sourceName_ = frame_->name;
  // The size before trimming, so frames trimmed differently keep the same node size.
  setContentSize(frame_->originalSize);
}

void Sprite::setSpriteFrame(const std::string& name) {
  if (auto f = spriteFrameCache().frameForPicture(name)) {
    setSpriteFrame(f);
    return;
  }
  // Set directly rather than through setTexture, so that sourceName_ holds the name asked for.
  texture_ = Texture::placeholder(name);
  frame_.reset();
  sourceName_ = name;
  source_ = Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
  setContentSize(texture_->size());
}

bool Sprite::isPlaceholder() const { return !texture_ || texture_->isPlaceholder(); }

std::optional<Color4B> Sprite::pixelAt(Vec2 local) const {
  if (isPlaceholder()) return std::nullopt;
  Size cs = getContentSize();
  // The upper bounds are exclusive: a node 32 wide accepts x from 0 to just under 32.
  if (local.x < 0 || local.y < 0 || local.x >= cs.width || local.y >= cs.height) return std::nullopt;
  // Node space has y upward; image rows run downward.
  int x = static_cast<int>(source_.minX() + local.x);
  int y = static_cast<int>(source_.minY() + (source_.size.height - 1 - local.y));
  return texture_->image().pixel(x, y);
}

void Sprite::draw(Renderer& r, const DrawState& s) {
  Size cs = getContentSize();
  if (s.opacity == 0 || cs.width <= 0 || cs.height <= 0) return;
  Rect local(0, 0, cs.width, cs.height);
  if (frame_) {
    // Trimmed frames sit centred in their original size, moved by the offset.
    Size fs = frame_->rect.size;
    // A rotated frame lies on its side in the atlas, so its sides are exchanged to get the size on
    // screen.
    if (frame_->rotated) fs = Size(fs.height, fs.width);
    // A 60 x 40 frame of a 100 x 80 original with offset (5, -3) starts at x = 20 + 5 = 25 and y =
    // 20 - 3 = 17.
    float ox = (cs.width - fs.width) / 2 + frame_->offset.x;
    float oy = (cs.height - fs.height) / 2 + frame_->offset.y;
    local = Rect(ox, oy, fs.width, fs.height);
  }
  Quad q = quadFor(s.world, local);
  // Exchanging corners mirrors the picture while the source rectangle stays as it is; both flips
  // together make a half turn.
  if (flipX_) {
    std::swap(q.bl, q.br);
    std::swap(q.tl, q.tr);
  }
  if (flipY_) {
    std::swap(q.bl, q.tl);
    std::swap(q.br, q.tr);
  }
  if (isPlaceholder()) {
    r.drawPlaceholder(q, sourceName_, s.opacity, SkinKind::Auto, s.color);
    return;
  }
  drawTexture(r, *texture_, source_, q, s.color, s.opacity, getShaderState(), blend_, frame_ && frame_->rotated);
}

void Sprite::copyPropertiesTo(Node& copy) const {
  Node::copyPropertiesTo(copy);
  auto& c = static_cast<Sprite&>(copy);
  // The copy shares the texture and frame through their pointers; no pixels are duplicated.
  c.texture_ = texture_;
  c.frame_ = frame_;
  c.source_ = source_;
  c.sourceName_ = sourceName_;
  c.flipX_ = flipX_;
  c.flipY_ = flipY_;
  c.blend_ = blend_;
}

}  // namespace orv::engine
