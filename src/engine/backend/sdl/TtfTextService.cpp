/*
 * Measures and draws lines of text through SDL_ttf, falling back to a system font when the
 * requested one cannot be opened. Measuring and drawing both round the size to whole pixels and
 * get their font from one cache, whose handles stay open until the destructor. Drawing then layers
 * shadow, outline ring and glyphs, bottom to top, into one image.
 */
#include "engine/backend/sdl/TtfTextService.h"

#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/probe/MissingResources.h"
#include "engine/text/OutlineRing.h"
#include "platform/FileSystem.h"

namespace orv::engine {
namespace {

// Takes ownership of `s`; an empty image when there is none.
Image fromSurface(SDL_Surface* s) { return imageFromSurface(s).value_or(Image{}); }

}  // namespace

TtfTextService::TtfTextService() { ready_ = ensureSdlLibraries(); }

TtfTextService::~TtfTextService() {
  // The cache also holds nulls, for fonts that could not be opened.
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

std::string TtfTextService::fallbackFontPath() {
  for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
    if (fs::isFile(p)) return p;
  return {};
}

// The map owns the returned handle, so callers must not close it. A null result is cached too, so
// a failed open is not retried.
TTF_Font* TtfTextService::font(const std::string& path, int size, int outline) {
  if (!ready_) return nullptr;
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  size = std::max(size, 1);
  auto key = std::make_tuple(path, size, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::string full = path.empty() ? std::string() : fs::fullPathFor(path);
  TTF_Font* f = nullptr;
  if (!full.empty() && fs::isFile(full)) f = TTF_OpenFont(full.c_str(), size);
  if (!f) {
    // Keyed by path alone: a font asked for at several sizes is reported once.
    if (!path.empty() && reported_.insert(path).second) {
      logInfo("font %s not shipped; using the system CJK font", path.c_str());
      reportMissingResource(ResourceKind::Font, path);
    }
    std::string fb = fallbackFontPath();
    if (!fb.empty()) f = TTF_OpenFont(fb.c_str(), size);
  }
  // The outline is state of the handle itself, hence its place in the key.
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

float TtfTextService::measureWidth(std::string_view text, const std::string& fontPath, float size) {
  TTF_Font* f = font(fontPath, static_cast<int>(std::lround(size)));
  if (!f || text.empty()) return f ? 0 : FixedMetricsTextService().measureWidth(text, fontPath, size);
  int w = 0, h = 0;
  // The view need not end in a zero byte, which SDL_ttf relies on.
  std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TtfTextService::lineHeight(const std::string& fontPath, float size) {
  TTF_Font* f = font(fontPath, static_cast<int>(std::lround(size)));
  return f ? static_cast<float>(TTF_FontHeight(f)) : size;
}

Image TtfTextService::renderLine(std::string_view text, const TextStyle& st) {
  int size = static_cast<int>(std::lround(st.size));
  TTF_Font* f = font(st.font, size);
  if (!f || text.empty()) return {};
  std::string s(text);
  // Drawn opaque; the colour's alpha is applied at the end, so shadow and outline fade along with
  // the glyphs.
  SDL_Color fg{st.color.r, st.color.g, st.color.b, 255};
  Image body = fromSurface(TTF_RenderUTF8_Blended(f, s.c_str(), fg));
  if (body.empty()) return body;
  int outline = static_cast<int>(std::lround(st.outlineSize));
  int pad = outline;
  int shadowX = st.shadow ? static_cast<int>(std::lround(std::fabs(st.shadowOffset.x))) : 0;
  int shadowY = st.shadow ? static_cast<int>(std::lround(std::fabs(st.shadowOffset.y))) : 0;
  // A 40x20 body with outline 2 and shadow offset (3, -1) gives 47x25: the body lands at (2, 2),
  // its shadow at (5, 3).
  Image out(body.width + 2 * pad + shadowX, body.height + 2 * pad + shadowY);
  int bx = pad + (st.shadow && st.shadowOffset.x < 0 ? shadowX : 0);
  int by = pad + (st.shadow && st.shadowOffset.y > 0 ? shadowY : 0);  // y up in the game, down in pixels
  if (st.shadow) {
    Image sh = body;
    for (size_t i = 0; i + 3 < sh.rgba.size(); i += 4) {
      sh.rgba[i] = st.shadowColor.r;
      sh.rgba[i + 1] = st.shadowColor.g;
      sh.rgba[i + 2] = st.shadowColor.b;
      // Scaling the glyphs' own alpha keeps their soft edges: 128 under a shadow alpha of 128
      // becomes 64.
      sh.rgba[i + 3] = static_cast<uint8_t>(sh.rgba[i + 3] * st.shadowColor.a / 255);
    }
    blendOver(out, sh, bx + static_cast<int>(std::lround(st.shadowOffset.x)),
          by - static_cast<int>(std::lround(st.shadowOffset.y)));
  }
  if (outline > 0) blendOver(out, outlineRing(body, outline, st.outlineColor), bx - outline, by - outline);
  blendOver(out, body, bx, by);
  if (st.color.a != 255)
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = static_cast<uint8_t>(out.rgba[i] * st.color.a / 255);
  return out;
}

}  // namespace orv::engine
