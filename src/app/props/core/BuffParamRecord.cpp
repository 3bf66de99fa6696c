/*
 * Turns a JSON object into a BuffParamRecord and converts value codes to and from their texts.
 * readCell walks the fields present, hands each to a reader for its kind of value, and stops at
 * the first fault. Fields that are not written stay absent, which is how later code can tell them
 * from 0. Once the fields are read, a last pass checks that each hook belongs to a field holding
 * "ZDY".
 */
#include "app/props/core/BuffParamRecord.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/JsonDescribe.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

struct CodeName {
  const char* text;
  ValueCode code;
};
// Searched in both directions, by text and by code. The fault text in readValue lists the same
// codes and has to be kept in step with this table.
constexpr CodeName kCodes[] = {
    {"V", ValueCode::V},   {"V2", ValueCode::V2},           {"R", ValueCode::R},
    {"S", ValueCode::S},   {"L", ValueCode::L},             {"A+V", ValueCode::AttackPlusV},
    {"A+V2", ValueCode::AttackPlusV2}, {"ZDY", ValueCode::Custom},
};

std::string fieldFault(std::string_view field, const char* what, const json& found) {
  return std::string("\"") + std::string(field) + "\" expected " + what + ", found " + describeJson(found, 37);
}

bool finite(const json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out);
}

// Works on the double, so 3.0 is read as 3 while 3.5 is refused. The range is tested before the
// cast, since casting a double that does not fit an int is undefined. On failure the output is
// left alone.
bool wholeIn(const json& j, int first, int last, int& out) {
  double d = 0;
  if (!finite(j, d) || d != std::floor(d) || d < first || d > last) return false;
  out = static_cast<int>(d);
  return true;
}

// A number is tried first, then a code. A text such as "12" is neither, so it is a fault and is
// not converted.
std::string readValue(std::string_view field, const json& j, std::optional<ParamValue>& out) {
  double d = 0;
  if (finite(j, d)) {
    out = d;
    return {};
  }
  if (j.is_string()) {
    if (auto code = parseValueCode(j.get_ref<const std::string&>())) {
      out = *code;
      return {};
    }
  }
  return fieldFault(field, "a number or one of \"V\", \"V2\", \"R\", \"S\", \"L\", \"A+V\", \"A+V2\", \"ZDY\"", j);
}

// Unlike formula columns, a hook must be a text, and it is compiled against the fixed signature
// below, not one declared by the file. It also calls the compiler directly, so an active
// FormulaShareScope does not share it.
std::string readHook(std::string_view field, const json& j, std::optional<ArgsFormula>& out) {
  if (!j.is_string()) return fieldFault(field, "a formula text", j);
  CompiledFormula c = Formula::compile(j.get_ref<const std::string&>(), buffParamHookSignature());
  if (!c.formula) return "\"" + std::string(field) + "\" does not compile (" + c.error->describe() + ")";
  out = ArgsFormula(std::move(c.formula));
  return {};
}

// The alternative is tested before std::get, which throws when the variant holds a plain number.
bool isCustom(const std::optional<ParamValue>& v) {
  return v && std::holds_alternative<ValueCode>(*v) && std::get<ValueCode>(*v) == ValueCode::Custom;
}

}  // namespace

std::optional<ValueCode> parseValueCode(std::string_view text) {
  for (const auto& c : kCodes)
    if (text == c.text) return c.code;
  return std::nullopt;
}

const char* valueCodeText(ValueCode code) {
  for (const auto& c : kCodes)
    if (c.code == code) return c.text;
  return "?";
}

// The order of the names is the order in which callers must pass the arguments. Two results are
// allowed because a hook may return a rate after its value.
FormulaSignature buffParamHookSignature() {
  FormulaSignature s;
  s.args = {"A", "V", "V2", "R", "S", "L", "level"};
  s.maxResults = 2;
  return s;
}

std::string readCell(const json& cell, BuffParamRecord& out, const ColumnType&) {
  if (!cell.is_object()) return "expected a parameter record {...}, found " + describeJson(cell, 37);
  // Clears whatever the caller's record held, so that fields missing from this cell end up absent.
  // After a fault the record may be partly filled and should not be used.
  out = BuffParamRecord{};
  for (const auto& [key, value] : cell.items()) {
    std::string err;
    int whole = 0;
    double number = 0;
    if (key == "buffID") {
      if (!wholeIn(value, 0, INT_MAX, whole)) return fieldFault(key, "a whole number of 0 or more", value);
      out.buffID = whole;
    } else if (key == "targetIdx") {
      if (!wholeIn(value, 0, BuffParamRecord::kMaxTargetIdx, whole))
        return fieldFault(key, "a whole number from 0 to 999", value);
      out.targetIdx = whole;
    } else if (key == "breakVoidCtl") {
      if (!wholeIn(value, 0, 1, whole)) return fieldFault(key, "0 or 1", value);
      out.breakVoidCtl = whole;
    } else if (key == "cd") {
      if (!finite(value, number) || number < 0) return fieldFault(key, "a number of 0 or more", value);
      out.cd = number;
    } else if (key == "keepTime") {
      err = readValue(key, value, out.keepTime);
    } else if (key == "p1") {
      err = readValue(key, value, out.p1);
    } else if (key == "p2") {
      err = readValue(key, value, out.p2);
    } else if (key == "p3") {
      err = readValue(key, value, out.p3);
    } else if (key == "keepTimep") {
      err = readHook(key, value, out.keepTimep);
    } else if (key == "p1p") {
      err = readHook(key, value, out.p1p);
    } else if (key == "p2p") {
      err = readHook(key, value, out.p2p);
    } else if (key == "p3p") {
      err = readHook(key, value, out.p3p);
    } else {
      return "unknown field \"" + key.substr(0, 40) + "\" in a parameter record";
    }
    // Carries the faults of readValue and readHook; the whole number and "cd" branches return
    // theirs directly.
    if (!err.empty()) return err;
  }
  // A hook is only ever called for "ZDY"; one beside anything else is a
  // misplaced value that would be silently ignored.
  const struct {
    const char* hook;
    const std::optional<ArgsFormula>& fn;
    const std::optional<ParamValue>& value;
  } pairs[] = {{"keepTimep", out.keepTimep, out.keepTime},
               {"p1p", out.p1p, out.p1},
               {"p2p", out.p2p, out.p2},
               {"p3p", out.p3p, out.p3}};
  // Runs after the loop because a hook can only be judged once its partner has been read. For
  // example, "p1p" beside "p1": 5 is refused, and so is "p1p" with no "p1" at all.
  for (const auto& p : pairs)
    if (p.fn && !isCustom(p.value))
      return std::string("\"") + p.hook + "\" is given but its field does not hold \"ZDY\"";
  return {};
}

}  // namespace orv::app::props
