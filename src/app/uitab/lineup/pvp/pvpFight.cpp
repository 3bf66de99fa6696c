#include "app/uitab/lineup/pvp/pvpFight.h"

#include <nlohmann/json.hpp>

namespace orv::app {

std::optional<PvpOpponentIf> pvpFight::readOpponent(const nlohmann::json&) { return std::nullopt; }
bool pvpFight::isHost() const { return false; }
FreePkTarget pvpFight::loadingTarget() const { return {}; }

}  // namespace orv::app
