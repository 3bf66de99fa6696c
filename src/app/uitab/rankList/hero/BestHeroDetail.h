#pragma once
// The read-only detail of another player's best hero, opened from a row of
// the best-hero board: the request names the owner and the hero; the reply
// (its HeroIf, a full hero record) opens the hero detail screen above the
// leaderboard in read-only mode, without growth controls or break-down.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "app/UIControl.h"

namespace orv::app {

// Registers the reply under `uiC` (replacing the handler of an earlier tap;
// it ends with the screen) and sends the request. Nothing without a screen.
void requestBestHeroDetail(const std::shared_ptr<UIControl>& uiC, int64_t playerId, int64_t heroId);

// The detail screen of a reply; none (logged) when the reply is refused or
// its hero record does not read.
UIControlPtr openBestHeroDetail(const nlohmann::json& reply);

}  // namespace orv::app
