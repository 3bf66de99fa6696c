/*
 * Decides whether a figure may walk on a point by reading one pixel of a mask picture. Both tests
 * turn their coordinates into a column and a row and go through pixelValue, which yields 0 outside
 * the picture and without a mask.
 */
#include "app/uitab/maincity/partner/IrregularArea.h"

#include <cmath>

#include "base/Log.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"

namespace orv::app {

IrregularArea::IrregularArea(engine::TexturePtr mask) {
  if (mask && !mask->isPlaceholder()) mask_ = std::move(mask);
}

IrregularArea IrregularArea::load(const std::string& file) {
  IrregularArea area(engine::textureCache().addImage(file));
  if (area.blank()) logError("WallController: the walk mask %s did not load; no figure walks", file.c_str());
  return area;
}

int IrregularArea::pixelValue(int64_t column, int64_t row) const {
  if (blank()) return 0;
  const engine::Image& img = mask_->image();
  if (column < 0 || row < 0 || column >= img.width || row >= img.height) return 0;
  const auto p = img.pixel(static_cast<int>(column), static_cast<int>(row));
  if (!p) return 0;
  // The weights add up to 1000, so opaque white reads 255; white at alpha 128 reads 128 and is not
  // walkable.
  const int brightness = (p->r * 299 + p->g * 587 + p->b * 114) / 1000;
  return brightness * p->a / 255;
}

bool IrregularArea::walkable(double x, double y) const {
  // Far outside any picture (or not a number): not walkable, and no
  // conversion that could overflow.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9) return false;
  // floor rather than a plain cast, which rounds towards zero: x -0.5 gives column 239, not 240.
  const auto column = static_cast<int64_t>(std::floor(x)) + kColumnShift;
  const auto row = kRowBase - static_cast<int64_t>(std::floor(y));
  return pixelValue(column, row) >= kWalkable;
}

bool IrregularArea::entryWalkable(int64_t x) const { return pixelValue(x + kColumnShift, kEntryRow) >= kWalkable; }

}  // namespace orv::app
