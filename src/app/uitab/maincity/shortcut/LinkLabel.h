#pragma once
// The shortcuts' link text: a label with an underline in its own colour,
// anchored at its bottom left, whose underline follows the text's width.
#include <memory>
#include <string>

#include "engine/ui/Text.h"

namespace orv::app::linkLabel {

inline constexpr const char* kUnderlineName = "underline";
inline constexpr float kUnderlineThickness = 1.5f;

std::shared_ptr<engine::ui::Text> create(float size, engine::Color3B color);
// New text and colour; the underline is resized and recoloured with them.
void set(engine::ui::Text& label, const std::string& text, engine::Color3B color);

}  // namespace orv::app::linkLabel
