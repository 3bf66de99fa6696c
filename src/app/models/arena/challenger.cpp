/*
 * Builds an opponent from one server entry in a single pass. fromEntry insists on a PlayerIf
 * record and a valid rank; other fields fall back to 0, an empty text or an absent value, and
 * faults are logged together. The line-up is kept twice, raw in data.heroFmt and checked in fmt,
 * so the two may differ.
 */
#include "app/models/arena/challenger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/common/GlobalHelpers.h"
#include "app/common/LuaDefine.h"
#include "app/models/ServerFields.h"

namespace orv::app {

namespace {
constexpr int64_t kMaxRank = std::numeric_limits<int32_t>::max();
// Up to 2^53 a double holds every whole number exactly.
constexpr int64_t kMaxId = int64_t{1} << 53;
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();
// A defence line-up holds at most five heroes; a longer list is cut there.
constexpr std::size_t kMaxDefenceHeroes = 5;
// Longer lists are not read at all (a hostile entry cannot make work without bound).
constexpr std::size_t kMaxHeroListRead = 64;

// Hands out a reference to a shared empty object when the key is missing or holds another type.
// Callers can therefore chain lookups without null tests, and the reference stays valid; a local
// empty object would dangle.
const nlohmann::json& child(const nlohmann::json& record, const char* key) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!record.is_object()) return empty;
  auto it = record.find(key);
  return it != record.end() && it->is_object() ? *it : empty;
}

std::optional<int64_t> optionalWhole(ServerFieldReader& r, const nlohmann::json& record, const char* key) {
  // An unusable value stays absent, so a streak that was not given can be told from a streak of 0.
  return r.whole(record, key, 0, kMaxCount).value;
}

ChallengerFmt readFmt(ServerFieldReader& r, const nlohmann::json& heroFmt) {
  ChallengerFmt fmt;
  if (const nlohmann::json* list = r.list(heroFmt, "HeroLst", kMaxHeroListRead)) {
    for (const nlohmann::json& h : *list) {
      // The limit counts usable heroes, not entries: seven entries of which two lack an id still
      // give five.
      if (fmt.herolst.size() == kMaxDefenceHeroes) break;
      auto id = r.whole(h, "HeroID", 1, kMaxId);
      if (!id.present()) {
        if (id.absent()) r.fault("HeroID", "missing");
        continue;
      }
      ChallengerHero hero;
      hero.HeroID = *id.value;
      hero.Lvl = r.whole(h, "Lvl", 0, kMaxCount).valueOr(0);
      hero.Color = r.whole(h, "Color", 0, kMaxCount).valueOr(0);
      hero.Star = r.whole(h, "Star", 0, kMaxCount).valueOr(0);
      fmt.herolst.push_back(hero);
    }
  }
  // A count above the list shows the list's heroes.
  const int64_t num = r.whole(heroFmt, "Num", 0, kMaxCount).valueOr(0);
  // Num 5 with three heroes gives 3; Num 2 with four gives 2, though herolst keeps all four. A
  // missing Num gives 0.
  fmt.num = std::min<int64_t>(num, static_cast<int64_t>(fmt.herolst.size()));
  return fmt;
}
}  // namespace

std::optional<challenger> challenger::fromEntry(const nlohmann::json& entry) {
  ServerFieldReader r("arena opponent");
  if (!r.object(entry, "PlayerIf")) {
    if (!r.has(entry, "PlayerIf")) r.fault("PlayerIf", "missing");
    r.logFaults();
    return std::nullopt;
  }
  const nlohmann::json& playerIf = child(entry, "PlayerIf");
  const nlohmann::json& baseIf = child(playerIf, "BaseIf");
  auto rank = r.whole(baseIf, "Rank", 1, kMaxRank);
  // Opponents are sorted by rank, so an entry without one is dropped and not given a made-up
  // place.
  if (!rank.present()) {
    if (rank.absent()) r.fault("Rank", "missing");
    r.logFaults();
    return std::nullopt;
  }
  challenger c;
  ChallengerData& d = c.data;
  d.rank = *rank.value;
  d.id = r.whole(baseIf, "PlayerID", 0, kMaxId).valueOr(0);
  if (auto it = baseIf.find("Nickname"); it != baseIf.end()) {
    if (auto name = platform::stringValue(*it)) d.nickName = std::move(*name);
    else r.fault("Nickname", "not a text");
  }
  d.lvl = r.whole(baseIf, "Lvl", 0, kMaxCount).valueOr(0);
  d.score = r.whole(baseIf, "Score", 0, kMaxId).valueOr(0);
  d.star = r.whole(baseIf, "MStar", 0, kMaxCount).valueOr(0);
  d.mid = getPlayerMID(r.whole(baseIf, "MID", 0, kMaxId).valueOr(0));
  // Powers are sums of hero powers; a fractional one counts its whole part.
  d.power = static_cast<int64_t>(std::floor(r.number(playerIf, "DefPower", 0, static_cast<double>(kMaxId)).valueOr(0)));
  // Copied unchecked and uncut, whatever its type; it stays null when the entry has none.
  if (auto it = playerIf.find("HeroFmt"); it != playerIf.end()) d.heroFmt = *it;
  d.htRank = optionalWhole(r, entry, "HTRank");
  d.htws = optionalWhole(r, entry, "HTWS");
  d.curWs = optionalWhole(r, entry, "CurWS");
  c.fmt = readFmt(r, child(playerIf, "HeroFmt"));
  r.logFaults();
  return c;
}

bool challenger::isNpc() const {
  // Both ends of the range belong to it. An id that could not be read is 0 and is tested like any
  // other.
  return data.id >= luaDefine::ARENA_NPC_START_ID && data.id <= luaDefine::ARENA_NPC_END_ID;
}

}  // namespace orv::app
