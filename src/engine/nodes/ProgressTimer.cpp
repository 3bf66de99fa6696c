/*
 * Draws part of a sprite, either as a bar or as a radial sweep. setSprite takes the node's size
 * from the sprite and setPercentage fixes how much shows; draw then cuts a bar to visibleBarRect
 * or hands over to drawRadial. Both paths work out shapes in node space, map them onto the
 * sprite's texture region with the vertical axis turned over, and apply the world transform last.
 * The sprite only supplies texture, frame and name: its own draw is not called here.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Layer.h"

namespace orv::engine {

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite) {
  auto p = make<ProgressTimer>();
  p->setSprite(std::move(sprite));
  return p;
}

void ProgressTimer::setSprite(SpritePtr sprite) {
  sprite_ = std::move(sprite);
  // A null sprite keeps the earlier content size; draw then returns early.
  if (sprite_) setContentSize(sprite_->getContentSize());
}

// Clamping here lets the bar and sweep arithmetic assume a share from 0 to 1.
void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::visibleBarRect() const {
  Size cs = getContentSize();
  float a = percentage_ / 100.0f;
  // Along an axis that changes, the visible span grows from the midpoint;
  // along an axis that does not, the whole span shows.
  auto span = [&](float mid, float rate, float length, float& from, float& to) {
    // With midpoint 0.5, rate 1, length 200 and 40 percent, part is 0.4 and lo is 0.3, so the span
    // runs from 60 to 140. A rate of 0 gives part 1 and lo 0, the full length.
    float part = 1.0f - rate * (1.0f - a);  // share shown on this axis
    float lo = mid * (1.0f - part);
    from = lo * length;
    to = (lo + part) * length;
  };
  float x0, x1, y0, y1;
  span(midpoint_.x, changeRate_.x, cs.width, x0, x1);
  span(midpoint_.y, changeRate_.y, cs.height, y0, y1);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& r, const DrawState& s) {
  // The sprite test must come first, since both drawing paths dereference it.
  if (!sprite_ || percentage_ <= 0 || s.opacity == 0) return;
  if (type_ == Type::Radial) {
    drawRadial(r, s);
    return;
  }
  Rect vis = visibleBarRect();
  if (vis.size.width <= 0 || vis.size.height <= 0) return;
  Quad q = quadFor(s.world, vis);
  if (sprite_->isPlaceholder()) {
    r.drawPlaceholder(q, sprite_->getSourceName(), s.opacity, SkinKind::Bar);
    return;
  }
  Size cs = getContentSize();
  const auto& tex = sprite_->getTexture();
  Rect src(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  // A frame is one region of a shared atlas, so its rectangle replaces the whole texture.
  if (auto& f = sprite_->getSpriteFrame()) src = f->rect;
  // Texture pixels per node unit: a source 100 wide on a node 200 wide gives 0.5, so a span of 60
  // to 140 reads pixels 30 to 70.
  float sx = cs.width > 0 ? src.size.width / cs.width : 0;
  float sy = cs.height > 0 ? src.size.height / cs.height : 0;
  // Image rows run downward while node space runs upward.
  Rect part(src.minX() + vis.minX() * sx, src.minY() + (cs.height - vis.maxY()) * sy, vis.size.width * sx,
            vis.size.height * sy);
  drawTexture(r, *tex, part, q, s.color, s.opacity, getShaderState());
}

void ProgressTimer::drawRadial(Renderer& r, const DrawState& s) {
  Size cs = getContentSize();
  if (sprite_->isPlaceholder()) {
    r.drawPlaceholder(quadFor(s.world, Rect(0, 0, cs.width, cs.height)), sprite_->getSourceName(), s.opacity);
    return;
  }
  const auto& tex = sprite_->getTexture();
  Rect src(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  if (auto& f = sprite_->getSpriteFrame()) src = f->rect;
  Vec2 centre(midpoint_.x * cs.width, midpoint_.y * cs.height);
  auto texAt = [&](Vec2 local) {
    return Vec2(src.minX() + local.x / cs.width * src.size.width,
                src.minY() + (1.0f - local.y / cs.height) * src.size.height);
  };
  // Sweep in small steps; each step's edge point is clipped to the rectangle.
  const int steps = 64;
  float sweep = percentage_ / 100.0f * 2.0f * 3.14159265f;
  float radius = std::max(cs.width, cs.height) * 2;
  // Angle 0 points straight up, and reverse_ mirrors x to turn the sweep the other way. The nearer
  // of the two side distances is where the ray leaves the rectangle; a zero component takes
  // radius, which is too large to win.
  auto edgePoint = [&](float angle) {
    float dir = reverse_ ? -1.0f : 1.0f;
    Vec2 d(std::sin(angle) * dir, std::cos(angle));
    float tx = d.x > 0 ? (cs.width - centre.x) / d.x : d.x < 0 ? -centre.x / d.x : radius;
    float ty = d.y > 0 ? (cs.height - centre.y) / d.y : d.y < 0 ? -centre.y / d.y : radius;
    float t = std::min(tx, ty);
    return Vec2(centre.x + d.x * t, centre.y + d.y * t);
  };
  std::vector<MeshVertex> verts;
  // A quarter sweep uses 16 triangles, and the minimum of one also keeps the divisions by n valid.
  int n = std::max(1, static_cast<int>(std::ceil(steps * percentage_ / 100.0f)));
  for (int i = 0; i < n; ++i) {
    float a0 = sweep * i / n, a1 = sweep * (i + 1) / n;
    Vec2 p0 = edgePoint(a0), p1 = edgePoint(a1);
    // Each step is a separate triangle, so the centre is repeated. Texture positions come from the
    // local point, before the world transform.
    for (Vec2 p : {centre, p0, p1}) verts.push_back({s.world.apply(p), texAt(p)});
  }
  r.drawTriangles(*tex, verts, {s.color.r, s.color.g, s.color.b, s.opacity}, getShaderState(), BlendMode::Alpha);
}

void ProgressTimer::copyPropertiesTo(Node& copy) const {
  Node::copyPropertiesTo(copy);
  // The cast is unchecked: the copy must be a ProgressTimer, as makeEmptyCopy creates.
  auto& c = static_cast<ProgressTimer&>(copy);
  // The sprite is cloned so that the copy does not share it with the original.
  c.sprite_ = sprite_ ? std::static_pointer_cast<Sprite>(sprite_->clone()) : nullptr;
  c.type_ = type_;
  c.percentage_ = percentage_;
  c.midpoint_ = midpoint_;
  c.changeRate_ = changeRate_;
  c.reverse_ = reverse_;
}

}  // namespace orv::engine
