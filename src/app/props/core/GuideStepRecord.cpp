/*
 * Turns the JSON cells of tutorial scripts into step and event group records, checking each field
 * on the way. The readers at the bottom go down through lists, groups and steps to small field
 * checks, and the answer comes back up as a text: empty means success, anything else is the fault,
 * prefixed with its place by each list reader. The smallest checks answer true or false and leave
 * the caller to choose between a fault and a default with a log line. After a fault the output may
 * still hold the elements read before it, so a caller must look at the text first.
 */
#include "app/props/core/GuideStepRecord.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/props/core/RecordCellChecks.h"
#include "base/Log.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {
// Named, so the helpers stay apart from other cell readers in a unity build.
namespace guide_cells {
namespace {

using nlohmann::json;

// Several of these bounds are spelled out again in the fault texts below, such as 3600 in
// readDelay and 999 for an NPC id, so changing one means changing its text too.
constexpr double kMaxDelaySeconds = 3600;
constexpr double kMaxCoordinate = 10000;
constexpr double kMaxBoxSide = 4096;
constexpr double kMaxFontSize = 200;
constexpr double kMaxNpcScale = 10;
constexpr int kMaxNpcId = 999;
constexpr int kMaxMessageId = 65535;
constexpr int kMaxEventParam = 86400;
constexpr double kMaxEventPoint = 100000;
constexpr std::size_t kMaxFaceDigits = 3;

using record_cells::fault;
using record_cells::wholeWithin;

// The key comes from the data and may be long, so the message quotes at most its first 40 bytes.
std::string unknown(const std::string& key, const char* where) {
  return "unknown field \"" + key.substr(0, 40) + "\" in " + where;
}

// Writes `out` only on success. The finite test is needed beside the range test because NaN
// compares false with both bounds and would slip through.
bool finiteWithin(const json& j, double lo, double hi, double& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}

// The limit counts bytes, not characters: 1024 bytes hold about 341 Chinese characters at three
// bytes each in UTF-8. The length is checked by reference, before the text is copied.
bool boundedText(const json& j, std::size_t maxBytes, std::string& out) {
  if (!j.is_string() || j.get_ref<const std::string&>().size() > maxBytes) return false;
  out = j.get<std::string>();
  return true;
}

// A two-field record of finite numbers within +-bound, both fields present.
bool readPair(const json& j, const char* first, const char* second, double bound, GuidePoint& out) {
  // Exactly two fields, and both names found, together rule out a stray third one. Both numbers go
  // into a local first, so {"x": 5, "y": "a"} leaves `out` as it was instead of half changed.
  if (!j.is_object() || j.size() != 2) return false;
  auto a = j.find(first), b = j.find(second);
  if (a == j.end() || b == j.end()) return false;
  GuidePoint p;
  if (!finiteWithin(*a, -bound, bound, p.x) || !finiteWithin(*b, -bound, bound, p.y)) return false;
  out = p;
  return true;
}

bool readColor(const json& j, GuideColor& out) {
  if (!j.is_object() || j.size() != 3) return false;
  GuideColor c;
  // Pairs each field name with a pointer into the local colour, so one loop checks all three and
  // `out` changes only when the whole colour reads.
  for (auto [name, field] : {std::pair{"r", &c.r}, std::pair{"g", &c.g}, std::pair{"b", &c.b}}) {
    auto it = j.find(name);
    if (it == j.end() || !wholeWithin(*it, 0, 255, *field)) return false;
  }
  out = c;
  return true;
}

// A font size written as decimal text ("25").
bool readFontSize(const json& j, double& out) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.empty() || s.size() > 8) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The parse must use up the whole text: "25" gives 25, while "25px" stops early and " 25" does
  // not start, as from_chars skips no blanks. It does accept "nan" and "inf", hence the finite
  // test.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 1 || v > kMaxFontSize) return false;
  out = v;
  return true;
}

// The face animation's number: up to three digits, or "" for none.
bool readFace(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.size() > kMaxFaceDigits) return false;
  // An empty text skips this loop and is accepted; "-1" or "1a" is refused.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = s;
  return true;
}

// A cosmetic field that does not read keeps its default, with a log line.
void keepDefault(const std::string& step, const std::string& key, const json& found, const char* taken) {
  // Only the log line is written here. The caller puts the default in place, and `taken` is merely
  // the wording for it, so the two have to be kept in step.
  logError("guide script: %s \"%s\" does not read (%s); it takes %s", step.c_str(), key.substr(0, 40).c_str(),
           describeJson(found, 37).c_str(), taken);
}

std::string readDelay(const json& j, const std::string& step, std::variant<double, GuideReplyDelay>& out) {
  double seconds = 0;
  if (finiteWithin(j, 0, kMaxDelaySeconds, seconds)) {
    out = seconds;
    return {};
  }
  // A number out of range, such as 4000, also lands here and is a fault, because it is no object
  // either.
  if (!j.is_object()) return fault("DelayTime", "seconds of 0 to 3600, or {\"MID\": .., \"Time\": ..}", j);
  GuideReplyDelay d;
  bool haveMid = false;
  for (const auto& [key, value] : j.items()) {
    if (key == "MID") {
      if (!wholeWithin(value, 1, kMaxMessageId, d.MID)) return fault("DelayTime.MID", "a message id 1 to 65535", value);
      haveMid = true;
    } else if (key == "Time") {
      if (!finiteWithin(value, 0, kMaxDelaySeconds, d.Time))
        return fault("DelayTime.Time", "seconds of 0 to 3600", value);
    } else {
      return unknown(key, "\"DelayTime\"");
    }
  }
  // Checked after the loop, so a bad `Time` or an unknown field is still a fault even when `MID`
  // is missing.
  if (!haveMid) {
    logError("guide script: %s \"DelayTime\" names no reply (%s); the step shows without delay", step.c_str(),
             describeJson(j, 37).c_str());
    out = 0.0;
    return {};
  }
  out = d;
  return {};
}

// Fills `s` field by field. A field the cell leaves out is not touched, so the caller must pass a
// fresh GuideStep for the defaults to hold. After a fault `s` may be half filled and is to be
// dropped.
std::string readStep(const json& j, const std::string& where, GuideStep& s) {
  if (!j.is_object()) return fault("step", "a step {...}", j);
  for (const auto& [key, value] : j.items()) {
    int flag = 0;
    // The four flags share one check; the value goes through `flag` and the key then picks the
    // member that receives it.
    if (key == "MsgType" || key == "Force" || key == "PassTouch" || key == "NotOP") {
      if (!wholeWithin(value, 0, 1, flag)) return fault(key, "0 or 1", value);
      (key == "MsgType" ? s.MsgType : key == "Force" ? s.Force : key == "PassTouch" ? s.PassTouch : s.NotOP) = flag;
    } else if (key == "CBNodeID") {
      GuidePoint p;
      std::string name;
      // A string over the byte limit fails here, then fails as a point too, and so ends in the
      // fault.
      if (boundedText(value, kMaxGuideTextBytes, name)) s.CBNodeID = std::move(name);
      else if (readPair(value, "x", "y", kMaxCoordinate, p)) s.CBNodeID = p;
      else return fault(key, "a guide node name or a point {\"x\": .., \"y\": ..}", value);
    } else if (key == "DelayTime") {
      if (auto err = readDelay(value, where, s.DelayTime); !err.empty()) return err;
    } else if (key == "PosArm") {
      if (!value.is_string() || (value != "" && value != "tab_4" && value != "tab_32"))
        return fault(key, "\"\", \"tab_4\" or \"tab_32\"", value);
      s.PosArm = value.get<std::string>();
    } else if (key == "PosArmFlipY") {
      if (!wholeWithin(value, 0, 4, s.PosArmFlipY)) return fault(key, "a turn of 0 to 4", value);
    } else if (key == "NodePosFix" || key == "NpcPos" || key == "MsgPos") {
      GuidePoint& p = key == "NodePosFix" ? s.NodePosFix : key == "NpcPos" ? s.NpcPos : s.MsgPos;
      if (!readPair(value, "x", "y", kMaxCoordinate, p)) return fault(key, "a point {\"x\": .., \"y\": ..}", value);
    } else if (key == "NPCID") {
      if (!wholeWithin(value, 0, kMaxNpcId, s.NPCID)) return fault(key, "an NPC id of 0 to 999", value);
    } else if (key == "NpcScale") {
      // The range check lets 0 through, so the second test is what refuses it; the scale must be
      // above 0.
      if (!finiteWithin(value, 0, kMaxNpcScale, s.NpcScale) || s.NpcScale <= 0)
        return fault(key, "a scale above 0 up to 10", value);
    } else if (key == "NpcFlipX") {
      if (!value.is_boolean()) return fault(key, "true or false", value);
      s.NpcFlipX = value.get<bool>();
    } else if (key == "NpcTitleColor" || key == "MsgColor") {
      GuideColor& c = key == "MsgColor" ? s.MsgColor : s.NpcTitleColor;
      if (!readColor(value, c)) {
        c = GuideColor{};
        keepDefault(where, key, value, "white");
      }
    } else if (key == "NpcTitleFontSize" || key == "MsgFontSize") {
      double& size = key == "MsgFontSize" ? s.MsgFontSize : s.NpcTitleFontSize;
      if (!readFontSize(value, size)) {
        // The default is taken from a fresh GuideStep, so it follows the header by itself, but the
        // "font size 20" in the log text does not.
        size = key == "MsgFontSize" ? GuideStep{}.MsgFontSize : GuideStep{}.NpcTitleFontSize;
        keepDefault(where, key, value, "font size 20");
      }
    } else if (key == "Msg") {
      if (!boundedText(value, kMaxGuideTextBytes, s.Msg)) return fault(key, "a text of at most 1024 bytes", value);
    } else if (key == "MsgSize") {
      // The bound works both ways, so 0 and negative sides down to -4096 are read as they stand
      // and do not take the default here.
      if (!readPair(value, "width", "height", kMaxBoxSide, s.MsgSize)) {
        s.MsgSize = GuideStep{}.MsgSize;
        keepDefault(where, key, value, "a 400 by 70 box");
      }
    } else if (key == "LastFace") {
      if (!readFace(value, s.LastFace)) return fault(key, "a face number of up to 3 digits, or \"\"", value);
    } else {
      return unknown(key, "a step");
    }
  }
  return {};
}

std::string readStepList(const json& j, const std::string& where, std::vector<GuideStep>& out) {
  out.clear();
  if (!j.is_array()) return fault(where, "a list of steps", j);
  // The count is checked before anything is reserved or read, so an oversized list costs no work.
  if (j.size() > kMaxGuideSteps)
    return "\"" + where + "\" holds " + std::to_string(j.size()) + " steps, at most " + std::to_string(kMaxGuideSteps) +
           " are allowed";
  out.reserve(j.size());
  for (const json& item : j) {
    // Places count from 1. The full path, such as "group[2].steps[3]", is built up front because
    // keepDefault logs at once and never passes through the prefixes added to faults.
    const std::string step = where + "[" + std::to_string(out.size() + 1) + "]";
    GuideStep s;
    if (auto err = readStep(item, step, s); !err.empty()) return step + ": " + err;
    out.push_back(std::move(s));
  }
  return {};
}

// Fields left out keep their 0. `p1` must be whole and not negative, while `p2` and `p3` may be
// negative or fractional.
std::string readParams(const json& j, GuideEventParams& out) {
  if (!j.is_object()) return fault("BEventParams", "a record {\"p1\": .., \"p2\": .., \"p3\": ..}", j);
  for (const auto& [key, value] : j.items()) {
    if (key == "p1") {
      if (!wholeWithin(value, 0, kMaxEventParam, out.p1))
        return fault("BEventParams.p1", "a whole number 0 to 86400", value);
    } else if (key == "p2" || key == "p3") {
      if (!finiteWithin(value, -kMaxEventPoint, kMaxEventPoint, key == "p2" ? out.p2 : out.p3))
        return fault("BEventParams." + key, "a finite number", value);
    } else {
      return unknown(key, "\"BEventParams\"");
    }
  }
  return {};
}

// `BEvent` is the one required field: a group without `steps` is accepted with an empty list.
std::string readGroup(const json& j, const std::string& where, GuideEventGroup& g) {
  if (!j.is_object()) return fault("group", "an event group {\"BEvent\": .., \"steps\": [..]}", j);
  bool haveEvent = false;
  for (const auto& [key, value] : j.items()) {
    if (key == "BEvent") {
      if (!wholeWithin(value, 1, 8, g.BEvent)) return fault(key, "a battle guide event 1 to 8", value);
      haveEvent = true;
    } else if (key == "BEventParams") {
      if (auto err = readParams(value, g.BEventParams); !err.empty()) return err;
    } else if (key == "steps") {
      if (auto err = readStepList(value, where + ".steps", g.steps); !err.empty()) return err;
    } else {
      return unknown(key, "an event group");
    }
  }
  if (!haveEvent) return "an event group without \"BEvent\"";
  return {};
}

// Either key is enough, so a group that lacks `BEvent` but has `steps` still goes to readGroup and
// gets the message about the missing event.
bool looksLikeGroup(const json& j) { return j.is_object() && (j.contains("BEvent") || j.contains("steps")); }

}  // namespace
}  // namespace guide_cells

std::string readGuideSteps(const nlohmann::json& cell, std::vector<GuideStep>& out) {
  return guide_cells::readStepList(cell, "steps", out);
}

std::string readGuideEventGroups(const nlohmann::json& cell, std::vector<GuideEventGroup>& out) {
  out.clear();
  if (!cell.is_array()) return guide_cells::fault("groups", "a list of event groups", cell);
  if (cell.size() > kMaxGuideGroups)
    return "the list holds " + std::to_string(cell.size()) + " event groups, at most " +
           std::to_string(kMaxGuideGroups) + " are allowed";
  out.reserve(cell.size());
  for (const nlohmann::json& item : cell) {
    const std::string where = "group[" + std::to_string(out.size() + 1) + "]";
    GuideEventGroup g;
    // Nested faults carry both places: a bad third step of the second group reads "group[2]:
    // group[2].steps[3]: ...".
    if (auto err = guide_cells::readGroup(item, where, g); !err.empty()) return where + ": " + err;
    out.push_back(std::move(g));
  }
  return {};
}

std::string readGuideInnerList(const nlohmann::json& cell, GuideInnerList& out) {
  out = GuideInnerList{};
  if (!cell.is_array()) return guide_cells::fault("InnerGuideLst", "a list of steps or of event groups", cell);
  if (cell.empty()) return {};
  // The first element decides for the whole list. A group further down a step list then fails in
  // readStep as an unknown field, while the loop below catches a plain step among groups.
  if (!guide_cells::looksLikeGroup(cell.front())) return readGuideSteps(cell, out.steps);
  for (const nlohmann::json& item : cell)
    if (!guide_cells::looksLikeGroup(item)) return "a list of event groups holds an element that is no group";
  return readGuideEventGroups(cell, out.groups);
}

// The readCell overloads only forward; the column type has no influence on how a script is read.
std::string readCell(const nlohmann::json& cell, std::vector<GuideStep>& out, const ColumnType&) {
  return readGuideSteps(cell, out);
}

std::string readCell(const nlohmann::json& cell, GuideInnerList& out, const ColumnType&) {
  return readGuideInnerList(cell, out);
}

}  // namespace orv::app::props
