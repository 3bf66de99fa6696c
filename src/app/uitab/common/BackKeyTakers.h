#pragma once
// The device's back key for a dialog that owns it while it is open: the
// newest taker whose node still lives gets the key, and the application's
// own answer (the exit confirmation) comes only when none does. A taker
// goes with its node, so no deferred key reaches a dialog that has gone.
#include <functional>
#include <memory>

#include "engine/core/Node.h"

namespace orv::app {

// `node` takes the back key while it lives: `onBack` runs on a press.
void takeBackKey(const std::shared_ptr<engine::Node>& node, std::function<void()> onBack);
// Hands a press to the newest live taker; false when none took it.
bool offerBackKey();
// Forgets every taker (the kit's reset).
void clearBackKeyTakers();

}  // namespace orv::app
