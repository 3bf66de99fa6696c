// The day change and the tutorial's record.
//
// The world moves a player's record to the current server day before any
// request of that day reads it (World::onDayChange): the counts the client's
// own day change sets to 0 (purchases, escort, the tower's resets, the
// invasion's helps, the altar's free summons, the elite stages' plays) are 0
// on the server too, so the client and the server agree after the
// cross-day answer.
#include <array>

#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Task.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// Sets the named counts of a record (or of every record in a list) to 0,
// where they are present.
void zero(json& where, std::initializer_list<const char*> keys) {
  auto one = [&](json& rec) {
    if (!rec.is_object()) return;
    for (const char* k : keys)
      if (rec.contains(k)) rec[k] = 0;
  };
  if (where.is_array())
    for (json& rec : where) one(rec);
  else
    one(where);
}

struct DailyCount {
  const char* section;
  const char* list;  // a list inside the section, or null for the section itself
  std::initializer_list<const char*> keys;
};

// What the day change resets, by section.
const std::array<DailyCount, 7> kDailyCounts = {{
    {"CCostLst", "CostIf", {"Num"}},
    {"EscortIf", nullptr, {"EscortNum", "RobNum", "RefreshNum"}},
    {"TowerIf", nullptr, {"ResetNum"}},
    {"EvilIf", nullptr, {"HBNum"}},
    {"AltarIf", nullptr, {"CoinFreeClNum", "CoinFreeNum"}},  // the second: older account records
    {"OLBagIf", nullptr, {"DrawNum"}},
    {"VipIf", "BuyNum", {"Num"}},
}};

void passDay(PlayerRecord& p, int64_t) {
  for (const DailyCount& d : kDailyCounts) {
    const json* s = p.section(d.section);
    if (!s || !s->is_object()) continue;
    if (d.list && !(s->contains(d.list) && s->at(d.list).is_array())) continue;
    json& edit = p.edit(d.section);
    zero(d.list ? edit[d.list] : edit, d.keys);
  }
  // The elite stages' plays and resets (the campaign's lines count by their
  // day themselves).
  const json* inst = p.section("InstIf");
  if (inst && inst->is_object() && inst->contains("Elite") && (*inst)["Elite"].is_object() &&
      (*inst)["Elite"].contains("InstIf") && (*inst)["Elite"]["InstIf"].is_array())
    zero(p.edit("InstIf")["Elite"]["InstIf"], {"LPNum", "ReNum"});
}

void crossDay(Exchange& ex) {
  json out = {{"ErrCode", 0}};
  const PlayerRecord& p = ex.player();
  // The tasks go on from the day before (the client's own day change starts
  // liveness and the stamina meal afresh), unless the control path set this
  // answer to carry a new day's task section, which the client takes whole.
  if (auto tasks = takeNewDayTasks(ex.player(), ex.clock())) {
    out["TaskFlag"] = 1;
    out["TaskIf"] = json::array({std::move(*tasks)});
  } else {
    out["TaskFlag"] = 0;
  }
  for (const char* s : {"AltarIf", "OLBagIf"})
    if (const json* sec = p.section(s)) out[s] = *sec;
  ex.reply(std::move(out));
}

// {GuideID, Flag}: the tutorial step is done; no answer is read.
void recordGuide(Exchange& ex) {
  auto id = ex.whole("GuideID", 0, INT32_MAX);
  ex.optionalWhole("Flag", 0, 1);
  if (!id) return;
  json& player = ex.player().edit("PlayerIf");
  json& guide = player["Guide"];
  if (!guide.is_object()) guide = json::object();
  json& ids = guide["RcdID"];
  if (!ids.is_array()) ids = json::array();
  for (const json& have : ids)
    if (have == *id) return;
  ids.push_back(*id);
}

}  // namespace

void addBaseHandlers(World& world) {
  world.onDayChange(passDay);
  world.on("msgid_P_CROSS_DAY_REQ", crossDay);
  world.on("msgid_P_RCD_GUIDE_REQ", recordGuide);
}

}  // namespace orv::devserver::world
