#pragma once
// The label parameters the result screens make their texts with.
#include <optional>
#include <string>

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

inline LabelParams settleLabelParams(std::string text, float size,
                                     std::optional<engine::Color3B> color = std::nullopt) {
  LabelParams p;
  p.text = std::move(text);
  p.size = size;
  p.color = color;
  return p;
}

}  // namespace orv::app
