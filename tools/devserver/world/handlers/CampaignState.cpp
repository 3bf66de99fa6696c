/*
 * Keeps the player's campaign progress in the record's InstIf and answers what is open, cleared
 * and starred. The normal reach is the pair of Normal's InstNum and NSID, the newest main stage
 * and the newest sub-stage after it; the elite reach is Elite's InstNum alone. stageOpen and
 * nextNormal read this reach and writeWin moves it on, so InstNum has to stay equal to the number
 * of the newest stage. Readers go through instOf and leave the record as it is, while writers take
 * the section with edit and repair a block of the wrong form before they use it.
 */
#include "world/handlers/CampaignState.h"

#include <algorithm>
#include <string>

#include "app/common/GameplayConstants.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceprop.h"
#include "platform/JsonFields.h"
#include "world/PlayerRecord.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world::campaign {
namespace {

using nlohmann::json;

// The largest whole number up to which a double holds every whole number exactly.
constexpr int64_t kCampaignMaxValue = (int64_t{1} << 53) - 1;

// Missing keys, a rec that is no object and values intValue does not take all read as 0, so
// callers need no checks of their own.
int64_t numAt(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it, -kCampaignMaxValue, kCampaignMaxValue).value_or(0);
}

// A line owns the ids base + 1 to base + levels; base itself is no level. The name is the line's
// key in InstIf.
struct Line {
  const char* name;
  int base;
  int levels;
  int type;
};

constexpr Line kLines[] = {
    {"Trial", app::TRIAL_START_INS_ID, app::MAX_SPE_INS_DIFFICULTY, app::INS_TYPE_SPE},
    {"Bone", app::BONE_START_INS_ID, app::MAX_SPE_INS_DIFFICULTY, app::INS_TYPE_SPE},
    {"Man", app::MAN_START_INS_ID, app::MAX_MID_SPE_INS_DIFFICULTY, app::INS_TYPE_MID_SPE},
    {"Knife", app::KNIFE_START_INS_ID, app::MAX_MID_SPE_INS_DIFFICULTY, app::INS_TYPE_MID_SPE},
    {"Woman", app::WOMAN_START_INS_ID, app::MAX_MID_SPE_INS_DIFFICULTY, app::INS_TYPE_MID_SPE},
    {"Magic", app::MAGIC_START_INS_ID, app::MAX_MID_SPE_INS_DIFFICULTY, app::INS_TYPE_MID_SPE},
};

// The first match wins, so the ranges in kLines must not overlap. With base 100 and 5 levels, 101
// to 105 match and 100 does not.
const Line* lineOf(int64_t id) {
  for (const Line& l : kLines)
    if (id > l.base && id <= l.base + l.levels) return &l;
  return nullptr;
}

// ELITE_BASE_ID itself is neither normal nor elite.
bool isNormal(int64_t id) { return id > 0 && id < app::ELITE_BASE_ID; }
bool isElite(int64_t id) { return id > app::ELITE_BASE_ID && id < app::TRIAL_START_INS_ID; }

// The static empty object lets readers look up keys without a null check when the section is
// absent.
const json& instOf(const PlayerRecord& p) {
  static const json kEmpty = json::object();
  const json* inst = p.section("InstIf");
  return inst && inst->is_object() ? *inst : kEmpty;
}

// A family's block {InstNum, InstIf}, made in the record's form when absent.
json& familyOf(json& inst, bool elite) {
  json& f = inst[elite ? "Elite" : "Normal"];
  if (!f.is_object()) f = json::object();
  if (!f.contains("InstIf") || !f["InstIf"].is_array()) f["InstIf"] = json::array();
  if (!f.contains("InstNum")) f["InstNum"] = 0;
  return f;
}

// The count doubles as the newest main stage's number: 5 means that stages 1 to 5 are held, or
// ELITE_BASE_ID + 1 to + 5 for elite.
int64_t instNum(const json& inst, bool elite) {
  const char* part = elite ? "Elite" : "Normal";
  return inst.contains(part) ? std::max<int64_t>(numAt(inst[part], "InstNum"), 0) : 0;
}

// The result points into inst, so it must not be used after inst changes.
const json* heldRecord(const json& inst, bool elite, int64_t id) {
  const char* part = elite ? "Elite" : "Normal";
  if (!inst.contains(part) || !inst[part].is_object() || !inst[part].contains("InstIf")) return nullptr;
  for (const json& e : inst[part]["InstIf"])
    if (numAt(e, "ID") == id) return &e;
  return nullptr;
}

// The stage after (id, sid) in the stage table's order; none past the last.
std::optional<std::pair<int64_t, int64_t>> stepAfter(int64_t id, int64_t sid) {
  // With nothing won there is no row to step from, so the start of each family is given by hand.
  if (id == 0 && sid == 0) return std::make_pair(int64_t{1}, int64_t{0});
  if (id == app::ELITE_BASE_ID) return std::make_pair(int64_t{app::ELITE_BASE_ID + 1}, int64_t{0});
  const auto* row = app::props::instanceprop().getNextProp(static_cast<int>(id), static_cast<int>(sid));
  if (!row) return std::nullopt;
  return std::make_pair(int64_t{row->ID}, int64_t{row->SID});
}

int64_t levelOf(const PlayerRecord& p) {
  const json* pi = p.section("PlayerIf");
  return pi ? std::max<int64_t>(numAt(*pi, "Lvl"), 1) : 1;
}

bool chapterLevelPasses(const PlayerRecord& p, int64_t id) {
  const auto& chapters = app::props::instancechapterprop();
  const auto* row = chapters.getProp(chapters.getChapters(static_cast<int>(id), 0));
  // A stage whose chapter has no row has no level to meet and passes.
  return !row || levelOf(p) >= row->OpenLvl;
}

std::string subKey(int64_t id, int64_t sid) { return std::to_string(id) + "-" + std::to_string(sid); }

// A time of 0 or less stands for never played and matches no day, so the counters that rely on it
// start again.
bool sameDay(int64_t a, int64_t b, int zoneHours) { return a > 0 && dayStart(a, zoneHours) == dayStart(b, zoneHours); }

}  // namespace

std::optional<int> insTypeOf(int64_t id) {
  if (isNormal(id) || isElite(id)) return app::INS_TYPE_NOR;
  if (const Line* l = lineOf(id)) return l->type;
  return std::nullopt;
}

std::optional<std::pair<int64_t, int64_t>> nextNormal(const PlayerRecord& p) {
  const json& inst = instOf(p);
  const int64_t held = instNum(inst, false);
  // NSID means something only after a held main stage; with none held it is read as 0 so that
  // stepAfter gives (1, 0).
  return stepAfter(held, held ? numAt(inst, "NSID") : 0);
}

bool stageOpen(const PlayerRecord& p, int64_t id, int64_t sid) {
  const json& inst = instOf(p);
  if (isNormal(id)) {
    const int64_t held = instNum(inst, false), nsid = numAt(inst, "NSID");
    // With stage 5 and NSID 2 held, (4, any) and (5, 2) are open at once. (5, 3) is open only if
    // the table names it as the next step and the chapter level is met.
    if (id < held || (id == held && sid <= nsid)) return true;
    return stepAfter(held, held ? nsid : 0) == std::make_pair(id, sid) && chapterLevelPasses(p, id);
  }
  if (isElite(id)) {
    if (sid != 0) return false;
    // Elite stages wait for the end of normal chapter 1.
    const auto& chapters = app::props::instancechapterprop();
    const int64_t held = instNum(inst, false), nsid = numAt(inst, "NSID");
    // The reach must be at or past the chapter's last step, sub-stages included: standing on its
    // last main stage with a lower NSID is not enough.
    if (held < chapters.endID(1) || (held == chapters.endID(1) && nsid < chapters.endSID(1))) return false;
    const int64_t elite = instNum(inst, true);
    // With 3 elite stages held, the first 4 are open. Unlike a held normal stage, a held elite
    // stage must still meet the chapter level.
    return id <= app::ELITE_BASE_ID + elite + 1 && chapterLevelPasses(p, id);
  }
  // The special lines' levels and the fixed stages of the other modes.
  return sid == 0 || !lineOf(id);
}

int clearsOf(const PlayerRecord& p, int64_t id, int64_t sid) {
  const json& inst = instOf(p);
  const json* rec = nullptr;
  bool cleared = false;
  if (isNormal(id) && sid > 0) {
    // The record must point into the player's own notes, not into a copy.
    const json& meta = p.meta();
    if (auto subs = meta.find("CampaignSub"); subs != meta.end() && subs->is_object())
      if (auto it = subs->find(subKey(id, sid)); it != subs->end()) rec = &*it;
    const int64_t held = instNum(inst, false);
    // A sub-stage without a note still counts as cleared when the reach has passed it; rec then
    // stays null and the result is 1.
    cleared = rec || id < held || (id == held && sid <= numAt(inst, "NSID"));
  } else if (isNormal(id) || isElite(id)) {
    rec = heldRecord(inst, isElite(id), id);
    cleared = rec != nullptr;
  } else if (const Line* l = lineOf(id); l && inst.contains(l->name) && inst[l->name].contains("InsIf")) {
    for (const json& e : inst[l->name]["InsIf"])
      if (numAt(e, "InsID") == id) rec = &e;
    cleared = rec != nullptr;
  }
  if (!cleared) return 0;
  // Cleared stages give 1 to 1000, so a stored LPNum of 0 cannot make a cleared stage look new and
  // bring the first clear's drops again.
  return static_cast<int>(std::clamp<int64_t>(rec ? numAt(*rec, "LPNum") : 0, 1, 1000));
}

json writeWin(PlayerRecord& p, int64_t id, int64_t sid, int64_t stars, int64_t now, int zoneHours) {
  // A win is worth at least one star, whatever score was reported.
  stars = std::clamp<int64_t>(stars, 1, app::INS_MAX_SCORE);
  json& inst = p.edit("InstIf");
  if (!inst.is_object()) inst = json::object();
  if (const Line* l = lineOf(id)) {
    json& line = inst[l->name];
    if (!line.is_object()) line = json::object();
    if (!line.contains("InsIf") || !line["InsIf"].is_array()) line["InsIf"] = json::array();
    json* rec = nullptr;
    for (json& e : line["InsIf"])
      if (numAt(e, "InsID") == id) rec = &e;
    if (!rec) {
      line["InsIf"].push_back({{"InsID", id}, {"Score", 0}, {"LPNum", 0}, {"LPTime", 0}});
      // The pointer stays good because nothing more is added to this list before the return.
      rec = &line["InsIf"].back();
    }
    (*rec)["Score"] = std::max(numAt(*rec, "Score"), stars);
    (*rec)["LPNum"] = (sameDay(numAt(*rec, "LPTime"), now, zoneHours) ? numAt(*rec, "LPNum") : 0) + 1;
    (*rec)["LPTime"] = now;
    line["InsNum"] = line["InsIf"].size();
    // Must come before LstChlgT is overwritten, since the old time decides whether the count goes
    // on. Num 3 becomes 4 on the same day and 1 on a later one.
    line["Num"] = (sameDay(numAt(line, "LstChlgT"), now, zoneHours) ? numAt(line, "Num") : 0) + 1;
    line["LstChlgT"] = now;
    // Only the level just won is sent, not the whole line.
    return {{"InsIf", json::array({*rec})}, {"Num", line["Num"]}, {"LstChlgT", now}};
  }
  const bool elite = isElite(id);
  if (!elite && sid > 0) {
    // A sub-stage: its best score since the login, and the reach after the
    // newest main stage, which only moves on.
    json& subs = p.editMeta()["CampaignSub"];
    if (!subs.is_object()) subs = json::object();
    // A new key gives a null value, which numAt reads as 0, so a first win needs no case of its
    // own.
    json& rec = subs[subKey(id, sid)];
    const int64_t plays = (sameDay(numAt(rec, "LPTime"), now, zoneHours) ? numAt(rec, "LPNum") : 0) + 1;
    rec = {{"Score", std::max(numAt(rec, "Score"), stars)}, {"LPNum", plays}, {"LPTime", now}};
    // Only sub-stages of the newest main stage move the reach; replaying an older one leaves NSID
    // alone.
    if (id == instNum(inst, false) && sid > numAt(inst, "NSID")) inst["NSID"] = sid;
    return {{"ID", id}, {"SID", sid}, {"Score", rec["Score"]}, {"LPNum", plays}, {"LPTime", now}, {"ReNum", 0}, {"ReTime", 0}};
  }
  json& family = familyOf(inst, elite);
  json* rec = nullptr;
  for (json& e : family["InstIf"])
    if (numAt(e, "ID") == id) rec = &e;
  if (!rec) {
    family["InstIf"].push_back({{"ID", id}, {"Score", 0}, {"LPNum", 0}, {"LPTime", 0}, {"ReNum", 0}, {"ReTime", 0}});
    rec = &family["InstIf"].back();
    // The count follows the list, which keeps it equal to the newest stage's number as long as
    // stages are won in order.
    family["InstNum"] = family["InstIf"].size();
    // The sub-stage reach starts again at each new normal stage: from (5, 2), winning stage 6
    // gives (6, 0). NSID belongs to the normal family, so an elite win leaves it.
    if (!elite) inst["NSID"] = 0;
  }
  (*rec)["Score"] = std::max(numAt(*rec, "Score"), stars);
  (*rec)["LPNum"] = (sameDay(numAt(*rec, "LPTime"), now, zoneHours) ? numAt(*rec, "LPNum") : 0) + 1;
  (*rec)["LPTime"] = now;
  // A copy, so that SID goes into the answer and not into the stored record.
  json out = *rec;
  out["SID"] = 0;
  return out;
}

int64_t chapterStarsMax(int chapter) {
  // A chapter without main stages gives 0, which openChapterBox refuses.
  return int64_t{app::props::instancechapterprop().instNum(chapter)} * app::INS_MAX_SCORE;
}

int64_t chapterStars(const PlayerRecord& p, int chapter, bool elite) {
  const auto& chapters = app::props::instancechapterprop();
  if (!chapters.getProp(chapter)) return 0;
  const json& inst = instOf(p);
  int64_t sum = 0;
  // A chapter runs from the stage after the previous chapter's end to its own end. With ends 10
  // and 20, the second chapter sums 11 to 20, and a stage not held adds nothing.
  for (int k = chapters.endID(chapter - 1) + 1; k <= chapters.endID(chapter); ++k)
    if (const json* rec = heldRecord(inst, elite, elite ? k + app::ELITE_BASE_ID : k))
      sum += std::clamp<int64_t>(numAt(*rec, "Score"), 0, app::INS_MAX_SCORE);
  return sum;
}

json claimedBoxes(const PlayerRecord& p) {
  const json& inst = instOf(p);
  return inst.contains("ChapterLst") && inst["ChapterLst"].is_array() ? inst["ChapterLst"] : json::array();
}

// Does not look for duplicates: the caller checks claimedBoxes first.
void addClaimedBox(PlayerRecord& p, int64_t boxId) {
  json& inst = p.edit("InstIf");
  if (!inst.contains("ChapterLst") || !inst["ChapterLst"].is_array()) inst["ChapterLst"] = json::array();
  inst["ChapterLst"].push_back(boxId);
}

json* mainRecord(PlayerRecord& p, int64_t id) {
  const bool elite = isElite(id);
  if (!elite && !isNormal(id)) return nullptr;
  // Asked read-only first, because familyOf would add empty blocks to the record for a stage that
  // is not held.
  if (!heldRecord(instOf(p), elite, id)) return nullptr;
  for (json& e : familyOf(p.edit("InstIf"), elite)["InstIf"])
    if (numAt(e, "ID") == id) return &e;
  return nullptr;
}

const json* lineBlockOf(const PlayerRecord& p, int64_t id) {
  const Line* l = lineOf(id);
  const json& inst = instOf(p);
  if (!l || !inst.contains(l->name) || !inst[l->name].is_object()) return nullptr;
  return &inst[l->name];
}

json* editLineBlockOf(PlayerRecord& p, int64_t id) {
  const Line* l = lineOf(id);
  if (!l) return nullptr;
  json& inst = p.edit("InstIf");
  if (!inst.is_object()) inst = json::object();
  json& line = inst[l->name];
  if (!line.is_object()) line = json::object();
  if (!line.contains("InsIf") || !line["InsIf"].is_array()) line["InsIf"] = json::array();
  return &line;
}

void seedEliteTimes(PlayerRecord& p, int64_t now) {
  constexpr int64_t kFixtureSpan = 10LL * 366 * 86400;
  const json& elite = instOf(p).value("Elite", json::object());
  if (!elite.is_object() || !elite.contains("InstIf") || !elite["InstIf"].is_array()) return;
  auto relative = [](const json& rec, const char* key) {
    // At now = 1000000 a stored -600 becomes 999400, while 0 and positive times stay.
    const int64_t v = numAt(rec, key);
    return v < 0 && v >= -kFixtureSpan;
  };
  // A first pass only looks, so a record without relative times is never opened for writing.
  bool any = false;
  for (const json& e : elite["InstIf"]) any = any || relative(e, "LPTime") || relative(e, "ReTime");
  if (!any) return;
  for (json& e : p.edit("InstIf")["Elite"]["InstIf"])
    for (const char* key : {"LPTime", "ReTime"})
      if (relative(e, key)) e[key] = now + numAt(e, key);
}

}  // namespace orv::devserver::world::campaign
