#pragma once
// What the tower's button factories take: images, an optional nine-slice
// rectangle, a size (the image's own when absent), a title and the name the
// click is dispatched by.
#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace orv::app {

struct TowerButtonParams {
  std::optional<std::string> textureNormal;
  std::optional<std::string> texturePressed;
  bool setScale9Enabled = false;
  std::optional<engine::ui::CapInsets> setCapInsets;
  std::optional<float> width, height;
  std::optional<std::string> title;
  std::string name;
};

}  // namespace orv::app
