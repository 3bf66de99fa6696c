#pragma once
// A layout's own words in the player's language. Layouts are authored with
// their Chinese texts; a screen that leaves some of them as they are calls
// this once on the loaded tree, and every label and button title that the
// text table knows is replaced by its entry (the rest stay as they are, so a
// second call changes nothing).
#include "engine/core/Node.h"

namespace orv::app {

void lookUpLayoutTexts(engine::Node& root);

}  // namespace orv::app
