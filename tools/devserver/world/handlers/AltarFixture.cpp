/*
 * Turns the altar's draw fixture into checked pools, and checks and seeds the AltarIf section of a
 * player's record. Reading stops at the first fault, whose text passes up through an out
 * parameter, so a caller gets all three pools or none. The section's check and its seeding share
 * the same ranges for the relative times, which seeding then replaces with absolute ones.
 */
#include "world/handlers/AltarFixture.h"

#include <algorithm>
#include <utility>

#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {
// The family's own names, kept apart from the others' in a unity batch.
namespace altar_fixture {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int64_t kMaxItemNum = 100000, kMaxItemWeight = 1000000;
// Ten years of 366 days in seconds, 316,224,000: the furthest back a relative time may reach.
constexpr int64_t kFixtureSpan = 10LL * 366 * 86400;
constexpr int64_t kMaxCount = 1000000;
constexpr int kBlueColour = 2, kCertainHeroStar = 3;

// Needs an object. The reported key is cut to 40 bytes to keep the fault line short, and `key` is
// left alone when every key is known.
bool unknownKey(const json& rec, std::initializer_list<const char*> known, std::string& key) {
  for (auto it = rec.begin(); it != rec.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; })) {
      key = k.substr(0, 40);
      return true;
    }
  }
  return false;
}

// A missing key and a value that intValue turns down both come back as nullopt, so callers give
// one fault for both.
std::optional<int64_t> wholeOf(const json& rec, const char* key, int64_t lo, int64_t hi) {
  auto it = rec.find(key);
  return it == rec.end() ? std::nullopt : platform::intValue(*it, lo, hi);
}

// The range test comes before the cast, so that a large id cannot wrap round to the number of a
// real row. The -1 for no row is below every colour asked for, and readItems also uses it to tell
// that an item does not exist.
int goodsColour(int64_t id) {
  const auto* row = id > 0 && id <= INT32_MAX ? props::goodsprop().getProp(static_cast<int>(id)) : nullptr;
  return row ? row->Color : -1;
}

int heroStar(int64_t id) {
  const auto* row = id > 0 && id <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(id)) : nullptr;
  return row ? row->Star : -1;
}

bool readHero(const json& v, const std::string& where, std::vector<int64_t>& out, std::string& fault) {
  auto id = platform::intValue(v, 1, INT32_MAX);
  // A drawn hero has to be payable, because the altar's payout throws on one that is not; refusing
  // it here keeps that from happening in the middle of a summon.
  if (!id || !heroPayable(*id)) {
    fault = where + " names a hero without a heroprop row and shard item: " + v.dump().substr(0, 20);
    return false;
  }
  // Each hero may stand in a pool once, so a repeated id cannot take a second place in the draw.
  // The linear search is cheap at the list's limit of 100.
  if (std::find(out.begin(), out.end(), *id) != out.end()) {
    fault = where + " names hero " + std::to_string(*id) + " twice";
    return false;
  }
  out.push_back(*id);
  return true;
}

// Appends to `out`, which must start empty: its size serves as the index in the fault text. After
// two good entries, a bad third is reported as items[2]. The same item id may appear more than
// once.
bool readItems(const json& pool, const std::string& where, std::vector<AltarItem>& out, std::string& fault) {
  auto it = pool.find("items");
  // With at most 200 items of weight 1,000,000 at most, a pool's weights sum to 200,000,000 or
  // less.
  if (it == pool.end() || !it->is_array() || it->empty() || it->size() > kMaxAltarItems) {
    fault = where + ".items is no list of 1 to " + std::to_string(kMaxAltarItems) + " items";
    return false;
  }
  for (const json& e : *it) {
    const std::string at = where + ".items[" + std::to_string(out.size()) + "]";
    std::string key;
    if (!e.is_object() || unknownKey(e, {"ID", "Num", "Weight"}, key)) {
      fault = at + (e.is_object() ? " holds unknown key \"" + key + "\"" : " is no record");
      return false;
    }
    const auto id = wholeOf(e, "ID", 1, INT32_MAX), num = wholeOf(e, "Num", 1, kMaxItemNum),
               weight = wholeOf(e, "Weight", 1, kMaxItemWeight);
    if (!id || goodsColour(*id) < 0) {
      fault = at + ": ID is no item of goodsprop";
      return false;
    }
    if (!num || !weight) {
      fault = at + ": Num (1 to " + std::to_string(kMaxItemNum) + ") and Weight (1 to " +
              std::to_string(kMaxItemWeight) + ") are needed";
      return false;
    }
    out.push_back({*id, *num, *weight});
  }
  return true;
}

// The soul pool names a single "hero" and the others a "heroes" list, and each form refuses the
// other's key. Both end up in the same vector, so the soul pool comes out with exactly one entry,
// the one soulHero() gives.
std::optional<AltarPool> readPool(const json& fixture, const char* name, std::string& fault) {
  const std::string where = name;
  auto it = fixture.find(name);
  if (it == fixture.end() || !it->is_object()) {
    fault = where + " is no pool record";
    return std::nullopt;
  }
  const json& pool = *it;
  const bool soul = where == "soul";
  std::string key;
  if (soul ? unknownKey(pool, {"hero", "heroChance", "items"}, key)
           : unknownKey(pool, {"heroChance", "heroes", "items"}, key)) {
    fault = where + " holds unknown key \"" + key + "\"";
    return std::nullopt;
  }
  AltarPool out;
  const auto chance = wholeOf(pool, "heroChance", 0, kAltarChanceScale);
  if (!chance) {
    fault = where + ".heroChance is no whole number from 0 to 1000 (per mille)";
    return std::nullopt;
  }
  out.heroChance = *chance;
  if (soul) {
    if (!pool.contains("hero") || !readHero(pool.at("hero"), where + ".hero", out.heroes, fault)) {
      // readHero writes its own fault, so an empty one here means the key is missing. This relies
      // on the caller passing in an empty string.
      if (fault.empty()) fault = where + ".hero is needed";
      return std::nullopt;
    }
  } else {
    auto heroes = pool.find("heroes");
    if (heroes == pool.end() || !heroes->is_array() || heroes->size() > kMaxAltarHeroes) {
      fault = where + ".heroes is no list of at most " + std::to_string(kMaxAltarHeroes) + " heroes";
      return std::nullopt;
    }
    for (const json& h : *heroes)
      if (!readHero(h, where + ".heroes", out.heroes, fault)) return std::nullopt;
  }
  if (!readItems(pool, where, out.items, fault)) return std::nullopt;
  return out;
}

std::optional<AltarDraws> readDraws(const json& fixture, std::string& fault) {
  std::string key;
  if (!fixture.is_object()) {
    fault = "the file is no record";
    return std::nullopt;
  }
  if (unknownKey(fixture, {"coin", "diamond", "soul"}, key)) {
    fault = "unknown top-level key \"" + key + "\"";
    return std::nullopt;
  }
  AltarDraws out;
  const std::pair<const char*, AltarPool*> pools[] = {
      {"coin", &out.coin}, {"diamond", &out.diamond}, {"soul", &out.soul}};
  for (const auto& [name, pool] : pools) {
    auto p = readPool(fixture, name, fault);
    if (!p) return std::nullopt;
    *pool = std::move(*p);
  }
  // Both checks for the ten summon run after the pools are read, since they need the finished
  // lists.
  if (std::none_of(out.coin.items.begin(), out.coin.items.end(),
                   [](const AltarItem& i) { return goodsColour(i.id) >= kBlueColour; })) {
    fault = "coin.items holds no item of colour 2 (blue) or better for the ten summon";
    return std::nullopt;
  }
  // none_of is true for an empty list, so a diamond pool without heroes, which readPool lets
  // through, is refused here.
  if (std::none_of(out.diamond.heroes.begin(), out.diamond.heroes.end(),
                   [](int64_t h) { return heroStar(h) >= kCertainHeroStar; })) {
    fault = "diamond.heroes holds no hero of three stars or more for the ten summon";
    return std::nullopt;
  }
  return out;
}

// A record without AltarIf passes, but once the section is there all six fields are required: an
// empty object fails on FirstInTime, the first in the list.
std::string checkSection(const json& record) {
  auto it = record.find("AltarIf");
  if (it == record.end() || !it->is_object()) return "";
  const json& a = *it;
  std::string key;
  if (unknownKey(a, {"FirstInTime", "CoinFreeClNum", "CoinLastFreeClT", "DmdLastFreeClT", "DmdByOneNum", "SoulNum"},
                 key))
    return "AltarIf holds unknown key \"" + key + "\"";
  struct Need {
    const char* key;
    int64_t lo, hi;
  };
  for (const Need& n : {Need{"FirstInTime", -kFixtureSpan, 0}, Need{"CoinFreeClNum", 0, kMaxCount},
                        Need{"CoinLastFreeClT", -kFixtureSpan, 0}, Need{"DmdLastFreeClT", -kFixtureSpan, 0},
                        Need{"DmdByOneNum", 0, kMaxCount}, Need{"SoulNum", 0, kMaxCount}})
    if (!wholeOf(a, n.key, n.lo, n.hi))
      return std::string("AltarIf: ") + n.key + " is no whole number from " + std::to_string(n.lo) + " to " +
             std::to_string(n.hi);
  return "";
}

// Meant to run once on relative values. An absolute time is above the range's upper end of 0, so a
// second run would read it as 0 and lose the last summon times.
void seed(json& altar, int64_t now, int zoneHours) {
  if (!altar.is_object()) return;
  // A missing or out-of-range offset counts as 0.
  auto rel = [&](const char* k) { return wholeOf(altar, k, -kFixtureSpan, 0).value_or(0); };
  altar["FirstInTime"] = now + rel("FirstInTime");
  const int64_t coin = rel("CoinLastFreeClT"), dmd = rel("DmdLastFreeClT");
  // Free coin summons counted are the seeding day's: their time stays on it.
  const bool counted = wholeOf(altar, "CoinFreeClNum", 1, kMaxCount).has_value();
  // Seeded at 10:00 with an offset of -43200 (12 hours), the time would be 22:00 the day before.
  // With summons counted it moves up to the start of today; with none it stays at 22:00. An offset
  // of 0 is stored as 0, not as `now`, so it still reads as never.
  altar["CoinLastFreeClT"] = coin == 0 ? 0 : counted ? std::max(now + coin, dayStart(now, zoneHours)) : now + coin;
  // No day's count goes with the diamond summon, so its time may fall on an earlier day.
  altar["DmdLastFreeClT"] = dmd == 0 ? 0 : now + dmd;
}

}  // namespace altar_fixture
}  // namespace

std::optional<AltarDraws> readAltarDraws(const nlohmann::json& fixture, std::string& fault) {
  return altar_fixture::readDraws(fixture, fault);
}

std::string checkAltarSection(const nlohmann::json& record) { return altar_fixture::checkSection(record); }

void seedAltarIf(nlohmann::json& altar, int64_t now, int zoneHours) { altar_fixture::seed(altar, now, zoneHours); }

}  // namespace orv::devserver::world
