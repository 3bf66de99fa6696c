/*
 * Turns the tower's two parsed JSON fixtures into checked values, stopping at the first fault and
 * describing it in words through `fault`. readTowerFixture refuses unknown top keys, then sends
 * "offers" and "portals" through the shared walk readPerAccount, each with its own reader for a
 * floor's value. The two lookups later answer from the maps this fills. Defence teams pass a
 * field-by-field check and are handed on as the JSON they came in. towerPool is the common ground:
 * the handlers deal from it and the readers accept no code outside it.
 */
#include "world/handlers/TowerFixture.h"

#include <algorithm>
#include <set>

#include "platform/JsonFields.h"
#include "world/handlers/ArenaFixture.h"
#include "world/handlers/TowerState.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxTowerNickBytes = 48;
// 2^53 - 1: up to here a double holds every whole number exactly, so an id survives a reader that
// keeps numbers as doubles.
constexpr int64_t kMaxTowerPlayerId = (int64_t{1} << 53) - 1;

bool inPool(int64_t floor, int64_t code) {
  const std::vector<int64_t>& pool = towerPool(floor);
  return std::find(pool.begin(), pool.end(), code) != pool.end();
}

// "3" -> 3 for a floor of the tower.
std::optional<int64_t> towerFloorKey(const std::string& key) {
  // With at most two characters, all digits, stoll below can neither throw nor meet a sign or a
  // space. "03" is read as 3, while "0" and "16" get through here and fail the range test.
  if (key.empty() || key.size() > 2 ||
      !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int64_t f = std::stoll(key);
  if (f < 1 || f > kTowerTopFloor) return std::nullopt;
  return f;
}

// A missing key is no fault and leaves `out` empty. `read` gets the floor, the value and its path
// such as "offers.34567.3"; when it returns nothing it must have set `fault` itself, because this
// walk only passes the failure on. Entries stored before a fault stay in `out`, so the caller has
// to drop the whole result on false.
template <class Value, class Read>
bool readPerAccount(const json& fixture, const char* key, std::map<std::string, std::map<int64_t, Value>>& out,
                    std::string& fault, Read read) {
  if (!fixture.contains(key)) return true;
  const json& accounts = fixture[key];
  if (!accounts.is_object()) {
    fault = std::string(key) + " is no record of accounts";
    return false;
  }
  for (const auto& [account, floors] : accounts.items()) {
    const std::string where = std::string(key) + "." + account.substr(0, 40);
    if (!floors.is_object()) {
      fault = where + " is no record of floors";
      return false;
    }
    for (const auto& [floorKey, value] : floors.items()) {
      const auto floor = towerFloorKey(floorKey);
      if (!floor) {
        fault = where + " names no floor 1 to 15: " + floorKey.substr(0, 8);
        return false;
      }
      auto v = read(*floor, value, where + "." + floorKey);
      if (!v) return false;
      out[account][*floor] = std::move(*v);
    }
  }
  return true;
}

// Returns the fault, or an empty string for a team that passes. The object test comes first
// because the key walk and the lookups after it rely on it.
std::string checkTowerTeam(const json& t, const std::string& what) {
  if (!t.is_object()) return what + " is no record";
  static const std::set<std::string> kKeys = {"PlayerID", "Nickname", "MID", "Lvl", "DefPower", "TltSklBag", "HeroIf"};
  for (const auto& [key, value] : t.items()) {
    (void)value;
    if (!kKeys.count(key)) return what + " has an unknown key " + key.substr(0, 40);
  }
  struct Range {
    const char* key;
    int64_t lo, hi;
  };
  // These four keys are required: a missing one gives the same fault as one out of range.
  static const Range kRanges[] = {
      {"PlayerID", 1, kMaxTowerPlayerId}, {"MID", 1, 999}, {"Lvl", 1, 999}, {"DefPower", 0, int64_t{1} << 40}};
  for (const Range& r : kRanges)
    if (!t.contains(r.key) || !platform::intValue(t[r.key], r.lo, r.hi))
      return what + "." + r.key + " is no whole number of " + std::to_string(r.lo) + " to " + std::to_string(r.hi);
  // value() with a default keeps a missing Nickname from throwing. The length is counted in bytes,
  // so 24 two-byte letters already fill the 48.
  auto nick = platform::stringValue(t.value("Nickname", json()));
  if (!nick || nick->empty() || nick->size() > kMaxTowerNickBytes)
    return what + ".Nickname is no text of 1 to 48 bytes";
  // TltSklBag may be left out; chooseDefender then puts an empty list in its place.
  if (t.contains("TltSklBag") && !t["TltSklBag"].is_array()) return what + ".TltSklBag is no list";
  return checkDefenceHeroBlocks(t.value("HeroIf", json()), what);
}

}  // namespace

// The lists are static, so the returned reference stays valid for the whole run. Neither may
// become empty: chooseArea takes front() of the pool when a portal's deal leaves nothing else. A
// floor above the top gets the top floor's list.
const std::vector<int64_t>& towerPool(int64_t floor) {
  static const std::vector<int64_t> kFloors = {11, 12, 21, 31, 41, 61, 71, 81, 91};
  static const std::vector<int64_t> kTop = {51};
  return floor >= kTowerTopFloor ? kTop : kFloors;
}

// Null means nothing is fixed and the caller deals instead. The pointer leads into this object's
// own map, so the fixture must outlive its use; secretAreas holds it in a local for that reason.
const std::vector<int64_t>* TowerFixture::offerFor(const std::string& account, int64_t floor) const {
  auto a = offers.find(account);
  if (a == offers.end()) return nullptr;
  auto f = a->second.find(floor);
  return f == a->second.end() ? nullptr : &f->second;
}

std::optional<int64_t> TowerFixture::portalFor(const std::string& account, int64_t floor) const {
  auto a = portals.find(account);
  if (a == portals.end()) return std::nullopt;
  auto f = a->second.find(floor);
  if (f == a->second.end()) return std::nullopt;
  return f->second;
}

std::optional<TowerFixture> readTowerFixture(const json& fixture, std::string& fault) {
  if (!fixture.is_object()) {
    fault = "the file is no record";
    return std::nullopt;
  }
  for (const auto& [key, value] : fixture.items()) {
    (void)value;
    // A misspelt key such as "offer" stops the read here instead of being passed over and leaving
    // the account with dealt floors.
    if (key != "offers" && key != "portals") {
      fault = "unknown key " + key.substr(0, 40);
      return std::nullopt;
    }
  }
  TowerFixture out;
  const bool offersRead = readPerAccount(
      fixture, "offers", out.offers, fault,
      [&](int64_t floor, const json& v, const std::string& where) -> std::optional<std::vector<int64_t>> {
        std::vector<int64_t> codes;
        // A code that is unreadable, outside the pool or repeated is skipped here, and the size
        // comparison below turns the skip into a fault: [11, 11, 61] yields two codes against
        // three. An empty list needs the separate empty() test, since its sizes agree.
        if (v.is_array() && !v.empty() && v.size() <= 3)
          for (const json& c : v)
            if (auto code = platform::intValue(c, 1, 99);
                code && inPool(floor, *code) && std::find(codes.begin(), codes.end(), *code) == codes.end())
              codes.push_back(*code);
        if (codes.empty() || codes.size() != v.size()) {
          fault = where + " is no list of 1 to 3 different codes of the floor's pool";
          return std::nullopt;
        }
        return codes;
      });
  if (!offersRead) return std::nullopt;
  const bool portalsRead =
      readPerAccount(fixture, "portals", out.portals, fault,
                     [&](int64_t floor, const json& v, const std::string& where) -> std::optional<int64_t> {
                       auto code = platform::intValue(v, 1, 99);
                       // A portal's code becomes the run's sole offer while the step stays at
                       // offered, so a second portal here would send the player through yet
                       // another one.
                       if (!code || !inPool(floor, *code) || towerKindOfCode(*code) == kTowerPortalKind) {
                         fault = where + " is no code of the floor's pool that is no portal";
                         return std::nullopt;
                       }
                       return code;
                     });
  if (!portalsRead) return std::nullopt;
  return out;
}

std::optional<std::vector<json>> readTowerDefenders(const json& fixture, std::string& fault) {
  // The order of these tests matters: "teams" is indexed on a const object, which is allowed only
  // once contains() has found it.
  if (!fixture.is_object() || fixture.size() != 1 || !fixture.contains("teams") || !fixture["teams"].is_array() ||
      fixture["teams"].empty() || fixture["teams"].size() > kMaxTowerTeams) {
    fault = "the file is no {teams: [1 to 20 teams]}";
    return std::nullopt;
  }
  std::vector<json> teams;
  for (std::size_t i = 0; i < fixture["teams"].size(); ++i) {
    const json& t = fixture["teams"][i];
    // One bad team refuses the whole file; the index in the fault counts from 0, so the third team
    // is "teams[2]".
    if (auto why = checkTowerTeam(t, "teams[" + std::to_string(i) + "]"); !why.empty()) {
      fault = why;
      return std::nullopt;
    }
    teams.push_back(t);
  }
  return teams;
}

}  // namespace orv::devserver::world
