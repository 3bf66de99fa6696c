#pragma once
// A defence team as the client's battle and panels read it, shared by the
// families that set another player's team against the player (the arena,
// the peerless and sky arenas, the climb tower's adventurer area).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// The battle side {PlayerID, Nickname, TltSklBag, HeroIf [hero blocks with FmtIdx]}.
nlohmann::json defenceSide(int64_t playerId, const nlohmann::json& nickname, const nlohmann::json& talents,
                           const nlohmann::json& heroes);
// The own heroes a saved line-up of that type places, as hero blocks at
// their slots (FmtIdx 1 to 9); nothing when the record saved none of that
// type. A hired hero is left out (this world keeps no union's heroes), with
// a log line.
std::optional<nlohmann::json> savedLineUp(const PlayerRecord& p, int type);
// Keeps `slots` ([{HeroID, HirePID}] by grid place) as the record's saved
// line-up of that type, in the enter-game form {FmtNum, FmtIf [{FmtType, HeroIf}]}.
void keepLineUp(PlayerRecord& p, int type, nlohmann::json slots);
// The line-up as the panels list it: {Num, HeroLst [{HeroID, Lvl, Color, Star}]} by FmtIdx.
nlohmann::json defenceHeroFmt(const nlohmann::json& heroes);

}  // namespace orv::devserver::world
