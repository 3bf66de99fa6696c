#pragma once
// The label parameters and opaque colours the awakening screen's parts share.
#include <string>
#include <utility>

#include "app/uitab/common/text/MyLabel.h"
#include "engine/core/Geometry.h"

namespace orv::app::awaken {

inline LabelParams labelOf(std::string text, float size) {
  LabelParams p;
  p.text = std::move(text);
  p.size = size;
  return p;
}

inline engine::Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

// The text of an absent label.
inline const std::string& noText() {
  static const std::string empty;
  return empty;
}

}  // namespace orv::app::awaken
