/*
 * Validates a fixture's task section and turns its relative times into instants. checkTaskSection
 * stops at the first fault and returns it as text; it passes the records through checkRecord with
 * one shared set of line and index pairs, so a repeat is caught wherever it stands in the list.
 * The checks edit nothing. stampTaskTimes adds the moment to the times in place, so it belongs
 * after the checks, whose time ranges hold for relative values, and runs once per section: a
 * second run would add `now` again.
 */
#include "world/handlers/TaskFixture.h"

#include <set>
#include <utility>

#include "app/props/taskliveboxprop.h"
#include "app/props/taskprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int64_t kMaxRelativeSecs = 10LL * 365 * 86400;
constexpr int kLastTaskState = 3;
constexpr int kLastTaskType = 1000;

// `rec` must be an object, since key() throws on the iterator of anything else; both callers test
// that first. `unknown` is set only when the answer is false.
bool known(const json& rec, std::initializer_list<const char*> keys, std::string& unknown) {
  for (auto it = rec.begin(); it != rec.end(); ++it) {
    bool found = false;
    for (const char* k : keys) found = found || it.key() == k;
    if (!found) {
      unknown = it.key();
      return false;
    }
  }
  return true;
}

std::string checkRecord(const json& rec, std::set<std::pair<int64_t, int64_t>>& seen) {
  if (!rec.is_object()) return "a task record is no record";
  std::string unknown;
  if (!known(rec, {"TLineID", "TIdx", "TState", "TType", "TUpdateT", "TCond"}, unknown))
    return "a task record holds the unknown key " + unknown;
  auto line = platform::intValue(rec.value("TLineID", json()), 1, INT32_MAX);
  auto idx = platform::intValue(rec.value("TIdx", json()), 1, INT32_MAX);
  if (!line || !idx) return "a task record has no whole TLineID and TIdx above 0";
  const std::string which = "task " + std::to_string(*line) + "/" + std::to_string(*idx);
  if (!props::taskprop().getProp(static_cast<int>(*line), static_cast<int>(*idx)))
    return which + " has no row in taskprop";
  // The pair is a record's identity, not the index alone: 10001/1 beside 10002/1 passes, a second
  // 10001/1 is refused.
  if (!seen.insert({*line, *idx}).second) return which + " is given twice";
  if (!platform::intValue(rec.value("TState", json()), 0, kLastTaskState)) return which + " has no TState from 0 to 3";
  if (!platform::intValue(rec.value("TType", json()), 1, kLastTaskType)) return which + " has no TType from 1 to 1000";
  // The field may be absent, so contains() comes first: the const operator[] must not be used on a
  // missing key.
  if (rec.contains("TUpdateT") && !platform::intValue(rec["TUpdateT"], -kMaxRelativeSecs, kMaxRelativeSecs))
    return which + ": TUpdateT is no time within ten years of the record's making";
  if (rec.contains("TCond")) {
    const json& cond = rec["TCond"];
    if (!cond.is_object() || cond.size() > 4) return which + ": TCond is no record of at most four counts";
    for (auto it = cond.begin(); it != cond.end(); ++it)
      if (!platform::intValue(*it, 0, INT32_MAX)) return which + ": TCond " + it.key() + " is no count";
  }
  return "";
}

}  // namespace

std::string checkTaskSection(const json& section) {
  if (!section.is_object()) return "the section is no record";
  std::string unknown;
  if (!known(section, {"TaskNum", "TaskInfo", "Liveness", "LiveBoxLst", "LstLiveT"}, unknown))
    return "the key " + unknown + " is not one the server knows";
  auto list = section.find("TaskInfo");
  if (list == section.end() || !list->is_array() || list->size() > kMaxFixtureTasks)
    return "TaskInfo is no list of at most " + std::to_string(kMaxFixtureTasks) + " task records";
  auto count = platform::intValue(section.value("TaskNum", json()), 0, INT32_MAX);
  // The lower bound of 0 matters for the cast, which would turn -1 into a huge size. An empty list
  // goes with a TaskNum of 0.
  if (!count || static_cast<std::size_t>(*count) != list->size()) return "TaskNum is not the number of TaskInfo records";
  std::set<std::pair<int64_t, int64_t>> seen;
  for (const json& rec : *list)
    if (auto why = checkRecord(rec, seen); !why.empty()) return why;
  if (section.contains("Liveness") && !platform::intValue(section["Liveness"], 0, 100000))
    return "Liveness is no count from 0 to 100000";
  if (section.contains("LstLiveT") && !platform::intValue(section["LstLiveT"], -kMaxRelativeSecs, kMaxRelativeSecs))
    return "LstLiveT is no time within ten years of the record's making";
  if (auto boxes = section.find("LiveBoxLst"); boxes != section.end()) {
    if (!boxes->is_array()) return "LiveBoxLst is no list";
    std::set<int64_t> ids;
    for (const json& id : *boxes) {
      auto box = platform::intValue(id, 1, INT32_MAX);
      if (!box || !props::taskliveboxprop().getProp(static_cast<int>(*box)))
        return "LiveBoxLst: box " + id.dump() + " has no row in taskliveboxprop";
      // Compared as whole numbers after the table lookup, so [1, 2] passes and [1, 2, 1] stops at
      // its third entry.
      if (!ids.insert(*box).second) return "LiveBoxLst: box " + id.dump() + " is given twice";
    }
  }
  return "";
}

void stampTaskTimes(json& section, int64_t now) {
  if (!section.is_object()) return;
  // A missing key stays missing, and a value that intValue refuses is left as it is. With `now` at
  // 1000000, a stored -86400 becomes 913600 and 0 becomes 1000000.
  auto stamp = [now](json& rec, const char* key) {
    if (auto it = rec.find(key); it != rec.end())
      if (auto v = platform::intValue(*it)) *it = now + *v;
  };
  stamp(section, "LstLiveT");
  if (auto list = section.find("TaskInfo"); list != section.end() && list->is_array())
    for (json& rec : *list)
      if (rec.is_object()) stamp(rec, "TUpdateT");
}

}  // namespace orv::devserver
