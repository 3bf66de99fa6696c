#pragma once
// The steps the arena screen and the hall's arena panel take alike: reading
// the defence line-up with its power, finding the opponent a card named,
// and starting the challenge against it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/models/arena/challenger.h"

namespace orv::app {

struct ArenaDefence {
  // The line-up's heroes in slot order, empty places left out.
  std::vector<SlotRecord> slots;
  // The player's own heroes' powers, each as shown, summed (others' not counted).
  int64_t power = 0;
};

// The arena defence line-up as the player has saved it.
ArenaDefence arenaDefence();

// The offered opponent an ARENA_CHALLENGER payload {id, rank} names (rank
// optional); none, logged under `who`, for a payload without an id or an
// opponent no longer offered.
std::optional<challenger> offeredChallenger(const nlohmann::json* payload, const char* who);

// The payload a card posts with ARENA_CHALLENGER for its opponent.
nlohmann::json challengerPayload(const challenger& c);

// Records the challenge in the arena model, keeps the opponent's side for
// the loading and lays the arena's loading layer (which asks for the
// battle) over `screen`.
void startArenaChallenge(const challenger& c, const std::shared_ptr<UIControl>& screen);

}  // namespace orv::app
