/*
 * Turns the JSON cell of an instance's monsters into a MonsterCfgRecord and back. Reading descends
 * from readMonsterCfg through readList and readEntry to readPos, and the first fault stops it: its
 * text travels up as the return value, with readList putting the list name and entry number in
 * front. An empty string means success at each level. Writing goes through toJson and entryJson,
 * which keep to the shapes the readers accept.
 */
#include "app/props/core/MonsterCfgRecord.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/props/core/RecordCellChecks.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

constexpr int kMonsterIdMin = 10001;
constexpr int kMonsterIdMax = 99999;

using record_cells::fault;
using record_cells::wholeWithin;

// Sets out only after both coordinates have been read, so a refused point leaves it as it was.
std::string readPos(const json& j, std::optional<MonsterWavePos>& out) {
  if (!j.is_object()) return fault("Pos", "a point {\"x\": .., \"y\": ..}", j);
  MonsterWavePos p;
  bool haveX = false, haveY = false;
  for (const auto& [key, value] : j.items()) {
    if (key != "x" && key != "y") return "unknown field \"" + key.substr(0, 40) + "\" in \"Pos\"";
    if (!value.is_number() || !std::isfinite(value.get<double>())) return fault("Pos." + key, "a finite number", value);
    (key == "x" ? p.x : p.y) = value.get<double>();
    (key == "x" ? haveX : haveY) = true;
  }
  if (!haveX || !haveY) return fault("Pos", "both x and y", j);
  out = p;
  return {};
}

std::string readEntry(const json& j, MonsterWaveEntry& e) {
  if (!j.is_object()) return fault("entry", "a wave entry {...}", j);
  bool haveId = false, haveSlot = false;
  for (const auto& [key, value] : j.items()) {
    if (key == "ID") {
      if (!wholeWithin(value, kMonsterIdMin, kMonsterIdMax, e.ID)) return fault(key, "a monster id 10001 to 99999", value);
      haveId = true;
    } else if (key == "FmtIdx") {
      if (!wholeWithin(value, 1, 9, e.FmtIdx)) return fault(key, "a formation slot 1 to 9", value);
      haveSlot = true;
    } else if (key == "FmtLR") {
      if (!wholeWithin(value, 0, 1, e.FmtLR)) return fault(key, "0 (left) or 1 (right)", value);
    } else if (key == "Boss") {
      int boss = 0;
      if (!wholeWithin(value, 0, 1, boss)) return fault(key, "0 or 1", value);
      e.Boss = boss == 1;
    } else if (key == "AliveNum") {
      int n = 0;
      // The list form is tried first: [30] sets AliveSecond, a bare 30 sets AliveNum, so an entry
      // read here has at most one of the two. An empty or longer list fails both tests, since
      // wholeWithin refuses whatever is not a number.
      if (value.is_array() && value.size() == 1 && wholeWithin(value[0], 0, kMaxWaveSecond, n)) e.AliveSecond = n;
      else if (wholeWithin(value, 0, kMonsterIdMax, n)) e.AliveNum = n;
      else return fault(key, "a count or monster id, or a one-element list {second}", value);
    } else if (key == "Pos") {
      if (auto err = readPos(value, e.Pos); !err.empty()) return err;
    } else {
      return "unknown field \"" + key.substr(0, 40) + "\" in a wave entry";
    }
  }
  // Only these two fields are required; the others keep the defaults of MonsterWaveEntry when the
  // cell leaves them out.
  if (!haveId) return "a wave entry without \"ID\"";
  if (!haveSlot) return "a wave entry without \"FmtIdx\"";
  return {};
}

std::string readList(const json& j, const char* name, std::vector<MonsterWaveEntry>& out) {
  if (!j.is_array()) return fault(name, "a list of wave entries", j);
  if (j.size() > kMaxMonsterCfgEntries)
    return "\"" + std::string(name) + "\" holds " + std::to_string(j.size()) + " entries, at most " +
           std::to_string(kMaxMonsterCfgEntries) + " are allowed";
  out.clear();
  for (const json& item : j) {
    MonsterWaveEntry e;
    // out.size() still counts just the entries before this one, so the number runs from 1: a fault
    // in the third entry reads "timing[3]: ...".
    if (auto err = readEntry(item, e); !err.empty()) return std::string(name) + "[" + std::to_string(out.size() + 1) + "]: " + err;
    out.push_back(e);
  }
  return {};
}

json entryJson(const MonsterWaveEntry& e) {
  // Boss goes out as 1 or 0 because readEntry refuses a JSON true or false.
  json j = {{"ID", e.ID}, {"FmtIdx", e.FmtIdx}, {"FmtLR", e.FmtLR}, {"Boss", e.Boss ? 1 : 0}};
  // The one-element list is what marks a second when the entry is read back. If both triggers were
  // set, only the second would be written.
  if (e.AliveSecond) j["AliveNum"] = json::array({*e.AliveSecond});
  else if (e.AliveNum) j["AliveNum"] = *e.AliveNum;
  if (e.Pos) j["Pos"] = {{"x", e.Pos->x}, {"y", e.Pos->y}};
  return j;
}

}  // namespace

std::string readMonsterCfg(const json& cell, MonsterCfgRecord& out) {
  // Clears what out held, so a list missing from the cell ends up empty. After a fault out may
  // keep the entries read so far, which is why readCell reads into a local record.
  out = MonsterCfgRecord{};
  if (!cell.is_object()) return fault("MonsterCfg", "a record {\"fmt\": [..], \"timing\": [..]}", cell);
  for (const auto& [key, value] : cell.items()) {
    std::string err;
    if (key == "fmt") err = readList(value, "fmt", out.fmt);
    else if (key == "timing") err = readList(value, "timing", out.timing);
    else err = "unknown field \"" + key.substr(0, 40) + "\" in \"MonsterCfg\"";
    if (!err.empty()) return err;
  }
  return {};
}

std::string readCell(const json& cell, std::optional<MonsterCfgRecord>& out, const ColumnType&) {
  out.reset();
  if (cell.is_null()) return {};
  MonsterCfgRecord r;
  if (auto err = readMonsterCfg(cell, r); !err.empty()) return err;
  out = std::move(r);
  return {};
}

json toJson(const MonsterCfgRecord& cfg) {
  // Both start as arrays so that an empty list is written as [] and not as null, which readList
  // refuses.
  json fmt = json::array(), timing = json::array();
  for (const auto& e : cfg.fmt) fmt.push_back(entryJson(e));
  for (const auto& e : cfg.timing) timing.push_back(entryJson(e));
  return json{{"fmt", std::move(fmt)}, {"timing", std::move(timing)}};
}

}  // namespace orv::app::props
