/*
 * Turns raw mine JSON from the server into copies whose checked fields are either readable or
 * absent. The outer readers work downwards: readRobRecord hands its blocks to readMineInfo,
 * readEnemyLst and readUnits, and readMineInfo builds its positions through readPosition. Lists
 * are rebuilt entry by entry and their count fields rewritten from what was kept, while keepWhole
 * and keepText strip single bad fields from a copy. Nothing is remembered between calls; faults
 * collect in the reader passed down, and it is left to the caller to log them.
 */
#include "app/models/mine/MineRecords.h"

#include <algorithm>
#include <string>

#include "platform/JsonFields.h"

namespace orv::app::mine {
namespace {

using Json = nlohmann::json;

constexpr int64_t kMaxId = INT64_MAX / 2;
constexpr int64_t kMaxAmount = int64_t{1} << 50;

// One shared empty record stands in for entries that are not objects, so their fields simply read
// as absent and the normal skip path handles them.
const Json& mineEmpty() {
  static const Json kEmpty = Json::object();
  return kEmpty;
}

// The shorter of a list's count field and its length.
std::size_t walkedCount(const Json& rec, std::string_view countKey, const Json* list, ServerFieldReader& r) {
  // A null list counts as length 0, so the result is 0 and the callers' loops never dereference
  // the null pointer.
  const std::size_t size = list ? list->size() : 0;
  auto n = r.whole(rec, countKey, 0, kMaxId);
  // Without a readable count the list's own length decides, so a missing count loses no entries.
  if (!n.present()) return size;
  if (static_cast<std::size_t>(*n.value) != size) r.fault(countKey, "differs from the list; the shorter is read");
  // The result never exceeds the list's length, which makes indexing up to it valid. A count of 5
  // over 3 entries gives 3, a count of 2 over 4 entries gives 2, and both note a fault.
  return std::min<std::size_t>(static_cast<std::size_t>(*n.value), size);
}

// A missing or null text is left as it is; only a value of another type is noted and erased.
void keepText(Json& rec, std::string_view key, ServerFieldReader& r) {
  auto it = rec.find(key);
  if (it == rec.end() || it->is_null() || it->is_string()) return;
  r.fault(key, "not a text");
  rec.erase(it);
}

Json readPlayerIf(const Json* rec, ServerFieldReader& r) {
  if (!rec) return Json::object();
  // Working on a full copy lets fields that are not checked here pass through unchanged.
  Json out = *rec;
  keepWhole(out, "PlayerID", 0, kMaxId, r);
  keepWhole(out, "MID", 0, kMaxId, r);
  keepWhole(out, "Lvl", 0, 100000, r);
  keepText(out, "Nickname", r);
  keepText(out, "UnionNi", r);
  return out;
}

// Expects an object whose Pos the caller has already checked. Nested blocks are read from the
// untouched rec and written to out, so PlayerIf and HeroFmt exist afterwards even when the server
// sent neither.
Json readPosition(const Json& rec, ServerFieldReader& r) {
  Json out = rec;
  keepWhole(out, "Idx", 0, kMaxId, r);
  keepWhole(out, "Power", 0, kMaxAmount, r);
  keepWhole(out, "ReHeroID", 0, kMaxId, r);
  keepWhole(out, "AddValue", 0, 100000, r);
  keepWhole(out, "StartMineT", 0, kLatestSecs, r);
  keepWhole(out, "LstCountT", 0, kLatestSecs, r);
  keepWhole(out, "LJEncRes", 0, kMaxAmount, r);
  keepWhole(out, "BeRobRes", 0, kMaxAmount, r);
  out["PlayerIf"] = readPlayerIf(r.object(rec, "PlayerIf"), r);
  Json heroes = Json::array();
  if (const Json* fmt = r.object(rec, "HeroFmt"))
    if (const Json* lst = r.list(*fmt, "HeroLst", kMaxMineHeroes))
      for (const Json& h : *lst) {
        if (!h.is_object() || !r.whole(h, "HeroID", 1, kMaxId).present()) {
          r.fault("HeroLst", "a hero without an id is skipped");
          continue;
        }
        Json hero = h;
        keepWhole(hero, "Star", 0, 100, r);
        keepWhole(hero, "Color", 0, 100, r);
        keepWhole(hero, "Lvl", 0, 100000, r);
        // The lower bound lets a negative CurHP through, while MaxHP has to be at least 0.
        keepWhole(hero, "CurHP", INT64_MIN / 2, kMaxAmount, r);
        keepWhole(hero, "MaxHP", 0, kMaxAmount, r);
        heroes.push_back(std::move(hero));
      }
  // HeroFmt is replaced as a whole, so only HeroLst survives in it and other fields the server put
  // there are dropped.
  out["HeroFmt"] = Json{{"HeroLst", std::move(heroes)}};
  return out;
}

}  // namespace

void keepWhole(Json& rec, std::string_view key, int64_t lo, int64_t hi, ServerFieldReader& r) {
  if (!rec.is_object()) return;
  auto f = r.whole(rec, key, lo, hi);
  // A value out of range is removed, not clamped: Lvl 100001 against a limit of 100000 leaves no
  // Lvl at all. An absent field stays absent without being erased.
  if (f.invalid()) rec.erase(std::string(key));
}

// Unlike the heroes of a position, these are rebuilt from two fields, so anything besides HeroID
// and FmtIdx is lost. No record at all gives Num 0 and an empty list.
Json readOwnHeroFmt(const Json* heroFmt, ServerFieldReader& r) {
  Json heroes = Json::array();
  if (heroFmt) {
    const Json* lst = r.list(*heroFmt, "HeroLst", kMaxMineHeroes);
    const std::size_t n = walkedCount(*heroFmt, "Num", lst, r);
    for (std::size_t i = 0; i < n; ++i) {
      const Json& h = (*lst)[i];
      const Json& e = h.is_object() ? h : mineEmpty();
      auto id = r.whole(e, "HeroID", 1, kMaxId);
      auto slot = r.whole(e, "FmtIdx", 0, 8);
      if (!id.present() || !slot.present()) {
        r.fault("HeroLst", "a hero without an id or a slot from 0 to 8 is skipped");
        continue;
      }
      heroes.push_back(Json{{"HeroID", *id.value}, {"FmtIdx", *slot.value}});
    }
  }
  // Counted before the list is moved away. Five heroes sent with two skipped give Num 3.
  const std::size_t num = heroes.size();
  return Json{{"Num", num}, {"HeroLst", std::move(heroes)}};
}

std::optional<Json> readPerMineIf(const Json& rec, ServerFieldReader& r) {
  const Json& e = rec.is_object() ? rec : mineEmpty();
  if (!r.whole(e, "OwnIdx", 0, kMaxId).present()) {
    r.fault("MLst", "a mine without OwnIdx is skipped");
    return std::nullopt;
  }
  Json out = e;
  keepWhole(out, "MineType", 1, 2, r);
  keepWhole(out, "TimeType", 0, 1000, r);
  keepWhole(out, "MStartMT", 0, kLatestSecs, r);
  keepWhole(out, "LstSH4UT", 0, kLatestSecs, r);
  keepWhole(out, "LstSH4FT", 0, kLatestSecs, r);
  // Always written, so an own mine has a HeroFmt with Num and HeroLst even when none was sent.
  out["HeroFmt"] = readOwnHeroFmt(r.object(e, "HeroFmt"), r);
  return out;
}

Json readMineInfo(const Json* rec, ServerFieldReader& r) {
  if (!rec) return Json{{"MinePNum", 0}, {"MinePLst", Json::array()}};
  Json out = *rec;
  keepWhole(out, "MineType", 1, 2, r);
  keepWhole(out, "TimeType", 0, 1000, r);
  keepWhole(out, "ZoneID", 0, kMaxId, r);
  const Json* lst = r.list(*rec, "MinePLst", kMaxPositions * 4);
  const std::size_t n = walkedCount(*rec, "MinePNum", lst, r);
  Json positions = Json::array();
  for (std::size_t i = 0; i < n; ++i) {
    const Json& p = (*lst)[i];
    // Pos is checked here because readPosition does not look at it. Two entries with the same Pos
    // are both kept, in the server's order.
    if (!p.is_object() || !r.whole(p, "Pos", 0, 2).present()) {
      r.fault("MinePLst", "a position outside 0 to 2 is skipped");
      continue;
    }
    positions.push_back(readPosition(p, r));
  }
  // Replaces the server's count, so it matches the list even after entries were skipped.
  out["MinePNum"] = positions.size();
  out["MinePLst"] = std::move(positions);
  return out;
}

std::optional<Json> readUnit(const Json& rec) {
  if (!rec.is_object()) return std::nullopt;
  // Indexing a const JSON object by a missing key is undefined, hence the contains test before
  // each lookup. A missing field becomes null, which does not read as a number.
  auto idx = platform::intValue(rec.contains("Idx") ? rec["Idx"] : Json(), 0, kMaxId);
  auto maxHp = platform::numberValue(rec.contains("MaxHP") ? rec["MaxHP"] : Json());
  auto curHp = platform::numberValue(rec.contains("CurHP") ? rec["CurHP"] : Json());
  auto mp = platform::numberValue(rec.contains("MP") ? rec["MP"] : Json());
  if (!idx || !maxHp || !curHp || !mp) return std::nullopt;
  return Json{{"Idx", *idx}, {"MaxHP", *maxHp}, {"CurHP", *curHp}, {"MP", *mp}};
}

Json readUnits(const Json* list, std::string_view what, ServerFieldReader& r) {
  Json out = Json::array();
  if (!list || !list->is_array()) return out;
  bool skipped = false;
  for (const Json& u : *list) {
    // The limit counts kept units, so unreadable ones use up no room. Exactly 64 good units raise
    // no fault; one more entry after them does.
    if (out.size() >= kMaxUnits) {
      r.fault(what, "too long; the rest is dropped");
      break;
    }
    if (auto unit = readUnit(u)) out.push_back(std::move(*unit));
    else skipped = true;
  }
  if (skipped) r.fault(what, "a unit record that does not read is skipped");
  return out;
}

Json readEnemyLst(const Json* list, ServerFieldReader& r) {
  Json out = Json::array();
  if (!list) return out;
  for (const Json& e : *list) {
    if (out.size() >= kMaxEnemies) {
      r.fault("EnemyLst", "too long; the rest is dropped");
      break;
    }
    // An entry that is not an object fails here for want of a PlayerID, so the lookups below only
    // meet real objects.
    auto id = r.whole(e.is_object() ? e : mineEmpty(), "PlayerID", 0, kMaxId);
    if (!id.present()) {
      r.fault("EnemyLst", "an entry without PlayerID is skipped");
      continue;
    }
    const Json* hm = r.object(e, "EnemyHM");
    const Json* units = hm ? r.list(*hm, "EnemyHM", kMaxUnits * 4) : nullptr;
    const std::size_t n = hm ? walkedCount(*hm, "EnemyNum", units, r) : 0;
    Json walked = Json::array();
    // Cutting the list to EnemyNum first keeps readUnits from reaching past the count. With
    // EnemyNum 3, five units and one bad among the first three, two units remain and EnemyNum
    // becomes 2.
    for (std::size_t i = 0; i < n; ++i) walked.push_back((*units)[i]);
    Json read = readUnits(&walked, "EnemyHM", r);
    const std::size_t num = read.size();
    out.push_back(Json{{"PlayerID", *id.value}, {"EnemyHM", {{"EnemyNum", num}, {"EnemyHM", std::move(read)}}}});
  }
  return out;
}

Json readRobRecord(const Json& body, ServerFieldReader& r) {
  Json out = body.is_object() ? body : Json::object();
  keepWhole(out, "PlayerID", 0, kMaxId, r);
  keepWhole(out, "StartBtT", 0, kLatestSecs, r);
  keepWhole(out, "EndRobTime", 0, kLatestSecs, r);
  // The new MineInfo is complete before it is stored, so the pointer into out is no longer needed
  // when its target is overwritten.
  out["MineInfo"] = readMineInfo(r.object(out, "MineInfo"), r);
  // No EnemyLst is added when the block has none, so its absence stays distinguishable from an
  // empty list.
  if (r.has(out, "EnemyLst")) {
    Json enemies = readEnemyLst(r.list(out, "EnemyLst", kMaxEnemies * 4), r);
    out["EnemyLst"] = std::move(enemies);
  }
  if (r.has(out, "HeroIf")) {
    Json heroes = readUnits(r.list(out, "HeroIf", kMaxUnits * 4), "HeroIf", r);
    out["HeroIf"] = std::move(heroes);
  }
  return out;
}

std::optional<Json> readDefenceLog(const Json& rec, ServerFieldReader& r) {
  const Json& e = rec.is_object() ? rec : mineEmpty();
  if (!r.whole(e, "Idx", 0, kMaxId).present()) {
    r.fault("LogLst", "a record without Idx is skipped");
    return std::nullopt;
  }
  Json out = e;
  keepWhole(out, "PlayerID", 0, kMaxId, r);
  keepWhole(out, "ChlgTime", 0, kLatestSecs, r);
  keepWhole(out, "ChlgRlt", 0, 1, r);
  keepWhole(out, "IsGetEnergy", 0, 1, r);
  keepWhole(out, "NoteType", 0, kMaxId, r);
  keepWhole(out, "ChlgID", 0, kMaxId, r);
  keepText(out, "ChlgPIf", r);
  return out;
}

Json readEncLst(const Json* lst, ServerFieldReader& r) {
  Json items = Json::array();
  if (lst) {
    const Json* info = r.list(*lst, "EncInfo", kMaxRewards);
    const std::size_t n = walkedCount(*lst, "EncNum", info, r);
    for (std::size_t i = 0; i < n; ++i) {
      const Json& e = (*info)[i];
      if (!e.is_object() || !r.whole(e, "ID", 1, kMaxId).present()) {
        r.fault("EncInfo", "a reward without a kind is skipped");
        continue;
      }
      Json item = e;
      // Param1 and CurValue may be negative, unlike Param2.
      keepWhole(item, "Param1", INT64_MIN / 2, kMaxAmount, r);
      keepWhole(item, "Param2", 0, kMaxId, r);
      keepWhole(item, "CurValue", INT64_MIN / 2, kMaxAmount, r);
      items.push_back(std::move(item));
    }
  }
  const std::size_t num = items.size();
  return Json{{"EncNum", num}, {"EncInfo", std::move(items)}};
}

}  // namespace orv::app::mine
