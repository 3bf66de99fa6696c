#pragma once
// The kit's shared state: the busy spinner, the open error prompts and the
// darkening stack of dialog layers. One reset clears all three (tests, and
// the return to the login screen).
namespace orv::app {

void resetUiKitState();

}  // namespace orv::app
