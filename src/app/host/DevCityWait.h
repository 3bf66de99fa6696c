#pragma once
// The tester's start-up actions (a tester's client, ORVANE_DEV_TOOLS) wait for the
// player to have entered the main city: a poll on the global scheduler
// every `pollSeconds` runs `action` once with the main city's wrapper, whose
// layer is there, and then stops.
#include <functional>

#include "app/UIControl.h"

namespace orv::app {

void whenInMainCity(double pollSeconds, std::function<void(const UIControlPtr& city)> action);

}  // namespace orv::app
