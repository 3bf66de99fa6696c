/*
 * Compares two recorded draws exactly, so RepeatedDraws can tell whether a frame's draw leaves the
 * same pixels as the last frame's. The fields shared by every kind are checked first, then the
 * geometry that belongs to the kind.
 */
#include "engine/backend/sdl/DrawRecord.h"

namespace orv::engine {
namespace {

bool samePoint(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

bool sameCorners(const Quad& a, const Quad& b) {
  return samePoint(a.bl, b.bl) && samePoint(a.br, b.br) && samePoint(a.tr, b.tr) && samePoint(a.tl, b.tl);
}

bool sameClip(const std::optional<PixelBox>& a, const std::optional<PixelBox>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Both are empty or both are set here, so testing one is enough before reading either.
  return !a || (a->x0 == b->x0 && a->y0 == b->y0 && a->x1 == b->x1 && a->y1 == b->y1);
}

bool sameMesh(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!samePoint(a[i].position, b[i].position) || !samePoint(a[i].texCoord, b[i].texCoord)) return false;
  return true;
}

}  // namespace

bool DrawRecord::sameDraw(const DrawRecord& o) const {
  if (kind != o.kind || texture != o.texture || shader != o.shader || blend != o.blend ||
      sourceRotated != o.sourceRotated || !(color == o.color) || !sameClip(clip, o.clip))
    return false;
  // The kinds already match, and the geometry a kind does not use is left out: a Fill never looks
  // at its source or mesh.
  switch (kind) {
    case Kind::Quad:
      return source.minX() == o.source.minX() && source.minY() == o.source.minY() &&
             source.size.width == o.source.size.width && source.size.height == o.source.size.height &&
             sameCorners(corners, o.corners);
    case Kind::Fill: return sameCorners(corners, o.corners);
    case Kind::Mesh: return sameMesh(mesh, o.mesh);
  }
  return false;
}

}  // namespace orv::engine
