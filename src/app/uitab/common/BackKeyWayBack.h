#pragma once
// The device's back key where no dialog owns it: it presses the way back a
// player would tap on what is on top, through that control's own handling
// of a tap, so that the key and the tap never differ. A way back is the
// kit's back arrow, or a button named or drawn as close, back, cancel or
// return, or a battle's pause and resume (the key pauses a battle and
// leaves its pause menu). Only what a finger could reach counts: the search
// stops at the first shown control that swallows touches over the whole
// screen (a full-screen window or a pop-up's veil), so a control under an
// open pop-up is never pressed.
#include "engine/core/Node.h"

namespace orv::app {

// Presses the topmost way back in `scene`; false when none is reachable
// (the main city, a pop-up without one), and nothing is then pressed.
bool pressWayBack(engine::Node& scene);

}  // namespace orv::app
