#pragma once
// The attributes of a text run and of an inline picture in the rich-text
// lines.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app {

struct RunAttr {
  std::optional<std::string> id;  // name of the run, to reach it later
  std::optional<engine::Color3B> color;  // black when absent
  std::optional<float> fontSize;         // FONT_SIZE_2 when absent
  bool outline = false;    // default outline (black, 1 point)
  bool shadow = false;     // default shadow (black, 2 points)
  bool underline = false;  // underlined pieces (paragraph only)
  std::optional<std::string> align;     // "left": anchored at its top-left corner (value lines only)
  std::optional<std::string> fontName;  // kept with the run; drawing always uses the build's font
};

struct ImageAttr {
  std::optional<std::string> id;
  std::string path;
  std::optional<float> scale;  // when absent, the shorter side is fitted to the font size
};

}  // namespace orv::app
