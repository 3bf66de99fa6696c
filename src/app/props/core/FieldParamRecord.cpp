/*
 * Reads a cell holding one optional slot record, with a nested "Params" record that may itself
 * hold a "FlyPos" offset. Each level has its own reader, which fills a local record and hands it
 * over only when its fields have all passed. The first fault is passed up unchanged, and names
 * that a level does not know are refused.
 */
#include "app/props/core/FieldParamRecord.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/JsonDescribe.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// Names may come straight from the file, so they are cut to 40 characters to keep the message
// short.
std::string slotFieldFault(const std::string& field, const char* what, const json& found) {
  return "\"" + field.substr(0, 40) + "\" expected " + what + ", found " + describeJson(found, 37);
}

// Negative numbers are refused unless the caller allows them, as is done for "p1" and for the two
// offsets.
std::string readNumber(const std::string& field, const json& j, std::optional<double>& out, bool signedOk = false) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || (!signedOk && j.get<double>() < 0))
    return slotFieldFault(field, signedOk ? "a finite number" : "a number of 0 or more", j);
  out = j.get<double>();
  return {};
}

std::string readWhole(const std::string& field, const json& j, std::optional<int>& out) {
  // The -1 stands in for a cell that is not a number, since get<double> would throw on it. The
  // test for whole values runs on the double, so 4.0 is accepted as 4, and the range is known to
  // fit before the cast.
  const double d = j.is_number() ? j.get<double>() : -1;
  if (!j.is_number() || !std::isfinite(d) || d != std::floor(d) || d < 0 || d > INT_MAX)
    return slotFieldFault(field, "a whole number of 0 or more", j);
  out = static_cast<int>(d);
  return {};
}

// Either coordinate may be missing and then keeps its default: {"x": -2.5} sets x and leaves y as
// FieldFlyOffset initialises it.
std::string readOffset(const json& j, std::optional<FieldFlyOffset>& out) {
  if (!j.is_object()) return slotFieldFault("FlyPos", "an offset {\"x\": .., \"y\": ..}", j);
  FieldFlyOffset offset;
  for (const auto& [key, value] : j.items()) {
    std::optional<double> v;
    if (key != "x" && key != "y") return "unknown field \"" + key.substr(0, 40) + "\" in \"FlyPos\"";
    // The value is dereferenced below only after readNumber reported no fault, which means it was
    // set.
    if (auto err = readNumber("FlyPos." + key, value, v, true); !err.empty()) return err;
    (key == "x" ? offset.x : offset.y) = *v;
  }
  out = offset;
  return {};
}

// Fields that are not written stay unset, so a reader of the record can tell a missing parameter
// from one written as 0.
std::string readKindParams(const json& j, std::optional<FieldKindParams>& out) {
  if (!j.is_object()) return slotFieldFault("Params", "a record {...}", j);
  FieldKindParams p;
  for (const auto& [key, value] : j.items()) {
    std::string err;
    if (key == "p1") err = readNumber(key, value, p.p1, true);
    else if (key == "ARang") err = readNumber(key, value, p.ARang);
    else if (key == "HitNum") err = readWhole(key, value, p.HitNum);
    else if (key == "FlyType") err = readWhole(key, value, p.FlyType);
    else if (key == "FlySpeed") err = readNumber(key, value, p.FlySpeed);
    else if (key == "FlyPos") err = readOffset(value, p.FlyPos);
    else if (key == "FlyHurtType") err = readWhole(key, value, p.FlyHurtType);
    else if (key == "HurtValue") err = readNumber(key, value, p.HurtValue);
    else if (key == "HitEType") err = readWhole(key, value, p.HitEType);
    else if (key == "IntType") err = readWhole(key, value, p.IntType);
    else return "unknown field \"" + key.substr(0, 40) + "\" in \"Params\"";
    if (!err.empty()) return err;
  }
  out = p;
  return {};
}

}  // namespace

std::string readCell(const json& cell, std::optional<FieldSlotParams>& out, const ColumnType&) {
  // Emptied first, so that both null and a faulty cell leave no slot behind from an earlier read.
  out.reset();
  if (cell.is_null()) return {};
  if (!cell.is_object()) return "expected a slot record {...} or null, found " + describeJson(cell, 37);
  // An empty object {} still produces a slot, with its fields unset, whereas null produces none.
  FieldSlotParams r;
  for (const auto& [key, value] : cell.items()) {
    std::string err;
    if (key == "FBID") err = readWhole(key, value, r.FBID);
    else if (key == "KeepTime") err = readNumber(key, value, r.KeepTime);
    else if (key == "CD") err = readNumber(key, value, r.CD);
    else if (key == "Params") err = readKindParams(value, r.Params);
    else return "unknown field \"" + key.substr(0, 40) + "\" in a slot record";
    if (!err.empty()) return err;
  }
  out = r;
  return {};
}

}  // namespace orv::app::props
