#pragma once
// The kit's shared state: the busy spinner, the open error prompts, the
// darkening stack of dialog layers and the floating notice bars. One reset
// clears them all (tests, and the return to the login screen).
namespace orv::app {

void resetUiKitState();

}  // namespace orv::app
