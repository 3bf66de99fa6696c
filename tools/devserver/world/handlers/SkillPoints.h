#pragma once
// The player's skill points as the world keeps them: the count, the seconds
// to the next point and the time they were last counted ("Stamp"), under
// PlayerIf.SkillPIf. Reading them first adds the points refilled since (one
// per SkillPRefreshCD up to the maximum, MaxSkillP or the VIP function's
// fixed value once the player's VIP level opens it).
#include <cstdint>
#include <nlohmann/json.hpp>

namespace orv::devserver::world {

class PlayerRecord;

struct SkillPointState {
  int64_t cur = 0;
  int64_t cd = 0;  // 0 at or above the maximum
};

// Refills the points up to `now` and writes them back.
SkillPointState refillSkillPoints(PlayerRecord& p, int64_t now);
// Stores `cur` points counted at `now`: a count that falls below the
// maximum starts a full period when none was running.
SkillPointState storeSkillPoints(PlayerRecord& p, int64_t cur, int64_t now);
// {CurSkillP, RefrCD} of the state.
nlohmann::json skillPointsIf(const SkillPointState& s);

}  // namespace orv::devserver::world
