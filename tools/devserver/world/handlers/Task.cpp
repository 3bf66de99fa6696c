// The tasks: the task claim and the liveness-box claim, paid from the
// player's own record; the day change of liveness and the stamina meal; the
// control path's task change ("task ACCOUNT LINE IDX STATE PROGRESS", pushed
// as the change notification) and its "crossday ACCOUNT" (the next cross-day
// answer carries a new day's task section).
//
// The server keeps the task section in the client's own form (TaskIf). A
// claim needs the record claimable (state 2); a stamina meal needs the
// moment inside the record's meal window and no claim in it yet. A claimed
// task of a line whose next task waits locked starts that task and pushes
// it in progress.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/props/taskliveboxprop.h"
#include "app/props/taskprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/Task.h"
#include "world/handlers/TaskFixture.h"
#include "world/handlers/TaskLines.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr const char* kSection = "TaskIf";
constexpr const char* kNewDayNote = "TaskNewDay";
// The level the task lines were last filled for.
constexpr const char* kLevelNote = "TaskLvl";
constexpr int kMealLine = 30009;
constexpr int kDailyKind = 3;
constexpr int kLocked = 0, kInProgress = 1, kClaimable = 2, kClaimed = 3;
constexpr int kErrNotClaimable = 53;
// Window times of the task table are read in UTC+8.
constexpr int64_t kTableZoneSecs = 8 * 3600;

json* recordOf(json& section, int64_t line, int64_t idx) {
  auto list = section.find("TaskInfo");
  if (list == section.end() || !list->is_array()) return nullptr;
  for (json& rec : *list)
    if (wholeAt(rec, "TLineID") == line && wholeAt(rec, "TIdx") == idx) return &rec;
  return nullptr;
}

json* mealRecord(json& section) {
  auto list = section.find("TaskInfo");
  if (list == section.end() || !list->is_array()) return nullptr;
  for (json& rec : *list)
    if (wholeAt(rec, "TLineID") == kMealLine) return &rec;
  return nullptr;
}

int64_t secondsOfDay(int64_t stored) { return ((stored + kTableZoneSecs) % 86400 + 86400) % 86400; }

// The meal window (its row) that holds `now` today, with its start; null when none.
const props::TaskRow* mealWindowAt(const ServerClock& clock, int64_t now, int64_t& start) {
  const int64_t midnight = clock.midnightOf(clock.dayOf(now));
  for (const props::TaskRow* row : props::taskprop().lineRows(kMealLine)) {
    const int64_t s = midnight + secondsOfDay(row->NeedStartTime), e = midnight + secondsOfDay(row->NeedEndTime);
    if (s <= now && now <= e) {
      start = s;
      return row;
    }
  }
  return nullptr;
}

// The day's liveness and claimed boxes, started afresh when the last change
// was on an earlier server day.
void liveToday(json& section, const ServerClock& clock, int64_t now) {
  if (clock.dayOf(wholeAt(section, "LstLiveT")) == clock.dayOf(now)) return;
  section["Liveness"] = 0;
  section["LiveBoxLst"] = json::array();
}

json payAll(PlayerRecord& p, const std::vector<props::TaskEncEntry>& rewards) {
  json out = json::array();
  for (const props::TaskEncEntry& e : rewards)
    if (auto record = payReward(p, e.ID, e.Param1, e.Param2)) out.push_back(std::move(*record));
  return out;
}

void claimTask(Exchange& ex) {
  auto line = ex.whole("TLineID", 0, INT32_MAX);
  auto idx = ex.whole("TIdx", 0, INT32_MAX);
  if (!line || !idx) return;
  PlayerRecord& p = ex.player();
  const props::TaskRow* row = props::taskprop().getProp(static_cast<int>(*line), static_cast<int>(*idx));
  if (!p.section(kSection) || !row) {
    ex.refuse(kErrNotClaimable);
    return;
  }
  json& section = p.edit(kSection);
  const int64_t now = ex.clock().nowSecs();
  json* rec = *line == kMealLine ? mealRecord(section) : recordOf(section, *line, *idx);
  if (!rec) {
    ex.refuse(kErrNotClaimable);
    return;
  }
  if (*line == kMealLine) {
    int64_t start = 0;
    const props::TaskRow* window = mealWindowAt(ex.clock(), now, start);
    if (!window || window->Idx != *idx || wholeAt(*rec, "TUpdateT") >= start) {
      ex.refuse(kErrNotClaimable);
      return;
    }
    (*rec)["TIdx"] = *idx;
  } else if (wholeAt(*rec, "TState") != kClaimable) {
    ex.refuse(kErrNotClaimable);
    return;
  }
  (*rec)["TState"] = kClaimed;
  (*rec)["TUpdateT"] = now;
  json rewards = payAll(p, row->TaskEnc);
  liveToday(section, ex.clock(), now);
  section["Liveness"] = wholeAt(section, "Liveness") + row->Liveness;
  section["LstLiveT"] = now;
  ex.reply({{"TLineID", *line},
            {"TIdx", *idx},
            {"Liveness", section["Liveness"]},
            {"EncIf", {{"EncInfo", std::move(rewards)}}}});
  // The line's next task starts.
  if (*line == kMealLine) return;
  json* next = recordOf(section, *line, *idx + 1);
  if (!next || wholeAt(*next, "TState") != kLocked) return;
  (*next)["TState"] = kInProgress;
  (*next)["TUpdateT"] = now;
  ex.pushTo(p.id(), "msgid_P_TASK_CHANGE_NTF", {{"TaskNum", 1}, {"TaskInfo", json::array({*next})}});
}

void claimBox(Exchange& ex) {
  auto id = ex.whole("LiveBoxID", 0, INT32_MAX);
  if (!id) return;
  PlayerRecord& p = ex.player();
  const props::TaskLiveBoxRow* row = props::taskliveboxprop().getProp(static_cast<int>(*id));
  const json* player = p.section("PlayerIf");
  if (!row || !p.section(kSection) || !player || wholeAt(*player, "Lvl") < row->OpenLvl) {
    ex.refuse(kErrNotClaimable);
    return;
  }
  json& section = p.edit(kSection);
  liveToday(section, ex.clock(), ex.clock().nowSecs());
  json& boxes = section["LiveBoxLst"];
  if (!boxes.is_array()) boxes = json::array();
  const bool claimed = std::find(boxes.begin(), boxes.end(), json(*id)) != boxes.end();
  if (claimed || wholeAt(section, "Liveness") < row->NeedLiveness) {
    ex.refuse(kErrNotClaimable);
    return;
  }
  boxes.push_back(*id);
  ex.reply({{"LiveBoxLst", boxes}, {"EncIf", {{"EncInfo", payAll(p, row->BoxEnc)}}}});
}

// A new server day: no liveness, no box claimed, the stamina meal waiting
// for the first window, as the client's own day change has it.
void passTaskDay(PlayerRecord& p, int64_t) {
  const json* s = p.section(kSection);
  if (!s || !s->is_object()) return;
  json& section = p.edit(kSection);
  section["Liveness"] = 0;
  section["LiveBoxLst"] = json::array();
  if (json* meal = mealRecord(section)) {
    (*meal)["TIdx"] = 1;
    (*meal)["TState"] = kInProgress;
    (*meal)["TUpdateT"] = 0;
    (*meal)["TCond"] = {{"Ext", 0}};
  }
}

// Sets one record's state and progress and pushes it; false with the reason.
bool changeTask(World& world, const std::vector<std::string>& args, std::string& text) {
  auto number = [](const std::string& s, int64_t lo, int64_t hi) -> std::optional<int64_t> {
    return platform::intValue(json::parse(s, nullptr, false), lo, hi);
  };
  auto player = world.playerInGame(args[0]);
  auto line = number(args[1], 1, INT32_MAX), idx = number(args[2], 1, INT32_MAX);
  auto state = number(args[3], kLocked, kClaimed), progress = number(args[4], 0, INT32_MAX);
  if (!player) {
    text = "account " + args[0] + " has no session in the game";
    return false;
  }
  if (!line || !idx || !state || !progress) {
    text = "task ACCOUNT LINE IDX STATE(0-3) PROGRESS: whole numbers";
    return false;
  }
  json changed;
  bool found = false;
  const bool written = world.changePlayer(
      *player,
      [&](PlayerRecord& p) {
        if (!p.section(kSection)) return;
        json* rec = recordOf(p.edit(kSection), *line, *idx);
        if (!rec) return;
        found = true;
        (*rec)["TState"] = *state;
        (*rec)["TUpdateT"] = world.clock().nowSecs();
        json& cond = (*rec)["TCond"];
        if (!cond.is_object() || cond.empty()) cond = {{"Num", 0}};
        cond[cond.begin().key()] = *progress;
        changed = *rec;
      },
      text);
  if (!written) return false;
  if (!found) {
    text = "the player has no task " + args[1] + "/" + args[2];
    return false;
  }
  const int32_t ntf = world.messages().idOf("msgid_P_TASK_CHANGE_NTF").value_or(0);
  const std::size_t n =
      world.sendToPlayer(*player, ntf, dumpBody({{"TaskNum", 1}, {"TaskInfo", json::array({changed})}}));
  text = "task " + args[1] + "/" + args[2] + " pushed to " + std::to_string(n) + " session(s)";
  return true;
}

}  // namespace

std::optional<json> takeNewDayTasks(PlayerRecord& p, const ServerClock& clock) {
  auto note = p.meta().find(kNewDayNote);
  if (note == p.meta().end() || !p.section(kSection)) return std::nullopt;
  p.editMeta().erase(kNewDayNote);
  const json* player = p.section("PlayerIf");
  const int64_t level = player ? wholeAt(*player, "Lvl") : 1;
  const int64_t now = clock.nowSecs();
  json& section = p.edit(kSection);
  if (auto list = section.find("TaskInfo"); list != section.end() && list->is_array())
    for (json& rec : *list) {
      const props::TaskRow* row =
          props::taskprop().getProp(static_cast<int>(wholeAt(rec, "TLineID")), static_cast<int>(wholeAt(rec, "TIdx")));
      if (!row || row->TaskKind != kDailyKind || row->LineID == kMealLine) continue;
      rec["TState"] = row->NeedPlayerLvl <= level ? kInProgress : kLocked;
      rec["TUpdateT"] = now;
      json& cond = rec["TCond"];
      if (!cond.is_object() || cond.empty()) cond = {{"Num", 0}};
      cond[cond.begin().key()] = 0;
    }
  section["Liveness"] = 0;
  section["LiveBoxLst"] = json::array();
  section["LstLiveT"] = now;
  return section;
}

void addTaskHandlers(World& world) {
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* s = p.section(kSection); s && s->is_object()) stampTaskTimes(p.edit(kSection), world.clock().nowSecs());
  });
  // The entry answers with every line's record the player's level opens.
  world.onEntering([&world](PlayerRecord& p, bool) {
    tasks::fill(p, world.clock().nowSecs(), true);
    (void)tasks::takeNoted(p);
    const json* player = p.section("PlayerIf");
    p.editMeta()[kLevelNote] = player ? wholeAt(*player, "Lvl") : 1;
  });
  // A change that moved the level, a claim or a feature's progress: the
  // records it opened or moved go to the player once it is written.
  world.onChanged([&world](PlayerRecord& p) {
    // Most changes move neither the tasks nor the level: they cost nothing here.
    const json* player = p.section("PlayerIf");
    const int64_t level = player ? wholeAt(*player, "Lvl") : 1;
    auto seen = p.meta().find(kLevelNote);
    const bool levelMoved = seen == p.meta().end() || *seen != level;
    if (!levelMoved && !p.dirty().count(kSection)) return;
    if (levelMoved) p.editMeta()[kLevelNote] = level;
    tasks::fill(p, world.clock().nowSecs());
    json changed = tasks::takeNoted(p);
    if (changed.empty()) return;
    const int64_t id = p.id();
    const std::string body = dumpBody({{"TaskNum", changed.size()}, {"TaskInfo", std::move(changed)}});
    world.whenWritten([&world, id, body] {
      world.sendToPlayer(id, world.messages().idOf("msgid_P_TASK_CHANGE_NTF").value_or(0), body);
    });
  });
  world.onDayChange(passTaskDay);
  world.on("msgid_P_GET_TASK_ENC_REQ", claimTask);
  world.on("msgid_P_GET_LIVEBOX_REQ", claimBox);
  world.onCommand("task", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 5) {
      text = "task ACCOUNT LINE IDX STATE PROGRESS";
      return false;
    }
    return changeTask(world, args, text);
  });
  world.onCommand("crossday", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 1) {
      text = "crossday ACCOUNT";
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    if (!world.changePlayer(*player, [](PlayerRecord& p) { p.editMeta()[kNewDayNote] = true; }, text)) return false;
    text = "the next cross-day answer of account " + args[0] + " carries new tasks";
    return true;
  });
}

}  // namespace orv::devserver::world
