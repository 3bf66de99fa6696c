#pragma once
// The public profiles of the world's players, as msgid_P_GET_PLAYER_ACK
// carries them: {SkySRank?, PlayerIf {BaseIf {PlayerID, MID, Lvl, VipLvl,
// Nickname, UnionNi, Rank, Score, SelTltSkls}, DefPower, HeroFmt {HeroLst}}}.
// Every source of players is looked up here, so a further fixture of
// players adds itself in one place; a scripted player only some list showed
// (ShownPlayers) answers with the figures it showed.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace orv::devserver::world {

class World;
class PlayerRecord;
struct PlayerSummary;

// The profile of the player, or nothing when the world knows no such player.
std::optional<nlohmann::json> publicProfile(World& world, int64_t playerId);
// The profile of a player of the world: his directory summary, and his
// arena place and defence from his record (none: not in memory, and shown
// without them).
nlohmann::json worldPlayerProfile(std::string_view language, const PlayerSummary& s, const PlayerRecord* record);

}  // namespace orv::devserver::world
