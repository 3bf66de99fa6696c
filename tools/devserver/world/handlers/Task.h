#pragma once
// What the task family offers the day change (Base.cpp): the new day's task
// section, when the control path asked for one.
#include <nlohmann/json.hpp>
#include <optional>

#include "world/PlayerRecord.h"
#include "world/ServerClock.h"

namespace orv::devserver::world {

// When the player's next cross-day answer was set to carry new tasks: the
// daily tasks started afresh in the record (in progress at progress 0 where
// the player's level reaches them), liveness 0 and no box claimed; the
// section to answer, once. Nothing otherwise.
std::optional<nlohmann::json> takeNewDayTasks(PlayerRecord& p, const ServerClock& clock);

}  // namespace orv::devserver::world
