/*
 * Turns the parsed record of opponents into a BattleStartFixture, or gives the first fault with
 * its full path. Each side passes checkStartSide before it is copied in, and opponent() relies on
 * that when it reads PlayerID without looking again. The reader is all or nothing: one bad side or
 * enemy record discards the whole fixture.
 */
#include "world/handlers/BattleStartFixture.h"

#include <set>

#include "app/props/heroprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

constexpr int64_t kMaxStartPlayerId = (int64_t{1} << 53) - 1;
// Counted in bytes, not characters: 48 bytes hold 16 characters of three UTF-8 bytes each.
constexpr size_t kMaxStartNickBytes = 48;
constexpr size_t kMaxStartOpponents = 64;
constexpr size_t kMaxStartSlots = 9;

// Gives an empty text when the value passes; a missing key and a bad value share one fault. With
// Lvl 1000 on the second hero of the first side it reads "opponents[0].HeroIf[1].Lvl is no whole
// number of 0 to 999".
std::string startWhole(const json& rec, const char* key, int64_t lo, int64_t hi, const std::string& what) {
  auto it = rec.find(key);
  if (it == rec.end() || !platform::intValue(*it, lo, hi))
    return what + "." + key + " is no whole number of " + std::to_string(lo) + " to " + std::to_string(hi);
  return "";
}

std::string checkStartSide(const json& side, const std::string& what) {
  if (!side.is_object()) return what + " is no record";
  // Unknown keys are refused at the level of the side only; a hero block may carry further keys,
  // which are kept unchecked.
  for (const auto& [key, value] : side.items())
    if (key != "PlayerID" && key != "Nickname" && key != "TltSklBag" && key != "HeroIf")
      return what + " has an unknown key " + key.substr(0, 40);
  if (auto f = startWhole(side, "PlayerID", 1, kMaxStartPlayerId, what); !f.empty()) return f;
  auto nick = side.find("Nickname");
  if (nick == side.end() || !nick->is_string() || nick->get_ref<const std::string&>().size() > kMaxStartNickBytes)
    return what + ".Nickname is no text of at most 48 bytes";
  if (side.contains("TltSklBag") && !side["TltSklBag"].is_array()) return what + ".TltSklBag is no list";
  auto heroes = side.find("HeroIf");
  if (heroes == side.end() || !heroes->is_array() || heroes->empty() || heroes->size() > kMaxStartSlots)
    return what + ".HeroIf is no list of 1 to 9 heroes";
  std::set<int64_t> places;
  for (size_t i = 0; i < heroes->size(); ++i) {
    const json& h = (*heroes)[i];
    const std::string at = what + ".HeroIf[" + std::to_string(i) + "]";
    if (!h.is_object()) return at + " is no hero block";
    for (const char* key : {"Lvl", "Color", "Star"})
      if (auto f = startWhole(h, key, 0, 999, at); !f.empty()) return f;
    // FmtIdx and ID must pass their ranges before the lines below read them with get and narrow ID
    // to int.
    if (auto f = startWhole(h, "FmtIdx", 1, 9, at); !f.empty()) return f;
    if (auto f = startWhole(h, "ID", 1, 999, at); !f.empty()) return f;
    if (!app::props::heroprop().getProp(static_cast<int>(h["ID"].get<int64_t>())))
      return at + ".ID is no hero of the client's table";
    if (!places.insert(h["FmtIdx"].get<int64_t>()).second) return at + ".FmtIdx is taken";
  }
  return "";
}

}  // namespace

// Returns a copy, so writing the asked id leaves the stored side as it was. With sides 2002 and
// 2003, asking for 5000 gives the heroes and nickname of 2002 under PlayerID 5000. Without any
// opponents the result is null, which the start handler refuses.
json BattleStartFixture::opponent(int64_t playerId) const {
  for (const json& o : opponents)
    if (o["PlayerID"] == playerId) return o;
  if (opponents.empty()) return json();
  json stand = opponents.front();
  stand["PlayerID"] = playerId;
  return stand;
}

std::optional<BattleStartFixture> readBattleStartFixture(const json& fixture, std::string& fault) {
  if (!fixture.is_object()) {
    fault = "the file is no record";
    return std::nullopt;
  }
  for (const auto& [key, value] : fixture.items())
    if (key != "opponents" && key != "unionEnemyHM") {
      fault = "unknown key " + key.substr(0, 40);
      return std::nullopt;
    }
  BattleStartFixture out;
  auto opponents = fixture.find("opponents");
  if (opponents == fixture.end() || !opponents->is_array() || opponents->empty() ||
      opponents->size() > kMaxStartOpponents) {
    fault = "opponents is no list of 1 to 64 sides";
    return std::nullopt;
  }
  for (size_t i = 0; i < opponents->size(); ++i) {
    // The caller's fault text doubles as the result of each check, so an empty one means that this
    // side passed.
    fault = checkStartSide((*opponents)[i], "opponents[" + std::to_string(i) + "]");
    if (!fault.empty()) return std::nullopt;
    out.opponents.push_back((*opponents)[i]);
  }
  // This key is optional: left out, the empty array set by the struct stays.
  if (auto hm = fixture.find("unionEnemyHM"); hm != fixture.end()) {
    if (!hm->is_array() || hm->size() > kMaxStartSlots) {
      fault = "unionEnemyHM is no list of at most 9 records";
      return std::nullopt;
    }
    for (size_t i = 0; i < hm->size(); ++i) {
      const json& e = (*hm)[i];
      const std::string at = "unionEnemyHM[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        fault = at + " is no record";
        return std::nullopt;
      }
      for (const char* key : {"Idx", "CurHP", "MP"})
        if (fault = startWhole(e, key, 0, int64_t{1} << 40, at); !fault.empty()) return std::nullopt;
    }
    out.unionEnemyHM = *hm;
  }
  fault.clear();
  return out;
}

}  // namespace orv::devserver
