#pragma once
// The friends fixture (friends.json): the world's scripted players and what
// a new player's friend list starts from.
//
//   {"players": [{"PlayerID": 900201, "Nickname": "Bramble", "MID": 10036,
//                 "Lvl": 32, "VipLvl": 3, "Score": 1450, "Rank": 57,
//                 "UnionNi": "...", "DefPower": 18250, "HeroNum": 14,
//                 "OnlineFlag": 1, "HeroLst": [{"HeroID", "Lvl", "Star", "Color"}],
//                 "answer": "accept" | "refuse"}, ...],
//    "friends": [{"PlayerID": 900201, "GiveVit": true}, ...],
//    "requests": [900210, ...],
//    "recommendations": [900220, ...],
//    "arenaOpponent": 4,
//    "cityPlayers": [900301, ...], "cityBench": [900304, ...]}
//
// Every id that "friends", "requests", "recommendations", "arenaOpponent",
// "cityPlayers" (the city wall's players) and "cityBench" (those waiting to
// come in) name is one of "players", and no id is in both city lists; a
// player with an "answer" answers a friend request at once; the arena
// opponent's id lies in the built-in opponents' band.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxFixturePlayers = 200;

// "" when the fixture passes, else the fault (without the file name).
std::string checkFriendsFixture(const nlohmann::json& fixture);

}  // namespace orv::devserver
