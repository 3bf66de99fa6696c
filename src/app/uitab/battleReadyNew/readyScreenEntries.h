#pragma once
// The router's pre-battle screens beyond the campaign's: each reads its
// arguments and opens nothing (logged) when they name no such stage.
#include <nlohmann/json.hpp>

#include "app/UIControl.h"

namespace orv::app {

// [stage id, sub-id, discoverer]: the invasion comes from EvilM.
UIControllerPtr evilBattleReadyScreen(const nlohmann::json& args);
// [line, level] of a special instance.
UIControllerPtr speInsBattleReadyScreen(const nlohmann::json& args);
// [chapter, instance]: the instance's record and status come from UnionM.
UIControllerPtr unionInsBattleReadyScreen(const nlohmann::json& args);

}  // namespace orv::app
