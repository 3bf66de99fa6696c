/*
 * Packs texture draws into a TexturedQuad for the renderer and gives the base Renderer its bodies,
 * which tally calls in stats_ rather than produce pixels. A backend overrides them as it needs;
 * the clip stack and off-screen state kept here are open to it as protected members.
 */
#include "engine/render/Renderer.h"

namespace orv::engine {

void drawTexture(Renderer& r, const Texture& tex, const Rect& source, const Quad& corners, Color3B color,
                 uint8_t opacity, ShaderState shader, BlendMode blend, bool sourceRotated) {
  TexturedQuad q;
  q.texture = &tex;
  q.source = source;
  q.corners = corners;
  q.color = {color.r, color.g, color.b, opacity};
  q.shader = shader;
  q.blend = blend;
  q.sourceRotated = sourceRotated;
  r.drawQuad(q);
}

void Renderer::beginFrame(Color4B) { stats_ = {}; }
void Renderer::drawQuad(const TexturedQuad&) { ++stats_.quads; }
void Renderer::fillQuad(const Quad&, Color4B) { ++stats_.fills; }
void Renderer::drawTriangles(const Texture&, const std::vector<MeshVertex>& v, Color4B, ShaderState, BlendMode) {
  stats_.triangles += static_cast<int>(v.size() / 3);
}

void Renderer::drawPlaceholder(const Quad& q, const std::string& label, uint8_t opacity, SkinKind kind,
                               Color3B tint, bool grey) {
  ++stats_.placeholders;
  stats_.placeholderLabels.push_back(label);
  drawMissingSkin(*this, q, kind, label, opacity, tint, grey);
}

void Renderer::pushClip(const Rect& world) {
  // The top entry is the whole effective clip: pushing x 0 to 100, then 50 to 150, leaves 50 to
  // 100.
  clips_.push_back(clips_.empty() ? world : clips_.back().intersection(world));
}

void Renderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool Renderer::beginOffscreen(Vec2 origin, int width, int height) {
  // Off-screen drawing does not nest: a second begin returns false and leaves the first one's
  // origin and size in force.
  if (offscreen_ || width <= 0 || height <= 0) return false;
  offscreen_ = Offscreen{origin, width, height};
  return true;
}

Image Renderer::endOffscreen() {
  if (!offscreen_) return {};
  Image img(offscreen_->width, offscreen_->height);
  offscreen_.reset();
  return img;
}

}  // namespace orv::engine
