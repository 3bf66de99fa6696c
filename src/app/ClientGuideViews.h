#pragma once
// The tutorial engine as the client runs it: its step layers, and its
// questions to the screens (the current screen's class, the main city's
// scrolling, the battle screen's prompt) answered by the screens.
#include <memory>

#include "app/guide/GuideM.h"

namespace orv::app {

std::unique_ptr<Guide> makeClientGuide();

}  // namespace orv::app
