#pragma once
// The invitations the city pushes handed out, as the invitation's answer
// reads them: kept in the server's notes on the invited player, so that an
// answer names an inviter who really invited.
#include <cstdint>
#include <optional>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// Notes an invitation from `inviter` (the newest few are kept).
void noteCityInvitation(PlayerRecord& invited, int64_t inviter);
// Takes back one invitation from `inviter`: false when there is none.
bool takeCityInvitation(PlayerRecord& invited, int64_t inviter);
// The newest invitation the player received, of the city pushes or of a
// free-duel player (the hall answers without naming the inviter).
void noteLastInviter(PlayerRecord& invited, int64_t inviter);
std::optional<int64_t> lastInviter(const PlayerRecord& invited);

}  // namespace orv::devserver::world
