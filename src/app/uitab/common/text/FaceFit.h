#pragma once
// A caption a screen lays over a control by hand (a tab, a radio button)
// stays on the control's face as a button's own title does: a longer one
// (a translation) is drawn smaller instead of over the face's edges.
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

inline void fitToFace(engine::ui::Text& caption, const engine::Node& face) {
  const float w = face.getContentSize().width - 2 * engine::ui::Button::kTitleMargin;
  caption.setFitWidth(std::max(1.0f, w));
}

}  // namespace orv::app
