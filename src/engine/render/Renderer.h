#pragma once
// What nodes draw through. Coordinates are world (design) coordinates with y
// upward; the backend maps them onto its pixels.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/ShaderState.h"
#include "engine/render/Image.h"
#include "engine/render/MissingArt.h"
#include "engine/render/Texture.h"

namespace orv::engine {

enum class BlendMode { Alpha, Additive };

struct Quad {
  Vec2 bl, br, tr, tl;
};

struct TexturedQuad {
  const Texture* texture = nullptr;
  Rect source;  // in texture pixels, origin at the top left
  Quad corners;
  Color4B color;  // tint and opacity
  ShaderState shader = ShaderState::Normal;
  BlendMode blend = BlendMode::Alpha;
  bool sourceRotated = false;  // the source is stored turned 90 degrees clockwise
};

// A textured triangle list: positions in world coordinates, texture
// coordinates in texture pixels (top-left origin).
struct MeshVertex {
  Vec2 position;
  Vec2 texCoord;
};

struct RenderStats {
  int quads = 0;
  int triangles = 0;
  int fills = 0;
  int placeholders = 0;
  std::vector<std::string> placeholderLabels;  // this frame's, for tests
};

class Renderer {
 public:
  explicit Renderer(Size designSize) : designSize_(designSize) {}
  virtual ~Renderer() = default;

  Size designSize() const { return designSize_; }
  void setDesignSize(Size s) { designSize_ = s; }

  virtual void beginFrame(Color4B clear);
  virtual void endFrame() {}
  virtual void drawQuad(const TexturedQuad& q);
  virtual void fillQuad(const Quad& q, Color4B color);
  // Triangles (three vertices each) of one texture.
  virtual void drawTriangles(const Texture& tex, const std::vector<MeshVertex>& vertices, Color4B color,
                             ShaderState shader, BlendMode blend);
  // A missing image: our own skin of the given kind (Auto: by the name),
  // under the node's displayed colour (a portrait takes it as its fill), in
  // greys when the picture would have been drawn grey (a dead unit).
  // The name is recorded for tests and shown only where showMissingArtNames().
  virtual void drawPlaceholder(const Quad& q, const std::string& label, uint8_t opacity,
                               SkinKind kind = SkinKind::Auto, Color3B tint = {255, 255, 255}, bool grey = false);
  // Axis-aligned clip in world coordinates; nested clips intersect.
  virtual void pushClip(const Rect& world);
  virtual void popClip();
  const std::vector<Rect>& clipStack() const { return clips_; }

  // Pixels of the last finished frame; nothing where the backend keeps none.
  virtual std::optional<Image> readFrame() { return std::nullopt; }

  // Off-screen drawing for snapshots: everything drawn between the two calls
  // goes into an image of the given pixel size whose bottom left is `origin`
  // in world coordinates.
  virtual bool beginOffscreen(Vec2 origin, int width, int height);
  virtual Image endOffscreen();
  bool isOffscreen() const { return offscreen_.has_value(); }

  const RenderStats& stats() const { return stats_; }

 protected:
  Size designSize_;
  std::vector<Rect> clips_;
  RenderStats stats_;
  struct Offscreen {
    Vec2 origin;
    int width = 0, height = 0;
  };
  std::optional<Offscreen> offscreen_;
};

// Draws `source` (texture pixels) of a texture into `corners`, tinted with the
// colour and opacity: the one way nodes put a picture on screen.
void drawTexture(Renderer& r, const Texture& tex, const Rect& source, const Quad& corners, Color3B color,
                 uint8_t opacity, ShaderState shader = ShaderState::Normal, BlendMode blend = BlendMode::Alpha,
                 bool sourceRotated = false);

// Draws nothing; counts what would have been drawn. The headless default.
class NullRenderer final : public Renderer {
 public:
  using Renderer::Renderer;
};

}  // namespace orv::engine
