/*
 * Decides whether a special line's level may be fought or swept, and records sweeps. Refusals are
 * worked out from the line's block in the campaign record and the speinsprop rows, without
 * changing either. The day's plays are never reset by a timer: a count simply stops mattering once
 * its time stamp falls on another day. writeSweeps checks no limits, so call it only after
 * sweepRefusal has returned none.
 */
#include "world/handlers/SpeInsLines.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/props/speinsprop.h"
#include "platform/JsonFields.h"
#include "world/PlayerRecord.h"
#include "world/handlers/CampaignState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world::speins {
namespace {

using nlohmann::json;

// The largest whole number up to which a double holds every integer exactly; numAt reads anything
// beyond it as 0.
constexpr int64_t kMaxValue = (int64_t{1} << 53) - 1;

int64_t numAt(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it, -kMaxValue, kMaxValue).value_or(0);
}

const app::props::SpeInsRow* rowOf(int64_t id) {
  for (const auto& r : app::props::speinsprop().rows())
    if (r.InsID == id) return &r;
  return nullptr;
}

// Compares calendar days of the zone, not 24-hour spans: 23:59 and 00:01 are different days. A
// stamp of 0, meaning no play yet, matches no day.
bool sameDay(int64_t a, int64_t b, int zoneHours) { return a > 0 && dayStart(a, zoneHours) == dayStart(b, zoneHours); }

// The level's own record in its line's block, or null.
const json* levelRecord(const json* line, int64_t id) {
  if (!line || !line->is_object() || !line->contains("InsIf") || !(*line)["InsIf"].is_array()) return nullptr;
  for (const json& e : (*line)["InsIf"])
    if (numAt(e, "InsID") == id) return &e;
  return nullptr;
}

int64_t playsToday(const json* line, int64_t now, int zoneHours) {
  if (!line) return 0;
  return sameDay(numAt(*line, "LstChlgT"), now, zoneHours) ? std::max<int64_t>(numAt(*line, "Num"), 0) : 0;
}

}  // namespace

bool isSpecial(int64_t id) {
  const auto type = campaign::insTypeOf(id);
  return type && *type != app::INS_TYPE_NOR && rowOf(id);
}

int64_t triesLeft(const PlayerRecord& p, int64_t id, int64_t now, int zoneHours) {
  const auto* row = rowOf(id);
  if (!row) return 0;
  // The floor covers a stored count above the table's: 5 plays against a MaxCount of 3 leave 0,
  // not -2.
  return std::max<int64_t>(row->MaxCount - playsToday(campaign::lineBlockOf(p, id), now, zoneHours), 0);
}

bool levelOpen(const PlayerRecord& p, int64_t id) {
  const auto* row = rowOf(id);
  if (!row) return false;
  if (row->Level <= 1) return true;
  const auto* before = app::props::speinsprop().getProp(row->Line, row->Level - 1);
  // With no row for the level before, there is nothing to win first.
  if (!before) return true;
  const json* rec = levelRecord(campaign::lineBlockOf(p, before->InsID), before->InsID);
  return rec && numAt(*rec, "Score") > 0;
}

std::optional<int> fightRefusal(const PlayerRecord& p, int64_t id, int64_t now, int zoneHours) {
  // The level is judged before the plays, so a closed level on a spent line gives kUnmatchParam.
  if (!isSpecial(id) || !levelOpen(p, id)) return kUnmatchParam;
  if (triesLeft(p, id, now, zoneHours) <= 0) return kOutOfChallenges;
  return std::nullopt;
}

std::optional<int> sweepRefusal(const PlayerRecord& p, int64_t id, int64_t num, int64_t now, int zoneHours) {
  if (!isSpecial(id)) return kUnmatchParam;
  const json* rec = levelRecord(campaign::lineBlockOf(p, id), id);
  if (!rec || numAt(*rec, "Score") < app::INS_MAX_SCORE) return kUnmatchParam;
  if (triesLeft(p, id, now, zoneHours) < num) return kOutOfChallenges;
  return std::nullopt;
}

// Gives an empty object and writes nothing when the line or the level's record is missing. Each
// count is compared with its old stamp before that stamp becomes now; the other way round, an old
// count would pass for today's. Two sweeps on a line with Num 3 give 5 if it was played today,
// else 2.
json writeSweeps(PlayerRecord& p, int64_t id, int64_t num, int64_t now, int zoneHours) {
  json* line = campaign::editLineBlockOf(p, id);
  if (!line) return json::object();
  json* rec = nullptr;
  for (json& e : (*line)["InsIf"])
    if (numAt(e, "InsID") == id) rec = &e;
  if (!rec) return json::object();
  (*rec)["LPNum"] = (sameDay(numAt(*rec, "LPTime"), now, zoneHours) ? numAt(*rec, "LPNum") : 0) + num;
  (*rec)["LPTime"] = now;
  (*line)["Num"] = playsToday(line, now, zoneHours) + num;
  (*line)["LstChlgT"] = now;
  return {{"InsIf", json::array({*rec})}, {"Num", (*line)["Num"]}, {"LstChlgT", now}};
}

}  // namespace orv::devserver::world::speins
