#pragma once
// The city's walk mask. The near layer's point (x, y) is walkable when the
// mask's pixel at column x + 240, row 634 - y reads 200 or more; a pixel
// reads its brightness weighted by its opacity, so a mask may mark its
// walkable band in white or in opaque pixels. Pixels outside the picture,
// and every pixel of a mask that did not load, are not walkable.
//
// The decoded picture stays in memory for the mask's life: every walking
// figure tests one pixel on every frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace orv::app {

class IrregularArea {
 public:
  static constexpr const char* kMaskFile = "res/uitab/uiMainCity/textures/wallArea.png";
  static constexpr int kWalkable = 200;
  static constexpr int kColumnShift = 240;
  static constexpr int kRowBase = 634;
  // The row the entry target of another player's figure is tested on.
  static constexpr int kEntryRow = 490;

  IrregularArea() = default;
  // The mask of the texture (from the texture cache, which the city's
  // loading overlay has filled); a placeholder texture reads as blank.
  explicit IrregularArea(engine::TexturePtr mask);
  // The mask from the texture cache (loading it when needed), with a log
  // line when it is missing.
  static IrregularArea load(const std::string& file = kMaskFile);

  // The pixel's value (0 to 255); 0 outside the picture.
  int pixelValue(int64_t column, int64_t row) const;
  bool walkable(double x, double y) const;
  // The entry target's test: column x + 240 on the entry row.
  bool entryWalkable(int64_t x) const;
  // True when nothing of the mask was loaded.
  bool blank() const { return !mask_ || mask_->image().empty(); }

 private:
  engine::TexturePtr mask_;
};

}  // namespace orv::app
