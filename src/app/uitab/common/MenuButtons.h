#pragma once
// Buttons that route through the bus: a tap on a button named in the
// router's button table posts "menu" with the button's name.
#include "engine/ui/Widget.h"

namespace orv::app {

// Binds every button under `root` (itself included) whose name is in the
// button table; returns how many were bound. Layout copies carry no
// handlers, so screens bind on every entry.
int bindMenuButtons(engine::ui::Widget& root);

}  // namespace orv::app
