#pragma once
// Small widget helpers the quiz panel's two views share.
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app::activityUi {

// The widget of that name under `root`; a layout file that lacks it gets an
// empty stand-in (logged), so that the view still builds.
engine::ui::Widget* quizPart(engine::ui::Widget* root, std::string_view name);
// Sets a label's text and colour.
void setQuizLabel(engine::ui::Text& label, const std::string& text, engine::Color3B color);

}  // namespace orv::app::activityUi
