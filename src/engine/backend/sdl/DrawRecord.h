#pragma once
// What decides the pixels of one draw of a frame, so that a renderer can
// tell that a frame's draw repeats the last frame's: the picture (by its
// texture's id, unique for the process, and the shader), the source box,
// the corners, the colour, the blend and the clip. A screen that stands
// still repeats its first draws frame after frame (the city's background
// layers), and a software-drawn frame then starts from the picture they
// left instead of drawing them again (SdlRenderer).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/backend/sdl/PixelQuad.h"
#include "engine/render/Renderer.h"

namespace orv::engine {

struct DrawRecord {
  enum class Kind : uint8_t { Quad, Fill, Mesh };
  Kind kind = Kind::Quad;
  uint64_t texture = 0;  // Quad and Mesh
  ShaderState shader = ShaderState::Normal;
  BlendMode blend = BlendMode::Alpha;
  bool sourceRotated = false;
  Rect source;   // Quad
  Quad corners;  // Quad and Fill, world coordinates
  Color4B color;
  std::optional<PixelBox> clip;  // the clip in pixels, as the renderer held it
  std::vector<MeshVertex> mesh;  // Mesh
  // How many pixels the draw may change (not compared).
  float pixels = 0;

  // Exact comparison: a value that is not a number never repeats.
  bool sameDraw(const DrawRecord& o) const;
};

}  // namespace orv::engine
