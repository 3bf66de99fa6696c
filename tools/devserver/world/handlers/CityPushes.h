#pragma once
// The invitations the city pushes handed out, as the invitation's answer
// reads them: kept in the server's notes on the invited player, so that an
// answer names an inviter who really invited.
#include <cstdint>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// Notes an invitation from `inviter` (the newest few are kept).
void noteCityInvitation(PlayerRecord& invited, int64_t inviter);
// Takes back one invitation from `inviter`: false when there is none.
bool takeCityInvitation(PlayerRecord& invited, int64_t inviter);

}  // namespace orv::devserver::world
