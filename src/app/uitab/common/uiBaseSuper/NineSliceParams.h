#pragma once
// The parameters of the kit's stretchable (nine-slice) pictures and buttons.
// The stretchable centre starts `x` from the left and `y` from the top of
// the picture and is (picture width - 2x) by (picture height - 2y); the
// borders keep their size whatever size the widget is given.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/UiTypes.h"

namespace orv::app {

struct NineSliceParams {
  std::string path;  // the picture (image views)
  std::string normal, pressed, disabled;  // the pictures (buttons); only normal is required
  std::optional<float> x, y;  // border widths: 1 for pictures, 5 for buttons
  std::optional<float> width, height;  // the widget's size: 5 by 5
};

// The kit's plain button skin (btn_1 / btn_2) at a widget size.
inline NineSliceParams plainButtonSkin(float width, float height) {
  NineSliceParams p;
  p.normal = "res/common/texture/button/btn_1.png";
  p.pressed = "res/common/texture/button/btn_2.png";
  p.width = width;
  p.height = height;
  return p;
}

// The centre rectangle of a picture of `picture` size with borders x and y.
// A border takes at most half the picture, less a pixel: a wider one (the
// borders of a larger plate given to a small picture) would cut into the
// far border, and the plate's edges would show pieces of its middle.
inline engine::ui::CapInsets nineSliceCentre(engine::Size picture, float x, float y) {
  if (picture.width > 2) x = std::min(x, (picture.width - 2) / 2);
  if (picture.height > 2) y = std::min(y, (picture.height - 2) / 2);
  float w = picture.width - 2 * x, h = picture.height - 2 * y;
  return engine::Rect(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
}

}  // namespace orv::app
