/*
 * Keeps a player's task records in step with his level and his play. fill compares the lines of
 * the task table with the records held and adds or starts at most one task per line in a call;
 * advance raises the counts of records in progress and makes them claimable at their target. Both
 * read the section first and call edit only when a record may move, then leave [line, index] notes
 * in the player's meta. takeNoted resolves those notes against the section as it stands then, so
 * it has to run after the edits it should report.
 */
#include "world/handlers/TaskLines.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/common/LuaDefine.h"
#include "app/models/task/typeprop/taskType.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::tasks {
namespace {

using nlohmann::json;
namespace props = app::props;
using namespace app::luaDefine;

constexpr const char* kSection = "TaskIf";
constexpr const char* kNoted = "TaskNoted";
constexpr int kLocked = TASK_STATE_LOCK, kInProgress = TASK_STATE_UNFINISH, kClaimed = TASK_STATE_GOTENC;

// The server's type column of the task table, by line and index.
const std::map<std::pair<int, int>, int>& types() {
  // A row left out here gets type 0 from typeOf, and fill then neither adds nor starts it. A line
  // typed at index 1 but not at index 2 therefore stops once its first task is claimed.
  static const std::map<std::pair<int, int>, int> kTypes = {
      {{10001, 1}, ETT_InstanceStar}, {{10001, 2}, ETT_EliteInstance}, {{10002, 1}, ETT_Ostrel},
      {{10003, 1}, ETT_InsChapterStar}, {{10004, 1}, ETT_Reputation},   {{20001, 1}, ETT_Altar},
      {{20002, 1}, ETT_SkillUp},       {{20003, 1}, ETT_GetGoodsAnyWay}, {{20004, 1}, ETT_AddFriends},
      {{20005, 1}, ETT_Escort},        {{30001, 1}, ETT_Instance},       {{30002, 1}, ETT_BuyCoin},
      {{30003, 1}, ETT_WorldChat},     {{30004, 1}, ETT_Arenapvp},       {{30005, 1}, ETT_LadderpvpWin},
      {{30006, 1}, ETT_LowSpeIns},     {{30007, 1}, ETT_MidSpeIns},      {{30008, 1}, ETT_UnionContribute},
      {{30009, 1}, ETT_VitEnc},        {{30009, 2}, ETT_VitEnc},         {{30009, 3}, ETT_VitEnc},
      {{30010, 1}, ETT_Mining},        {{30011, 1}, ETT_WorldBoss},      {{30012, 1}, ETT_AlArenaBattle},
      {{30013, 1}, ETT_GetCoinAnyWay}, {{30014, 1}, ETT_SignInDays},     {{40001, 1}, ETT_EquipStren},
      {{40002, 1}, ETT_GemInlay},      {{40003, 1}, ETT_Artifact},       {{40004, 1}, ETT_LadderSection},
      {{50001, 1}, ETT_VipLoginEnc},   {{50002, 1}, ETT_MonthCardLoginEnc}, {{50003, 1}, ETT_VipLvlAchieve},
  };
  return kTypes;
}

// The line ids of the table, each once, in order.
const std::vector<int>& lines() {
  // Built on the first call and kept, so it reflects the table's rows as they were at that moment.
  static const std::vector<int> kLines = [] {
    std::vector<int> out;
    for (const props::TaskRow& r : props::taskprop().rows())
      if (std::find(out.begin(), out.end(), r.LineID) == out.end()) out.push_back(r.LineID);
    return out;
  }();
  return kLines;
}

// TCond starts with the one key that advance later looks up for the same type; under another key
// the count would be read from a different field.
json freshRecord(const props::TaskRow& row, int type, int state, int64_t now) {
  return {{"TLineID", row.LineID},
          {"TIdx", row.Idx},
          {"TState", state},
          {"TType", type},
          // The stamina meal's record waits for its first window (the client places it in time).
          {"TUpdateT", row.LineID == TASK_LINE_VITENC_ID ? 0 : now},
          {"TCond", {{std::string(app::taskType::getTCondKey(type)), 0}}}};
}

// Stores a reference rather than a copy of the record, once per pair. A record started and then
// advanced before the next take is thus pushed once, in its final state.
void note(PlayerRecord& p, int64_t line, int64_t idx) {
  json& noted = p.editMeta()[kNoted];
  if (!noted.is_array()) noted = json::array();
  const json ref = json::array({line, idx});
  if (std::find(noted.begin(), noted.end(), ref) == noted.end()) noted.push_back(ref);
}

json* recordAt(json& list, int64_t line, int64_t idx) {
  for (json& r : list)
    if (wholeAt(r, "TLineID") == line && wholeAt(r, "TIdx") == idx) return &r;
  return nullptr;
}

// What the player's record of a line needs now; nothing when it is right.
struct LineStep {
  // The row points into the task table, not into the player's list, so a step stays usable while
  // fill appends records.
  enum Kind { kAdd, kStart } kind;
  const props::TaskRow* row;
};

// Walks the line's rows past the claimed ones and stops at the first that is not. At level 10 with
// row 1 claimed, a missing row 2 gives kAdd; a locked row 2 that needs level 12 gives nothing
// until the level is 12. A claimable task also holds the line until it is claimed.
std::optional<LineStep> stepOf(const json& list, int line, int64_t level) {
  const std::vector<const props::TaskRow*> rows = props::taskprop().lineRows(line);
  if (rows.empty()) return std::nullopt;
  // The meal line keeps one record, whichever window it stands on.
  if (line == TASK_LINE_VITENC_ID) {
    // Matched by line only, because a meal claim rewrites TIdx on this record; a search by index
    // would miss it and add a second one.
    for (const json& r : list)
      if (wholeAt(r, "TLineID") == line) return std::nullopt;
    return LineStep{LineStep::kAdd, rows.front()};
  }
  for (const props::TaskRow* row : rows) {
    const json* held = nullptr;
    for (const json& r : list)
      if (wholeAt(r, "TLineID") == line && wholeAt(r, "TIdx") == row->Idx) held = &r;
    if (!held) return LineStep{LineStep::kAdd, row};
    const int64_t state = wholeAt(*held, "TState");
    if (state == kClaimed) continue;  // on to the line's next task
    if (state == kLocked && row->NeedPlayerLvl <= level) return LineStep{LineStep::kStart, row};
    return std::nullopt;  // the line's task under way
  }
  return std::nullopt;  // every task of the line claimed
}

}  // namespace

int typeOf(int lineId, int idx) {
  auto it = types().find({lineId, idx});
  return it == types().end() ? 0 : it->second;
}

void fill(PlayerRecord& p, int64_t now, bool quiet) {
  const json* section = p.section(kSection);
  if (!section || !section->is_object()) return;
  // The floor of 1 lets a player with Lvl 0 still open rows that need level 1.
  const int64_t level = std::max<int64_t>(wholeAt(p.section("PlayerIf"), "Lvl", 1), 1);
  static const json kNone = json::array();
  // Both branches are const lvalues, so this binds to the live list without copying it. It serves
  // the planning pass only; the edits below go through the list taken from p.edit.
  const json& held = section->contains("TaskInfo") && (*section)["TaskInfo"].is_array() ? (*section)["TaskInfo"] : kNone;
  std::vector<LineStep> steps;
  for (int line : lines()) {
    // A line whose first step has no type the world runs is left to the fixtures.
    if (auto step = stepOf(held, line, level); step && typeOf(line, step->row->Idx) != 0) steps.push_back(*step);
  }
  if (steps.empty()) return;
  json& s = p.edit(kSection);
  json& list = s["TaskInfo"];
  if (!list.is_array()) list = json::array();
  for (const LineStep& step : steps) {
    const props::TaskRow& row = *step.row;
    if (step.kind == LineStep::kAdd) {
      // The meal record is in progress at any level. Another row that needs level 12 is added
      // locked at level 11 and in progress at level 12.
      const int state = row.LineID == TASK_LINE_VITENC_ID || row.NeedPlayerLvl <= level ? kInProgress : kLocked;
      list.push_back(freshRecord(row, typeOf(row.LineID, row.Idx), state, now));
    } else if (json* r = recordAt(list, row.LineID, row.Idx)) {
      (*r)["TState"] = kInProgress;
      (*r)["TUpdateT"] = now;
    }
    if (!quiet) note(p, row.LineID, row.Idx);
  }
  // Set from the list itself, since checkTaskSection holds a section to TaskNum being equal to the
  // number of records.
  s["TaskNum"] = list.size();
}

void advance(PlayerRecord& p, int type, int64_t amount, const std::function<bool(const props::TaskRow&)>& matches,
             bool set) {
  const json* section = p.section(kSection);
  if (amount <= 0 || !section || !section->is_object() || !section->contains("TaskInfo") ||
      !(*section)["TaskInfo"].is_array())
    return;
  const std::string key(app::taskType::getTCondKey(type));
  // Which records move, read before anything is edited.
  std::vector<std::size_t> moving;
  const json& held = (*section)["TaskInfo"];
  // Indices stay valid whatever edit returns, as nothing is added or removed in between. Records
  // without a table row are dropped here, which is why the second loop can use its row untested.
  for (std::size_t i = 0; i < held.size(); ++i) {
    const json& r = held[i];
    if (wholeAt(r, "TType") != type || wholeAt(r, "TState") != kInProgress) continue;
    const props::TaskRow* row =
        props::taskprop().getProp(static_cast<int>(wholeAt(r, "TLineID")), static_cast<int>(wholeAt(r, "TIdx")));
    if (row && (!matches || matches(*row))) moving.push_back(i);
  }
  if (moving.empty()) return;
  json& list = p.edit(kSection)["TaskInfo"];
  for (std::size_t i : moving) {
    json& r = list[i];
    const props::TaskRow* row =
        props::taskprop().getProp(static_cast<int>(wholeAt(r, "TLineID")), static_cast<int>(wholeAt(r, "TIdx")));
    json& cond = r["TCond"];
    if (!cond.is_object()) cond = json::object();
    const int64_t before = wholeAt(cond, key.c_str());
    // From 3, an amount of 2 gives 5 when added, but leaves 3 when `set`, so a standing never
    // falls.
    int64_t progress = set ? std::max(before, amount) : before + amount;
    // With a target of 5, going from 4 by 3 makes 7, which is stored as 5 and claimable. A target
    // of 0 or less puts no cap on the count and never makes the record claimable here.
    const int64_t target = app::taskType::getMaxCountByType(type, *row);
    if (target > 0 && progress >= target) {
      // The count shows no more than its target; the reward waits.
      progress = target;
      r["TState"] = TASK_STATE_UNGETENC;
    }
    // The state is tested too: a record already at 5 of 5 but still in progress keeps its count,
    // yet becomes claimable and must be noted.
    if (progress == before && wholeAt(r, "TState") == kInProgress) continue;
    cond[key] = progress;
    note(p, wholeAt(r, "TLineID"), wholeAt(r, "TIdx"));
  }
}

void stageCleared(PlayerRecord& p, int64_t id, int64_t sid, int64_t stars, int64_t times) {
  if (id >= TRIAL_START_INS_ID) {
    // The trial and bone lines are the lesser trials, the four lines above them the middle ones.
    advance(p, id < MAN_START_INS_ID ? ETT_LowSpeIns : ETT_MidSpeIns, times);
    return;
  }
  // An elite stage counts twice, for the general tasks and for the elite ones. The stars go only
  // to rows naming this very stage, and as a standing: 3 stars followed by 2 remain 3.
  advance(p, ETT_Instance, times);
  if (id > ELITE_BASE_ID) advance(p, ETT_EliteInstance, times);
  advance(
      p, ETT_InstanceStar, stars,
      [id, sid](const props::TaskRow& row) { return row.Target_Param1 == id && row.Target_Param2 == sid; }, true);
}

json takeNoted(PlayerRecord& p) {
  json out = json::array();
  auto noted = p.meta().find(kNoted);
  if (noted == p.meta().end()) return out;
  // Copied before the erase, which destroys the array that `noted` points to. The notes are gone
  // even when the section turns out to be unusable and nothing is returned.
  const json refs = *noted;
  p.editMeta().erase(kNoted);
  const json* section = p.section(kSection);
  if (!section || !section->contains("TaskInfo") || !(*section)["TaskInfo"].is_array() || !refs.is_array()) return out;
  for (const json& ref : refs)
    for (const json& r : (*section)["TaskInfo"])
      if (ref.is_array() && ref.size() == 2 && wholeAt(r, "TLineID") == ref[0] && wholeAt(r, "TIdx") == ref[1])
        out.push_back(r);
  return out;
}

}  // namespace orv::devserver::world::tasks
