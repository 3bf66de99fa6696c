#pragma once
// The other players the game server puts on the city wall
// (msgid_P_GET_CITY_PLAYERIF_ACK {ErrCode, PlayerIf [{PlayerID, Nickname,
// MID, Lvl, MStar}]}), read through the checked readers. An entry that is
// no record, lacks a usable PlayerID, has MID 0 (no figure) or a MID out of
// range, repeats an id already read, or is the player's own, is skipped;
// only the first 100 entries are read. Every skip is named in one log line.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace orv::app {

struct CityPlayer {
  int64_t PlayerID = 0;
  std::string Nickname;
  int MID = 0;
  int Lvl = 0;
  int MStar = 0;
  bool operator==(const CityPlayer&) const = default;
};

inline constexpr std::size_t kMaxCityPlayers = 100;
inline constexpr std::size_t kMaxCityNicknameBytes = 96;
inline constexpr int kMaxCityStar = 10;

// The entries of the reply in order; `ownId` is the player's own id.
std::vector<CityPlayer> readCityPlayers(const nlohmann::json& reply, int64_t ownId);

}  // namespace orv::app
