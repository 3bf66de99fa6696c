#pragma once
// What one player's record says of another, for the families that ask it
// across players: the blacklist (Chat.cpp) and the friends (Friends.cpp).
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

class World;

// Whether `owner` keeps `other` on his blacklist.
bool onBlacklist(const PlayerRecord& owner, int64_t other);
// Whether `other` is one of `owner`'s friends.
bool isFriendOf(const PlayerRecord& owner, int64_t other);
// The base player block of a player of the world as the social screens read
// it: {PlayerID, MID, Nickname, Lvl, VipLvl, Score, Rank}, from the world's
// directory (nothing when the world has no such player).
nlohmann::json directoryBlock(const World& world, int64_t playerId);

}  // namespace orv::devserver::world
