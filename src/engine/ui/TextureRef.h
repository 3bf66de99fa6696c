#pragma once
// A picture a widget draws: a whole texture file or one frame of an atlas.
// A missing file or frame gives a placeholder of the placeholder size, which
// draws as our own skin (engine/render/MissingArt.h) (one log line per missing name, from the caches).
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine::ui {

struct TextureRef {
  TexturePtr texture;
  Rect source;            // region in texture pixels, top-left origin, as stored
  bool rotated = false;   // stored turned 90 degrees clockwise (atlas frames)
  Size size;              // the picture's own size (the trimmed region, unrotated)
  Size originalSize;      // size before trimming (frames); equals `size` otherwise
  Vec2 offset;            // trimmed region's offset from the centre of the original
  std::string name;       // file path or frame name
  TextureResType type = TextureResType::Local;

  bool empty() const { return !texture; }
  bool isPlaceholder() const { return texture && texture->isPlaceholder(); }

  // The region of this picture between `sub` (picture pixels, top-left origin,
  // unrotated) in texture pixels, and whether it is stored rotated.
  Rect textureRegion(const Rect& sub) const;
};

// Loads through the texture or sprite-frame cache. An empty name gives an
// empty reference (nothing to draw).
TextureRef loadTextureRef(const std::string& name, TextureResType type);

// A sub-rectangle of a picture (the editor's "texture rectangle"); clamped to
// the picture.
TextureRef subTextureRef(const TextureRef& ref, const Rect& rect);

struct PictureDraw {
  ShaderState shader = ShaderState::Normal;
  BlendMode blend = BlendMode::Alpha;
  bool flipX = false;
  bool flipY = false;
  SkinKind skin = SkinKind::Auto;  // how the picture draws when it is missing
};

// Draws the whole picture stretched over `dest` (node space, y up); a trimmed
// frame keeps its place inside its original size.
void drawPicture(Renderer& r, const DrawState& s, const TextureRef& ref, const Rect& dest,
                 const PictureDraw& how = {});

// Draws the part `sub` of the picture (picture pixels, top-left origin) over `dest`.
void drawPicturePart(Renderer& r, const DrawState& s, const TextureRef& ref, const Rect& sub, const Rect& dest,
                     const PictureDraw& how = {});

}  // namespace orv::engine::ui
