/*
 * Reads the reply's player list into records in the server's order and leaves out what cannot
 * become a figure. Faults gather in one reader along the way and are logged together before
 * returning, so a broken entry costs only itself. Nothing is kept between calls.
 */
#include "app/uitab/maincity/partner/CityPlayers.h"

#include <nlohmann/json.hpp>
#include <set>

#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {

namespace {
constexpr int64_t kCityMaxPlayerId = (int64_t{1} << 53) - 1;
// The largest 32-bit int, so the casts to int further down lose nothing.
constexpr int64_t kCityMaxModelId = 2147483647;
constexpr int64_t kCityMaxLevel = 100000;
}  // namespace

std::vector<CityPlayer> readCityPlayers(const nlohmann::json& reply, int64_t ownId) {
  std::vector<CityPlayer> out;
  ServerFieldReader r("city players reply");
  const auto it = reply.is_object() ? reply.find("PlayerIf") : reply.end();
  // No list at all means nobody to show and is not logged, unlike a list of the wrong type.
  if (!reply.is_object() || it == reply.end() || it->is_null()) return out;
  if (!it->is_array()) {
    r.fault("PlayerIf", "not a list");
    r.logFaults();
    return out;
  }
  const nlohmann::json* list = &*it;
  std::size_t count = list->size();
  if (count > kMaxCityPlayers) {
    r.fault("PlayerIf", "longer than 100 entries; the first 100 are shown");
    count = kMaxCityPlayers;
  }
  std::set<int64_t> seen;
  for (std::size_t i = 0; i < count; ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string at = "PlayerIf[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      r.fault(at, "not a record");
      continue;
    }
    const auto id = r.whole(e, "PlayerID", 1, kCityMaxPlayerId);
    const auto mid = r.whole(e, "MID", 0, kCityMaxModelId);
    if (!id.value || !mid.value) {
      r.fault(at, "skipped without a usable PlayerID and MID");
      continue;
    }
    if (*mid.value == 0) continue;  // no figure, as the server means it
    if (*id.value == ownId) {
      r.fault(at, "the player's own id");
      continue;
    }
    // An id is remembered only once its entry has passed the checks above: if player 7 comes first
    // with MID 0 and again with MID 5, the second entry is kept.
    if (!seen.insert(*id.value).second) {
      r.fault(at, "repeats a player id");
      continue;
    }
    CityPlayer p;
    p.PlayerID = *id.value;
    p.MID = static_cast<int>(*mid.value);
    // A level or star the reader rejects becomes 0 and the entry stays; only the id and the model
    // decide whether there is a figure.
    p.Lvl = static_cast<int>(r.whole(e, "Lvl", 0, kCityMaxLevel).valueOr(0));
    p.MStar = static_cast<int>(r.whole(e, "MStar", 0, kMaxCityStar).valueOr(0));
    if (auto n = e.find("Nickname"); n != e.end()) {
      if (!n->is_string() || n->get_ref<const std::string&>().size() > kMaxCityNicknameBytes)
        r.fault(at + ".Nickname", "not a text of at most 96 bytes; shown without a name");
      else p.Nickname = n->get<std::string>();
    }
    out.push_back(std::move(p));
  }
  r.logFaults();
  return out;
}

}  // namespace orv::app
