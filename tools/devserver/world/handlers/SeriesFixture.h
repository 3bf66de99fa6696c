#pragma once
// The peerless and sky arenas (series.json): the player's standing at the
// start, the fixture players who hold the other places, each with three
// defence line-ups, and the sky season's zones.
//
//   {"pace": 1.0,
//    "peer": {"AfterSecs": 120, "PlayerID": 31022, "kind": "peerless"},
//    "peerless": {"record": {"Rank": 21, "HTRank": 12, "HTWS": 3, "CurWS": 1,
//                            "AlCoin": 1500, "AlScore": 260, "LeftChlgN": 5},
//                 "opponents": [{"PlayerID": 31001, "Nickname": "...", "Lvl": 71, "MID": 1,
//                                "VipLvl": 0, "Rank": 1, "CurWS": 0, "AlScore": 880,
//                                "SelTltSkls": [{"ID": 4, "Lvl": 1}], "DefPower": [a, b, c],
//                                "HeroFmt": [[hero blocks], [hero blocks], [hero blocks]]}]},
//    "sky": {"joined": true, "TotalPNum": 321, "record": {... "SkyScore", "SkyCoin" ...},
//            "zones": [{"ZoneID": 3, "ZoneName": "...", "Score": 5400}],
//            "opponents": [{... "ZoneID": 3, "SkyScore": 3170 instead of AlScore}]}}
//
// `pace` stretches the series' time on the server (a test cuts it); `peer`
// (absent: none) starts a series against the player's defence that long
// after each entry. Every hero is a row of the client's hero table at a
// place of its own in its line-up.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver::world {

inline constexpr std::size_t kMaxSeriesPlayers = 200;
inline constexpr std::size_t kMaxSeriesZones = 16;
inline constexpr int kSeriesLineups = 3;

enum class SeriesKind { Peerless, Sky };

struct SeriesPlayer {
  int64_t id = 0;
  std::string nickname;
  int64_t lvl = 0, mid = 0, vip = 0, rank = 0, curWS = 0;
  int64_t score = 0;   // AlScore or SkyScore
  int64_t zoneId = 0;  // sky only
  nlohmann::json selTltSkls = nlohmann::json::array();
  std::array<int64_t, kSeriesLineups> defPower{};
  std::array<nlohmann::json, kSeriesLineups> lineups;  // hero blocks
};

struct SeriesZone {
  int64_t id = 0;
  std::string name;
  int64_t score = 0;
};

struct SeriesStart {
  int64_t rank = 0, htRank = 0, htws = 0, curWS = 0;
  int64_t coin = 0, score = 0, leftChlgN = 0;
};

struct SeriesArenaFixture {
  SeriesStart start;
  std::vector<SeriesPlayer> players;  // as the file lists them
  bool joined = true;                 // sky
  int64_t totalPlayers = 0;           // sky
  std::vector<SeriesZone> zones;      // sky

  const SeriesPlayer* byId(int64_t id) const;
};

struct SeriesPeer {
  double afterSecs = 0;
  int64_t playerId = 0;
  SeriesKind kind = SeriesKind::Peerless;
};

struct SeriesFixture {
  double pace = 1;
  std::optional<SeriesPeer> peer;
  SeriesArenaFixture peerless, sky;

  const SeriesArenaFixture& of(SeriesKind k) const { return k == SeriesKind::Sky ? sky : peerless; }
};

// The fixture read, or none with the fault (without the file name).
std::optional<SeriesFixture> readSeriesFixture(const nlohmann::json& fixture, std::string& fault);

}  // namespace orv::devserver::world
