/*
 * Draws textured quads, plain fills and meshes given in design coordinates, with its own pixel
 * loops where the target is a directly reachable ARGB surface and through SDL otherwise. The
 * public draw methods record each draw and offer it to RepeatedDraws, which may hold it; otherwise
 * the matching "Now" method maps it to pixels, fetches the cached picture and draws. SDL queues
 * its commands, so the own loops flush that queue before touching the surface, or the order of
 * draws would change. Off-screen drawing swaps target, mapping and clips, and is not recorded.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "engine/backend/sdl/BlendFill.h"
#include "engine/backend/sdl/SurfaceCopy.h"
#include "engine/backend/sdl/SurfaceScale.h"
#include "engine/core/Director.h"

namespace orv::engine {
namespace {
SDL_Color sdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

// Rounds before clamping, so a shaded channel of 361.5 ends at 255 instead of wrapping round in
// the cast.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Pixels go to SDL as ARGB8888: SDL's software blitters have their fast
// modulating and blending paths for it (about twice as fast as for RGBA
// bytes when a picture is faded or tinted), and windows take it as well.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Packs the image's R, G, B, A bytes into one word with alpha on top: 255, 128, 0, 255 becomes
// 0xFFFF8000. Shifts build the word, so the result does not depend on byte order.
std::vector<uint32_t> toArgb(const Image& img) {
  std::vector<uint32_t> argb(static_cast<size_t>(img.width) * img.height);
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = &img.rgba[i * 4];
    argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  return argb;
}

// The caller owns the texture, which is null when SDL cannot create it. The row length is passed
// in bytes, four per pixel, so `argb` must be packed without gaps.
SDL_Texture* makeTexture(SDL_Renderer* sdl, int width, int height, const uint32_t* argb) {
  SDL_Texture* t = SDL_CreateTexture(sdl, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, argb, width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* makeTexture(SDL_Renderer* sdl, const Image& img) {
  return makeTexture(sdl, img.width, img.height, toArgb(img).data());
}

// Whether two triangles in a row of `tris` lie on the corners of one upright
// box: SDL's software renderer may draw such a pair as a copy of the
// picture's box rather than as triangles. Exact comparisons, as SDL's.
bool hasUprightPair(const std::vector<RasterVertex>& tris) {
  // Steps by one triangle, not two, since any neighbours in the list can form a pair. The six
  // corners may use at most two different x and two different y values. The halves of a box from 0
  // to 10 use only 0 and 10; a fan around its centre brings in 5 as a third value and is no pair.
  for (size_t i = 0; i + 5 < tris.size(); i += 3) {
    float xs[2] = {tris[i].position.x, 0}, ys[2] = {tris[i].position.y, 0};
    int nx = 1, ny = 1;
    bool box = true;
    for (size_t k = i; k < i + 6 && box; ++k) {
      auto fits = [](float v, float (&seen)[2], int& n) {
        for (int j = 0; j < n; ++j)
          if (seen[j] == v) return true;
        if (n == 2) return false;
        seen[n++] = v;
        return true;
      };
      box = fits(tris[k].position.x, xs, nx) && fits(tris[k].position.y, ys, ny);
    }
    if (box) return true;
  }
  return false;
}

// A source region on whole texels inside the texture, as a plain copy takes it.
std::optional<SDL_Rect> wholePixelSource(const Rect& r, int texWidth, int texHeight) {
  // The finite test is needed because infinity equals its own floor and would pass as whole.
  auto whole = [](float v) { return std::isfinite(v) && std::floor(v) == v; };
  if (!whole(r.minX()) || !whole(r.minY()) || !whole(r.size.width) || !whole(r.size.height)) return std::nullopt;
  if (r.minX() < 0 || r.minY() < 0 || r.size.width <= 0 || r.size.height <= 0) return std::nullopt;
  if (r.maxX() > static_cast<float>(texWidth) || r.maxY() > static_cast<float>(texHeight)) return std::nullopt;
  return SDL_Rect{static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
                  static_cast<int>(r.size.height)};
}
}  // namespace

// The mapping is set at once so that positions can be converted before the first beginFrame.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size designSize) : Renderer(designSize), sdl_(renderer) {
  map_ = windowMapping();
}

// The SDL renderer itself is not destroyed here, and it must still be alive because the textures
// belong to it.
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
  // Half of what is left over goes on each side. A 1280×960 output with a 1136×640 design has
  // scale 1.127, so the picture is about 721 pixels high with bars of about 119 above and below.
  m.offsetX = (pw - dw * m.scale) / 2;
  m.offsetY = (ph - dh * m.scale) / 2;
  m.height = dh;
  m.pixelWidth = pw;
  m.pixelHeight = ph;
  return m;
}

// Design y grows upward and pixel y downward, hence the subtraction from the height. With origin
// zero, y equal to the height lands on offsetY, the top edge of the picture, and y = 0 on its
// bottom edge.
SDL_FPoint SdlRenderer::toPixel(Vec2 w) const {
  float x = w.x - map_.origin.x, y = w.y - map_.origin.y;
  return {map_.offsetX + x * map_.scale, map_.offsetY + (map_.height - y) * map_.scale};
}

void SdlRenderer::beginFrame(Color4B clear) {
  Renderer::beginFrame(clear);
  // Computed anew each frame because the window can be resized. It has to come before applyClip
  // and before the repeat shape below, which both read it.
  map_ = windowMapping();
  clips_.clear();
  applyClip();
  SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(sdl_);
  // Frames are kept only where the surface's pixels can be reached directly. The mapping and clear
  // colour are part of the shape, so a resize or another clear colour drops the kept picture.
  repeat_.beginFrame(keepRepeated_ && ownTarget().has_value(),
                     {map_.pixelWidth, map_.pixelHeight, map_.scale, map_.offsetX, map_.offsetY, clear});
}

void SdlRenderer::endFrame() {
  // This may still draw held draws, so it has to come before the frame is captured or shown.
  repeat_.endFrame(*this);
  if (capture_) lastFrame_ = readPixelsNow();
  if (present_) SDL_RenderPresent(sdl_);
  if (++framesSinceSweep_ >= 120) sweepUploads();
}

void SdlRenderer::sweepUploads() {
  framesSinceSweep_ = 0;
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    // The cache does not keep a texture alive; it only notices, every 120 frames, that the owner
    // is gone and frees the converted pixels and SDL's copy.
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.tex);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

// Bakes a shader into a copy of the picture, so drawing needs no per-pixel effect later. The
// source image stays unchanged.
Image SdlRenderer::applyShader(const Image& src, ShaderState s) {
  if (s == ShaderState::Normal) return src;
  Image out = src;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    double r = out.rgba[i], g = out.rgba[i + 1], b = out.rgba[i + 2], a = out.rgba[i + 3];
    // The weights add up to 1, so a grey pixel keeps its brightness. For (200, 100, 50) this gives
    // 124.2: Gray stores 124 in all three channels, Brown stores (152, 107, 56).
    double lum = 0.299 * r + 0.587 * g + 0.114 * b;
    switch (s) {
      case ShaderState::Gray:
      case ShaderState::GrayA:
        r = g = b = lum;
        // An opaque pixel drops to alpha 153, so this variant has to be blended even when the
        // source picture was opaque.
        if (s == ShaderState::GrayA) a *= 0.6;
        break;
      case ShaderState::Highlight:
        // The added 30 lifts even black, while a channel of 200 reaches 290 and is cut to 255 by
        // clampByte.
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

// Returns the cached pixels for one texture and shader, converting them on first use. Null means
// nothing can be drawn. The pointer is meant for the current draw only, since sweepUploads erases
// entries at the end of a frame.
SdlRenderer::Upload* SdlRenderer::upload(const Texture& tex, ShaderState shader) {
  auto key = std::make_pair(tex.id(), shader);
  auto it = uploads_.find(key);
  // A refused entry stays in the cache, so a failed upload is not tried and logged again on every
  // draw.
  if (it != uploads_.end()) return it->second.refused ? nullptr : &it->second;
  // Nothing is cached for an empty image, so a later draw looks at the texture again.
  if (tex.image().empty()) return nullptr;
  Upload up;
  try {
    // A texture not owned by a shared_ptr throws here. Its owner then stays empty, which counts as
    // expired, so the next sweep drops the entry and a later draw converts it again.
    up.owner = tex.shared_from_this();
  } catch (const std::bad_weak_ptr&) {
  }
  {
    std::optional<Image> shaded;
    if (shader != ShaderState::Normal) shaded = applyShader(tex.image(), shader);
    const Image& pixels = shaded ? *shaded : tex.image();
    up.width = pixels.width;
    up.height = pixels.height;
    up.argb = toArgb(pixels);
  }
  // Tested after the shader has run, because GrayA and ChildA lower the alpha of an opaque
  // picture.
  up.opaque = std::all_of(up.argb.begin(), up.argb.end(), [](uint32_t p) { return p >> 24 == 255; });
  Upload& kept = uploads_[key] = std::move(up);
  // A window's renderer draws everything itself: its texture now, and the
  // pixels are not kept.
  if (!surface_) {
    if (!sdlTexture(kept, tex)) return nullptr;
    std::vector<uint32_t>().swap(kept.argb);
  }
  return &kept;
}

// Makes SDL's copy of the picture on first need. When drawing to a software surface, a picture
// that the own loops always handle never gets one.
SDL_Texture* SdlRenderer::sdlTexture(Upload& up, const Texture& tex) {
  if (up.tex || up.refused) return up.tex;
  up.tex = makeTexture(sdl_, up.width, up.height, up.argb.data());
  if (!up.tex) {
    up.refused = true;
    logError("texture upload failed for %s: %s", tex.path().c_str(), SDL_GetError());
  }
  return up.tex;
}

// Gives the surface's pixels when the own loops may write them: not for a window's renderer, not
// while an off-screen texture is the target, and not for a surface that needs locking or has
// another pixel format. An empty result sends the draw to SDL.
std::optional<PixelSpan> SdlRenderer::ownTarget() const {
  if (!ownLoops_ || !surface_ || offscreenTarget_ || SDL_MUSTLOCK(surface_) ||
      surface_->format->format != SDL_PIXELFORMAT_ARGB8888)
    return std::nullopt;
  return PixelSpan{static_cast<uint32_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
}

// Draws an upright picture with the own loops. False means that none of it was drawn and the
// caller must use SDL; returning false after drawing would blend the picture twice.
bool SdlRenderer::copyOwn(const Upload& up, const SDL_Rect& src, const UprightQuad& quad, Color4B color,
                          BlendMode blend, bool replace) {
  auto target = ownTarget();
  if (!target || up.argb.empty()) return false;
  const PixelBox& b = quad.box;
  // The box's edges are whole pixels; far off, SDL's integers would not hold them.
  constexpr float kFar = 1 << 24;
  // Written as a negated test so that a value that is not a number fails it too. Below 2^24 a
  // float holds every whole number exactly, so the casts that follow lose nothing.
  if (!(std::fabs(b.x0) < kFar && std::fabs(b.y0) < kFar && b.x1 - b.x0 < kFar && b.y1 - b.y0 < kFar)) return false;
  const int x = static_cast<int>(b.x0), y = static_cast<int>(b.y0);
  const int w = static_cast<int>(b.x1 - b.x0), h = static_cast<int>(b.y1 - b.y0);
  const CopyBlend how = replace ? CopyBlend::Replace : blend == BlendMode::Additive ? CopyBlend::Add : CopyBlend::Alpha;
  const ArgbPixels pixels{up.argb.data(), up.width, up.height};
  // What SDL still holds of this frame lands first.
  if (SDL_RenderFlush(sdl_) != 0) return false;
  // At equal size each texel maps to one pixel and a plain copy will do. Any other size goes to
  // the scaler, which may refuse the job.
  if (w == src.w && h == src.h) {
    copyIntoSurface(*target, visibleBox(), pixels,
                    {src.x, src.y, src.w, src.h, x, y, quad.flipX, quad.flipY, color, how});
  } else if (!scaleIntoSurface(*target, visibleBox(), pixels,
                               {src.x, src.y, src.w, src.h, x, y, w, h, quad.flipX, quad.flipY, color, how})) {
    return false;
  }
  ++drawnBy_.own;
  return true;
}

PixelCorners SdlRenderer::toPixels(const Quad& q) const {
  auto px = [this](Vec2 w) {
    SDL_FPoint p = toPixel(w);
    return Vec2(p.x, p.y);
  };
  return {px(q.bl), px(q.br), px(q.tr), px(q.tl)};
}

// Corners that are not finite count as out of view, and so does a box that only touches the edge,
// because its overlap has no area.
bool SdlRenderer::offView(const PixelCorners& c) const {
  auto b = boundsOf(c);
  return !b || intersect(*b, visibleBox()).empty();
}

// The own loops clip to this box, while SDL uses the clip rectangle set in useClipBox. Both come
// from clipBox_, so the two ways of drawing cut at the same pixels.
PixelBox SdlRenderer::visibleBox() const {
  PixelBox view{0, 0, static_cast<float>(map_.pixelWidth), static_cast<float>(map_.pixelHeight)};
  return clipBox_ ? intersect(view, *clipBox_) : view;
}

void SdlRenderer::modulate(SDL_Texture* t, Color4B c) {
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
}

// Stores the clip with the draw, since a held draw may be replayed after the clip has changed. The
// pixel count is the visible part of the bounding box, so a turned quad is counted at more than it
// covers.
DrawRecord SdlRenderer::recordOf(DrawRecord::Kind kind, const PixelCorners& corners) const {
  DrawRecord r;
  r.kind = kind;
  r.clip = clipBox_;
  if (auto b = boundsOf(corners)) {
    PixelBox seen = intersect(*b, visibleBox());
    if (!seen.empty()) r.pixels = (seen.x1 - seen.x0) * (seen.y1 - seen.y0);
  }
  return r;
}

void SdlRenderer::drawQuad(const TexturedQuad& q) {
  Renderer::drawQuad(q);
  if (!q.texture) return;
  // Off-screen draws do not touch the frame's surface, so recording them would break the match
  // between the draws and the kept picture.
  if (!offscreenTarget_) {
    DrawRecord r = recordOf(DrawRecord::Kind::Quad, toPixels(q.corners));
    r.texture = q.texture->id();
    r.shader = q.shader;
    r.blend = q.blend;
    r.sourceRotated = q.sourceRotated;
    r.source = q.source;
    r.corners = q.corners;
    r.color = q.color;
    // True means the draw is waiting or is already part of the picture that was put back; drawing
    // it now would blend it twice.
    if (repeat_.hold(std::move(r), q.texture, *this)) return;
  }
  drawQuadNow(q);
}

void SdlRenderer::drawQuadNow(const TexturedQuad& q) {
  PixelCorners px = toPixels(q.corners);
  if (offView(px)) return;
  Upload* up = upload(*q.texture, q.shader);
  if (!up) return;
  if (!q.sourceRotated) {
    auto src = wholePixelSource(q.source, q.texture->width(), q.texture->height());
    auto upright = uprightQuad(px);
    if (src && upright) {
      // The quad covers no pixel centre, so there is nothing to draw.
      if (upright->box.empty()) return;
      // An opaque picture drawn opaque covers what is below: a plain copy
      // gives the same pixels without blending each one (backgrounds).
      const bool replace = q.blend == BlendMode::Alpha && up->opaque && q.color.a == 255;
      // The own loop is tried first, and SDL's texture is created only when it declines.
      if (copyOwn(*up, *src, *upright, q.color, q.blend, replace)) return;
      SDL_Texture* t = sdlTexture(*up, *q.texture);
      if (!t) return;
      ++drawnBy_.sdl;
      const PixelBox& b = upright->box;
      SDL_FRect dst{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      modulate(t, q.color);
      SDL_SetTextureBlendMode(t, replace                           ? SDL_BLENDMODE_NONE
                                 : q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                  : SDL_BLENDMODE_BLEND);
      int flip = (upright->flipX ? SDL_FLIP_HORIZONTAL : 0) | (upright->flipY ? SDL_FLIP_VERTICAL : 0);
      if (flip == 0) SDL_RenderCopyF(sdl_, t, &*src, &dst);
      else SDL_RenderCopyExF(sdl_, t, &*src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }
  // Turned, skewed, rotated in the atlas or cut at a fraction of a pixel:
  // two triangles, coloured through their vertices.
  const Rect& r = q.source;
  // Texture rows run downward, so the picture's bottom corners take the larger y.
  Vec2 tBL{r.minX(), r.maxY()}, tBR{r.maxX(), r.maxY()}, tTR{r.maxX(), r.minY()}, tTL{r.minX(), r.minY()};
  if (q.sourceRotated) {  // stored turned clockwise: the image's top left is the region's top right
    // For a region 10 wide and 20 high at the origin, the image's top edge runs from (10, 0) to
    // (10, 20), down the region's right side. The picture is therefore 20 wide and 10 high.
    tTL = {r.maxX(), r.minY()};
    tTR = {r.maxX(), r.maxY()};
    tBR = {r.minX(), r.maxY()};
    tBL = {r.minX(), r.minY()};
  }
  RasterVertex bl{px.bl, tBL}, br{px.br, tBR}, tr{px.tr, tTR}, tl{px.tl, tTL};
  cutQuad(bl, br, tr, tl);
  drawTexturedTriangles(*up, *q.texture, q.color, q.blend);
}

void SdlRenderer::drawTexturedTriangles(Upload& up, const Texture& tex, Color4B color, BlendMode blend) {
  // The list is empty when every piece was out of view or the corners were too far out.
  if (triangles_.empty() || trianglesOwn(up, color, blend)) return;
  SDL_Texture* t = sdlTexture(up, tex);
  if (!t) return;
  ++drawnBy_.sdl;
  SDL_SetTextureBlendMode(t, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  // The modulation stays on the texture between draws. It is reset to white because the colour
  // travels in the vertices here, and an earlier copy's tint would be multiplied in as well.
  modulate(t, {255, 255, 255, 255});
  renderTriangles(t, tex.width(), tex.height(), color);
}

bool SdlRenderer::trianglesOwn(const Upload& up, Color4B color, BlendMode blend) {
  auto target = ownTarget();
  // SDL may draw an upright pair as a box copy, which the own triangle loop does not imitate, so
  // the whole list is left to SDL.
  if (!target || up.argb.empty() || hasUprightPair(triangles_)) return false;
  corners_.clear();
  // All corners are converted before anything is drawn. If one is refused the surface is still
  // untouched, and SDL can draw the whole list without blending part of it twice.
  for (const RasterVertex& v : triangles_) {
    TriangleCorner c;
    if (!triangleCorner(v.position, v.texel, up.width, up.height, c)) return false;
    corners_.push_back(c);
  }
  if (SDL_RenderFlush(sdl_) != 0) return false;
  const PixelBox clip = visibleBox();
  const ArgbPixels pixels{up.argb.data(), up.width, up.height};
  for (size_t i = 0; i + 2 < corners_.size(); i += 3) {
    const TriangleCorner tri[3] = {corners_[i], corners_[i + 1], corners_[i + 2]};
    drawTriangleIntoSurface(*target, clip, pixels, tri, color, blend == BlendMode::Additive);
  }
  ++drawnBy_.own;
  return true;
}

// Fills triangles_ with the quad's pieces in pixels and texels, replacing what was there. On
// corners that cannot be cut the list stays empty, and the callers then draw nothing.
void SdlRenderer::cutQuad(const RasterVertex& bl, const RasterVertex& br, const RasterVertex& tr,
                          const RasterVertex& tl) {
  triangles_.clear();
  // SDL's software renderer takes two triangles in a row that make an upright
  // rectangle in one colour for a plain copy of the texture's box: a picture
  // turned a quarter comes out mirrored instead. A quad whose sides run along
  // the pixel axes is drawn as four triangles around its centre, no two of
  // which make a rectangle.
  if (alongPixelAxes({bl.position, br.position, tr.position, tl.position})) {
    // The middle of one diagonal is the centre, for position and texel alike: corners (0, 0) and
    // (10, 10) give (5, 5).
    const RasterVertex c{(bl.position + tr.position) * 0.5f, (bl.texel + tr.texel) * 0.5f};
    const RasterVertex* ring[] = {&bl, &br, &tr, &tl};
    int depth = 0;
    for (int i = 0; i < 4; ++i) {
      auto d = cutDepth(c, *ring[i], *ring[(i + 1) % 4]);
      if (!d) return;  // corners too far out to draw anything sensible
      // All four triangles take the deepest cut any of them needs, since they share sides and
      // uneven cuts would leave cracks.
      depth = std::max(depth, *d);
    }
    for (int i = 0; i < 4; ++i) cutForSoftwareRaster(c, *ring[i], *ring[(i + 1) % 4], depth, visibleBox(), triangles_);
    return;
  }
  auto d1 = cutDepth(bl, br, tr), d2 = cutDepth(bl, tr, tl);
  if (!d1 || !d2) return;  // corners too far out to draw anything sensible
  // The halves share the diagonal from bl to tr, so they are cut alike. With depths 1 and 2 both
  // use 2, which makes up to 16 pieces each.
  int depth = std::max(*d1, *d2);
  cutForSoftwareRaster(bl, br, tr, depth, visibleBox(), triangles_);
  cutForSoftwareRaster(bl, tr, tl, depth, visibleBox(), triangles_);
}

// Hands the pieces to SDL, which expects texture coordinates as fractions: texel 64 of a texture
// 128 wide becomes 0.5. The lower bound of 1 avoids a division by zero.
void SdlRenderer::renderTriangles(SDL_Texture* t, int texWidth, int texHeight, Color4B color) {
  if (triangles_.empty()) return;
  float tw = static_cast<float>(std::max(texWidth, 1)), th = static_cast<float>(std::max(texHeight, 1));
  SDL_Color c = sdlColor(color);
  vertices_.clear();
  for (const RasterVertex& v : triangles_)
    vertices_.push_back({{v.position.x, v.position.y}, c, {v.texel.x / tw, v.texel.y / th}});
  SDL_RenderGeometry(sdl_, t, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void SdlRenderer::fillQuad(const Quad& q, Color4B color) {
  Renderer::fillQuad(q, color);
  if (!offscreenTarget_) {
    DrawRecord r = recordOf(DrawRecord::Kind::Fill, toPixels(q));
    r.corners = q;
    r.color = color;
    if (repeat_.hold(std::move(r), nullptr, *this)) return;
  }
  fillQuadNow(q, color);
}

void SdlRenderer::fillQuadNow(const Quad& q, Color4B color) {
  PixelCorners px = toPixels(q);
  if (offView(px)) return;
  if (auto upright = uprightQuad(px)) {
    if (upright->box.empty()) return;
    // Only a translucent fill gains from the own loop; an opaque one needs no blending. If the
    // loop declines, SDL fills the same box below.
    if (color.a < 255 && blendIntoSurface(upright->box, color)) return;
    // An opaque fill replaces what is beneath: the same pixels as a blend,
    // without the software renderer's per-pixel blending.
    SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const PixelBox& b = upright->box;
    SDL_FRect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl_, &r);
    return;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // A plain fill has no texels, so zeros are passed and only the area and extent decide how deep
  // it is cut.
  cutQuad({px.bl, {}}, {px.br, {}}, {px.tr, {}}, {px.tl, {}});
  renderTriangles(nullptr, 1, 1, color);
}

// True means the fill is done, false that nothing was drawn and SDL must do it.
bool SdlRenderer::blendIntoSurface(const PixelBox& box, Color4B color) {
  if constexpr (std::endian::native != std::endian::little) return false;  // the loop reads bytes in that order
  if (!surface_ || offscreenTarget_ || SDL_MUSTLOCK(surface_) || surface_->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  // What SDL still holds of this frame lands first, so the fill lies over it.
  if (SDL_RenderFlush(sdl_) != 0) return false;
  // Both boxes have their edges on whole pixels.
  PixelBox b = intersect(box, visibleBox());
  // Completely clipped away, which counts as done; false would send the fill to SDL for nothing.
  if (b.empty()) return true;
  PixelSpan span{static_cast<uint32_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
  blendFillArgb8888(span, static_cast<int>(b.x0), static_cast<int>(b.y0), static_cast<int>(b.x1),
                    static_cast<int>(b.y1), color);
  return true;
}

void SdlRenderer::drawTriangles(const Texture& tex, const std::vector<MeshVertex>& verts, Color4B color,
                                ShaderState shader, BlendMode blend) {
  Renderer::drawTriangles(tex, verts, color, shader, blend);
  if (verts.size() < 3) return;
  if (!offscreenTarget_) {
    // The box round every vertex: what the mesh may change.
    SDL_FPoint first = toPixel(verts[0].position);
    PixelBox b{first.x, first.y, first.x, first.y};
    for (const MeshVertex& v : verts) {
      SDL_FPoint p = toPixel(v.position);
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    // Pixel y grows downward, so the bottom corners take y1, the larger value.
    DrawRecord r = recordOf(DrawRecord::Kind::Mesh, {{b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}, {b.x0, b.y0}});
    r.texture = tex.id();
    r.shader = shader;
    r.blend = blend;
    r.color = color;
    // The record needs its own copy of the vertices, because the draw may be replayed after the
    // caller's list is gone or changed.
    r.mesh = verts;
    if (repeat_.hold(std::move(r), &tex, *this)) return;
  }
  drawTrianglesNow(tex, verts, color, shader, blend);
}

// Works in two passes: the first collects the visible triangles and finds the deepest cut any of
// them needs, the second cuts them all to that depth. Cutting in the first pass would give
// neighbours different depths.
void SdlRenderer::drawTrianglesNow(const Texture& tex, const std::vector<MeshVertex>& verts, Color4B color,
                                   ShaderState shader, BlendMode blend) {
  Upload* up = upload(tex, shader);
  if (!up) return;
  // A mesh's triangles share sides, so all are cut to the depth the largest
  // visible one needs.
  PixelBox view = visibleBox();
  mesh_.clear();
  int depth = 0;
  // Each three vertices form a triangle and a leftover one or two are ignored, so seven vertices
  // draw two triangles.
  for (size_t i = 0; i + 2 < verts.size(); i += 3) {
    RasterVertex tri[3];
    for (int k = 0; k < 3; ++k) {
      SDL_FPoint p = toPixel(verts[i + k].position);
      tri[k] = {{p.x, p.y}, verts[i + k].texCoord};
    }
    auto box = boundsOf(PixelCorners{tri[0].position, tri[1].position, tri[2].position, tri[2].position});
    auto d = cutDepth(tri[0], tri[1], tri[2]);
    // Triangles that are out of view or cannot be cut are left out before they can raise the depth
    // for the others.
    if (!box || !d || intersect(*box, view).empty()) continue;
    depth = std::max(depth, *d);
    mesh_.insert(mesh_.end(), std::begin(tri), std::end(tri));
  }
  triangles_.clear();
  for (size_t i = 0; i + 2 < mesh_.size(); i += 3)
    cutForSoftwareRaster(mesh_[i], mesh_[i + 1], mesh_[i + 2], depth, view, triangles_);
  drawTexturedTriangles(*up, tex, color, blend);
}

// Renders a label once in white and caches it until the renderer is destroyed. A null result is
// cached too, so a label that gives no image is not rendered again on each draw.
SDL_Texture* SdlRenderer::labelTexture(const std::string& label) {
  auto it = labels_.find(label);
  if (it != labels_.end()) return it->second;
  SDL_Texture* t = nullptr;
  {
    TextStyle st;
    st.size = 12;
    st.color = {255, 255, 255, 255};
    auto slash = label.rfind('/');
    // Only the last part of a path is shown: "ui/icons/star" becomes "star", and a label without a
    // slash is kept whole.
    Image img = textService().renderLine(slash == std::string::npos ? label : label.substr(slash + 1), st);
    if (!img.empty()) t = makeTexture(sdl_, img);
  }
  labels_[label] = t;
  return t;
}

void SdlRenderer::drawPlaceholder(const Quad& q, const std::string& label, uint8_t opacity, SkinKind kind,
                                  Color3B tint, bool grey) {
  // The name below is drawn by SDL, outside the recorded draws.
  if (!offscreenTarget_) repeat_.interrupt(*this);
  Renderer::drawPlaceholder(q, label, opacity, kind, tint, grey);
  if (!showMissingArtNames() || offView(toPixels(q))) return;
  SDL_FPoint p[5] = {toPixel(q.bl), toPixel(q.br), toPixel(q.tr), toPixel(q.tl), toPixel(q.bl)};
  if (SDL_Texture* t = labelTexture(label)) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    float boxW = std::fabs(p[2].x - p[0].x);
    // Shrinks the name to the box less a margin of 4 pixels and never enlarges it. A name 200 wide
    // in a box of 104 gets scale 0.5. Boxes of 4 pixels or less keep scale 1, which avoids a zero
    // or negative size.
    float scale = w > 0 && boxW > 4 ? std::min(1.0f, (boxW - 4) / static_cast<float>(w)) : 1.0f;
    SDL_FRect dst{cx - w * scale / 2, cy - h * scale / 2, w * scale, h * scale};
    // Set on every draw because the cached texture is shared by all placeholders with the same
    // label.
    SDL_SetTextureAlphaMod(t, opacity);
    SDL_RenderCopyF(sdl_, t, nullptr, &dst);
  }
}

// Sets the clip for both ways of drawing: clipBox_ for the own loops and SDL's rectangle for its
// commands. No box means no clipping, while an empty box hides everything.
void SdlRenderer::useClipBox(const std::optional<PixelBox>& box) {
  clipBox_ = box;
  if (!box) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  if (box->empty()) {
    // Nothing shows through an empty clip.
    SDL_Rect none{-1, -1, 1, 1};
    SDL_RenderSetClipRect(sdl_, &none);
    return;
  }
  SDL_Rect px{static_cast<int>(box->x0), static_cast<int>(box->y0), static_cast<int>(box->x1 - box->x0),
              static_cast<int>(box->y1 - box->y0)};
  SDL_RenderSetClipRect(sdl_, &px);
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    useClipBox(std::nullopt);
    return;
  }
  const Rect& r = clips_.back();
  // The flip of y makes the region's maxY its top edge, so `a` is the top left pixel corner and
  // `b` the bottom right.
  SDL_FPoint a = toPixel({r.minX(), r.maxY()}), b = toPixel({r.maxX(), r.minY()});
  // Whole pixels touched by the clip, kept within the target (a clip from a
  // layout may hold any number).
  PixelBox view{0, 0, static_cast<float>(map_.pixelWidth), static_cast<float>(map_.pixelHeight)};
  // Rounds outward, so a clip from 10.3 to 20.2 covers pixels 10 to 21. Cutting to the view also
  // keeps the values small enough for the integer casts in useClipBox.
  PixelBox box = intersect({std::floor(a.x), std::floor(a.y), std::ceil(b.x), std::ceil(b.y)}, view);
  if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1) ||
      box.empty()) {
    // An all-zero box is an empty clip that hides everything; passing no box here would show
    // everything instead.
    useClipBox(PixelBox{});
    return;
  }
  useClipBox(box);
}

// Draws a held draw under the clip it was recorded with, then restores the current one. It calls
// the "Now" methods directly, since the public ones would offer the draw to RepeatedDraws again.
void SdlRenderer::replay(const DrawRecord& d, const Texture* texture) {
  useClipBox(d.clip);
  switch (d.kind) {
    case DrawRecord::Kind::Quad: {
      TexturedQuad q;
      q.texture = texture;
      q.source = d.source;
      q.corners = d.corners;
      q.color = d.color;
      q.shader = d.shader;
      q.blend = d.blend;
      q.sourceRotated = d.sourceRotated;
      drawQuadNow(q);
      break;
    }
    case DrawRecord::Kind::Fill: fillQuadNow(d.corners, d.color); break;
    // A mesh record is made from a texture reference, so the pointer is not null here.
    case DrawRecord::Kind::Mesh: drawTrianglesNow(*texture, d.mesh, d.color, d.shader, d.blend); break;
  }
  applyClip();
}

bool SdlRenderer::copyOut(std::vector<uint32_t>& pixels) {
  auto target = ownTarget();
  // SDL's waiting commands are flushed first, or the picture would lack draws that belong to it.
  if (!target || SDL_RenderFlush(sdl_) != 0) return false;
  const size_t row = static_cast<size_t>(target->width);
  pixels.resize(row * static_cast<size_t>(target->height));
  // Copies row by row because the surface's pitch may exceed its width. With 3 pixels and a pitch
  // of 16, each row gives 12 bytes and the kept picture stays packed.
  for (int y = 0; y < target->height; ++y)
    std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                reinterpret_cast<const uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch,
                row * 4);
  return true;
}

bool SdlRenderer::copyIn(const std::vector<uint32_t>& pixels) {
  auto target = ownTarget();
  const size_t row = target ? static_cast<size_t>(target->width) : 0;
  // The size test rejects a picture from a surface of other dimensions. The flush lets the queued
  // clear land now; later it would wipe out the picture just put back.
  if (!target || pixels.size() != row * static_cast<size_t>(target->height) || SDL_RenderFlush(sdl_) != 0)
    return false;
  for (int y = 0; y < target->height; ++y)
    std::memcpy(reinterpret_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch,
                pixels.data() + row * static_cast<size_t>(y), row * 4);
  return true;
}

void SdlRenderer::pushClip(const Rect& world) {
  Renderer::pushClip(world);
  applyClip();
}

void SdlRenderer::popClip() {
  Renderer::popClip();
  applyClip();
}

// Reads the current target as RGBA bytes, the order Image uses. From endFrame the interrupt does
// nothing, because repeating has already ended there.
std::optional<Image> SdlRenderer::readPixelsNow() {
  // Draws held for a picture the frame may still reach are drawn first.
  if (!offscreenTarget_) repeat_.interrupt(*this);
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
  offscreenTarget_ = SDL_CreateTexture(sdl_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!offscreenTarget_ || SDL_SetRenderTarget(sdl_, offscreenTarget_) != 0) {
    logError("off-screen drawing unavailable: %s", SDL_GetError());
    if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
    offscreenTarget_ = nullptr;
    // The base class has already begun its off-screen state, so it is ended again before reporting
    // failure.
    Renderer::endOffscreen();
    return false;
  }
  // The frame's mapping and clips are put aside for endOffscreen; its clips must not cut the
  // off-screen picture.
  savedMap_ = map_;
  savedClips_ = clips_;
  clips_.clear();
  // One design unit is one pixel here, with `origin` at the bottom left. With origin (100, 50) and
  // height 200, the point (100, 50) maps to pixel (0, 200), the bottom edge.
  map_ = Mapping{1, 0, 0, static_cast<float>(height), origin, width, height};
  applyClip();
  // Starts fully transparent, so areas nobody draws on stay see-through in the resulting image.
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  return true;
}

Image SdlRenderer::endOffscreen() {
  if (!offscreenTarget_) return Renderer::endOffscreen();
  // The size is read before the base class ends its off-screen state below.
  int w = offscreen_->width, h = offscreen_->height;
  Image img(w, h);
  // Has to happen while the texture is still the render target, since SDL reads from the current
  // one.
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4);
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_DestroyTexture(offscreenTarget_);
  offscreenTarget_ = nullptr;
  Renderer::endOffscreen();
  // The mapping comes back before applyClip, which uses it to turn the restored clip into pixels.
  map_ = savedMap_;
  clips_ = savedClips_;
  applyClip();
  return img;
}

}  // namespace orv::engine
