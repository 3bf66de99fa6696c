#pragma once
// A caption centred on the widget it names (a tab, a button drawn from a
// picture) that keeps to the widget's face: a longer text, as a translation
// often is, is drawn smaller rather than over the edges.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app::MyLabel {

inline void centreOn(engine::ui::Text& label, const engine::Node& host) {
  const engine::Size s = host.getContentSize();
  label.setPosition(s.width / 2, s.height / 2);
  const float margin = engine::ui::Button::kTitleMargin;
  if (s.width > 2 * margin) label.setFitWidth(s.width - 2 * margin);
}

}  // namespace orv::app::MyLabel
