#pragma once
// The parameters of the kit's stretchable (nine-slice) pictures and buttons.
// The stretchable centre starts `x` from the left and `y` from the top of
// the picture and is (picture width - 2x) by (picture height - 2y); the
// borders keep their size whatever size the widget is given.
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
inline engine::ui::CapInsets nineSliceCentre(engine::Size picture, float x, float y) {
  float w = picture.width - 2 * x, h = picture.height - 2 * y;
  return engine::Rect(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
}

}  // namespace orv::app
