#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/core/Director.h"

namespace orv::engine {
namespace {
SDL_Color sdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size designSize) : Renderer(designSize), sdl_(renderer) {
  map_ = windowMapping();
}

SdlRenderer::~SdlRenderer() {
  for (auto& [k, u] : uploads_) SDL_DestroyTexture(u.tex);
  for (auto& [k, t] : labels_) SDL_DestroyTexture(t);
  if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
}

SdlRenderer::Mapping SdlRenderer::windowMapping() const {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  Mapping m;
  float dw = designSize_.width, dh = designSize_.height;
  if (pw <= 0 || ph <= 0 || dw <= 0 || dh <= 0) return m;
  // Letterbox: the whole design area shows, centred.
  m.scale = std::min(pw / dw, ph / dh);
  m.offsetX = (pw - dw * m.scale) / 2;
  m.offsetY = (ph - dh * m.scale) / 2;
  m.height = dh;
  return m;
}

SDL_FPoint SdlRenderer::toPixel(Vec2 w) const {
  float x = w.x - map_.origin.x, y = w.y - map_.origin.y;
  return {map_.offsetX + x * map_.scale, map_.offsetY + (map_.height - y) * map_.scale};
}

void SdlRenderer::beginFrame(Color4B clear) {
  Renderer::beginFrame(clear);
  map_ = windowMapping();
  clips_.clear();
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(sdl_);
}

void SdlRenderer::endFrame() {
  if (capture_) lastFrame_ = readPixelsNow();
  if (present_) SDL_RenderPresent(sdl_);
  if (++framesSinceSweep_ >= 120) sweepUploads();
}

void SdlRenderer::sweepUploads() {
  framesSinceSweep_ = 0;
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.tex);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

Image SdlRenderer::applyShader(const Image& src, ShaderState s) {
  if (s == ShaderState::Normal) return src;
  Image out = src;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    double r = out.rgba[i], g = out.rgba[i + 1], b = out.rgba[i + 2], a = out.rgba[i + 3];
    double lum = 0.299 * r + 0.587 * g + 0.114 * b;
    switch (s) {
      case ShaderState::Gray:
      case ShaderState::GrayA:
        r = g = b = lum;
        if (s == ShaderState::GrayA) a *= 0.6;
        break;
      case ShaderState::Highlight:
        r = r * 1.3 + 30;
        g = g * 1.3 + 30;
        b = b * 1.3 + 30;
        break;
      case ShaderState::Brown:
        r = lum * 0.9 + 40;
        g = lum * 0.7 + 20;
        b = lum * 0.45;
        break;
      case ShaderState::Child:
      case ShaderState::ChildA:
        // A summoned copy: a cool, ghostly version of the original.
        r = r * 0.6;
        g = g * 0.8 + 20;
        b = b * 0.9 + 60;
        if (s == ShaderState::ChildA) a *= 0.6;
        break;
      case ShaderState::Normal: break;
    }
    out.rgba[i] = clampByte(r);
    out.rgba[i + 1] = clampByte(g);
    out.rgba[i + 2] = clampByte(b);
    out.rgba[i + 3] = clampByte(a);
  }
  return out;
}

SDL_Texture* SdlRenderer::upload(const Texture& tex, ShaderState shader) {
  auto key = std::make_pair(tex.id(), shader);
  auto it = uploads_.find(key);
  if (it != uploads_.end()) return it->second.tex;
  if (tex.image().empty()) return nullptr;
  Image pixels = applyShader(tex.image(), shader);
  SDL_Texture* t =
      SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (!t) {
    logError("texture upload failed for %s: %s", tex.path().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  std::weak_ptr<const Texture> owner;
  try {
    owner = tex.shared_from_this();
  } catch (const std::bad_weak_ptr&) {
  }
  uploads_[key] = {owner, t};
  return t;
}

void SdlRenderer::drawQuad(const TexturedQuad& q) {
  Renderer::drawQuad(q);
  if (!q.texture) return;
  SDL_Texture* t = upload(*q.texture, q.shader);
  if (!t) return;
  SDL_SetTextureBlendMode(t, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
  float u0 = q.source.minX() / tw, u1 = q.source.maxX() / tw;
  float v0 = q.source.minY() / th, v1 = q.source.maxY() / th;
  SDL_FPoint uvBL{u0, v1}, uvBR{u1, v1}, uvTR{u1, v0}, uvTL{u0, v0};
  if (q.sourceRotated) {  // stored turned clockwise: the image's top left is the region's top right
    uvTL = {u1, v0};
    uvTR = {u1, v1};
    uvBR = {u0, v1};
    uvBL = {u0, v0};
  }
  SDL_Color c = sdlColor(q.color);
  SDL_Vertex v[4] = {{toPixel(q.corners.bl), c, uvBL},
                     {toPixel(q.corners.br), c, uvBR},
                     {toPixel(q.corners.tr), c, uvTR},
                     {toPixel(q.corners.tl), c, uvTL}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(sdl_, t, v, 4, idx, 6);
}

void SdlRenderer::fillQuad(const Quad& q, Color4B color) {
  Renderer::fillQuad(q, color);
  SDL_Color c = sdlColor(color);
  SDL_Vertex v[4] = {{toPixel(q.bl), c, {0, 0}},
                     {toPixel(q.br), c, {0, 0}},
                     {toPixel(q.tr), c, {0, 0}},
                     {toPixel(q.tl), c, {0, 0}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(sdl_, nullptr, v, 4, idx, 6);
}

void SdlRenderer::drawTriangles(const Texture& tex, const std::vector<MeshVertex>& verts, Color4B color,
                                ShaderState shader, BlendMode blend) {
  Renderer::drawTriangles(tex, verts, color, shader, blend);
  SDL_Texture* t = upload(tex, shader);
  if (!t || verts.empty()) return;
  SDL_SetTextureBlendMode(t, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  std::vector<SDL_Vertex> v;
  v.reserve(verts.size());
  for (auto& m : verts) v.push_back({toPixel(m.position), sdlColor(color), {m.texCoord.x / tw, m.texCoord.y / th}});
  SDL_RenderGeometry(sdl_, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

SDL_Texture* SdlRenderer::labelTexture(const std::string& label) {
  auto it = labels_.find(label);
  if (it != labels_.end()) return it->second;
  SDL_Texture* t = nullptr;
  {
    TextStyle st;
    st.size = 12;
    st.color = {255, 255, 255, 255};
    auto slash = label.rfind('/');
    Image img = textService().renderLine(slash == std::string::npos ? label : label.substr(slash + 1), st);
    if (!img.empty()) {
      t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
      if (t) {
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      }
    }
  }
  labels_[label] = t;
  return t;
}

void SdlRenderer::drawPlaceholder(const Quad& q, const std::string& label, uint8_t opacity) {
  Renderer::drawPlaceholder(q, label, opacity);
  fillQuad(q, {120, 40, 120, static_cast<uint8_t>(opacity * 3 / 4)});
  SDL_FPoint p[5] = {toPixel(q.bl), toPixel(q.br), toPixel(q.tr), toPixel(q.tl), toPixel(q.bl)};
  SDL_SetRenderDrawColor(sdl_, 255, 255, 255, opacity);
  SDL_RenderDrawLinesF(sdl_, p, 5);
  if (SDL_Texture* t = labelTexture(label)) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    float boxW = std::fabs(p[2].x - p[0].x);
    float scale = w > 0 && boxW > 4 ? std::min(1.0f, (boxW - 4) / static_cast<float>(w)) : 1.0f;
    SDL_FRect dst{cx - w * scale / 2, cy - h * scale / 2, w * scale, h * scale};
    SDL_SetTextureAlphaMod(t, opacity);
    SDL_RenderCopyF(sdl_, t, nullptr, &dst);
  }
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  SDL_FPoint a = toPixel({r.minX(), r.maxY()}), b = toPixel({r.maxX(), r.minY()});
  SDL_Rect px{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
              std::max(0, static_cast<int>(std::ceil(b.x - a.x))), std::max(0, static_cast<int>(std::ceil(b.y - a.y)))};
  if (px.w == 0 || px.h == 0) px = {-1, -1, 1, 1};  // empty clip: draw nothing
  SDL_RenderSetClipRect(sdl_, &px);
}

void SdlRenderer::pushClip(const Rect& world) {
  Renderer::pushClip(world);
  applyClip();
}

void SdlRenderer::popClip() {
  Renderer::popClip();
  applyClip();
}

std::optional<Image> SdlRenderer::readPixelsNow() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  if (w <= 0 || h <= 0) return std::nullopt;
  Image img(w, h);
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) return std::nullopt;
  return img;
}

std::optional<Image> SdlRenderer::readFrame() {
  // A window's back buffer is undefined after it is shown, so windows keep a
  // copy of each frame when asked; a software surface keeps its pixels.
  if (capture_) return lastFrame_;
  return readPixelsNow();
}

bool SdlRenderer::beginOffscreen(Vec2 origin, int width, int height) {
  if (!Renderer::beginOffscreen(origin, width, height)) return false;
  offscreenTarget_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!offscreenTarget_ || SDL_SetRenderTarget(sdl_, offscreenTarget_) != 0) {
    logError("off-screen drawing unavailable: %s", SDL_GetError());
    if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
    offscreenTarget_ = nullptr;
    Renderer::endOffscreen();
    return false;
  }
  savedMap_ = map_;
  savedClips_ = clips_;
  clips_.clear();
  map_ = Mapping{1, 0, 0, static_cast<float>(height), origin};
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  return true;
}

Image SdlRenderer::endOffscreen() {
  if (!offscreenTarget_) return Renderer::endOffscreen();
  int w = offscreen_->width, h = offscreen_->height;
  Image img(w, h);
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4);
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_DestroyTexture(offscreenTarget_);
  offscreenTarget_ = nullptr;
  Renderer::endOffscreen();
  map_ = savedMap_;
  clips_ = savedClips_;
  applyClip();
  return img;
}

}  // namespace orv::engine
