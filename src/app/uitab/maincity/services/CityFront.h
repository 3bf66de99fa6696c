#pragma once
// Whether the player looks at a screen itself (the main city, the free-duel
// hall): its layer is the active one and the top screen layer, no screen but
// it and its own bars stands on that layer, no loading overlay runs, nothing that takes touches lies over the
// layer on the scene (a dialog, a prompt, the spinner, a guide's mask, the
// short block after a screen closed), no kit pop-up stands on the city's
// layer, and no finger is on the screen. Whatever the city shows unasked
// (an invitation) waits for this, so that it never covers another screen
// and never takes a touch the player began on something else.
#include "app/UIControl.h"

namespace orv::app {

bool screenInFront(const UIControl& screen);

}  // namespace orv::app
