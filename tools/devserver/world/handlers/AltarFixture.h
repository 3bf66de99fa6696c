#pragma once
// The summoning altar's fixtures.
//
// altardraws.json (optional) holds what each summon draws from:
//   {"coin":    {"heroChance": 40, "heroes": [1, 3], "items": [{"ID": 12001, "Num": 2, "Weight": 30}]},
//    "diamond": {"heroChance": 150, "heroes": [11, 12], "items": [...]},
//    "soul":    {"hero": 12, "heroChance": 60, "items": [...]}}
// Each place of a summon is a hero with `heroChance` per mille (the heroes
// of the pool alike, the soul pool's one hero at most once a summon), else
// an item of the pool by its weight, `Num` of it. The coin pool holds an
// item of goodsprop colour 2 (blue) or better for the ten summon's certain
// blue item; the diamond pool a hero of three stars or more (heroprop
// `Star`) for the ten summon's certain hero. Without the file no summon is
// answered and the soul hero is none.
//
// The enter-game record's AltarIf, as the client reads it: {FirstInTime,
// CoinFreeClNum, CoinLastFreeClT, DmdLastFreeClT, DmdByOneNum, SoulNum}. The
// times are seconds relative to the seeding of a new player's record (0 for
// FirstInTime: that moment; 0 for the last free summons: never); a last free
// coin summon with summons counted stays on the seeding's day.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver::world {

inline constexpr std::size_t kMaxAltarItems = 200, kMaxAltarHeroes = 100;
inline constexpr int64_t kAltarChanceScale = 1000;  // heroChance is per mille

struct AltarItem {
  int64_t id = 0;
  int64_t num = 0;
  int64_t weight = 0;
};

struct AltarPool {
  int64_t heroChance = 0;
  std::vector<int64_t> heroes;  // the soul pool: its one hero
  std::vector<AltarItem> items;
};

struct AltarDraws {
  AltarPool coin, diamond, soul;
  int64_t soulHero() const { return soul.heroes.empty() ? 0 : soul.heroes.front(); }
};

// The fixture read, or none with the fault (without the file name).
std::optional<AltarDraws> readAltarDraws(const nlohmann::json& fixture, std::string& fault);

// "" when the record's AltarIf passes, else the fault.
std::string checkAltarSection(const nlohmann::json& record);

// A new player's AltarIf made absolute at `now`.
void seedAltarIf(nlohmann::json& altar, int64_t now, int zoneHours);

}  // namespace orv::devserver::world
