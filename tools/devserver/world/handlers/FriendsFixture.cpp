/*
 * Checks a parsed friends fixture and returns the first fault as text, or an empty string when it
 * passes. The top-level check runs first over the players, gathering their ids into one set while
 * it checks each record. The friends, the plain id lists and the arena opponent are then looked up
 * in that set, so the players must be checked before them. The fixture is only read, and checking
 * stops at the first fault.
 */
#include "world/handlers/FriendsFixture.h"

#include <set>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

// 9007199254740991, the last whole number up to which a double holds each one exactly; 2^53 + 1
// would already round to 2^53.
constexpr int64_t kMaxId = (int64_t{1} << 53) - 1;

// Adds the player's id to `ids` as a side effect, which is how the later lists know whom they may
// name.
std::string checkPlayer(const json& p, std::set<int64_t>& ids) {
  if (!p.is_object()) return "a player is not a record";
  static const std::set<std::string> kKeys = {"PlayerID", "Nickname", "MID",        "Lvl",     "VipLvl",
                                              "Score",    "Rank",     "UnionNi",    "DefPower", "HeroNum",
                                              "OnlineFlag", "HeroLst", "SelTltSkls", "answer"};
  // Turning down unknown keys catches a misspelt optional one: "Answer" for "answer" would
  // otherwise pass and simply be ignored.
  for (const auto& [k, v] : p.items()) {
    (void)v;
    if (!kKeys.count(k)) return "unknown key \"" + k + "\" in a player";
  }
  // A missing key is read as null, so absence and a wrong value end in the same message.
  auto id = platform::intValue(p.value("PlayerID", json()), 1, kMaxId);
  if (!id) return "a player without a PlayerID of 1 to 2^53 - 1";
  const std::string who = "player " + std::to_string(*id);
  if (!ids.insert(*id).second) return who + " is listed twice";
  auto name = platform::stringValue(p.value("Nickname", json()));
  // The size counts bytes, so a name in multi-byte UTF-8 characters reaches the limit with fewer
  // than 64 of them.
  if (!name || name->empty() || name->size() > 64) return who + ": Nickname must be a text of 1 to 64 bytes";
  struct Range {
    const char* key;
    int64_t lo, hi;
  };
  for (const Range& r : {Range{"MID", 1, kMaxId}, Range{"Lvl", 1, 1000}, Range{"VipLvl", 0, 15}, Range{"Score", 0, kMaxId},
                         Range{"Rank", 0, kMaxId}, Range{"DefPower", 0, kMaxId}, Range{"HeroNum", 0, 10000},
                         Range{"OnlineFlag", app::luaDefine::FRIEND_ONLINE_FLAG, app::luaDefine::FRIEND_OFFLINE_FLAG}})
    if (!platform::intValue(p.value(r.key, json()), r.lo, r.hi))
      return who + ": " + r.key + " must be a whole number from " + std::to_string(r.lo) + " to " + std::to_string(r.hi);
  if (p.contains("UnionNi")) {
    auto u = platform::stringValue(p["UnionNi"]);
    if (!u || u->size() > 64) return who + ": UnionNi must be a text of at most 64 bytes";
  }
  // Unlike UnionNi, this key is required: a missing one becomes null, which is not an array. An
  // empty list passes.
  const json heroes = p.value("HeroLst", json());
  if (!heroes.is_array() || heroes.size() > 10) return who + ": HeroLst must be a list of at most 10 heroes";
  for (const auto& h : heroes) {
    if (!h.is_object()) return who + ": a hero of HeroLst is not a record";
    // Zero is allowed, and a value above 1000000 gets the same message as a missing one. Other
    // keys of a hero are not looked at.
    for (const char* k : {"HeroID", "Lvl", "Star", "Color"})
      if (!platform::intValue(h.value(k, json()), 0, 1000000)) return who + ": a hero of HeroLst lacks a whole " + k;
  }
  // Only the list's shape and length are checked here, not its entries.
  if (p.contains("SelTltSkls") && (!p["SelTltSkls"].is_array() || p["SelTltSkls"].size() > 10))
    return who + ": SelTltSkls must be a list of at most 10 talents";
  if (p.contains("answer")) {
    auto a = platform::stringValue(p["answer"]);
    if (!a || (*a != "accept" && *a != "refuse")) return who + ": answer must be \"accept\" or \"refuse\"";
  }
  return "";
}

// An absent list passes. An entry that is no whole number is reported like an id that no player
// has.
std::string checkIds(const json& fixture, const char* key, const std::set<int64_t>& ids) {
  if (!fixture.contains(key)) return "";
  const json& list = fixture[key];
  if (!list.is_array() || list.size() > kMaxFixturePlayers) return std::string(key) + " must be a list of player ids";
  std::set<int64_t> seen;
  for (const auto& e : list) {
    auto id = platform::intValue(e, 1, kMaxId);
    if (!id || !ids.count(*id)) return std::string(key) + " names a player that \"players\" lacks";
    if (!seen.insert(*id).second) return std::string(key) + " names a player twice";
  }
  return "";
}

}  // namespace

std::string checkFriendsFixture(const json& fixture) {
  if (!fixture.is_object()) return "the file must hold a record";
  for (const auto& [k, v] : fixture.items()) {
    (void)v;
    if (k != "players" && k != "friends" && k != "requests" && k != "recommendations" && k != "arenaOpponent" &&
        k != "cityPlayers" && k != "cityBench")
      return "unknown key \"" + k + "\"";
  }
  // Without "players" the id set stays empty, so `{}` passes but a list naming even one id fails.
  const json players = fixture.value("players", json::array());
  if (!players.is_array() || players.size() > kMaxFixturePlayers) return "players must be a list of at most 200 players";
  std::set<int64_t> ids;
  for (const auto& p : players)
    if (auto why = checkPlayer(p, ids); !why.empty()) return why;
  // Friends are records rather than bare ids, so checkIds cannot take them; the lookup and
  // duplicate rules are repeated here.
  if (fixture.contains("friends")) {
    const json& f = fixture["friends"];
    if (!f.is_array() || f.size() > kMaxFixturePlayers) return "friends must be a list";
    std::set<int64_t> seen;
    for (const auto& e : f) {
      if (!e.is_object()) return "a friend is not a record";
      auto id = platform::intValue(e.value("PlayerID", json()), 1, kMaxId);
      if (!id || !ids.count(*id)) return "friends names a player that \"players\" lacks";
      if (!seen.insert(*id).second) return "friends names a player twice";
      if (e.contains("GiveVit") && !e["GiveVit"].is_boolean()) return "GiveVit of a friend must be true or false";
    }
  }
  // This also proves both city lists to be arrays of at most 200 ids before they are compared pair
  // by pair, at most 40,000 comparisons.
  for (const char* key : {"requests", "recommendations", "cityPlayers", "cityBench"})
    if (auto why = checkIds(fixture, key, ids); !why.empty()) return why;
  // A city player is on the wall or waits on the bench, never both.
  if (fixture.contains("cityPlayers") && fixture.contains("cityBench"))
    for (const auto& a : fixture["cityPlayers"])
      for (const auto& b : fixture["cityBench"])
        if (a == b) return "cityPlayers and cityBench both name player " + a.dump();
  // The opponent has to satisfy both rules: an id inside the band still fails unless "players"
  // lists it.
  if (fixture.contains("arenaOpponent")) {
    auto id = platform::intValue(fixture["arenaOpponent"], app::luaDefine::ARENA_NPC_START_ID, app::luaDefine::ARENA_NPC_END_ID);
    if (!id || !ids.count(*id)) return "arenaOpponent must name a player of \"players\" in the built-in opponents' band";
  }
  return "";
}

}  // namespace orv::devserver
