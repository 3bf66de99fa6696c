#pragma once
// The router's two special-line hubs: the trial ground and the challenge realm.
#include <nlohmann/json.hpp>

#include "app/UIControl.h"

namespace orv::app {

// The trial ground: [kind or null]; the router has chosen the hub by the kind already.
UIControllerPtr lifeStreamScreen(const nlohmann::json& args);
// The challenge realm; it takes no argument.
UIControllerPtr midSpeInsScreen(const nlohmann::json& args);

}  // namespace orv::app
