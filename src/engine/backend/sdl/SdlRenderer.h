#pragma once
// Draws through an SDL renderer: a window's, or a software renderer over a
// surface (headless screenshots). Textures are uploaded on first use, one
// upload per texture and shader effect; effects are applied to the pixels.
// Upright pictures are drawn as scaled copies, everything else as triangles
// cut to what the software renderer takes; nothing outside the view or the
// clip is sent to SDL at all.
//
// Over a software surface, upright copies and textured triangles are drawn
// by the engine's own loops (SurfaceCopy.h, SurfaceScale.h,
// SurfaceTriangle.h), which give SDL's pixels exactly at a fraction of its
// time; SDL draws the rest (fills, off-screen targets). There a texture keeps its pixels, and
// its SDL texture is made only when SDL first draws it; and a frame whose
// first draws repeat the last frame's starts from the picture they left
// (RepeatedDraws.h).
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/BlendFill.h"
#include "engine/backend/sdl/PixelQuad.h"
#include "engine/backend/sdl/RepeatedDraws.h"
#include "engine/backend/sdl/SurfaceTriangle.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextService.h"

namespace orv::engine {

class SdlRenderer final : public Renderer, private RepeatedDraws::Canvas {
 public:
  // Does not take ownership of `renderer`.
  SdlRenderer(SDL_Renderer* renderer, Size designSize);
  ~SdlRenderer() override;

  // Keep a copy of every finished frame (for screenshots of a window).
  void setCaptureFrames(bool on) { capture_ = on; }
  // Show each finished frame (a window's renderer; not a software surface).
  void setPresentOnEnd(bool on) { present_ = on; }
  // The surface a software renderer draws into (not owned): translucent
  // fills of the screen are then blended into its pixels directly.
  void setSoftwareSurface(SDL_Surface* surface) { surface_ = surface; }
  // Whether the engine's own loops draw into the software surface (on by
  // default) or SDL draws everything: the tests compare the two.
  void setOwnLoops(bool on) { ownLoops_ = on; }
  // Whether a frame whose first draws repeat the last frame's starts from
  // the picture they left (on by default; a benchmark of drawing itself
  // turns it off).
  void setKeepRepeatedDraws(bool on) { keepRepeated_ = on; }
  // Draws of the last frame that a kept picture stood for.
  size_t repeatedDraws() const { return repeat_.servedDraws(); }
  // Pictures drawn so far by the own loops and by SDL (tests).
  struct DrawnBy {
    int own = 0, sdl = 0;
  };
  const DrawnBy& drawnBy() const { return drawnBy_; }

  void beginFrame(Color4B clear) override;
  void endFrame() override;
  void drawQuad(const TexturedQuad& q) override;
  void fillQuad(const Quad& q, Color4B color) override;
  void drawTriangles(const Texture& tex, const std::vector<MeshVertex>& vertices, Color4B color, ShaderState shader,
                     BlendMode blend) override;
  void drawPlaceholder(const Quad& q, const std::string& label, uint8_t opacity, SkinKind kind, Color3B tint,
                       bool grey) override;
  void pushClip(const Rect& world) override;
  void popClip() override;
  std::optional<Image> readFrame() override;
  bool beginOffscreen(Vec2 origin, int width, int height) override;
  Image endOffscreen() override;

  // Applies a shader effect to pixels (exposed for tests).
  static Image applyShader(const Image& src, ShaderState s);

 private:
  struct Mapping {
    float scale = 1, offsetX = 0, offsetY = 0, height = 0;
    Vec2 origin;
    int pixelWidth = 0, pixelHeight = 0;  // of what is drawn into
  };
  void drawQuadNow(const TexturedQuad& q);
  void fillQuadNow(const Quad& q, Color4B color);
  void drawTrianglesNow(const Texture& tex, const std::vector<MeshVertex>& vertices, Color4B color,
                        ShaderState shader, BlendMode blend);
  // The record of a draw in the clip as it stands; `corners` in pixels.
  DrawRecord recordOf(DrawRecord::Kind kind, const PixelCorners& corners) const;
  // RepeatedDraws::Canvas
  void replay(const DrawRecord& draw, const Texture* texture) override;
  bool copyOut(std::vector<uint32_t>& pixels) override;
  bool copyIn(const std::vector<uint32_t>& pixels) override;

  SDL_FPoint toPixel(Vec2 world) const;
  PixelCorners toPixels(const Quad& q) const;
  // The pixels that can change now: the target within the clip.
  PixelBox visibleBox() const;
  bool offView(const PixelCorners& c) const;
  static void modulate(SDL_Texture* t, Color4B c);
  // Fills triangles_ with the quad's two triangles, cut as SDL needs them.
  void cutQuad(const RasterVertex& bl, const RasterVertex& br, const RasterVertex& tr, const RasterVertex& tl);
  // Sends triangles_ (texels of a texture of the given size) to SDL.
  void renderTriangles(SDL_Texture* t, int texWidth, int texHeight, Color4B color);
  std::optional<Image> readPixelsNow();
  struct Upload {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* tex = nullptr;    // over a software surface, made when SDL first draws it
    std::vector<uint32_t> argb;    // over a software surface, the pixels the own loops read
    int width = 0, height = 0;
    bool opaque = false;           // every pixel has full alpha
    bool refused = false;          // SDL refused the texture (logged once)
  };
  // The texture's upload; nothing when it has no pixels or SDL refuses it.
  Upload* upload(const Texture& tex, ShaderState shader);
  // The upload's texture on the SDL side, made now when needed.
  SDL_Texture* sdlTexture(Upload& up, const Texture& tex);
  // The surface the own loops draw into; nothing where SDL draws everything.
  std::optional<PixelSpan> ownTarget() const;
  // A copy of `src` of the upload into the box, scaled or not, by the own
  // loops; false when SDL must draw it.
  bool copyOwn(const Upload& up, const SDL_Rect& src, const UprightQuad& quad, Color4B color, BlendMode blend,
               bool replace);
  // triangles_ of the texture drawn by the own loops, or else by SDL.
  void drawTexturedTriangles(Upload& up, const Texture& tex, Color4B color, BlendMode blend);
  bool trianglesOwn(const Upload& up, Color4B color, BlendMode blend);
  SDL_Texture* labelTexture(const std::string& label);
  void applyClip();
  // Clips to the box (pixels within the target; nothing: no clip) here and in SDL.
  void useClipBox(const std::optional<PixelBox>& box);
  void sweepUploads();
  Mapping windowMapping() const;

  // Blends an upright translucent fill into the software surface; false when
  // there is none to blend into (a window, an off-screen target).
  bool blendIntoSurface(const PixelBox& box, Color4B color);

  SDL_Renderer* sdl_;
  SDL_Surface* surface_ = nullptr;
  bool ownLoops_ = true;
  bool keepRepeated_ = true;
  bool capture_ = false;
  bool present_ = false;
  Mapping map_;
  std::optional<Image> lastFrame_;
  std::map<std::pair<uint64_t, ShaderState>, Upload> uploads_;
  std::unordered_map<std::string, SDL_Texture*> labels_;
  SDL_Texture* offscreenTarget_ = nullptr;
  Mapping savedMap_;
  std::vector<Rect> savedClips_;
  int framesSinceSweep_ = 0;
  std::optional<PixelBox> clipBox_;
  // Reused from draw to draw, so drawing allocates nothing once warm.
  std::vector<RasterVertex> triangles_, mesh_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<TriangleCorner> corners_;
  RepeatedDraws repeat_;
  DrawnBy drawnBy_;
};

}  // namespace orv::engine
