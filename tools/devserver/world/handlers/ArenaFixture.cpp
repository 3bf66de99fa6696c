/*
 * Checks arena.json from the outside in and turns it into a list of opponents, stopping at the
 * first fault with a text that names the place in the file. The order of the checks matters:
 * values are read and cast only after their range has been tested. ArenaState later indexes the
 * kept records without testing, so a check dropped here would let a missing field through to it.
 */
#include "world/handlers/ArenaFixture.h"

#include <set>

#include "app/common/LuaDefine.h"
#include "app/props/heroprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// The largest whole number up to which a double holds each one exactly.
constexpr int64_t kMaxArenaPlayerId = (int64_t{1} << 53) - 1;
constexpr std::size_t kMaxArenaNickBytes = 48;
constexpr int64_t kMaxArenaPower = int64_t{1} << 40;

// An unknown key is refused, so a misspelt name shows up as a fault. A new field of the record has
// to be added here as well. Hero blocks are not held to such a list.
bool arenaKnownKey(const std::string& k) {
  static const std::set<std::string> kKeys = {"PlayerID", "Nickname", "Lvl",   "Rank", "Score",  "MStar",
                                              "MID",      "VipLvl",   "DefPower", "HTRank", "HTWS", "CurWS",
                                              "TltSklBag", "HeroIf"};
  return kKeys.count(k) != 0;
}

// A missing field, a wrong type and a value out of range give the same text; an empty string means
// the field passes.
std::string arenaFieldFault(const json& rec, const char* key, int64_t lo, int64_t hi, const std::string& what) {
  auto it = rec.find(key);
  if (it == rec.end() || !platform::intValue(*it, lo, hi))
    return what + "." + key + " is no whole number of " + std::to_string(lo) + " to " + std::to_string(hi);
  return "";
}

// `at` throws on a missing key, so the field must have been checked before.
int64_t arenaInt(const json& rec, const char* key) { return platform::intValue(rec.at(key)).value_or(0); }

std::string checkArenaHeroes(const json& heroes, const std::string& what) {
  if (!heroes.is_array() || heroes.empty() || heroes.size() > kMaxArenaDefenders)
    return what + ".HeroIf is no list of 1 to 5 heroes";
  // The sets belong to one defence, so two opponents may use the same hero.
  std::set<int64_t> places, ids;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const json& h = heroes[i];
    const std::string hw = what + ".HeroIf[" + std::to_string(i) + "]";
    if (!h.is_object()) return hw + " is no hero block";
    for (const char* key : {"Lvl", "Color", "Star"})
      if (auto f = arenaFieldFault(h, key, 0, 999, hw); !f.empty()) return f;
    if (auto f = arenaFieldFault(h, "FmtIdx", 1, 9, hw); !f.empty()) return f;
    if (auto f = arenaFieldFault(h, "ID", 1, 999, hw); !f.empty()) return f;
    // The range check above makes the cast to int lossless.
    if (!app::props::heroprop().getProp(static_cast<int>(arenaInt(h, "ID")))) return hw + ".ID is no hero of the client's table";
    if (!places.insert(arenaInt(h, "FmtIdx")).second) return hw + ".FmtIdx is taken";
    if (!ids.insert(arenaInt(h, "ID")).second) return hw + ".ID stands twice";
  }
  return "";
}

std::string checkArenaOpponent(const json& o, const std::string& what) {
  if (!o.is_object()) return what + " is no record";
  for (const auto& [key, value] : o.items()) {
    (void)value;
    if (!arenaKnownKey(key)) return what + " has an unknown key " + key.substr(0, 40);
  }
  struct Range {
    const char* key;
    int64_t lo, hi;
  };
  static const Range kRanges[] = {{"PlayerID", 1, kMaxArenaPlayerId}, {"Lvl", 1, 999},       {"Rank", 1, kMaxArenaRank},
                                  {"Score", 0, kMaxArenaPower},       {"MStar", 0, 15},      {"MID", 1, 999},
                                  {"VipLvl", 0, 15},                  {"DefPower", 0, kMaxArenaPower},
                                  {"HTRank", 1, kMaxArenaRank},       {"HTWS", 0, 100000},   {"CurWS", 0, 100000}};
  for (const Range& r : kRanges)
    if (auto f = arenaFieldFault(o, r.key, r.lo, r.hi, what); !f.empty()) return f;
  auto nick = platform::stringValue(o.value("Nickname", json()));
  if (!nick || nick->empty() || nick->size() > kMaxArenaNickBytes)
    return what + ".Nickname is no text of 1 to 48 bytes";
  // A smaller number is a better place: HTRank 10 with Rank 12 passes, HTRank 12 with Rank 10 does
  // not.
  if (arenaInt(o, "HTRank") > arenaInt(o, "Rank")) return what + ".HTRank is a worse place than its Rank";
  if (arenaInt(o, "CurWS") > arenaInt(o, "HTWS")) return what + ".CurWS is above its HTWS";
  const int64_t id = arenaInt(o, "PlayerID");
  const bool builtIn = id >= app::luaDefine::ARENA_NPC_START_ID && id <= app::luaDefine::ARENA_NPC_END_ID;
  // A built-in opponent at rank 41 must therefore have the id 42.
  if (builtIn && id != arenaInt(o, "Rank") + 1) return what + " is a built-in opponent whose PlayerID is not its Rank + 1";
  // The talents may be left out; sideOf then uses an empty list.
  if (o.contains("TltSklBag") && !o["TltSklBag"].is_array()) return what + ".TltSklBag is no list";
  if (!o.contains("HeroIf")) return what + ".HeroIf is no list of 1 to 5 heroes";
  return checkArenaHeroes(o["HeroIf"], what);
}

}  // namespace

// The pointer leads into `opponents` and is good only while that vector stays unchanged.
const ArenaOpponent* ArenaFixture::byId(int64_t id) const {
  for (const ArenaOpponent& o : opponents)
    if (o.id == id) return &o;
  return nullptr;
}

// Gives other code the same hero rules; faults come back with ".HeroIf" added to `what`.
std::string checkDefenceHeroBlocks(const json& heroes, const std::string& what) {
  return checkArenaHeroes(heroes, what);
}

// On failure `fault` holds the reason and nothing is returned, not even the opponents already
// read. On success `fault` is emptied.
std::optional<ArenaFixture> readArenaFixture(const json& fixture, std::string& fault) {
  if (!fixture.is_object()) {
    fault = "the file is no record";
    return std::nullopt;
  }
  for (const auto& [key, value] : fixture.items()) {
    (void)value;
    if (key != "opponents") {
      fault = "unknown key " + key.substr(0, 40);
      return std::nullopt;
    }
  }
  auto list = fixture.find("opponents");
  if (list == fixture.end() || !list->is_array() || list->empty() || list->size() > kMaxArenaOpponents) {
    fault = "opponents is no list of 1 to 200 records";
    return std::nullopt;
  }
  ArenaFixture out;
  // These run over the whole list, since a single record cannot show that its id or rank is taken
  // by another.
  std::set<int64_t> ids, ranks;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string what = "opponents[" + std::to_string(i) + "]";
    const json& o = (*list)[i];
    fault = checkArenaOpponent(o, what);
    if (!fault.empty()) return std::nullopt;
    const int64_t id = arenaInt(o, "PlayerID"), rank = arenaInt(o, "Rank");
    if (!ids.insert(id).second) {
      fault = what + ".PlayerID is listed twice";
      return std::nullopt;
    }
    if (!ranks.insert(rank).second) {
      fault = what + ".Rank is held twice";
      return std::nullopt;
    }
    // The whole record is copied, because the ladder's entries and the battle side are later built
    // from its fields.
    out.opponents.push_back({id, rank, o});
  }
  fault.clear();
  return out;
}

}  // namespace orv::devserver::world
