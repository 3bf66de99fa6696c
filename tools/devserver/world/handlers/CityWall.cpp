// The city wall: the other players whose figures walk in a player's main
// city. The friends fixture names them ("cityPlayers") and the players
// waiting to come in ("cityBench"); each player's own set is kept in the
// server's notes on the player, so a refresh (Type 1) swaps one figure, the
// next of the bench coming in and the leaving one going to the bench's end,
// and a new entry (Type 0) shows the set as it stands. Without the fixture
// the wall is empty.
#include <string>
#include <vector>

#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr const char* kCityWallNotes = "CityWall";
constexpr int64_t kCityWallMaxId = (int64_t{1} << 53) - 1;

const json* cityScriptedPlayer(const json& fixture, int64_t id) {
  const auto players = fixture.find("players");
  if (players == fixture.end() || !players->is_array()) return nullptr;
  for (const json& p : *players)
    if (p.value("PlayerID", int64_t{0}) == id) return &p;
  return nullptr;
}

std::vector<int64_t> cityIds(const json& list) {
  std::vector<int64_t> out;
  if (list.is_array())
    for (const json& e : list)
      if (e.is_number_integer()) out.push_back(e.get<int64_t>());
  return out;
}

// The figure of a scripted player: its avatar and the star of the hero of
// that id among its heroes (0 when it has none).
json cityEntryOf(const json& p) {
  const int64_t mid = p.value("MID", int64_t{0});
  int64_t star = 0;
  for (const json& h : p.value("HeroLst", json::array()))
    if (h.value("HeroID", int64_t{0}) == mid) star = h.value("Star", int64_t{0});
  return {{"PlayerID", p["PlayerID"]}, {"Nickname", p["Nickname"]}, {"MID", mid}, {"Lvl", p["Lvl"]}, {"MStar", star}};
}

// {PlayerID, Type}: Type 0 the set as it stands, 1 with one figure swapped.
void cityPlayers(Exchange& ex) {
  auto who = ex.whole("PlayerID", 0, kCityWallMaxId);
  auto type = ex.whole("Type", 0, 1);
  if (!who || !type) return;
  const json* fixture = ex.world().fixture("friends");
  if (!fixture) {
    ex.reply({{"PlayerIf", json::array()}});
    return;
  }
  const json& notes = ex.player().meta();
  std::vector<int64_t> shown, bench;
  if (auto it = notes.find(kCityWallNotes); it != notes.end() && it->is_object()) {
    shown = cityIds(it->value("shown", json()));
    bench = cityIds(it->value("bench", json()));
  } else {
    shown = cityIds(fixture->value("cityPlayers", json()));
    bench = cityIds(fixture->value("cityBench", json()));
  }
  if (*type == 1 && !shown.empty() && !bench.empty()) {
    const int64_t swaps = notes.contains(kCityWallNotes) ? notes[kCityWallNotes].value("swaps", int64_t{0}) : 0;
    const std::size_t slot = static_cast<std::size_t>(swaps) % shown.size();
    const int64_t leaving = shown[slot];
    shown[slot] = bench.front();
    bench.erase(bench.begin());
    bench.push_back(leaving);
    ex.player().editMeta()[kCityWallNotes] = {{"shown", shown}, {"bench", bench}, {"swaps", swaps + 1}};
  }
  json list = json::array();
  for (int64_t id : shown)
    if (const json* p = cityScriptedPlayer(*fixture, id)) list.push_back(cityEntryOf(*p));
  ex.reply({{"PlayerIf", std::move(list)}});
}

}  // namespace

void addCityWallHandlers(World& world) { world.on("msgid_P_GET_CITY_PLAYERIF_REQ", cityPlayers); }

}  // namespace orv::devserver::world
